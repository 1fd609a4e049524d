// The deductible contributions of the persons cooperating with a partner (WSPOLNIK rows of cooperating
// persons whose WSP_PESEL names the partner), summed by month from ZUSWSP of the year.
#pragma once

#include <array>
#include <string>

#include "platform/core/Decimal.h"

namespace ksiegi {

struct ZUSOsobyWspolpracujacej {
  // The partner's PESEL; an empty one names nobody.
  ZUSOsobyWspolpracujacej(int rok, std::string pesel) : nRok(rok), cPesel(std::move(pesel)) {}
  // Reads WSPOLNIK and ZUSWSP of the year folder open.
  void aktualizuj();

  int nRok;
  std::string cPesel;
  std::array<platform::Decimal, 12> aZdrowotneDoOdliczenia{};  // index 0 January
  std::array<platform::Decimal, 12> aSpoleczneDoOdliczenia{};
};

}  // namespace ksiegi
