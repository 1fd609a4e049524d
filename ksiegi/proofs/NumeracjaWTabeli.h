// The free numbers of a table of documents keyed by year, month and number (DW of the internal proofs,
// NKS of the accounting notes): one query each, alike on both backends. The searches take no lock: a
// writer checks its number again with wolny under its numbering's section before it writes.
#pragma once

#include <string>

namespace ksiegi {

class NumeracjaWTabeli {
 public:
  // The highest number a document may have: a month that holds it is offered it again, and refused.
  static constexpr int kNajwyzszy = 99999;

  explicit NumeracjaWTabeli(std::string tabela);
  // The smallest number from 1 up that no row of the year and month holds.
  int pierwszyWolny(int rok, int miesiac) const;
  // The highest number of the year and month plus 1 (kNajwyzszy at most); 1 for a month without rows.
  int kolejnyWolny(int rok, int miesiac) const;
  bool wolny(int rok, int miesiac, int numer) const;

 private:
  int wolnyNumer(const char* wybor, int rok, int miesiac) const;
  std::string tabela_;
};

}  // namespace ksiegi
