// The sums of the IFT-1/IFT-1R form of version 17 or 18 (OBLICZDEKTARV17, OBLICZDEKTARV18): each total
// position of page 2 is the sum of the same amount sub-field of its section's two rows, unrounded; in
// version 18 the flag (position 900) then follows position 73: "0" when it holds a date (IFT-1), "1"
// when it is empty (IFT-1R).
#pragma once

#include "dektar/current/WersjaDektaru.h"

namespace dektar {

class SumyDektaru {
 public:
  static void oblicz(const WersjaDektaru& w);
};

}  // namespace dektar
