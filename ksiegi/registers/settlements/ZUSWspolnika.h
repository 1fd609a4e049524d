// The contribution data of an owner or partner for a year, as the contribution posting reads it: the
// amounts to book by month (social insurance, health insurance, the Labour Fund) and the payment day of
// each month's contributions, kept in ZUSWSP of the year.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/core/Value.h"

namespace ksiegi {

class ZUSWspolnika : public platform::Object {
 public:
  std::string className() const override { return "ZUSWspolnika"; }

  // The data of that person (PESEL as stored) and year; nothing when the year holds none.
  static std::shared_ptr<ZUSWspolnika> wczytaj(const std::string& pesel, int rok);
  // The Labour Fund of a month; 0 without data.
  static platform::Decimal funduszPracyDoKsiegowania(const std::string& pesel, int rok, int miesiac);

  // Months 1 to 12; any other month answers 0 or the empty date.
  platform::Date dataZaplaty(int miesiac) const;
  platform::Decimal ubezpieczenieSpoleczneDoKsiegowania(int miesiac) const;
  platform::Decimal ubezpieczenieZdrowotneDoKsiegowania(int miesiac) const;
  // What the lump-sum tax deducts in the month: from revenue, or (up to 2021) the health insurance
  // from the tax.
  platform::Decimal ubezpieczenieSpoleczneDoOdliczenia(int miesiac) const;
  platform::Decimal ubezpieczenieZdrowotneDoOdliczenia(int miesiac) const;

  int nRok = 0;

 private:
  struct Miesiac {
    platform::Decimal spoleczne, zdrowotne, fp, spoleczneDoOdliczenia, zdrowotneDoOdliczenia;
    platform::Date zaplata;
  };
  const Miesiac* miesiac(int m) const { return m >= 1 && m <= 12 ? &miesiace_[m - 1] : nullptr; }
  std::array<Miesiac, 12> miesiace_{};
};

}  // namespace ksiegi
