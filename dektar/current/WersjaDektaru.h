// What differs between the IFT-1/IFT-1R forms of version 17 (accounting year 2024) and version 18 (2025
// onward): the one implementation of the window, pages, map, handlers, sums, stored form, fill and
// e-declaration reads everything version-specific from this table. The income sections, the same in
// both, are here too.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace dektar {

// An income section of the form: its letter, income code, first total position, amount type of the
// e-declaration, its two income rows and their sub-fields (1 the rate, then the amounts).
struct SekcjaDochodu {
  char litera;
  int kod;
  int pierwszaPozycja;
  const char* typKwoty;  // "TKwotaCNieujemna" or "TKwota2Nieujemna"
  int wiersz1, wiersz2;
  int podpola;  // 4, or 5 in sections N and P
};

const std::vector<SekcjaDochodu>& SekcjeDochodu();

struct WersjaDektaru {
  int numer = 0;
  std::array<int, 9> polaStron{};  // fields of pages 1 to 9
  std::array<int, 9> offsety{};    // the FormData element of each page's first field
  int pozycjaFlagi = 0;            // the form's own flag: 100 in version 17, 900 in 18
  bool sumyUstawiajaFlage = false;  // 18: the sums set the flag from position 73
  bool wyplatyBezStawki = false;    // 18: the fill also counts payouts without a rate
  std::string kodIft1, kodIft1R, wariant;
  std::string przestrzenIft1, przestrzenIft1R;  // the form namespaces
  std::string klasaDeklaracji, klasaNaglowka, klasaIdentyfikatora;

  std::string szablon(int strona) const;      // "DEKTAR-18-1"
  std::string funkcja(const char* rdzen) const;  // "URUCHOMDEKTARV" -> "URUCHOMDEKTARV18"
};

const WersjaDektaru& Wersja17();
const WersjaDektaru& Wersja18();

constexpr int kElementyFormData = 218;
constexpr int kPierwszyElementOrdZu = 195;  // ORD-ZU field n is FormData element 194 + n
constexpr int kFormWersja = 21;

}  // namespace dektar
