// The company's and a contractor's values as every structure's parties read them, each read once.
#pragma once

#include <array>
#include <string>

namespace dorv::dane {

struct Firma {
  std::string nazwa, krs, bdo, regon, nip, nipKod, eori, kraj, ulica, dom, lokal, miasto, kod, adresKor,
      email, telefon, mwIdWew, mwNazwa, mwAdres1, mwAdres2;
  bool mWystaw = false;
};

// A contractor's record as the parties read it.
struct Klient {
  bool znaleziony = false;
  std::string nazwaPel, nip, nipKod, pesel, eori, idWew, adres, miasto, kod, kraj;
  bool korespond = false;
  std::string kKraj, kAdres, kMiasto, kKod;
  std::string oNazwa, oKraj, oAdres, oMiasto, oKod;
  int oRola = 0;
};

Firma czytajFirme();
Klient czytajKlienta(const std::string& skrot);
// The owner a natural-person seller is named after (first name, surname).
std::array<std::string, 2> wlasciciel();

}  // namespace dorv::dane
