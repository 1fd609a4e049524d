// The version table of the current IFT-1/IFT-1R forms.
#include "dektar/current/WersjaDektaru.h"

#include "dektar/current/AktualizacjaDektaru.h"
#include "dektar/current/DialogAktualizacjiDektaru.h"

namespace dektar {

namespace {

// The shared start of the form namespaces; each version appends its own path, which has to keep
// the slash at both ends.
constexpr const char* kRepozytorium = "http://crd.gov.pl";

// Every entry of the map in the order the pages' fields follow.
std::vector<std::pair<int, int>> pozycjeMapy(int pozycjaFlagi) {
  // The entries pair with the page fields one by one, so their count must equal the sum of
  // polaStron. Here that is 12 up to position 9, 63 for positions 10 to 72, 100 income sub-fields
  // and 9 at the end: 184, as in both versions. An entry added or moved shifts every field after
  // it.
  std::vector<std::pair<int, int>> wpisy;
  for (int p = 1; p <= 3; ++p) wpisy.emplace_back(p, 0);
  wpisy.emplace_back(pozycjaFlagi, 0);
  for (int p = 4; p <= 8; ++p) wpisy.emplace_back(p, 0);
  for (int s = 1; s <= 3; ++s) wpisy.emplace_back(9, s);
  for (int p = 10; p <= 72; ++p) wpisy.emplace_back(p, 0);
  for (const SekcjaDochodu& sekcja : SekcjeDochodu()) {
    for (int wiersz : {sekcja.wiersz1, sekcja.wiersz2})
      for (int s = 1; s <= sekcja.podpola; ++s) wpisy.emplace_back(wiersz, s);
  }
  for (int p = 73; p <= 81; ++p) wpisy.emplace_back(p, 0);
  return wpisy;
}

void wspolne(WersjaDektaru& v) {
  v.tytulZakladki = "IFT-1/R strona ";
  v.dialogAktualizacji = &DialogAktualizacjiDektaru::aktualizuj;
  v.wypelnij = &AktualizacjaDektaru::aktualizuj;
  // These are field numbers on page 1, not positions of the map. The flag takes field 4 and
  // position 9 takes fields 10 to 12, so position 7 is field 8 and position 20 is field 23.
  v.s1 = {.cel = 8,
          .rodzajPlatnika = 9,
          .nazwa = 10,
          .regon = 0,
          .nazwiskoIImie = 11,
          .urodzenie = 12,
          .nazwiskoPodatnika = 23,
          .imiePodatnika = 24,
          .urodzeniePodatnika = 27};
}

}  // namespace

const std::vector<SekcjaDochodu>& SekcjeDochodu() {
  // A section has podpola - 1 total positions, which fixes where the next one starts: E has 35 to
  // 37 and F starts at 38, while N has 62 to 65 and O starts at 66. Code 99 is shared by N, O and
  // P, so their row numbers run on from 1991 to 1996 to stay distinct.
  static const std::vector<SekcjaDochodu> sekcje = {
      {'E', 8, 35, "TKwotaCNieujemna", 1081, 1082, 4},  {'F', 10, 38, "TKwotaCNieujemna", 1101, 1102, 4},
      {'G', 11, 41, "TKwota2Nieujemna", 1111, 1112, 4}, {'H', 12, 44, "TKwotaCNieujemna", 1121, 1122, 4},
      {'I', 14, 47, "TKwotaCNieujemna", 1141, 1142, 4}, {'J', 16, 50, "TKwotaCNieujemna", 1161, 1162, 4},
      {'K', 17, 53, "TKwotaCNieujemna", 1171, 1172, 4}, {'L', 18, 56, "TKwotaCNieujemna", 1181, 1182, 4},
      {'M', 21, 59, "TKwotaCNieujemna", 1211, 1212, 4}, {'N', 99, 62, "TKwota2Nieujemna", 1991, 1992, 5},
      {'O', 99, 66, "TKwota2Nieujemna", 1993, 1994, 4}, {'P', 99, 69, "TKwota2Nieujemna", 1995, 1996, 5},
  };
  return sekcje;
}

void WersjaDektaru::ustawNumer(int n) {
  numer = n;
  const std::string tekst = std::to_string(n);
  kodIft1 = "IFT-1 (" + tekst + ")";
  kodIft1R = "IFT-1R (" + tekst + ")";
  wariant = tekst;
  klasaDeklaracji = "EDeklaracjaDektarv" + tekst;
  klasaNaglowka = "EDeklaracjaNaglowekDektarv" + tekst;
  klasaIdentyfikatora = "EDeklaracjaIdentyfikatorOsobyFizycznejDektarv" + tekst;
}

std::string WersjaDektaru::szablon(int strona) const {
  return "DEKTAR-" + std::to_string(numer) + "-" + std::to_string(strona);
}

std::string WersjaDektaru::funkcja(const char* rdzen) const { return rdzen + std::to_string(numer); }

const WersjaDektaru& Wersja17() {
  static const WersjaDektaru w = [] {
    WersjaDektaru v;
    v.ustawNumer(17);
    wspolne(v);
    v.polaStron = {37, 44, 18, 16, 16, 16, 18, 19, 0};
    // Pages need not follow each other without a gap: page 1 ends at element 37 and page 2 starts
    // at 40. Page 9 has no fields, so it can share 195 with the start of the ORD-ZU page.
    v.offsety = {1, 40, 90, 108, 124, 140, 156, 176, 195};
    v.pozycjaFlagi = 100;
    // Needs pozycjaFlagi set first, as the flag is one of the entries.
    v.pozycje = pozycjeMapy(v.pozycjaFlagi);
    v.przestrzenIft1 = std::string(kRepozytorium) + "/wzor/2024/12/05/13611/";
    v.przestrzenIft1R = std::string(kRepozytorium) + "/wzor/2024/12/05/13610/";
    return v;
  }();
  return w;
}

const WersjaDektaru& Wersja18() {
  static const WersjaDektaru w = [] {
    WersjaDektaru v;
    v.ustawNumer(18);
    wspolne(v);
    // Page 2 takes two fields more than in version 17 and page 3 two fewer, so only the third
    // offset moves, from 90 to 92.
    v.polaStron = {37, 46, 16, 16, 16, 16, 18, 19, 0};
    v.offsety = {1, 40, 92, 108, 124, 140, 156, 176, 195};
    v.pozycjaFlagi = 900;
    v.pozycje = pozycjeMapy(v.pozycjaFlagi);
    v.sumyUstawiajaFlage = true;
    v.wyplatyBezStawki = true;
    v.przestrzenIft1 = std::string(kRepozytorium) + "/wzor/2025/10/27/13950/";
    v.przestrzenIft1R = std::string(kRepozytorium) + "/wzor/2025/10/27/13949/";
    return v;
  }();
  return w;
}

}  // namespace dektar
