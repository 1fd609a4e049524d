// The fixture year of the tax book: the lines of testdata/rok-2024.txt and testdata/ksiega-2024.txt,
// and a company with the year folders they need.
#pragma once

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ksiegi/registers/tests/FirmaRejestrow.h"
#include "platform/core/Text.h"

namespace ksiegi::testy {

struct Linia {
  std::string plik;
  int numer;
  std::string rodzaj;
  std::vector<std::string> slowa;
  Kolumny kolumny;
};

inline void wczytaj(const std::string& plik, std::vector<Linia>& linie) {
  std::ifstream in(std::string(KSIEGI_TESTDATA) + "/" + plik);
  if (!in) throw std::runtime_error("Brak pliku " + plik);
  std::string tekst;
  for (int numer = 1; std::getline(in, tekst); ++numer) {
    const std::string t = platform::AllTrim(tekst);
    if (t.empty() || t[0] == '#') continue;
    Linia l{plik, numer, {}, {}, {}};
    std::stringstream czesci(t);
    std::string czesc;
    bool glowa = true;
    while (std::getline(czesci, czesc, '|')) {
      czesc = platform::AllTrim(czesc);
      if (glowa) {
        std::stringstream s(czesc);
        for (std::string w; s >> w;) l.slowa.push_back(w);
        l.rodzaj = l.slowa.at(0);
        glowa = false;
        continue;
      }
      const auto rowna = czesc.find('=');
      l.kolumny.emplace_back(platform::AllTrim(czesc.substr(0, rowna)),
                             platform::AllTrim(czesc.substr(rowna + 1)));
    }
    linie.push_back(std::move(l));
  }
}

inline std::string kolumna(const Kolumny& k, const std::string& nazwa) {
  for (const auto& [n, v] : k)
    if (n == nazwa) return v;
  return {};
}

class RokKsiegi : public FirmaRejestrow {
 protected:
  void SetUp() override {
    FirmaRejestrow::SetUp();
    if (IsSkipped()) return;
    utworzRok(2027);
  }
  // The line's rows written into the company; false for a line of another kind.
  bool wpisz(const Linia& l) {
    if (l.rodzaj == "firma")
      dopisz("FIRMA", l.kolumny, std::stoi(l.slowa.at(1)));
    else if (l.rodzaj == "klient")
      dopisz("KLIENT", l.kolumny);
    else if (l.rodzaj == "dokument")
      dopisz(l.slowa.at(1), l.kolumny, std::stoi(l.slowa.at(2)));
    else if (l.rodzaj == "zaplata")
      dopisz("ZAPLATK", l.kolumny, std::stoi(l.slowa.at(1)));
    else if (l.rodzaj == "inwent")
      dopisz("INWENT", l.kolumny, std::stoi(l.slowa.at(1)));
    else if (l.rodzaj == "tabela")
      dopisz(l.slowa.at(1), l.kolumny, l.slowa.size() > 2 ? std::stoi(l.slowa.at(2)) : 0);
    else
      return false;
    return true;
  }
};

}  // namespace ksiegi::testy
