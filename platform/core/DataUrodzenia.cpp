// The PESEL birth-date rule.
#include "platform/core/DataUrodzenia.h"

#include <string>

#include "platform/core/Text.h"

namespace platform {

namespace {

// The whole number a text begins with: leading blanks skipped, an optional sign, then digits.
long long liczbaTekstu(std::string_view tekst) {
  size_t i = 0;
  while (i < tekst.size() && tekst[i] == ' ') ++i;
  bool ujemna = false;
  if (i < tekst.size() && (tekst[i] == '-' || tekst[i] == '+')) ujemna = tekst[i++] == '-';
  long long wartosc = 0;
  // The bound stops reading further digits once the value reaches 1,000,000,000, so a long run of
  // digits cannot overflow.
  for (; i < tekst.size() && tekst[i] >= '0' && tekst[i] <= '9' && wartosc < 1'000'000'000; ++i)
    wartosc = wartosc * 10 + (tekst[i] - '0');
  return ujemna ? -wartosc : wartosc;
}

}  // namespace

Date DataUrodzeniaZPesel(std::string_view pesel) {
  if (pesel.find_first_not_of(' ') == std::string_view::npos || Utf8Length(pesel) < 6) return {};
  long long rok = liczbaTekstu(Utf8Substr(pesel, 0, 2));
  long long miesiac = liczbaTekstu(Utf8Substr(pesel, 2, 2));
  const long long dzien = liczbaTekstu(Utf8Substr(pesel, 4, 2));
  struct Stulecie {
    int przesuniecie;
    int wiek;
  };
  // Ordered from the largest offset down, because the first one the month reaches is taken. Month
  // 22 skips 80, 60 and 40, meets 20 and becomes February of the 2000s; with 0 first, each month
  // would land in the 1900s.
  static constexpr Stulecie kStulecia[] = {{80, 1800}, {60, 2200}, {40, 2100}, {20, 2000}, {0, 1900}};
  for (const auto& s : kStulecia) {
    if (miesiac >= s.przesuniecie) {
      miesiac -= s.przesuniecie;
      rok += s.wiek;
      break;
    }
  }
  // Months such as 13 to 19 fall to the last entry unchanged and are refused here. A day the month
  // lacks, such as 31 February, is left to tryFromYmd.
  if (miesiac < 1 || miesiac > 12 || dzien < 1 || dzien > 31 || rok < 1) return {};
  return Date::tryFromYmd(static_cast<int>(rok), static_cast<int>(miesiac), static_cast<int>(dzien))
      .value_or(Date());
}

Date PobierzDateUrodzenia(const Date& zapisana, std::string_view pesel) {
  return zapisana.isEmpty() ? DataUrodzeniaZPesel(pesel) : zapisana;
}

}  // namespace platform
