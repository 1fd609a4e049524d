// The VAT-procedure tests of a transaction type and VAT register: they follow from the two numbers
// alone, resolved through Pole so that stock and accounting rows answer alike.
#include "podstawy/stock/FunkcjeMagazynu.h"

#include <initializer_list>

#include "podstawy/stock/Pole.h"

namespace podstawy {

using platform::Decimal;

namespace {
bool jedenZ(const Decimal& typ, std::initializer_list<int> kody) {
  for (int kod : kody)
    if (typ == Decimal(kod)) return true;
  return false;
}

bool nabycie(const FunkcjeMagazynu::Typ& typ, const FunkcjeMagazynu::Typ& rejestr, int kod) {
  return Pole::TYP_FAKT(typ) == Decimal(kod) && Pole::REJESTR(rejestr) >= Decimal(2);
}
}  // namespace

bool FunkcjeMagazynu::podatnikiemJestNabywca(const Typ& typ) { return jedenZ(Pole::TYP_FAKT(typ), {2, 9}); }

bool FunkcjeMagazynu::pozaTerytoriumKraju(const Typ& typ) { return jedenZ(Pole::TYP_FAKT(typ), {4, 6}); }

bool FunkcjeMagazynu::odwrotneObciazenie(const Typ& typ) {
  return podatnikiemJestNabywca(typ) || pozaTerytoriumKraju(typ);
}

bool FunkcjeMagazynu::importUslug(const Typ& typ) { return jedenZ(Pole::TYP_FAKT(typ), {7, 19}); }

bool FunkcjeMagazynu::wewnatrzwspolnotoweNabycieTowarow(const Typ& typ, const Typ& rejestr) {
  return nabycie(typ, rejestr, 1);
}

bool FunkcjeMagazynu::wewnatrzwspolnotoweNabycieSrodkaTransportu(const Typ& typ, const Typ& rejestr) {
  return nabycie(typ, rejestr, 5);
}

bool FunkcjeMagazynu::wewnatrzwspolnotoweNabyciePaliwSilnikowych(const Typ& typ, const Typ& rejestr) {
  return nabycie(typ, rejestr, 10);
}

bool FunkcjeMagazynu::wartosciDokumentuZapisaneWWalucieObcej(const Typ& typ) {
  return jedenZ(Pole::TYP_FAKT(typ), {21, 22, 23});
}

}  // namespace podstawy
