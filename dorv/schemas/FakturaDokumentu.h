// What the invoice schema classes share for the stock document they stand for: its key, its kept
// number and hash, and the year folder its files lie in. Made without a key it touches no table.
#pragma once

#include <optional>
#include <string>

#include "dorv/schemas/FA_VAT.h"

namespace dorv {

class FakturaDokumentu : public FA_VAT {
 public:
  int nRok = 0;
  std::string cSymbol;
  int nMiesiac = 0;
  long long nNumer = 0;

 protected:
  FakturaDokumentu(std::optional<int> rok, const std::optional<std::string>& symbol,
                   std::optional<int> miesiac, std::optional<long long> numer);
  // Reads the kept number and hash of the document (after the schema class set its identity).
  void czytajZachowane();
  std::string katalogRoku() const override;
};

}  // namespace dorv
