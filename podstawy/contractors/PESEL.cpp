// The PESEL rules of the books.
#include "podstawy/contractors/PESEL.h"

#include "platform/expr/ClassRegistry.h"
#include "podstawy/contractors/Znaki.h"

namespace podstawy {

namespace {

constexpr std::string_view kBrakPesel = "99999999999";

bool pusty(std::string_view tekst) { return tekst.find_first_not_of(' ') == std::string_view::npos; }

// The number that some characters of the text spell, as the books' text-to-number conversion reads it.
long long wartoscZnakow(const std::vector<std::string>& znaki, size_t od, size_t ile) {
  std::string tekst;
  for (size_t i = od; i < od + ile && i < znaki.size(); ++i) tekst += znaki[i];
  return WartoscTekstu(tekst);
}

}  // namespace

std::string PESEL::normalizuj(std::string_view pesel) {
  std::string wynik = BezZnakow(pesel, "- ");
  if (ZnakiUtf8(wynik).size() != 11 || wynik == kBrakPesel) return {};
  return wynik;
}

platform::Date PESEL::data(std::string_view pesel) {
  const auto znaki = ZnakiUtf8(pesel);
  if (pusty(pesel) || znaki.size() < 6) return {};
  long long rok = wartoscZnakow(znaki, 0, 2);
  long long miesiac = wartoscZnakow(znaki, 2, 2);
  const long long dzien = wartoscZnakow(znaki, 4, 2);
  struct Stulecie {
    int przesuniecie;
    int wiek;
  };
  static constexpr Stulecie kStulecia[] = {{80, 1800}, {60, 2200}, {40, 2100}, {20, 2000}, {0, 1900}};
  for (const auto& s : kStulecia) {
    if (miesiac >= s.przesuniecie) {
      miesiac -= s.przesuniecie;
      rok += s.wiek;
      break;
    }
  }
  if (miesiac < 1 || miesiac > 12 || dzien < 1 || dzien > 31 || rok < 1) return {};
  return platform::Date::tryFromYmd(static_cast<int>(rok), static_cast<int>(miesiac), static_cast<int>(dzien))
      .value_or(platform::Date());
}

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
    const int cyfra = WartoscCyfry(znaki[i]);
    if (cyfra > 0) suma += (kWagi[i] * cyfra) % 10;
  }
  return WartoscCyfry(znaki[10]) == (10 - suma % 10) % 10;
}

namespace {
using platform::Args;
using platform::Value;
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("PESEL")
        .classMethod("normalizuj", [](const Args& a) -> Value { return PESEL::normalizuj(a[0].toText()); })
        .classMethod("data", [](const Args& a) -> Value { return PESEL::data(a[0].toText()); })
        .classMethod("plec", [](const Args& a) -> Value { return PESEL::plec(a[0].toText()); })
        .classMethod("crc", [](const Args& a) -> Value { return PESEL::crc(a[0].toText()); })};
}  // namespace

}  // namespace podstawy
