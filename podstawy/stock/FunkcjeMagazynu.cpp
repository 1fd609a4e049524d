// The VAT-procedure tests of a transaction type and VAT register: they follow from the two numbers
// alone, resolved through Pole so that stock and accounting rows answer alike.
#include "podstawy/stock/FunkcjeMagazynu.h"

#include <type_traits>

#include "platform/expr/ClassRegistry.h"
#include "podstawy/common/TypTransakcji.h"
#include "podstawy/stock/Pole.h"

namespace podstawy {

using platform::Decimal;

namespace {
bool nabycie(const FunkcjeMagazynu::Typ& typ, const FunkcjeMagazynu::Typ& rejestr, int kod) {
  return Pole::TYP_FAKT(typ) == Decimal(kod) && Pole::REJESTR(rejestr) >= Decimal(2);
}
}  // namespace

bool FunkcjeMagazynu::podatnikiemJestNabywca(const Typ& typ) {
  return typ_transakcji::podatnikiemJestNabywca(Pole::TYP_FAKT(typ));
}

bool FunkcjeMagazynu::pozaTerytoriumKraju(const Typ& typ) {
  return typ_transakcji::pozaTerytoriumKraju(Pole::TYP_FAKT(typ));
}

bool FunkcjeMagazynu::odwrotneObciazenie(const Typ& typ) {
  return podatnikiemJestNabywca(typ) || pozaTerytoriumKraju(typ);
}

bool FunkcjeMagazynu::importUslug(const Typ& typ) { return typ_transakcji::importUslug(Pole::TYP_FAKT(typ)); }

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
  return typ_transakcji::wartosciWWalucieObcej(Pole::TYP_FAKT(typ));
}

namespace {

using platform::Value;
using Typ = FunkcjeMagazynu::Typ;

// A transaction type or register that is not a number is the current row's.
Typ typ(const Value& v) { return v.isNumber() ? Typ(v.asNumber()) : std::nullopt; }
auto zTypem(bool (*f)(const Typ&)) {
  return [f](const Value& kod) { return f(typ(kod)); };
}
auto zTypemIRejestrem(bool (*f)(const Typ&, const Typ&)) {
  return [f](const Value& kod, const Value& rejestr) { return f(typ(kod), typ(rejestr)); };
}

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("FunkcjeMagazynu")
        .classMethod("podatnikiemJestNabywca", zTypem(&FunkcjeMagazynu::podatnikiemJestNabywca))
        .classMethod("pozaTerytoriumKraju", zTypem(&FunkcjeMagazynu::pozaTerytoriumKraju))
        .classMethod("odwrotneObciazenie", zTypem(&FunkcjeMagazynu::odwrotneObciazenie))
        .classMethod("importUslug", zTypem(&FunkcjeMagazynu::importUslug))
        .classMethod("wewnatrzwspolnotoweNabycieTowarow",
                     zTypemIRejestrem(&FunkcjeMagazynu::wewnatrzwspolnotoweNabycieTowarow))
        .classMethod("wewnatrzwspolnotoweNabycieSrodkaTransportu",
                     zTypemIRejestrem(&FunkcjeMagazynu::wewnatrzwspolnotoweNabycieSrodkaTransportu))
        .classMethod("wewnatrzwspolnotoweNabyciePaliwSilnikowych",
                     zTypemIRejestrem(&FunkcjeMagazynu::wewnatrzwspolnotoweNabyciePaliwSilnikowych))
        .classMethod("wartosciDokumentuZapisaneWWalucieObcej",
                     zTypem(&FunkcjeMagazynu::wartosciDokumentuZapisaneWWalucieObcej))
        .classMethod("numerDokumentu", &FunkcjeMagazynu::numerDokumentu)
        .classMethod("wartoscDokumentuNetto", &FunkcjeMagazynu::wartoscDokumentuNetto)
        .classMethod("funduszPromocji", &FunkcjeMagazynu::funduszPromocji)
        .classMethod("wyszukajDokumentMagazynowy",
                     [](std::string_view numer, const std::optional<std::string>& symbole) {
                       return FunkcjeMagazynu::wyszukajDokumentMagazynowy(numer, symbole.value_or(""));
                     })};

}  // namespace

}  // namespace podstawy
