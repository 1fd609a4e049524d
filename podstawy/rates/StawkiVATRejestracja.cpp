// StawkiVAT as the expression language and the other deliverables reach it by name ("StawkiVAT():...").
#include "platform/expr/ClassRegistry.h"
#include "podstawy/rates/ArgumentyKlas.h"
#include "podstawy/rates/StawkiVAT.h"

namespace podstawy {
namespace {

using platform::Args;
using platform::Value;
namespace a = argumenty;

Value lista(const std::vector<platform::Decimal>& liczby) {
  platform::Array wynik;
  for (const auto& l : liczby) wynik.emplace_back(l);
  return wynik;
}

Value czesci(const std::optional<std::array<StawkiVAT::Czesc, 2>>& podzial) {
  if (!podzial) return {};
  platform::Array wynik;
  for (const auto& c : *podzial) wynik.emplace_back(platform::Array{c.netto, c.vat, c.procent});
  return wynik;
}

Value dlaKraju(const Args& x) {
  if (x[1].isDate()) return lista(StawkiVAT::DlaKraju(a::tekst(x[0]), x[1].asDate()));
  if (x[1].isNumber()) return lista(StawkiVAT::DlaKraju(a::tekst(x[0]), a::calkowita(x[1]), a::calkowita(x[2], 1)));
  return lista(StawkiVAT::DlaKraju(a::tekst(x[0])));
}

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("StawkiVAT")
        .classMethod("wczytaj", [](const Args&) { return StawkiVAT::wczytaj(), Value(); })
        .classMethod("wartosc", [](const Args& x) -> Value { return StawkiVAT::wartosc(a::calkowita(x[0]), a::stawek(x, 1)); })
        .classMethod("StawkaWBazieDanych", [](const Args& x) -> Value {
          auto kod = StawkiVAT::StawkaWBazieDanych(x[0].toNumber(), a::stawek(x, 1));
          return kod ? Value(*kod) : Value();
        })
        .classMethod("opis", [](const Args& x) -> Value { return StawkiVAT::opis(a::calkowita(x[0]), a::stawek(x, 1)); })
        .classMethod("opisKrotki",
                     [](const Args& x) -> Value { return StawkiVAT::opisKrotki(a::calkowita(x[0]), a::stawek(x, 1)); })
        .classMethod("wartoscVAT",
                     [](const Args& x) -> Value { return StawkiVAT::wartoscVAT(a::calkowita(x[0]), a::stawek(x, 1)); })
        .classMethod("wartoscBrutto",
                     [](const Args& x) -> Value { return StawkiVAT::wartoscBrutto(a::calkowita(x[0]), a::stawek(x, 1)); })
        .classMethod("naPodstawieNettoIBrutto",
                     [](const Args& x) -> Value {
                       return a::opcjonalna(StawkiVAT::naPodstawieNettoIBrutto(
                           x[0].toNumber(), x[1].toNumber(), a::stawek(x, 2),
                           a::liczba(x[7]).value_or(platform::Decimal::fromUnits(5, 2))));
                     })
        .classMethod("jakoKombinacjaStawek",
                     [](const Args& x) {
                       return czesci(StawkiVAT::jakoKombinacjaStawek(x[0].toNumber(), x[1].toNumber(), a::stawek(x, 2)));
                     })
        .classMethod("wPoluZwijanym",
                     [](const Args& x) -> Value { return StawkiVAT::wPoluZwijanym(a::calkowita(x[0]), a::stawek(x, 1)); })
        .classMethod("zPolaZwijanego",
                     [](const Args& x) -> Value { return StawkiVAT::zPolaZwijanego(a::calkowita(x[0]), a::stawek(x, 1)); })
        .classMethod("wszystkieStawki",
                     [](const Args&) {
                       platform::Array kody;
                       for (int k : StawkiVAT::wszystkieStawki()) kody.emplace_back(k);
                       return Value(kody);
                     })
        .classMethod("FieldNettoNazwa",
                     [](const Args& x) -> Value { return StawkiVAT::FieldNettoNazwa(x[0].toNumber(), a::data(x[1])); })
        .classMethod("FieldVATNazwa",
                     [](const Args& x) -> Value { return StawkiVAT::FieldVATNazwa(x[0].toNumber(), a::data(x[1])); })
        .classMethod("FieldNetto",
                     [](const Args& x) -> Value { return StawkiVAT::FieldNetto(x[0].toNumber(), a::data(x[1])); })
        .classMethod("FieldVAT", [](const Args& x) -> Value { return StawkiVAT::FieldVAT(x[0].toNumber(), a::data(x[1])); })
        .classMethod("FieldNettoSBD",
                     [](const Args& x) {
                       return a::opcjonalna(StawkiVAT::FieldNettoSBD(a::calkowita(x[0]), a::data(x[1]), a::liczba(x[2])));
                     })
        .classMethod("FieldVATSBD",
                     [](const Args& x) {
                       return a::opcjonalna(StawkiVAT::FieldVATSBD(a::calkowita(x[0]), a::data(x[1]), a::liczba(x[2])));
                     })
        .classMethod("FieldTotalNetto",
                     [](const Args& x) -> Value {
                       return StawkiVAT::FieldTotalNetto(a::logiczna(x[0]), a::logiczna(x[1]), a::logiczna(x[2]),
                                                         a::tekst(x[3]));
                     })
        .classMethod("FieldTotalVat", [](const Args& x) -> Value { return StawkiVAT::FieldTotalVat(a::tekst(x[0])); })
        .classMethod("FieldTotalBrutto",
                     [](const Args& x) -> Value {
                       return StawkiVAT::FieldTotalBrutto(a::logiczna(x[0]), a::logiczna(x[1]), a::logiczna(x[2]),
                                                          a::tekst(x[3]));
                     })
        .classMethod("FieldTotal",
                     [](const Args& x) -> Value {
                       return StawkiVAT::FieldTotal(a::logiczna(x[0]), a::logiczna(x[1]), a::logiczna(x[2]),
                                                    a::tekst(x[3]));
                     })
        .classMethod("okresPrzejsciowy",
                     [](const Args& x) -> Value { return StawkiVAT::okresPrzejsciowy(a::data(x[0]), a::calkowita(x[1])); })
        .classMethod("wDacie",
                     [](const Args& x) -> Value {
                       return StawkiVAT::wDacie(a::calkowita(x[0]), a::data(x[1]), a::data(x[2]));
                     })
        .classMethod("DlaKraju", dlaKraju)};

}  // namespace
}  // namespace podstawy
