// Numbers for accounting notes in NKS: the first free and the next free number of a year and month, and
// whether a number is free. Month 0 under yearly numbering. The searches take no lock: the editor checks
// its number again under kSekcja, held to the commit, before it writes.
#pragma once

#include <optional>

namespace ksiegi {

class NumeracjaNotKsiegowych {
 public:
  // The network section under which a note's number is checked and its rows written.
  static constexpr const char* kSekcja = "Numeracja not księgowych";
  static int pierwszyWolny(int rok, int miesiac);
  // Defaults: the accounting year and month. A month holding 99999 answers 99999, which wolny refuses.
  static int kolejnyWolny(std::optional<int> rok = {}, std::optional<int> miesiac = {});
  // The very month given: the caller passes it as stored.
  static bool wolny(int rok, int miesiac, int numer);
};

}  // namespace ksiegi
