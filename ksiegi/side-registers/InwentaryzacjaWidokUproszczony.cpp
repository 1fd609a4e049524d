// The stocktaking window's simplified view.
#include "ksiegi/side-registers/InwentaryzacjaWidokUproszczony.h"

#include <algorithm>

#include "platform/core/Date.h"
#include "platform/services/HostContext.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLEWYBORUMIESIACA.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/POLEZLOTOWKI.h"
#include "platform/ui/RYSUNEK.h"
#include "podstawy/owners/Wspolnik.h"

namespace ksiegi {

using platform::Point;
using platform::Size;
using platform::Value;
using podstawy::Wspolnik;

namespace {

bool pierwszyDzien(const platform::Date& d) { return !d.isEmpty() && d.day() == 1; }
bool ostatniDzien(const platform::Date& d, int rok) {
  return !d.isEmpty() && d == platform::OstatniDzienMiesiaca(rok, d.month());
}

}  // namespace

InwentaryzacjaWidokUproszczony::InwentaryzacjaWidokUproszczony(platform::Control& parent, Point position,
                                                               std::optional<Size> size)
    : XbpStaticScalable(parent, position, size) {}

InwentaryzacjaWidokUproszczony& InwentaryzacjaWidokUproszczony::create() {
  Control::create();
  oPanel = &add<platform::XbpStaticScalable>(Point{0, 0}, Size{400, 150});
  auto& panel = *oPanel;
  const auto pole = [this](int slot, platform::Control& c) {
    aPole[slot] = &c;
    return &c;
  };
  auto& p1 = panel.add<platform::POLEZAZNACZENIA>(Point{10, 130}, "Inwentaryzacja początkowa");
  p1.selected = [this] { zmianaPodleganiaInwentaryzacjiPoczatkowej(); };
  pole(kPoczatkowaPodlega, p1)->create();
  auto& w1 = panel.add<platform::POLEZLOTOWKI>(Point{220, 130}, Size{100, 20}, "zł");
  w1.Ustaw(14, 2, false);
  pole(kPoczatkowaWartosc, w1)->create();
  panel.add<platform::Napis>(Point{10, 100}, "Miesiąc inwentaryzacji początkowej");
  auto& m1 = panel.add<platform::POLEWYBORUMIESIACA>(Point{220, 100}, Size{120, 20});
  pole(kPoczatkowaMiesiac, m1)->create();
  m1.UstawDana(Value(1));
  auto& p2 = panel.add<platform::POLEZAZNACZENIA>(Point{10, 70}, "Inwentaryzacja końcowa");
  p2.selected = [this] { zmianaPodleganiaInwentaryzacjiKoncowej(); };
  pole(kKoncowaPodlega, p2)->create();
  auto& w2 = panel.add<platform::POLEZLOTOWKI>(Point{220, 70}, Size{100, 20}, "zł");
  w2.Ustaw(14, 2, true);
  pole(kKoncowaWartosc, w2)->create();
  panel.add<platform::Napis>(Point{10, 40}, "Miesiąc inwentaryzacji końcowej");
  auto& m2 = panel.add<platform::POLEWYBORUMIESIACA>(Point{220, 40}, Size{120, 20});
  pole(kKoncowaMiesiac, m2)->create();
  m2.UstawDana(Value(12));
  auto& grudzien = panel.add<platform::POLEZAZNACZENIA>(
      Point{10, 10}, "W podatku dochodowym uwzględniaj inwentaryzację końcową grudnia");
  pole(kGrudzien, grudzien)->create(1828);
  auto& wskazowka = add<platform::Napis>(Point{10, 10}, "Chcesz więcej kontroli? Przełącz na pełny widok");
  aPole[kWskazowka] = &wskazowka;
  aPole[kRysunek] = &add<platform::RYSUNEK>(Point{10 + wskazowka.currentSize().width, 10}, 93);
  if (!Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudniaDostepne()) grudzien.disable();
  return *this;
}

void InwentaryzacjaWidokUproszczony::setSize(Size size) {
  Control::setSize(size);
  if (!oPanel) return;
  oPanel->setPos(Point{0, size.height - oPanel->currentSize().height});
  aPole[kWskazowka]->setPos(Point{std::max(0, size.width - aPole[kWskazowka]->currentSize().width - 45), 0});
  aPole[kRysunek]->setPos(Point{size.width - 35, 0});
}

void InwentaryzacjaWidokUproszczony::zmianaPodleganiaInwentaryzacjiPoczatkowej() {
  const bool tak = aPole[kPoczatkowaPodlega]->PobierzDana().toLogical();
  aPole[kPoczatkowaWartosc]->setEnabled(tak);
  aPole[kPoczatkowaMiesiac]->setEnabled(tak);
}

void InwentaryzacjaWidokUproszczony::zmianaPodleganiaInwentaryzacjiKoncowej() {
  const bool tak = aPole[kKoncowaPodlega]->PobierzDana().toLogical();
  aPole[kKoncowaWartosc]->setEnabled(tak);
  aPole[kKoncowaMiesiac]->setEnabled(tak);
}

std::string InwentaryzacjaWidokUproszczony::odmowa() const {
  if (aPole[kPoczatkowaMiesiac]->PobierzDana().toInt() > aPole[kKoncowaMiesiac]->PobierzDana().toInt())
    return "Miesiąc inwentaryzacji początkowej nie może być późniejszy niż miesiąc inwentaryzacji końcowej.";
  return {};
}

ListaInwentaryzacji InwentaryzacjaWidokUproszczony::toArray() {
  const int rok = platform::host().RokKsiegowy;
  const auto miesiac = [this](int slot) { return static_cast<int>(aPole[slot]->PobierzDana().toInt()); };
  ListaInwentaryzacji lista;
  if (const int m = miesiac(kPoczatkowaMiesiac); m >= 1 && m <= 12)
    lista.push_back({platform::PierwszyDzienMiesiaca(rok, m),
                     aPole[kPoczatkowaWartosc]->PobierzDana().toNumber(),
                     aPole[kPoczatkowaPodlega]->PobierzDana().toLogical()});
  if (const int m = miesiac(kKoncowaMiesiac); m >= 1 && m <= 12)
    lista.push_back({platform::OstatniDzienMiesiaca(rok, m), aPole[kKoncowaWartosc]->PobierzDana().toNumber(),
                     aPole[kKoncowaPodlega]->PobierzDana().toLogical()});
  if (aPole[kGrudzien]->isEnabled())
    Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia(
        aPole[kGrudzien]->PobierzDana().toLogical());
  InwentaryzacjeRoku::sortuj(lista);
  return lista;
}

void InwentaryzacjaWidokUproszczony::fromArray(const ListaInwentaryzacji& lista) {
  const int rok = platform::host().RokKsiegowy;
  aPole[kPoczatkowaPodlega]->UstawDana(Value(false));
  aPole[kKoncowaPodlega]->UstawDana(Value(false));
  aPole[kPoczatkowaWartosc]->UstawDana(Value(platform::Decimal()));
  aPole[kKoncowaWartosc]->UstawDana(Value(platform::Decimal()));
  aPole[kPoczatkowaMiesiac]->UstawDana(Value(1));
  aPole[kKoncowaMiesiac]->UstawDana(Value(12));
  for (const WpisInwentaryzacji& e : lista) {
    const bool poczatkowa = pierwszyDzien(e.data);
    if (!poczatkowa && !ostatniDzien(e.data, rok)) continue;
    aPole[poczatkowa ? kPoczatkowaPodlega : kKoncowaPodlega]->UstawDana(Value(e.podlega));
    aPole[poczatkowa ? kPoczatkowaWartosc : kKoncowaWartosc]->UstawDana(Value(e.wartosc));
    aPole[poczatkowa ? kPoczatkowaMiesiac : kKoncowaMiesiac]->UstawDana(Value(e.data.month()));
  }
  zmianaPodleganiaInwentaryzacjiPoczatkowej();
  zmianaPodleganiaInwentaryzacjiKoncowej();
  aPole[kGrudzien]->UstawDana(Value(Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia()));
}

bool InwentaryzacjaWidokUproszczony::czyMoznaPokazacWidokUproszczony(const ListaInwentaryzacji& lista) {
  switch (lista.size()) {
    case 0:
      return true;
    case 1:
      return pierwszyDzien(lista[0].data);
    case 2:
      return pierwszyDzien(lista[0].data) && ostatniDzien(lista[1].data, platform::host().RokKsiegowy);
    default:
      return false;
  }
}

}  // namespace ksiegi
