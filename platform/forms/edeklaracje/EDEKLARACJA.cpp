// The e-declaration base: its adders, its XML and its description.
#include "platform/forms/edeklaracje/EDEKLARACJA.h"

#include "platform/core/Text.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/forms/edeklaracje/OknoWysylkiEDeklaracji.h"
#include "platform/forms/edeklaracje/WierszeInterfejsu.h"

namespace platform {

namespace {

Decimal kwota(const Value& wartosc) {
  if (wartosc.isNumber()) return wartosc.asNumber();
  return Decimal::tryParse(AllTrim(wartosc.toText())).value_or(Decimal());
}

}  // namespace

void EDEKLARACJA::dodaj(std::string kod, std::string tekst, EDEKLARACJAGRUPA* grupa) {
  EDeklaracjaPozycja pozycja{std::move(kod), std::move(tekst)};
  if (grupa != nullptr)
    grupa->aPozycje.push_back(std::move(pozycja));
  else
    aPozycje.push_back({std::move(pozycja), nullptr});
}

void EDEKLARACJA::DodajPozycje(std::string kod, std::string tekst, bool, EDEKLARACJAGRUPA* grupa) {
  dodaj(std::move(kod), std::move(tekst), grupa);
}

void EDEKLARACJA::DodajPozycjeKwote2(std::string kod, const Value& wartosc, bool, EDEKLARACJAGRUPA* grupa) {
  dodaj(std::move(kod), Zaokraglij(kwota(wartosc), 2).toString(2), grupa);
}

void EDEKLARACJA::DodajPozycjeKwote2Nieujemna(std::string kod, const Value& wartosc, bool wymagana,
                                              EDEKLARACJAGRUPA* grupa) {
  DodajPozycjeKwote2(std::move(kod), wartosc, wymagana, grupa);
}

void EDEKLARACJA::DodajPozycjeKwoteCNieujemna(std::string kod, const Value& wartosc, bool,
                                              EDEKLARACJAGRUPA* grupa) {
  dodaj(std::move(kod), Zaokraglij(kwota(wartosc), 0).toString(0), grupa);
}

void EDEKLARACJA::DodajPozycjeWyborTakNie(std::string kod, const Value& wartosc) {
  dodaj(std::move(kod), kwota(wartosc).toString(0), nullptr);
}

EDEKLARACJAGRUPA& EDEKLARACJA::DodajGrupe(std::string kod) {
  auto grupa = std::make_shared<EDEKLARACJAGRUPA>(std::move(kod));
  aPozycje.push_back({{}, grupa});
  return *grupa;
}

void EDEKLARACJA::DodajZalacznik(std::shared_ptr<EDEKLARACJAZALACZNIK> zalacznik) {
  aZalaczniki.push_back(std::move(zalacznik));
}

EDEKLARACJAZALACZNIK* EDEKLARACJA::ZnajdzZalacznik(std::string_view klasa) const {
  for (const auto& z : aZalaczniki)
    if (Upper(z->className()) == Upper(klasa)) return z.get();
  return nullptr;
}

std::optional<std::string> EDEKLARACJA::PrzywrocPozycje(std::string_view kod,
                                                        const EDEKLARACJAGRUPA* grupa) const {
  const auto szukaj = [&](const std::vector<EDeklaracjaPozycja>& pozycje) -> std::optional<std::string> {
    for (const auto& p : pozycje)
      if (p.cNazwa == kod) return p.cWartosc;
    return std::nullopt;
  };
  if (grupa != nullptr) return szukaj(grupa->aPozycje);
  for (const Wpis& w : aPozycje)
    if (!w.grupa && w.pozycja.cNazwa == kod) return w.pozycja.cWartosc;
  if (oXMLDocument)
    return oXMLDocument->selectTextValue("/Deklaracja/PozycjeSzczegolowe/" + std::string(kod));
  return std::nullopt;
}

XmlNode EDEKLARACJA::StworzXML() {
  oXMLDocument = std::make_shared<XmlDocument>();
  oXMLDocument->setIndent(true);
  XmlNode dokument = oXMLDocument->getRootElement();
  XmlNode deklaracja = dokument.addChild("Deklaracja");
  for (const auto& [nazwa, wartosc] : przestrzenieNazw()) deklaracja.setAtribute(nazwa, wartosc);
  if (oNaglowek) oNaglowek->StworzXML(deklaracja);
  if (oPodmiot) oPodmiot->StworzXML(deklaracja, "Podmiot1");
  StworzPoPodmiocieXML(deklaracja);
  XmlNode pozycje = deklaracja.addChild("PozycjeSzczegolowe");
  for (const Wpis& w : aPozycje) {
    if (!w.grupa) {
      pozycje.addChild(w.pozycja.cNazwa, w.pozycja.cWartosc);
      continue;
    }
    XmlNode grupa = pozycje.addChild(w.grupa->cNazwa);
    for (const auto& [nazwa, wartosc] : w.grupa->atrybuty) grupa.setAtribute(nazwa, wartosc);
    for (const auto& p : w.grupa->aPozycje) grupa.addChild(p.cNazwa, p.cWartosc);
  }
  if (!cPouczenie.empty()) deklaracja.addChild("Pouczenia", cPouczenie);
  if (!cOswiadczenie.empty()) deklaracja.addChild("Oswiadczenie", cOswiadczenie);
  if (!aZalaczniki.empty()) {
    XmlNode zalaczniki = deklaracja.addChild("Zalaczniki");
    for (const auto& z : aZalaczniki) z->StworzXML(zalaczniki);
  }
  return deklaracja;
}

std::string EDEKLARACJA::PobierzKodNazwe() {
  if (oNaglowek && oNaglowek->oKodFormularza) return oNaglowek->oKodFormularza->cKodSystemowy;
  return "Nieokreślony";
}

void EDEKLARACJA::WypelnijWierszeIntefejsu(WierszeInterfejsu& wiersze) {
  wiersze.NowyWierszOpisu();
  wiersze.DodajOpis(20, "Płatnik");
  if (oPodmiot) oPodmiot->WypelnijWierszeIntefejsu(wiersze);
}

void EDEKLARACJA::Aktywuj() { OknoWysylkiEDeklaracji::otworz(shared_from_this()); }

}  // namespace platform

