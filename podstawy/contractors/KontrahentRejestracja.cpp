// The class Kontrahent as the suite reaches it by name: "Kontrahent():nazwa(NAZWA_SKR)" in the register
// views' column texts, its exported class methods, and its instances, one address block each
// ("Kontrahent():odczytaj():nazwa"): on the class a name means the method, on an instance the member.
#include <memory>

#include "platform/expr/ClassRegistry.h"
#include "podstawy/contractors/Kontrahent.h"

namespace podstawy {

namespace {

// An instance of Kontrahent: one address block (Kontrahent():new(), odczytaj).
class KontrahentObiekt : public platform::Object, public Kontrahent::Adres {
 public:
  explicit KontrahentObiekt(Kontrahent::Adres adres = {}) : Kontrahent::Adres(std::move(adres)) {}
  std::string className() const override { return "Kontrahent"; }
};

}  // namespace
}  // namespace podstawy

namespace platform {

template <>
struct Conversion<podstawy::Kontrahent::Adres> : ConversionBase {
  static std::string typeName() { return "obiekt Kontrahent"; }
  static Value to(podstawy::Kontrahent::Adres adres) {
    return Value(std::shared_ptr<Object>(std::make_shared<podstawy::KontrahentObiekt>(std::move(adres))));
  }
};

}  // namespace platform

namespace podstawy {
namespace {

using Skrot = Kontrahent::Skrot;
using Flaga = std::optional<bool>;
using Tekst = std::optional<std::string>;

// The accessors by short name, catalogue flag and marks flag, all of which may be left out.
template <class R>
auto akcesor(R (*f)(const Skrot&, bool, bool)) {
  return [f](const Skrot& skrot, Flaga zKatalogu, Flaga zHaszami) {
    return f(skrot, zKatalogu.value_or(false), zHaszami.value_or(false));
  };
}
template <class R>
auto akcesor(R (*f)(const Skrot&, bool)) {
  return [f](const Skrot& skrot, Flaga zKatalogu) { return f(skrot, zKatalogu.value_or(false)); };
}

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("Kontrahent")
        .creates([] { return std::make_shared<KontrahentObiekt>(); })
        .classMethod("nazwa", akcesor(&Kontrahent::nazwa))
        .classMethod("nazwaPelna", akcesor(&Kontrahent::nazwaPelna))
        .classMethod("nazwaIAdres", akcesor(&Kontrahent::nazwaIAdres))
        .classMethod("NIPnazwaIAdres", akcesor(&Kontrahent::NIPnazwaIAdres))
        .classMethod("nazwaMozliwieKrotka", akcesor(&Kontrahent::nazwaMozliwieKrotka))
        .classMethod("adres", akcesor(&Kontrahent::adres))
        .classMethod("ulica", akcesor(&Kontrahent::ulica))
        .classMethod("kodIMiejscowosc", akcesor(&Kontrahent::kodIMiejscowosc))
        .classMethod("kod", akcesor(&Kontrahent::kod))
        .classMethod("miejscowosc", akcesor(&Kontrahent::miejscowosc))
        .classMethod("kraj", akcesor(&Kontrahent::kraj))
        .classMethod("identyfikatorWewnetrzny", akcesor(&Kontrahent::identyfikatorWewnetrzny))
        .classMethod("nip", akcesor(&Kontrahent::nip))
        .classMethod("nipBezKodu", akcesor(&Kontrahent::nipBezKodu))
        .classMethod("nipKod", akcesor(&Kontrahent::nipKod))
        .classMethod("pesel", akcesor(&Kontrahent::pesel))
        .classMethod("iln", &Kontrahent::iln)
        .classMethod("dln", &Kontrahent::dln)
        .classMethod("powiazany", &Kontrahent::powiazany)
        .classMethod("czyIncydentalny", &Kontrahent::czyIncydentalny)
        .classMethod("czyAnonimowy", &Kontrahent::czyAnonimowy)
        .classMethod("czyBrak", &Kontrahent::czyBrak)
        .classMethod("wczytaj", &Kontrahent::wczytaj)
        .classMethod("zakoncz", &Kontrahent::zakoncz)
        .classMethod("kopiuj", &Kontrahent::kopiuj)
        .classMethod("wklej", &Kontrahent::wklej)
        .classMethod("pusteDane", &Kontrahent::pusteDane)
        .classMethod("wstawDane", &Kontrahent::wstawDane)
        .classMethod("usunHashe", &Kontrahent::usunHashe)
        .classMethod("odczytaj", &Kontrahent::odczytaj)
        .classMethod("znajdz", &Kontrahent::znajdz)
        .classMethod("czySprawdzacCzyCzynnyPodatnikVAT", &Kontrahent::czySprawdzacCzyCzynnyPodatnikVAT)
        .classMethod("grupaVAT",
                     [](const Skrot& skrot, Flaga wyczysc) -> std::optional<std::string> {
                       std::string grupa = Kontrahent::grupaVAT(skrot, wyczysc.value_or(false));
                       if (wyczysc.value_or(false)) return std::nullopt;
                       return grupa;
                     })
        .classMethod("wstawPodmiotyDoDokumentuMagazynowego",
                     &Kontrahent::wstawPodmiotyDoDokumentuMagazynowego)
        .classMethod("zbudujAdres",
                     [](const Tekst& ulica, const Tekst& dom, const Tekst& lokal, const Tekst& kod,
                        const Tekst& miejscowosc, const Tekst& kraj) {
                       return Kontrahent::zbudujAdres(ulica.value_or(""), dom.value_or(""),
                                                      lokal.value_or(""), kod.value_or(""),
                                                      miejscowosc.value_or(""), kraj.value_or(""));
                     })
        .classMethod("parsujAdres", &Kontrahent::parsujAdres)
        .classMethod("uproscNazweSkrocona", &Kontrahent::uproscNazweSkrocona)
        .classMethod("tabele", &Kontrahent::tabele)
        .classMethod("tabeleTylkoNazwaSkr", &Kontrahent::tabeleTylkoNazwaSkr)
        .classMethod("tabeleNieTylkoNazwaSkr", &Kontrahent::tabeleNieTylkoNazwaSkr)
        .classMethod("zmienNaZastrzezonego",
                     [](std::string_view stary, std::string_view nowy, bool wyczysc, Flaga postep) {
                       return Kontrahent::zmienNaZastrzezonego(stary, nowy, wyczysc, postep.value_or(true));
                     })
        .method("nazwa", &KontrahentObiekt::nazwa)
        .method("adres", &KontrahentObiekt::adres)
        .method("kod", &KontrahentObiekt::kod)
        .method("miejscowosc", &KontrahentObiekt::miejscowosc)
        .method("kraj", &KontrahentObiekt::kraj)
        .method("identyfikatorWewnetrzny", &KontrahentObiekt::identyfikatorWewnetrzny)};

}  // namespace

}  // namespace podstawy
