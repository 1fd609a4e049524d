// The mileage log's list frame.
#include "ksiegi/vehicles/PlanEwidencjiPrzejazdow.h"

#include <utility>

#include "ksiegi/lists/tax-book/PasekMiesiecy.h"
#include "ksiegi/vehicles/EdycjaEwidencjiPrzejazdow.h"
#include "ksiegi/vehicles/EdycjaPrzejazduOgolnego.h"
#include "ksiegi/vehicles/PoleEwidencjiPrzejazdow.h"
#include "ksiegi/vehicles/dictionary/PRZEJAZ.h"
#include "ksiegi/vehicles/dictionary/PRZEJAZEW.h"
#include "platform/data/DataLayer.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/POLEZLOTOWKI.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/RAMKA.h"

namespace ksiegi {

using platform::Date;
using platform::Point;
using platform::Size;
using platform::Value;
namespace k = kolumny::PRZEJAZ;

namespace {
Value pole(const platform::Column& c) { return platform::Eof() ? Value() : platform::FieldGet(c); }
}  // namespace

PlanEwidencjiPrzejazdow::PlanEwidencjiPrzejazdow() = default;
PlanEwidencjiPrzejazdow::~PlanEwidencjiPrzejazdow() = default;

bool PlanEwidencjiPrzejazdow::init(platform::Window* parent, Size size, std::string title,
                                   std::optional<int> distance, int windowNumber) {
  cNumerEwidencji.clear();
  cNumerRejestracyjny.clear();
  nRodzaj = 0;
  if (!Plan::init(parent, size, std::move(title), distance.value_or(60) + 125, windowNumber)) return false;
  pasek_ = std::make_unique<PasekMiesiecy>(drawingArea(), 1, [this](int m) { Filtruj(m); });
  oZbiornik_ = &drawingArea().add<platform::RAMKA>(Point{}, Size{400, 125});
  auto& z = *oZbiornik_;
  z.add<platform::Napis>(Point{10, 95}, "Numer ewidencji");
  picker_ = &z.add<PoleEwidencjiPrzejazdow>(Point{100, 95}, Size{70, 20});
  picker_->create();
  picker_->ustawPierwszy();
  picker_->bPoUsunieciu = [this] {
    if (!PoleEwidencjiPrzejazdow::IstniejeEwidencja()) destroy();
  };
  z.add<platform::Napis>(Point{200, 95}, "Numer rejestracyjny");
  panel_[0] = &z.add<platform::POLETEKSTOWE>(Point{300, 95}, Size{90, 20});
  z.add<platform::Napis>(Point{10, 65}, "Rodzaj ewidencji");
  panel_[1] = &z.add<platform::POLETEKSTOWE>(Point{100, 65}, Size{290, 20});
  z.add<platform::Napis>(Point{10, 35}, "Data rozpoczęcia");
  panel_[2] = &z.add<platform::POLEDATY>(Point{100, 35});
  z.add<platform::Napis>(Point{200, 35}, "Data zakończenia");
  panel_[3] = &z.add<platform::POLEDATY>(Point{300, 35});
  z.add<platform::Napis>(Point{10, 5}, "Stan licznika");
  auto& licznik = z.add<platform::POLEZLOTOWKI>(Point{100, 5}, Size{90, 20}, "km");
  licznik.Ustaw(7, 2, false);
  panel_[4] = &licznik;
  for (platform::Field* f : panel_) {
    f->create();
    f->disable();
  }
  oZbiornik_->create();
  return true;
}

void PlanEwidencjiPrzejazdow::drawingAreaResize(Size size) {
  Plan::drawingAreaResize(size);
  if (!pasek_ || !oZbiornik_) return;
  const Size obszar = drawingAreaCurrentSize();
  pasek_->wysrodkuj(obszar, 5);
  const Size pasek = pasek_->ramka().currentSize();
  const Size zbiornik = oZbiornik_->currentSize();
  oZbiornik_->setPos(
      Point{(obszar.width - zbiornik.width) / 2, obszar.height - zbiornik.height - 5 - pasek.height - 5});
}

void PlanEwidencjiPrzejazdow::zaznaczMiesiac(int miesiac) {
  if (pasek_) pasek_->zaznacz(Value(miesiac));
}

void PlanEwidencjiPrzejazdow::UaktualnijZbiornik() {
  const std::string numer = picker_->cNumerEwidencji();
  platform::KontekstZbioru q;
  if (!numer.empty() &&
      q.zapytanie("FROM PRZEJAZEW WHERE ROK={1} AND NR_EW={2}", {platform::host().RokKsiegowy, numer})) {
    namespace e = kolumny::PRZEJAZEW;
    lZakonczono = platform::FieldL(e::ZAKONCZ);
    panel_[0]->UstawDana(Value(platform::FieldC(e::NUMER_REJ)));
    panel_[1]->UstawDana(
        Value(EdycjaEwidencjiPrzejazdow::Rodzaj(static_cast<int>(platform::FieldN(e::RODZAJ).toLongLong()))));
    panel_[2]->UstawDana(Value(platform::FieldD(e::DATA_S)));
    panel_[3]->UstawDana(Value(lZakonczono ? platform::FieldD(e::DATA_K) : Date()));
    panel_[4]->UstawDana(Value(platform::FieldN(e::LICZNIK_S)));
    return;
  }
  lZakonczono = false;
  panel_[0]->UstawDana(Value(""));
  panel_[1]->UstawDana(Value(""));
  panel_[2]->UstawDana(Value(Date()));
  panel_[3]->UstawDana(Value(Date()));
  panel_[4]->UstawDana(Value(platform::Decimal()));
}

void PlanEwidencjiPrzejazdow::setInputFocus() {
  if (picker_) {
    UaktualnijZbiornik();
    if (cNumerEwidencji != picker_->cNumerEwidencji()) {
      cNumerEwidencji = picker_->cNumerEwidencji();
      cNumerRejestracyjny = picker_->cNumerRejestracyjny();
      if (nRodzaj != picker_->nRodzaj()) {
        nRodzaj = picker_->nRodzaj();
        ustawKolumnyRodzaju();
      }
      Filtruj();
    }
  }
  Plan::setInputFocus();
}

void PlanEwidencjiPrzejazdow::ustawKolumnyRodzaju() {
  if (!Przegladarka) return;
  auto& p = *Przegladarka;
  while (p.colCount() >= 6) p.delColumn(p.colCount());
  if (nRodzaj == 0) {
    p.addColumn([] { return pole(k::STAWKA); }, 13, "Stawka za\r1 km przebiegu", "N");
    p.addColumn(
        [] {
          return platform::Eof() ? Value()
                                 : Value(platform::Zaokraglij(platform::FieldN(k::WARTOSC),
                                                              EdycjaPrzejazduOgolnego::eppIMPP()));
        },
        15, "Wartość", "N");
  } else if (nRodzaj == 1) {
    p.addColumn([] { return pole(k::LICZNIK_K); }, 15, "Stan licznika\rna koniec przejazdu", "N");
  }
  p.addColumn([] { return pole(k::UWAGI); }, 50, "Uwagi", "C");
}

}  // namespace ksiegi
