// Numbers for internal proofs in DW: the first free and the next free number of a year and month, and
// whether a number is free. Month 0 under yearly numbering. The searches take no lock: the writer
// checks its number again under the numbering's lock (kSekcja) before it writes.
#pragma once

#include <optional>

namespace ksiegi {

class NumeracjaDowodowWewnetrznych {
 public:
  // The network section under which a proof's number is checked and its row written.
  static constexpr const char* kSekcja = "Numeracja dowodów wewnętrznych";
  static int pierwszyWolny(int rok, int miesiac);
  // Defaults: the accounting year and month.
  static int kolejnyWolny(std::optional<int> rok = {}, std::optional<int> miesiac = {});
  static bool wolny(int rok, int miesiac, int numer);
};

}  // namespace ksiegi
