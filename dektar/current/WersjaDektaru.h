// What differs between the versions of the IFT-1/IFT-1R form: 17 (accounting year 2024) and 18 (2025
// onward) here, 13 to 16 (up to 2023) in dektar/older. The one implementation of the window, pages,
// map, handlers, ORD-ZU page and stored form reads everything that depends on the version from this table.
// The income sections of 17 and 18, the same in both, are here too.
#pragma once

#include <array>
#include <string>
#include <utility>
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

// The page-1 fields the handlers, the visibility rule and the ORD-ZU copy read by number.
struct PolaStrony1 {
  // Page 1 opens with the payer's NIP; in the older versions the period and the tax office follow.
  static constexpr int kNipPlatnika = 1, kOkresOd = 2, kOkresDo = 3, kUrzadSkarbowy = 4;
  int cel = 0, rodzajPlatnika = 0;
  int nazwa = 0, regon = 0, nazwiskoIImie = 0, urodzenie = 0;  // the payer's; regon 0: no such field
  int nazwiskoPodatnika = 0, imiePodatnika = 0, urodzeniePodatnika = 0;
};

struct UstawieniaAktualizacji;

struct WersjaDektaru {
  int numer = 0;
  int liczbaStron = 9;
  std::array<int, 9> polaStron{};  // fields of pages 1 to liczbaStron
  std::array<int, 9> offsety{};    // the FormData element of each page's first field
  int elementyFormData = 218;
  int pierwszyElementOrdZu = 195;  // ORD-ZU field n is element pierwszyElementOrdZu + n - 1
  int polaOrdZuOdtwarzane = 11;    // the ORD-ZU fields the fill puts back from FormData
  bool ordZu2012 = false;          // the ORD-ZU page of 2012 (14 fields), else version 3
  // The field map's entries in the order of the pages' fields: (position, sub-field or 0); (0, 0) goes
  // on to the next page's first field. Empty: no map, the fields are reached by number.
  std::vector<std::pair<int, int>> pozycje;
  bool sumy = true;           // the last page's sums run after every change
  bool zapisXml = true;       // stored as flag and e-declaration XML, else as FormData
  std::string tytulZakladki;  // the tab of page n is this and n
  PolaStrony1 s1;
  void (*dialogAktualizacji)(const WersjaDektaru&) = nullptr;  // the update button's dialog
  void (*wypelnij)(const WersjaDektaru&, const UstawieniaAktualizacji&) = nullptr;  // its fill
  bool listaPracownikow = false;    // the dialog lists the employees itself (13 to 15)
  bool dialogZGrudniem = false;     // the dialog shows the December box (13 to 16)
  int pozycjaFlagi = 0;             // the form's own flag: 100 in version 17, 900 in 18
  bool sumyUstawiajaFlage = false;  // 18: the sums set the flag from position 73
  bool wyplatyBezStawki = false;    // 18: the fill also counts payouts without a rate
  std::string kodIft1, kodIft1R, wariant;
  int pozycjaNrId = 26;                         // the recipient's number, kind and country: P_26, P_27, P_28A
  bool wierszeNrId = true;                      // the sending window shows them (not in 13)
  const char* pozycjaDatyPrzekazania = "P_74";  // the date passed to the taxpayer, in the window; none

  std::string przestrzenIft1, przestrzenIft1R;  // the form namespaces
  std::string klasaDeklaracji, klasaNaglowka, klasaIdentyfikatora;

  // The number and what is named after it: the codes, the variant and the e-declaration's classes.
  void ustawNumer(int n);
  bool mapa() const { return !pozycje.empty(); }
  std::string szablon(int strona) const;         // "DEKTAR-18-1"
  std::string funkcja(const char* rdzen) const;  // "URUCHOMDEKTARV" -> "URUCHOMDEKTARV18"
};

const WersjaDektaru& Wersja17();
const WersjaDektaru& Wersja18();

constexpr int kFormWersja = 21;

}  // namespace dektar
