// The class Wspolnik as the suite reaches it by name: its class operations on the current row of
// WSPOLNIK and its instances, one owner's row each ("Wspolnik():new():wczytaj():nazwisko").
#include <memory>

#include "platform/expr/ClassRegistry.h"
#include "podstawy/owners/Wspolnik.h"

namespace podstawy {

namespace {

class WspolnikObiekt : public platform::Object,
                       public Wspolnik,
                       public std::enable_shared_from_this<WspolnikObiekt> {
 public:
  std::string className() const override { return "Wspolnik"; }
  std::shared_ptr<platform::Object> ja() { return shared_from_this(); }
};

using Tekst = std::optional<std::string>;
using Liczba = std::optional<int>;

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("Wspolnik")
        .creates([] { return std::make_shared<WspolnikObiekt>(); })
        .classMethod("Z_NAZWISKO", &Wspolnik::Z_NAZWISKO)
        .classMethod("Z_IMIE", &Wspolnik::Z_IMIE)
        .classMethod("Z_PESEL", &Wspolnik::Z_PESEL)
        .classMethod("Z_RDOK", &Wspolnik::Z_RDOK)
        .classMethod("Z_DOKUMENT", &Wspolnik::Z_DOKUMENT)
        .classMethod("D1FORMA", &Wspolnik::D1FORMA)
        .classMethod("D2FORMA", &Wspolnik::D2FORMA)
        .classMethod("IdentyfikatorWspolnika", &Wspolnik::IdentyfikatorWspolnika)
        .classMethod("otworzZbiorWspolnikaPoIdentyfikatorze",
                     [](const Tekst& katalog, Liczba rok, const platform::Array& identyfikator,
                        std::optional<bool> jedyny) {
                       return Wspolnik::otworzZbiorWspolnikaPoIdentyfikatorze(katalog, rok, identyfikator,
                                                                              jedyny);
                     })
        .classMethod("znajdzNumerWspolnikaPoIdentyfikatorze",
                     [](const Tekst& katalog, Liczba rok, const platform::Array& identyfikator,
                        const std::optional<platform::Value>& brak, std::optional<bool> jedyny) {
                       return Wspolnik::znajdzNumerWspolnikaPoIdentyfikatorze(
                           katalog, rok, identyfikator, brak.value_or(platform::Value()), jedyny);
                     })
        .classMethod("ParsujZmiany", &Wspolnik::ParsujZmiany)
        .classMethod("udzialNaDzien", &Wspolnik::udzialNaDzien)
        .classMethod("maksymalnyUdzial", &Wspolnik::maksymalnyUdzial)
        .classMethod("przeczytajZmianyZDBDoTablicy", &Wspolnik::przeczytajZmianyZDBDoTablicy)
        .classMethod("liczbaWspolnikow", &Wspolnik::liczbaWspolnikow)
        .classMethod("wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia",
                     &Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia)
        .classMethod("wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudniaDostepne",
                     &Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudniaDostepne)
        .classMethod("okresyZwolnieniaZXML", &Wspolnik::okresyZwolnieniaZXML)
        .classMethod("okresyZwolnieniaDoXML", &Wspolnik::okresyZwolnieniaDoXML)
        .classMethod("powodOkresuZwolnieniaPelen", &Wspolnik::powodOkresuZwolnieniaPelen)
        .method("init",
                [](WspolnikObiekt& o) {
                  o.init();
                  return o.ja();
                })
        .method("wczytaj",
                [](WspolnikObiekt& o) {
                  o.wczytaj();
                  return o.ja();
                })
        .method("_ZusTypIdentyfikatora", [](WspolnikObiekt& o) { return o.ZusTypIdentyfikatora(); })
        .method("_ZusIdentyfikator", [](WspolnikObiekt& o) { return o.ZusIdentyfikator(); })
        .method("imie", &WspolnikObiekt::imie)
        .method("nazwisko", &WspolnikObiekt::nazwisko)
        .method("dataUrodzenia", &WspolnikObiekt::dataUrodzenia)
        .method("kodTytuluUbezpieczen", &WspolnikObiekt::kodTytuluUbezpieczen)
        .method("nip", &WspolnikObiekt::nip)
        .method("pesel", &WspolnikObiekt::pesel)
        .method("zusPesel", &WspolnikObiekt::zusPesel)
        .method("zusTypIdentyfikatora", &WspolnikObiekt::zusTypIdentyfikatora)
        .method("zusIdentyfikator", &WspolnikObiekt::zusIdentyfikator)
        .method("urzadSkarbowy", &WspolnikObiekt::urzadSkarbowy)
        .method("ulica", &WspolnikObiekt::ulica)
        .method("nrDomu", &WspolnikObiekt::nrDomu)
        .method("nrLokalu", &WspolnikObiekt::nrLokalu)
        .method("kod", &WspolnikObiekt::kod)
        .method("miejscowosc", &WspolnikObiekt::miejscowosc)
        .method("lUlgaDlaPracujacychSeniorow", &WspolnikObiekt::lUlgaDlaPracujacychSeniorow)
        .method("lUlgaDlaRodzin4plus", &WspolnikObiekt::lUlgaDlaRodzin4plus)
        .method("lUlgaNaPowrot", &WspolnikObiekt::lUlgaNaPowrot)
        .method("mikroRachunek", &WspolnikObiekt::mikroRachunek)
        .method("numerRachunkuSkladkowego", &WspolnikObiekt::numerRachunkuSkladkowego)
        .method("podOkres", &WspolnikObiekt::podOkres)};

}  // namespace

}  // namespace podstawy