namespace platform {
namespace {

const ClassRegistrar kEDeklaracja{
    ClassDef("EDEKLARACJA")
        .method("Stworz", [](EDEKLARACJA& d) { d.Stworz(); })
        .method("StworzXML", [](EDEKLARACJA& d) { d.StworzXML(); })
        .method("PobierzKodNazwe", &EDEKLARACJA::PobierzKodNazwe)
        .method("MoznaObejrzecFormularz", &EDEKLARACJA::MoznaObejrzecFormularz)
        .method("ObejrzyjFormularz", &EDEKLARACJA::ObejrzyjFormularz)
        .method("WypelnijFormularzPodgladu", &EDEKLARACJA::WypelnijFormularzPodgladu)
        .method("Aktywuj", &EDEKLARACJA::Aktywuj)
        .classMethod("PrzygotujNIP", &EDEKLARACJA::PrzygotujNIP)
        .classMethod("PrzygotujDate", &EDEKLARACJA::PrzygotujDate)
        .classMethod("PrzygotujKodKraju", &EDEKLARACJA::PrzygotujKodKraju)
        .classMethod("PrzygotujKodUrzedu", &EDEKLARACJA::PrzygotujKodUrzedu)
        .classMethod("ZdekodujKodKraju", &EDEKLARACJA::ZdekodujKodKraju)
        .classMethod("ZdekodujKodUrzedu", &EDEKLARACJA::ZdekodujKodUrzedu)
        .classMethod("ZdekodujCelZlozenia", &EDEKLARACJA::ZdekodujCelZlozenia)
        .classMethod("SprawdzCelZlozenia", &EDEKLARACJA::SprawdzCelZlozenia)
        .classMethod("SprawdzKodUrzedu", &EDEKLARACJA::SprawdzKodUrzedu)};

const ClassRegistrar kNaglowek{ClassDef("EDEKLARACJANAGLOWEK")};
const ClassRegistrar kOsobaZagraniczna{ClassDef("EDEKLARACJAIDENTYFIKATOROSOBYFIZYCZNEJZAGRANICZNEJ")};

}  // namespace
}  // namespace platform
