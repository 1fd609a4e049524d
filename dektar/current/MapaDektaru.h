// The field map of the IFT-1/IFT-1R form (ZBUDUJMAPEDEKTARVnn, versions 15 to 18): the version's
// positions and sub-fields tied to the page fields in the order the pages hold them. Versions 17 and 18
// tie positions 1 to 81, the form's flag (100, 900), the three sub-fields of position 9 and the income
// rows of the sections, differing only in where page 2 ends; versions 15 and 16 tie positions 1 and 4 to
// 33 on page 1 and 34 to 80 on page 2, version 16 rows 70 to 73 as three sub-rows each.
#pragma once

#include "dektar/current/WersjaDektaru.h"

namespace dektar {

class MapaDektaru {
 public:
  // A new map in FMapa over the pages.
  static void zbuduj(const WersjaDektaru& w);
};

}  // namespace dektar
