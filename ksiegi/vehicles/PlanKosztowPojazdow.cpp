// The vehicle-cost list window.
#include "ksiegi/vehicles/PlanKosztowPojazdow.h"

#include <algorithm>
#include <memory>

#include "ksiegi/dictionary/PKPIR.h"
#include "ksiegi/lists/tax-book/PasekMiesiecy.h"
#include "ksiegi/vehicles/EdycjaPojazdu.h"
#include "ksiegi/vehicles/EwidencjaKosztowPojazdow.h"
#include "ksiegi/vehicles/PolePojazdu.h"
#include "ksiegi/vehicles/RozliczKosztyPojazdow.h"
#include "platform/core/Text.h"
#include "platform/core/Words.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/print/WydrukListy.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Napis.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/RAMKA.h"
#include "platform/ui/RAMKAPRZYCISKOW.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi {

using platform::Point;
using platform::Size;
using platform::Value;
namespace k = kolumny::PKPIR;
using FK = podstawy::FunkcjeKsiegowe;

namespace {
Value pole(const platform::Column& c) { return platform::Eof() ? Value() : platform::FieldGet(c); }
}  // namespace

PlanKosztowPojazdow::PlanKosztowPojazdow() = default;
PlanKosztowPojazdow::~PlanKosztowPojazdow() = default;

bool PlanKosztowPojazdow::init(platform::Window* parent) {
  UstawionyFiltr = std::max(1, platform::host().MiesiacKsiegowy);
  if (!PolePojazdu::istniejePojazd()) {
    auto edytor = std::make_shared<EdycjaPojazdu>("Nowy pojazd");
    if (edytor->isDestroyed()) return false;
    edytor->bNaOk = [parent] {
      auto lista = std::make_shared<PlanKosztowPojazdow>();
      if (lista->init(parent)) platform::GOkno().adopt(lista);
    };
    nowyPojazd = edytor;
    platform::GOkno().adopt(edytor).show();
    return false;
  }
  if (!PlanDokumentuZaksiegowanego::init(parent, {795, 500}, "Ewidencja kosztów pojazdów", 97, 16))
    return false;
  oZbiornik_ = &drawingArea().add<platform::RAMKA>(Point{}, Size{300, 35});
  oZbiornik_->add<platform::Napis>(Point{10, 8}, "Pojazd");
  pojazd = &oZbiornik_->add<PolePojazdu>(Point{70, 8}, Size{200, 20});
  pojazd->create();
  pojazd->ustawPierwszy();
  pojazd->bPoUsunieciu = [this] {
    if (!PolePojazdu::istniejePojazd()) destroy();
  };
  oZbiornik_->create();

  Przegladarka = &drawingArea().add<platform::PROSTAPRZEGLADARKA>(this, Point{5, 57}, std::nullopt, "PKPiR");
  Przegladarka->create();
  Przegladarka->Wiersze = 2;
  WorkSpace = Przegladarka->workArea();
  auto& p = *Przegladarka;
  p.addColumn([] { return pole(k::NR); }, 6, "Lp", "N");
  p.addColumn(
      [] {
        return platform::Eof() ? Value() : Value(platform::FormatujDate(FK::dataKsiegowania(), "DD.MM.RRRR"));
      },
      10, "Data\rksięgowania", "U");
  p.addColumn([] { return pole(k::KONTO); }, 8, "   Konto\rksięgowe", "N");
  p.addColumn([] { return pole(k::NAZWA_SKR); }, 25, "Kontrahent", "C");
  p.addColumn([] { return pole(k::NUMER_DOK); }, 20, "Numer\rdokumentu", "C");
  p.addColumn([] { return pole(k::DATA); }, 10, "Data\rdokumentu", "D");
  p.addColumn([] { return platform::Eof() ? Value() : Value(FK::wartoscKsiegowa()); }, 13, "Wartość", "N")
      .kolumnaSumowana();
  p.addColumn([] { return pole(k::OPIS); }, 25, "Opis", "C");
  p.setLeftFrozen(1);
  p.ItemSelected = [this] { podglad(); };

  pasek_ = std::make_unique<PasekMiesiecy>(drawingArea(), 1, [this](int m) { Filtruj(m); });

  Ramka = &drawingArea().add<platform::RAMKAPRZYCISKOW>(Point{5, 5});
  auto& ramka = *Ramka;
  ramka.dodaj("Podgląd", 15, 98, [this] { podglad(); }).skrotKlawiszowy(platform::KlawiszF(3));
  ramka.dodaj("Drukuj", 4, 99, [this] { drukuj(); }).skrotKlawiszowy(platform::KlawiszF(5));
  ramka.dodaj("Rozlicz", 21, 218, [this] { rozlicz(); }).skrotKlawiszowy(platform::KlawiszF(6));
  ramka.rozmiesc(3);
  drawingAreaResize(drawingAreaCurrentSize());
  show();
  setInputFocus();
  return true;
}

