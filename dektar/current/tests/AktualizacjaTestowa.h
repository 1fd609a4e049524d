// What the fill tests of every version start from: the paying company's row and the fill's settings.
#pragma once

#include "dektar/current/AktualizacjaDektaru.h"
#include "dektar/current/tests/DektarTest.h"
#include "platform/data/dictionary/FIRMA.h"

namespace dektar::testy {

// A company of Łódź with its tax number, full name and REGON; the columns given besides.
inline void dopiszPlatnika(platform::testing::Pola dalsze = {}) {
  platform::testing::Pola pola{
      {kolumny::FIRMA::NIP, "526-025-02-74"}, {kolumny::FIRMA::NAZWAPELNA, "Przykład#Spółka z o.o."},
      {kolumny::FIRMA::REGON, "012345678"},   {kolumny::FIRMA::KRAJ, "PL"},
      {kolumny::FIRMA::MIEJSCOWOS, "Łódź"},   {kolumny::FIRMA::KOD, "90-001"}};
  pola.insert(pola.end(), dalsze.begin(), dalsze.end());
  DopiszWiersz("FIRMA", pola);
}

// The fill of the employee's record, each payout counted in its month of entry.
inline UstawieniaAktualizacji ustawienia(long long pracownik) {
  UstawieniaAktualizacji u;
  u.rekordPracownika = pracownik;
  u.wyplataWNastepnymMiesiacu = 2;
  return u;
}

}  // namespace dektar::testy
