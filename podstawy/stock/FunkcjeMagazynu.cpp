// The VAT-procedure tests of a transaction type and VAT register: they follow from the two numbers
// alone, resolved through Pole so that stock and accounting rows answer alike.
#include "podstawy/stock/FunkcjeMagazynu.h"

#include <initializer_list>
#include <type_traits>

#include "platform/core/Text.h"
#include "platform/expr/ClassRegistry.h"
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
                     [](std::string_view numer, std::optional<std::string> symbole) {
                       return FunkcjeMagazynu::wyszukajDokumentMagazynowy(numer, symbole.value_or(""));
                     })};

}  // namespace

}  // namespace podstawy

platform::Value platform::Conversion<podstawy::OdnosnikDokumentu>::to(const podstawy::OdnosnikDokumentu& o) {
  return Array{o.tabela, o.rekord};
}

podstawy::OdnosnikDokumentu platform::Conversion<podstawy::OdnosnikDokumentu>::from(const Value& v) {
  if (!v.isArray() || v.asArray().size() != 2) ThrowMismatch(typeName(), v);
  const Array& para = v.asArray();
  return {platform::AllTrim(conversion::Element<std::string>(para[0], 0)),
          conversion::Element<long long>(para[1], 1)};
}
