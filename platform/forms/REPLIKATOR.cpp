// The page templates, parsed once when registered.
#include "platform/forms/REPLIKATOR.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <stdexcept>

#include "platform/core/Text.h"

namespace platform {

namespace {

struct Szablon {
  std::vector<std::string> tlo;
  std::vector<OpisPola> pola;
};

std::map<std::string, Szablon, std::less<>>& szablony() {
  static std::map<std::string, Szablon, std::less<>> wszystkie;
  return wszystkie;
}

std::mutex& zamek() {
  static std::mutex m;
  return m;
}

Szablon czytaj(const std::string& nazwa, std::string_view tekst) {
  Szablon s;
  int numer = 0;
  for (const std::string& surowy : Split(tekst, "\n")) {
    ++numer;
    const std::string linia = AllTrim(surowy);
    if (linia.empty() || linia[0] == '#') continue;
    const auto blad = [&](const std::string& co) {
      std::string tresc = "Szablon strony " + nazwa;
      tresc.append(", wiersz ").append(std::to_string(numer)).append(": ").append(co);
      return std::invalid_argument(tresc);
    };
    if (StartsWith(linia, "TLO")) {
      s.tlo.push_back(AllTrim(linia.substr(3)));
      continue;
    }
    if (!StartsWith(linia, "POLE ")) throw blad("nieznane polecenie „" + linia + "”");
    // "<kind> <length> <caption>": two words, then the caption as written; a choice (W) may give its
    // codes in place of the length ("W 1|2").
    std::string reszta = AllTrim(linia.substr(5));
    const auto slowo = [&reszta]() {
      const size_t spacja = reszta.find(' ');
      std::string s1 = reszta.substr(0, spacja);
      reszta = spacja == std::string::npos ? std::string() : AllTrim(reszta.substr(spacja));
      return s1;
    };
    const std::string rodzaj = slowo();
    const std::string dlugosc = slowo();
    if (rodzaj.size() != 1 || reszta.empty()) throw blad("pole wymaga rodzaju, długości i etykiety");
    OpisPola opis;
    switch (rodzaj[0]) {
      case 'T':
        opis.rodzaj = OpisPola::Rodzaj::Tekst;
        break;
      case 'D':
        opis.rodzaj = OpisPola::Rodzaj::Data;
        break;
      case 'K':
        opis.rodzaj = OpisPola::Rodzaj::Kwota;
        break;
      case 'W':
        opis.rodzaj = OpisPola::Rodzaj::Wybor;
        break;
      default:
        throw blad("nieznany rodzaj pola „" + rodzaj + "”");
    }
    // A choice may list its codes instead of a length: "W 1|2".
    if (opis.rodzaj == OpisPola::Rodzaj::Wybor && dlugosc.find('|') != std::string::npos) {
      for (const std::string& kod : Split(dlugosc, "|")) {
        if (kod.empty() || kod.find_first_not_of("0123456789") != std::string::npos)
          throw blad("kod pola wyboru nie jest liczbą");
        opis.kody.push_back(kod);
        opis.dlugosc = std::max(opis.dlugosc, static_cast<int>(kod.size()));
      }
    } else {
      if (dlugosc.empty() || dlugosc.find_first_not_of("0123456789") != std::string::npos)
        throw blad("długość pola nie jest liczbą");
      opis.dlugosc = std::stoi(dlugosc);
    }
    opis.etykieta = reszta;
    s.pola.push_back(std::move(opis));
  }
  return s;
}

const Szablon& znajdz(std::string_view nazwa) {
  const auto it = szablony().find(nazwa);
  if (it == szablony().end()) throw std::invalid_argument("Nie ma szablonu strony " + std::string(nazwa));
  return it->second;
}

}  // namespace

std::vector<OpisPola> REPLIKATOR::WczytajZmienna(std::string_view szablon) {
  std::lock_guard lock(zamek());
  return znajdz(szablon).pola;
}

void REPLIKATOR::Wczytaj(Rysunek& cel, std::string_view szablon) {
  std::lock_guard lock(zamek());
  for (const std::string& linia : znajdz(szablon).tlo) cel.rysuj(linia);
}

bool REPLIKATOR::jest(std::string_view szablon) {
  std::lock_guard lock(zamek());
  return szablony().count(szablon) > 0;
}

void REPLIKATOR::zarejestruj(std::string nazwa, std::string_view tekst) {
  Szablon s = czytaj(nazwa, tekst);
  std::lock_guard lock(zamek());
  szablony()[std::move(nazwa)] = std::move(s);
}

SzablonStrony::SzablonStrony(std::string nazwa, std::string_view tekst) {
  REPLIKATOR::zarejestruj(std::move(nazwa), tekst);
}

}  // namespace platform
