// Address lines and short names of contractors.
#include "podstawy/contractors/AdresKontrahenta.h"

#include <vector>

#include "platform/core/Text.h"
#include "podstawy/contractors/KodKraju.h"
#include "podstawy/contractors/WierszeDanych.h"
#include "podstawy/contractors/Znaki.h"

namespace podstawy {

namespace {

constexpr std::string_view kFormyDzialalnosci =
#include "podstawy/contractors/data/formy_dzialalnosci.inc"
    ;

bool pusty(std::string_view tekst) { return platform::AllTrim(tekst).empty(); }

}  // namespace

std::string AdresKontrahenta::zbuduj(std::string_view ulica, std::string_view dom, std::string_view lokal,
                                     std::string_view kod, std::string_view miejscowosc,
                                     std::string_view kraj) {
  std::string adres = platform::AllTrim(ulica);
  if (!pusty(dom)) {
    adres += " " + platform::AllTrim(dom);
    if (!pusty(lokal)) adres += "/" + platform::AllTrim(lokal);
  } else if (!pusty(lokal)) {
    adres += " " + platform::AllTrim(lokal);
  }
  if (!pusty(kod)) adres += " " + platform::AllTrim(kod);
  if (!pusty(miejscowosc)) adres += " " + platform::AllTrim(miejscowosc);
  if (!KodKraju::toPolska(kraj)) adres += " " + platform::AllTrim(kraj);
  return adres;
}

std::array<std::string, 3> AdresKontrahenta::parsuj(std::string_view ulica) {
  std::array<std::string, 3> wynik{platform::AllTrim(ulica), "", ""};
  const size_t odstep = ulica.rfind(' ');
  if (odstep == std::string_view::npos) {
    if (!ulica.empty() && JestCyfra(ulica.substr(0, 1))) wynik = {"", platform::AllTrim(ulica), ""};
  } else if (odstep + 1 < ulica.size() && JestCyfra(ulica.substr(odstep + 1, 1))) {
    wynik[0] = platform::AllTrim(ulica.substr(0, odstep));
    wynik[1] = platform::AllTrim(ulica.substr(odstep + 1));
  }
  const size_t ukosnik = wynik[1].rfind('/');
  if (ukosnik != std::string::npos) {
    wynik[2] = platform::AllTrim(wynik[1].substr(ukosnik + 1));
    wynik[1] = platform::AllTrim(wynik[1].substr(0, ukosnik));
  }
  return wynik;
}

std::string AdresKontrahenta::uproscNazweSkrocona(std::string_view nazwa) {
  static const std::vector<std::string> kFrazy = [] {
    std::vector<std::string> frazy;
    for (const auto& wiersz : WierszeDanych(kFormyDzialalnosci))
      frazy.push_back(platform::Upper(wiersz.at(0)));
    return frazy;
  }();
  std::string wynik(nazwa);
  for (const auto& fraza : kFrazy) {
    // Positions are found in the upper-cased text and cut from the name as written; both count
    // characters, as the Polish capitals may differ from their small letters in bytes.
    while (true) {
      const std::string duze = platform::Upper(wynik);
      const size_t miejsce = duze.find(fraza);
      if (miejsce == std::string::npos) break;
      const size_t od = platform::Utf8Length(std::string_view(duze).substr(0, miejsce));
      const size_t dlugosc = platform::Utf8Length(fraza);
      wynik = platform::AllTrim(platform::Utf8Substr(wynik, 0, od)) + " " +
              platform::AllTrim(platform::Utf8Substr(wynik, od + dlugosc));
    }
  }
  return platform::AllTrim(wynik);
}

}  // namespace podstawy
