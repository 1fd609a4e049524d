// Quarters of the year, as the quarterly VAT settlement counts them.
#pragma once

#include <string>

#include "platform/core/Decimal.h"

namespace podstawy {

class RozliczenieKwartalne {
 public:
  RozliczenieKwartalne() = delete;
  // Any number is accepted: up to 3 is the first quarter, above 9 the fourth (0 gives 1, 13 gives 4).
  static int Kwartal(const platform::Decimal& miesiac);
  static std::string KwartalSlownie(const platform::Decimal& miesiac);
};

}  // namespace podstawy
