// The contractors' list and card.
#include "podstawy/catalogues/ListaKontrahentow.h"

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/expr/BlokPola.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/HostContext.h"
#include "platform/ui/CatalogueField.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Katalogi.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Napis.h"
#include "platform/ui/OknoEdycji.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"

namespace podstawy {

using namespace platform;
namespace k = kolumny::KLIENT;

namespace {

class KartaKontrahenta : public OknoEdycji {
 public:
  std::string className() const override { return "KartaKontrahenta"; }
  KartaKontrahenta(std::string title, int area, long long recNo, PROSTAPRZEGLADARKA* browser) {
    Init(std::move(title), area, recNo, browser);
  }

  // The form's fields, in the order they are made and walked.
  enum PoleKontrahenta : int { kSkrot = 1, kNazwaPelna, kNIP, kAdres, kKod, kMiasto };

  void TworzPola() override {
    Rozmiar = {520, 260};
    PierwszePole = kSkrot;
    Pole.resize(kMiasto);
    auto& area = drawingArea();
    const struct {
      const char* napis;
      const Column& kolumna;
      int szerokosc, dlugosc;
    } pola[] = {{"Skrót", k::NAZWA_SKR, 200, 20}, {"Nazwa pełna", k::NAZWA_PEL, 360, 200},
                {"NIP", k::NIP, 140, 20},         {"Ulica i numer", k::ADRES, 360, 100},
                {"Kod pocztowy", k::KOD, 80, 10}, {"Miejscowość", k::MIASTO, 250, 50}};
    int y = 220;
    int n = kSkrot;
    for (const auto& p : pola) {
      area.add<Napis>(Point{10, y}, p.napis);
      auto& pole = area.add<POLETEKSTOWE>(Point{130, y}, Size{p.szerokosc, 20}, p.dlugosc);
      pole.create(n);
      Pole[n] = &pole;
      powiaz(pole, p.kolumna, {[](const Value& v) -> Value { return AllTrim(v.toText()); }, {}, true});
      y -= 30;
      ++n;
    }
    Pole.get<POLETEKSTOWE>(kSkrot).wymagane();
  }

  bool PolaWypelnione() override {
    const std::string skrot = AllTrim(Pole[kSkrot]->PobierzDana().toText());
    if (skrot.empty()) return NieprawidlowePole("Skrót kontrahenta nie został wypełniony", kSkrot);
    {
      KontekstZbioru keep;
      if (keep.zapytanie("FROM KLIENT WHERE NAZWA_SKR={1}", {skrot}) && XqlRecNo() != Rekord)
        return NieprawidlowePole("Kontrahent o skrócie " + skrot + " już jest w katalogu", kSkrot);
    }
    if (const std::string blad = SprawdzNIP(Pole[kNIP]->PobierzDana().toText()); !blad.empty())
      return NieprawidlowePole(blad, kNIP);
    return true;
  }
};

// Every contractor field finds its contractor here and opens this list to choose one.
const bool kKatalog =
    (ZarejestrujKatalog("KLIENT", {[](const Value& kod) -> std::string {
                                     KontekstZbioru keep;
                                     if (keep.zapytanie("FROM KLIENT WHERE NAZWA_SKR={1}", {kod})) return {};
                                     return "Nie ma kontrahenta „" + kod.toText() +
                                            "” w katalogu kontrahentów";
                                   },
                                   [](CatalogueField& pole) {
                                     GOkno().adopt(std::make_shared<ListaKontrahentow>(
                                         [&pole](const Value& kod) { pole.pick(AllTrim(kod.toText())); }));
                                   }}),
     true);

const ClassRegistrar kRejestracja{
    ClassDef("ListaKontrahentow").creates([] { return std::make_shared<ListaKontrahentow>(); })};

}  // namespace

ListaKontrahentow::ListaKontrahentow(Wybor wybor) {
  if (!zacznij("Kontrahenci", "KLIENT", "SELECT * FROM KLIENT", k::NAZWA_SKR, std::move(wybor))) return;
  oOknoEdycji = [](const std::string& title, int area, long long recNo, PROSTAPRZEGLADARKA* browser) {
    return std::make_unique<KartaKontrahenta>(title, area, recNo, browser);
  };
  Przegladarka->addColumn(BlokPola(k::NAZWA_SKR.name(), "C"), 14, "Skrót", "C");
  Przegladarka->addColumn(BlokPola(k::NAZWA_PEL.name(), "C"), 30, "Nazwa", "C");
  Przegladarka->addColumn(BlokPola(k::NIP.name(), "C"), 13, "NIP", "C");
  Przegladarka->addColumn(BlokPola(k::MIASTO.name(), "C"), 16, "Miejscowość", "C");
  zakoncz();
}

}  // namespace podstawy
