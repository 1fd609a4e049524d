// The number texts of internal proofs and accounting notes: one pattern per numbering (per month
// "nnnnn/MM/RRRR", per year "nnnnn/RRRR") and one walk that reads a part of a text by its place in the
// pattern. A numbering setting other than 1 counts as yearly.
#pragma once

#include <string>

namespace ksiegi {

class WzorNumeru {
 public:
  static std::string format(int sposobNumeracji);
  // One part of a number text ('N', 'M' or 'R'), read by position against the pattern: the walk keeps in
  // step only at the "/" separators, the part's characters are taken untested and converted as the
  // platform reads a number (leading digits, 0 for none). A year below 100 gets 2000 added.
  static int wyodrebnij(const std::string& tekst, char czesc, const std::string& wzor);
};

}  // namespace ksiegi
