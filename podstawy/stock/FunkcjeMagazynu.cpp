// The VAT-procedure tests of a transaction type and VAT register: they follow from the two numbers
// alone, resolved through Pole so that stock and accounting rows answer alike.
#include "podstawy/stock/FunkcjeMagazynu.h"

#include <initializer_list>
#include <type_traits>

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
using platform::Args;
using platform::Value;

FunkcjeMagazynu::Typ liczba(const Value& v) { return v.isNumber() ? FunkcjeMagazynu::Typ(v.asNumber()) : std::nullopt; }
template <class T>
std::optional<T> opcja(const Value& v) {
  if constexpr (std::is_same_v<T, std::string>)
    return v.isText() ? std::optional<T>(v.asText()) : std::nullopt;
  else
    return v.isNumber() ? std::optional<T>(static_cast<T>(v.asNumber().toLongLong())) : std::nullopt;
}

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("FunkcjeMagazynu")
        .classMethod("podatnikiemJestNabywca",
                     [](const Args& x) -> Value { return FunkcjeMagazynu::podatnikiemJestNabywca(liczba(x[0])); })
        .classMethod("pozaTerytoriumKraju",
                     [](const Args& x) -> Value { return FunkcjeMagazynu::pozaTerytoriumKraju(liczba(x[0])); })
        .classMethod("odwrotneObciazenie",
                     [](const Args& x) -> Value { return FunkcjeMagazynu::odwrotneObciazenie(liczba(x[0])); })
        .classMethod("importUslug", [](const Args& x) -> Value { return FunkcjeMagazynu::importUslug(liczba(x[0])); })
        .classMethod("wewnatrzwspolnotoweNabycieTowarow",
                     [](const Args& x) -> Value {
                       return FunkcjeMagazynu::wewnatrzwspolnotoweNabycieTowarow(liczba(x[0]), liczba(x[1]));
                     })
        .classMethod("wewnatrzwspolnotoweNabycieSrodkaTransportu",
                     [](const Args& x) -> Value {
                       return FunkcjeMagazynu::wewnatrzwspolnotoweNabycieSrodkaTransportu(liczba(x[0]), liczba(x[1]));
                     })
        .classMethod("wewnatrzwspolnotoweNabyciePaliwSilnikowych",
                     [](const Args& x) -> Value {
                       return FunkcjeMagazynu::wewnatrzwspolnotoweNabyciePaliwSilnikowych(liczba(x[0]), liczba(x[1]));
                     })
        .classMethod("wartosciDokumentuZapisaneWWalucieObcej",
                     [](const Args& x) -> Value {
                       return FunkcjeMagazynu::wartosciDokumentuZapisaneWWalucieObcej(liczba(x[0]));
                     })
        .classMethod("numerDokumentu",
                     [](const Args& x) -> Value {
                       return FunkcjeMagazynu::numerDokumentu(opcja<int>(x[0]), opcja<std::string>(x[1]),
                                                              opcja<int>(x[2]), opcja<long long>(x[3]),
                                                              opcja<std::string>(x[4]));
                     })
        .classMethod("wartoscDokumentuNetto",
                     [](const Args& x) -> Value {
                       return FunkcjeMagazynu::wartoscDokumentuNetto(
                           opcja<int>(x[0]).value_or(0), x[1].toText(), opcja<int>(x[2]).value_or(0),
                           opcja<long long>(x[3]).value_or(0),
                           x[4].isLogical() ? std::optional<bool>(x[4].asLogical()) : std::nullopt, opcja<int>(x[5]));
                     })
        .classMethod("funduszPromocji",
                     [](const Args& x) -> Value {
                       return FunkcjeMagazynu::funduszPromocji(opcja<int>(x[0]), opcja<std::string>(x[1]),
                                                               opcja<int>(x[2]), opcja<long long>(x[3]),
                                                               liczba(x[4]));
                     })
        .classMethod("wyszukajDokumentMagazynowy", [](const Args& x) -> Value {
          platform::Array lista;
          for (const auto& o : FunkcjeMagazynu::wyszukajDokumentMagazynowy(x[0].toText(), x[1].toText()))
            lista.emplace_back(platform::Array{o.tabela, o.rekord});
          return lista;
        })};
}  // namespace

}  // namespace podstawy
