// The class Kontrahent as the suite reaches it by name: "Kontrahent():nazwa(NAZWA_SKR)" in the register
// views' column texts, and its exported class methods.
#include <memory>

#include "platform/expr/ClassRegistry.h"
#include "podstawy/contractors/ArgumentyKlas.h"
#include "podstawy/contractors/Kontrahent.h"

namespace podstawy {

namespace {

using platform::Args;
using platform::Value;

// An instance of Kontrahent: one address block (Kontrahent():new(), odczytaj).
class KontrahentObiekt : public platform::Object {
 public:
  explicit KontrahentObiekt(Kontrahent::Adres adres = {}) : adres(std::move(adres)) {}
  std::string className() const override { return "Kontrahent"; }
  Kontrahent::Adres adres;
};

// The accessors with short name, catalogue flag and marks flag, all optional.
template <class F>
platform::ClassMethod akcesor(F f) {
  return [f](const Args& a) -> Value { return f(TekstLubBrak(a[0]), a[1].toLogical(), a[2].toLogical()); };
}

template <std::string Kontrahent::Adres::*Pole>
Value pole(KontrahentObiekt& o, const Args&) {
  return o.adres.*Pole;
}

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("Kontrahent")
        .creates([](const Args&) { return std::make_shared<KontrahentObiekt>(); })
        .classMethod("nazwa", akcesor([](auto s, bool k, bool h) { return Kontrahent::nazwa(s, k, h); }))
        .classMethod("nazwaPelna",
                     akcesor([](auto s, bool k, bool h) { return Kontrahent::nazwaPelna(s, k, h); }))
        .classMethod("nazwaIAdres", akcesor([](auto s, bool k, bool h) -> Value {
                       auto wynik = Kontrahent::nazwaIAdres(s, k, h);
                       return wynik ? Value(*wynik) : Value();
                     }))
        .classMethod("NIPnazwaIAdres",
                     akcesor([](auto s, bool k, bool h) { return Kontrahent::NIPnazwaIAdres(s, k, h); }))
        .classMethod("nazwaMozliwieKrotka",
                     akcesor([](auto s, bool k, bool h) { return Kontrahent::nazwaMozliwieKrotka(s, k, h); }))
        .classMethod("adres", akcesor([](auto s, bool k, bool) { return Kontrahent::adres(s, k); }))
        .classMethod("ulica", akcesor([](auto s, bool k, bool) { return Kontrahent::ulica(s, k); }))
        .classMethod("kodIMiejscowosc",
                     akcesor([](auto s, bool k, bool) { return Kontrahent::kodIMiejscowosc(s, k); }))
        .classMethod("kod", akcesor([](auto s, bool k, bool) { return Kontrahent::kod(s, k); }))
        .classMethod("miejscowosc",
                     akcesor([](auto s, bool k, bool) { return Kontrahent::miejscowosc(s, k); }))
        .classMethod("kraj", akcesor([](auto s, bool k, bool) { return Kontrahent::kraj(s, k); }))
        .classMethod("identyfikatorWewnetrzny",
                     akcesor([](auto s, bool k, bool) { return Kontrahent::identyfikatorWewnetrzny(s, k); }))
        .classMethod("nip", akcesor([](auto s, bool k, bool) { return Kontrahent::nip(s, k); }))
        .classMethod("nipBezKodu", akcesor([](auto s, bool k, bool) { return Kontrahent::nipBezKodu(s, k); }))
        .classMethod("nipKod", akcesor([](auto s, bool k, bool) { return Kontrahent::nipKod(s, k); }))
        .classMethod("pesel", akcesor([](auto s, bool k, bool) { return Kontrahent::pesel(s, k); }))
        .classMethod("iln", akcesor([](auto s, bool, bool) { return Kontrahent::iln(s); }))
        .classMethod("dln", akcesor([](auto s, bool, bool) { return Kontrahent::dln(s); }))
        .classMethod("powiazany", akcesor([](auto s, bool, bool) { return Kontrahent::powiazany(s); }))
        .classMethod("czyIncydentalny",
                     [](const Args& a) -> Value { return Kontrahent::czyIncydentalny(a[0].toText()); })
        .classMethod("czyAnonimowy",
                     [](const Args& a) -> Value { return Kontrahent::czyAnonimowy(a[0].toText()); })
        .classMethod("czyBrak", [](const Args& a) -> Value { return Kontrahent::czyBrak(a[0].toText()); })
        .classMethod("wczytaj",
                     [](const Args& a) -> Value {
                       Kontrahent::wczytaj(a[0].toText());
                       return {};
                     })
        .classMethod("zakoncz",
                     [](const Args&) -> Value {
                       Kontrahent::zakoncz();
                       return {};
                     })
        .classMethod("kopiuj", [](const Args&) -> Value { return Tablica(Kontrahent::kopiuj()); })
        .classMethod("wklej",
                     [](const Args& a) -> Value {
                       Kontrahent::wklej(Teksty(a[0]));
                       return {};
                     })
        .classMethod("pusteDane", [](const Args&) -> Value { return Tablica(Kontrahent::pusteDane()); })
        .classMethod("wstawDane",
                     [](const Args& a) -> Value {
                       Kontrahent::wstawDane(TekstLubBrak(a[0]), LogicznaLubBrak(a[1]));
                       return {};
                     })
        .classMethod("usunHashe", [](const Args& a) -> Value { return Kontrahent::usunHashe(a[0].toText()); })
        .classMethod("odczytaj",
                     [](const Args&) -> Value {
                       return std::shared_ptr<platform::Object>(
                           std::make_shared<KontrahentObiekt>(Kontrahent::odczytaj()));
                     })
        .classMethod("znajdz",
                     [](const Args& a) -> Value {
                       return Kontrahent::znajdz(a[0].toText(), a[1].toText(), a[2].toText(), a[3].toText());
                     })
        .classMethod("czySprawdzacCzyCzynnyPodatnikVAT",
                     [](const Args& a) -> Value {
                       return Kontrahent::czySprawdzacCzyCzynnyPodatnikVAT(TekstLubBrak(a[0]));
                     })
        .classMethod("grupaVAT",
                     [](const Args& a) -> Value {
                       const std::string grupa = Kontrahent::grupaVAT(TekstLubBrak(a[0]), a[1].toLogical());
                       return a[1].toLogical() ? Value() : Value(grupa);
                     })
        .classMethod("wstawPodmiotyDoDokumentuMagazynowego",
                     [](const Args& a) -> Value {
                       auto wartosc = [&](size_t i) { return a[i].isNil() ? std::optional<Value>() : a[i]; };
                       return Kontrahent::wstawPodmiotyDoDokumentuMagazynowego(
                           TekstLubBrak(a[0]), wartosc(1), wartosc(2), wartosc(3), wartosc(4));
                     })
        .classMethod("zbudujAdres",
                     [](const Args& a) -> Value {
                       return Kontrahent::zbudujAdres(a[0].toText(), a[1].toText(), a[2].toText(),
                                                      a[3].toText(), a[4].toText(), a[5].toText());
                     })
        .classMethod("parsujAdres",
                     [](const Args& a) -> Value {
                       const auto czesci = Kontrahent::parsujAdres(a[0].toText());
                       return Tablica({czesci[0], czesci[1], czesci[2]});
                     })
        .classMethod("uproscNazweSkrocona",
                     [](const Args& a) -> Value { return Kontrahent::uproscNazweSkrocona(a[0].toText()); })
        .classMethod("tabele", [](const Args&) -> Value { return Tablica(Kontrahent::tabele()); })
        .classMethod("tabeleTylkoNazwaSkr",
                     [](const Args&) -> Value { return Tablica(Kontrahent::tabeleTylkoNazwaSkr()); })
        .classMethod("tabeleNieTylkoNazwaSkr",
                     [](const Args&) -> Value { return Tablica(Kontrahent::tabeleNieTylkoNazwaSkr()); })
        .classMethod("zmienNaSpecjalnego",
                     [](const Args& a) -> Value {
                       return Kontrahent::zmienNaSpecjalnego(a[0].toText(), a[1].toText(), a[2].toLogical(),
                                                             LogicznaLubBrak(a[3]).value_or(true));
                     })
        .method<KontrahentObiekt>("nazwa", pole<&Kontrahent::Adres::nazwa>)
        .method<KontrahentObiekt>("adres", pole<&Kontrahent::Adres::adres>)
        .method<KontrahentObiekt>("kod", pole<&Kontrahent::Adres::kod>)
        .method<KontrahentObiekt>("miejscowosc", pole<&Kontrahent::Adres::miejscowosc>)
        .method<KontrahentObiekt>("kraj", pole<&Kontrahent::Adres::kraj>)
        .method<KontrahentObiekt>("identyfikatorWewnetrzny",
                                  pole<&Kontrahent::Adres::identyfikatorWewnetrzny>)};

}  // namespace

}  // namespace podstawy
