// The one reader of the hand-worked years' files and the one writer of their row lines.
#include "platform/testing/LinieRoku.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/core/Text.h"

namespace platform::testing {

void WczytajLinie(const std::string& plik, std::vector<Linia>& linie) {
  std::ifstream in(plik);
  if (!in) throw std::runtime_error("Brak pliku " + plik);
  std::string tekst;
  for (int numer = 1; std::getline(in, tekst); ++numer) {
    const std::string t = AllTrim(tekst);
    if (t.empty() || t[0] == '#') continue;
    Linia l{plik, numer, {}, {}, {}};
    std::stringstream czesci(t);
    std::string czesc;
    bool glowa = true;
    while (std::getline(czesci, czesc, '|')) {
      czesc = AllTrim(czesc);
      if (glowa) {
        std::stringstream s(czesc);
        for (std::string w; s >> w;) l.slowa.push_back(w);
        l.rodzaj = l.slowa.at(0);
        glowa = false;
        continue;
      }
      const auto rowna = czesc.find('=');
      l.kolumny.emplace_back(AllTrim(czesc.substr(0, rowna)), AllTrim(czesc.substr(rowna + 1)));
    }
    linie.push_back(std::move(l));
  }
}

std::string Kolumna(const KolumnyTekstem& kolumny, const std::string& nazwa) {
  for (const auto& [n, v] : kolumny)
    if (n == nazwa) return v;
  return {};
}

bool WpiszLinie(const Linia& l) {
  const auto rok = [&l](size_t slowo) { return l.slowa.size() > slowo ? std::stoi(l.slowa.at(slowo)) : 0; };
  if (l.rodzaj == "firma")
    DopiszWierszTekstem("FIRMA", l.kolumny, rok(1));
  else if (l.rodzaj == "klient")
    DopiszWierszTekstem("KLIENT", l.kolumny);
  else if (l.rodzaj == "dokument" || l.rodzaj == "tabela")
    DopiszWierszTekstem(l.slowa.at(1), l.kolumny, rok(2));
  else if (l.rodzaj == "zaplata")
    DopiszWierszTekstem("ZAPLATK", l.kolumny, rok(1));
  else if (l.rodzaj == "inwent")
    DopiszWierszTekstem("INWENT", l.kolumny, rok(1));
  else
    return false;
  return true;
}

}  // namespace platform::testing
