// The form base and the invoice schema classes by name: the formatters and parsers of the base, the
// hash of FA_VAT, and FA_VAT_3 made for a document (or empty, for a received file), built, checked,
// saved, hashed and read.
#include <memory>

#include "dorv/schemas/DorvFormularz.h"
#include "dorv/schemas/FA_VAT.h"
#include "dorv/schemas/FA_VAT_1.h"
#include "dorv/schemas/FA_VAT_2.h"
#include "dorv/schemas/FA_VAT_3.h"
#include "platform/expr/ClassRegistry.h"

namespace dorv {

namespace {
using F = DorvFormularz;

// A received invoice's documents as the import stages them: each an array of {name, value} pairs.
platform::Value jakoTablica(const std::vector<PolaImportu>& dokumenty) {
  platform::Array wynik;
  for (const auto& d : dokumenty) {
    platform::Array pary;
    for (const auto& [nazwa, wartosc] : d.pola()) pary.emplace_back(platform::Array{nazwa, wartosc});
    wynik.emplace_back(std::move(pary));
  }
  return wynik;
}

const platform::ClassRegistrar kDorvFormularz{
    platform::ClassDef("DorvFormularz")
        .classMethod("formatujTekst", [](const std::string& t) { return F::formatujTekst(t); })
        .classMethod("formatujTekst20", [](const std::string& t) { return F::formatujTekst20(t); })
        .classMethod("formatujTekst50", [](const std::string& t) { return F::formatujTekst50(t); })
        .classMethod("formatujTekst512", [](const std::string& t) { return F::formatujTekst512(t); })
        .classMethod("formatujDate", &F::formatujDate)
        .classMethod("formatujKraj", [](const std::string& t) { return F::formatujKraj(t); })
        .classMethod("formatujKwote", [](const platform::Decimal& k,
                                         std::optional<int> m) { return F::formatujKwote(k, m.value_or(2)); })
        .classMethod("formatujIlosc", [](const platform::Decimal& k,
                                         std::optional<int> m) { return F::formatujIlosc(k, m.value_or(3)); })
        .classMethod("formatujNip",
                     [](std::optional<std::string> nip) {
                       return nip ? F::formatujNip(std::string_view(*nip)) : F::formatujNip();
                     })
        .classMethod("formatujWybor1", &F::formatujWybor1)
        .classMethod("formatujWybor2", &F::formatujWybor2)
        .classMethod("formatuj", &F::formatuj)
        .classMethod("parsujDate",
                     [](const std::string& t) {
                       const auto d = F::parsujDate(t);
                       return d ? platform::Value(*d) : platform::Value();
                     })
        .classMethod("parsujKwote",
                     [](const platform::Value& v) {
                       const auto k = F::parsujKwote(v);
                       return k ? platform::Value(*k) : platform::Value();
                     })
        .classMethod("parsujWybor1", [](const std::string& t) { return F::parsujWybor1(t); })
        .classMethod("parsujWybor2", [](const std::string& t) { return F::parsujWybor2(t); })
        .method("zbuduj", [](F& f) { f.zbuduj(); })
        .method("sprawdz",
                [](F& f, std::optional<bool> cicho) {
                  std::string komunikat;
                  return f.sprawdz(cicho.value_or(false), komunikat);
                })
        .method("zapisz",
                [](F& f, const std::optional<std::string>& sciezka) {
                  const auto wynik = f.zapisz(sciezka);
                  return wynik ? platform::Value(*wynik) : platform::Value();
                })
        .method("hash", [](F& f) { return f.hash(); })
        .method("kodSystemowy", [](const F& f) { return f.kodSystemowy; })
        .method("nameSpace", [](const F& f) { return f.nameSpace; })};

const platform::ClassRegistrar kFA_VAT{
    platform::ClassDef("FA_VAT")
        .inherits("DorvFormularz")
        .classMethod("obliczHash", [](const std::string& xml) { return FA_VAT::obliczHash(xml); })
        .classMethod("obliczHashFaktury", &FA_VAT::obliczHashFaktury)};

// A structure's class: made for a document by its key (or empty, for a received file), importing a
// received file's documents.
template <class Formularz>
platform::ClassDef formularz(const char* nazwa) {
  platform::ClassDef def(nazwa);
  def.inherits("FA_VAT")
      .creates([](std::optional<int> rok, const std::optional<std::string>& symbol,
                  std::optional<int> miesiac, std::optional<long long> numer) {
        return std::shared_ptr<platform::Object>(std::make_shared<Formularz>(rok, symbol, miesiac, numer));
      })
      .method("importuj", [](Formularz& f, const std::optional<std::string>& numer,
                             const std::optional<platform::Date>& data) {
        return jakoTablica(f.importuj(numer.value_or(""), data));
      });
  return def;
}

const platform::ClassRegistrar kFA_VAT_1{
    formularz<FA_VAT_1>("FA_VAT_1")
        // No invoice is made in it any more: no day from which or to which it is chosen by date.
        .classMethod("prawidlowyOd", [] { return std::optional<platform::Date>(); })
        .classMethod("prawidlowyDo", [] { return std::optional<platform::Date>(); })};

const platform::ClassRegistrar kFA_VAT_2{
    formularz<FA_VAT_2>("FA_VAT_2")
        .classMethod("prawidlowyOd", [] { return FA_VAT_2::prawidlowyOd; })
        .classMethod("prawidlowyDo", [] { return FA_VAT_2::prawidlowyDo; })};

const platform::ClassRegistrar kFA_VAT_3{
    formularz<FA_VAT_3>("FA_VAT_3")
        .classMethod("prawidlowyOd", [] { return FA_VAT_3::prawidlowyOd; })
        .classMethod("prawidlowyDo", [] { return FA_VAT_3::prawidlowyDo; })};
}  // namespace

}  // namespace dorv