void PlanKosztowPojazdow::Filtruj(std::optional<int> miesiac) {
  const int m = miesiac.value_or(UstawionyFiltr);
  if (pasek_) pasek_->zaznacz(Value(m));
  const int rok = platform::host().RokKsiegowy;
  // The browser closes the register of the month before.
  WorkSpace = EwidencjaKosztowPojazdow::otworz(platform::PierwszyDzienMiesiaca(rok, m),
                                               platform::OstatniDzienMiesiaca(rok, m), numerEwidencji,
                                               std::nullopt, std::nullopt, cNumerRejestracyjny);
  if (WorkSpace > 0) {
    Przegladarka->ustawObszar(WorkSpace);
    platform::KontekstZbioru wybrany;
    platform::Wybierz(WorkSpace);
    platform::GoTop();
    Przegladarka->RefreshAll();
  }
  setTitle("Ewidencja kosztów pojazdów [" + platform::AllTrim(cPojazd) + " " +
           platform::AllTrim(cNumerRejestracyjny) + " " + platform::Lower(platform::MiesiacE(m)) + "]");
  UstawionyFiltr = m;
  PlanDokumentuZaksiegowanego::filtruj();
}

void PlanKosztowPojazdow::setInputFocus() {
  if (pojazd && cNumerRejestracyjny != pojazd->cNumerRejestracyjny()) {
    cNumerRejestracyjny = pojazd->cNumerRejestracyjny();
    cPojazd = pojazd->cNazwaPojazdu();
    Filtruj();  // keeps the books' stamp: the base does not build the month again
  }
  PlanDokumentuZaksiegowanego::setInputFocus();
}

void PlanKosztowPojazdow::drawingAreaResize(Size size) {
  PlanDokumentuZaksiegowanego::drawingAreaResize(size);
  if (!pasek_ || !oZbiornik_) return;
  const Size obszar = drawingAreaCurrentSize();
  pasek_->wysrodkuj(obszar, 5);
  const Size pasek = pasek_->ramka().currentSize();
  const Size zbiornik = oZbiornik_->currentSize();
  oZbiornik_->setPos(
      Point{obszar.width / 2 - zbiornik.width / 2, obszar.height - pasek.height - 5 - zbiornik.height - 5});
}

void PlanKosztowPojazdow::rozlicz() { RozliczKosztyPojazdow(cNumerRejestracyjny).init(); }

void PlanKosztowPojazdow::drukuj() {
  platform::KontekstZbioru wybrany;
  platform::Wybierz(WorkSpace);
  if (platform::Eof()) return;
  platform::DrukujListe(*Przegladarka, title(), "Rok " + std::to_string(platform::host().RokKsiegowy));
}

namespace {
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("PlanKosztowPojazdow").creates([]() -> std::shared_ptr<platform::Object> {
      auto okno = std::make_shared<PlanKosztowPojazdow>();
      if (!okno->init(nullptr)) return okno->nowyPojazd;
      return okno;
    })};
}  // namespace

}  // namespace ksiegi
