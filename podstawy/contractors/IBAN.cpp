// Account-number check digits and grouping.
#include "podstawy/contractors/IBAN.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/expr/ClassRegistry.h"
#include "podstawy/contractors/Znaki.h"

namespace podstawy {

namespace {

std::string polacz(const std::vector<std::string>& znaki, size_t od = 0, size_t ile = std::string::npos) {
  std::string wynik;
  for (size_t i = od; i < znaki.size() && i - od < ile; ++i) wynik += znaki[i];
  return wynik;
}

std::string bezOdstepow(std::string_view numer) { return BezZnakow(numer, " -"); }

std::string przytnij(std::string_view tekst) {
  const size_t od = tekst.find_first_not_of(" \t\r\n");
  if (od == std::string_view::npos) return {};
  return std::string(tekst.substr(od, tekst.find_last_not_of(" \t\r\n") - od + 1));
}

}  // namespace

std::string IBAN::calculateCRC(std::string_view numer) {
  std::string oczyszczony = bezOdstepow(numer);
  auto znaki = ZnakiUtf8(oczyszczony);
  const bool krajowy = !znaki.empty() && JestCyfra(znaki.front());
  if (krajowy) znaki.insert(znaki.begin(), {"P", "L"});
  if (znaki.size() < 4) return oczyszczony;
  znaki[2] = "0";
  znaki[3] = "0";
  // The check runs over the number with its first four characters moved to the end.
  std::string cyfry;
  for (size_t i = 0; i < znaki.size(); ++i) {
    const std::string& znak = znaki[(i + 4) % znaki.size()];
    if (JestCyfra(znak)) {
      cyfry += znak;
    } else if (znak.size() == 1 && znak[0] >= 'A' && znak[0] <= 'Z') {
      cyfry += std::to_string(znak[0] - 'A' + 10);
    }
  }
  const long long kontrolne = 98 - mod(cyfry, 97);
  znaki[2] = std::to_string(kontrolne / 10);
  znaki[3] = std::to_string(kontrolne % 10);
  return polacz(znaki, krajowy ? 2 : 0);
}

long long IBAN::mod(std::string_view cyfry, long long dzielnik) {
  if (dzielnik <= 0) throw std::invalid_argument("IBAN::mod: dzielnik musi być dodatni");
  std::string tekst(cyfry);
  while (tekst.size() > 6) {
    std::string reszta = std::to_string(WartoscTekstu(tekst.substr(0, 6)) % dzielnik);
    if (reszta.size() > 4) {
      std::string komunikat = "Can not mod ";
      komunikat += tekst;
      komunikat += " % ";
      komunikat += std::to_string(dzielnik);
      throw std::runtime_error(komunikat);
    }
    tekst = std::move(reszta.append(tekst, 6));
  }
  return WartoscTekstu(tekst) % dzielnik;
}

long long IBAN::mod(const platform::Decimal& liczba, long long dzielnik) {
  return mod(liczba.toString(), dzielnik);
}

std::string IBAN::format(std::string_view numer) {
  const auto znaki = ZnakiUtf8(bezOdstepow(numer));
  if (znaki.empty()) return {};
  std::vector<std::string> grupy;
  size_t od = 0;
  if (JestCyfra(znaki.front())) {
    grupy.push_back(polacz(znaki, 0, 2));
    od = 2;
  }
  const size_t koniec = JestCyfra(znaki.front()) ? 26 : 28;
  for (; od < koniec && od < znaki.size(); od += 4)
    grupy.push_back(polacz(znaki, od, std::min<size_t>(4, koniec - od)));
  std::string wynik;
  for (const auto& grupa : grupy) wynik += grupa + " ";
  return przytnij(wynik);
}

std::string IBAN::unformat(std::string_view numer) { return przytnij(bezOdstepow(numer)); }

namespace {
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("IBAN")
        .classMethod("calculateCRC", &IBAN::calculateCRC)
        // The number as a text of digits or as a number.
        .classMethod("mod",
                     [](const std::variant<platform::Decimal, std::string>& liczba, long long dzielnik) {
                       if (const auto* cyfry = std::get_if<std::string>(&liczba))
                         return IBAN::mod(*cyfry, dzielnik);
                       return IBAN::mod(std::get<platform::Decimal>(liczba), dzielnik);
                     })
        .classMethod("format", &IBAN::format)
        .classMethod("unformat", &IBAN::unformat)};
}  // namespace

}  // namespace podstawy
