// The field map of the IFT-1/IFT-1R form of version 17 or 18: positions 1 to 81, the form's flag
// (position 100 in version 17, 900 in 18), the three sub-fields of position 9 and the income rows of
// the sections, tied to the page fields in the order the pages hold them. The two versions tie the
// same sequence; they differ only in where page 2 ends (row 1082's last two sub-fields are on page 3 in
// version 17).
#pragma once

#include "dektar/current/WersjaDektaru.h"

namespace dektar {

class MapaDektaru {
 public:
  // ZBUDUJMAPEDEKTARV18: a new map in FMapa over the pages F[1] to F[8].
  static void zbuduj(const WersjaDektaru& w);
};

}  // namespace dektar
