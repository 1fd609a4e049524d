// The older versions' table.
#include "dektar/older/WersjeDektaruStarsze.h"

#include "dektar/current/DialogAktualizacjiDektaru.h"
#include "dektar/older/AktualizacjaDektaruStarszego.h"

namespace dektar {

namespace {

WersjaDektaru starsza(int numer) {
  WersjaDektaru v;
  v.ustawNumer(numer);
  v.liczbaStron = 2;
  v.offsety = {1, 40};
  v.elementyFormData = numer == 16 ? 118 : 110;
  // Page 2 ends where the ORD-ZU page's texts begin; the last twelve elements stay empty, save the two
  // fields of the 2012 page that have no element of their own.
  v.pierwszyElementOrdZu = numer == 16 ? 95 : 87;
  v.ordZu2012 = numer == 13;
  v.polaOrdZuOdtwarzane = v.ordZu2012 ? 14 : 12;
  v.sumy = false;
  v.zapisXml = false;
  v.tytulZakladki = "IFT-1/IFT-1R strona ";
  v.dialogAktualizacji = &DialogAktualizacjiDektaru::aktualizuj;
  v.wypelnij = &AktualizacjaDektaruStarszego::aktualizuj;
  v.listaPracownikow = numer <= 15;
  v.dialogZGrudniem = true;
  v.pozycjaNrId = numer == 16 ? 25 : 26;
  v.wierszeNrId = numer != 13;
  v.pozycjaDatyPrzekazania = numer >= 15 ? "P_75" : nullptr;
  return v;
}

// Versions 13 and 14: page 1 with the payer's REGON (8) and post office (20).
WersjaDektaru bezMapy(int numer) {
  WersjaDektaru v = starsza(numer);
  v.polaStron = {39, 47};
  v.s1 = {.cel = 5,
          .rodzajPlatnika = 6,
          .nazwa = 7,
          .regon = 8,
          .nazwiskoIImie = 9,
          .urodzenie = 10,
          .nazwiskoPodatnika = 21,
          .imiePodatnika = 22,
          .urodzeniePodatnika = 25};
  return v;
}

// Versions 15 and 16: positions 1 and 4 to 33 on page 1, 34 to 80 on page 2; in 16 rows 70 to 73 have
// three sub-rows each, sub-row 1 of all four first.
WersjaDektaru zMapa(int numer) {
  WersjaDektaru v = starsza(numer);
  v.polaStron = {37, numer == 16 ? 55 : 47};
  v.s1 = {.cel = 5,
          .rodzajPlatnika = 6,
          .nazwa = 7,
          .regon = 0,
          .nazwiskoIImie = 8,
          .urodzenie = 9,
          .nazwiskoPodatnika = 19,
          .imiePodatnika = 20,
          .urodzeniePodatnika = 23};
  auto& p = v.pozycje;
  p.emplace_back(1, 0);
  for (int i = 4; i <= 8; ++i) p.emplace_back(i, 0);
  for (int s = 1; s <= 3; ++s) p.emplace_back(9, s);
  for (int i = 10; i <= 33; ++i) p.emplace_back(i, 0);
  p.emplace_back(0, 0);
  for (int i = 34; i <= (numer == 16 ? 69 : 73); ++i) p.emplace_back(i, 0);
  if (numer == 16)
    for (int s = 1; s <= 3; ++s)
      for (int i = 70; i <= 73; ++i) p.emplace_back(i, s);
  for (int i = 74; i <= 80; ++i) p.emplace_back(i, 0);
  return v;
}

}  // namespace

const WersjaDektaru& Wersja13() {
  static const WersjaDektaru w = bezMapy(13);
  return w;
}

const WersjaDektaru& Wersja14() {
  static const WersjaDektaru w = bezMapy(14);
  return w;
}

const WersjaDektaru& Wersja15() {
  static const WersjaDektaru w = zMapa(15);
  return w;
}

const WersjaDektaru& Wersja16() {
  static const WersjaDektaru w = zMapa(16);
  return w;
}

}  // namespace dektar
