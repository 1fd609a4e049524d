// The PESEL rules of the books.
#include "podstawy/contractors/PESEL.h"

#include "platform/core/DataUrodzenia.h"
#include "platform/expr/ClassRegistry.h"
#include "podstawy/contractors/Znaki.h"

namespace podstawy {

namespace {

constexpr std::string_view kBrakPesel = "99999999999";

bool pusty(std::string_view tekst) { return tekst.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

std::string PESEL::normalizuj(std::string_view pesel) {
  std::string wynik = BezZnakow(pesel, "- ");
  if (ZnakiUtf8(wynik).size() != 11 || wynik == kBrakPesel) return {};
  return wynik;
}

platform::Date PESEL::data(std::string_view pesel) { return platform::DataUrodzeniaZPesel(pesel); }

std::string PESEL::plec(std::string_view pesel) {
  const auto znaki = ZnakiUtf8(pesel);
  if (pusty(pesel) || znaki.size() != 11) return " ";
  const int cyfra = WartoscCyfry(znaki[9]);
  if (cyfra < 0) return " ";
  return cyfra % 2 == 0 ? "K" : "M";
}

bool PESEL::crc(std::string_view pesel) {
  static constexpr int kWagi[] = {1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
  const auto znaki = ZnakiUtf8(pesel);
  if (znaki.size() != 11) return false;
  int suma = 0;
  for (size_t i = 0; i < 10; ++i) {
    // A letter typed for a digit ("O" for "0") makes no number, whatever the sum.
    const int cyfra = WartoscCyfry(znaki[i]);
    if (cyfra < 0) return false;
    suma += (kWagi[i] * cyfra) % 10;
  }
  return WartoscCyfry(znaki[10]) == (10 - suma % 10) % 10;
}

namespace {
const platform::ClassRegistrar kRejestracja{platform::ClassDef("PESEL")
                                                .classMethod("normalizuj", &PESEL::normalizuj)
                                                .classMethod("data", &PESEL::data)
                                                .classMethod("plec", &PESEL::plec)
                                                .classMethod("crc", &PESEL::crc)};
}  // namespace

}  // namespace podstawy
