// The sales record's item editor.
#include "ksiegi/side-registers/EdycjaSprzedazy.h"

#include <memory>
#include <optional>
#include <utility>

#include "ksiegi/side-registers/dictionary/ESPRZED.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/POLEZLOTOWKI.h"
#include "podstawy/documents/PoleNumeruEwidencji.h"

namespace ksiegi {

using platform::Point;
using platform::Size;
using platform::Value;
using podstawy::Ewidencje;
namespace k = kolumny::ESPRZED;

EdycjaSprzedazy::EdycjaSprzedazy(std::string title, int workArea, long long recNo,
                                 platform::PROSTAPRZEGLADARKA* browser) {
  Init(std::move(title), workArea, recNo, browser);
}

podstawy::SelektorEwidencji EdycjaSprzedazy::numerEwidencji() const {
  if (!Ewidencje::EwidencjeAktywne || !Pole[kEwidencja]) return 0;
  return static_cast<const podstawy::PoleNumeruEwidencji*>(Pole[kEwidencja])->pobierzPokazNumerEwidencji();
}

void EdycjaSprzedazy::TworzPola() {
  KluczPowtarzalny = true;
  cTitle.clear();
  Pole.resize(kEwidencja);
  Rozmiar = {460, 190};
  auto& area = drawingArea();
  if (Ewidencje::EwidencjeAktywne) {
    Rozmiar.height += 30;
    area.add<platform::Napis>(Point{10, 160}, "Numer ewidencji");
    Point pozycja{140, 160};
    Size rozmiar{310, 20};
    auto& ewidencja = area.add<podstawy::PoleNumeruEwidencji>(pozycja, rozmiar, true);
    ewidencja.itemSelected = [this] { zmianaNumeruEwidencji(); };
    ewidencja.create();
    Pole[kEwidencja] = &ewidencja;
  }
  area.add<platform::Napis>(Point{10, 130}, "Data");
  auto& data = area.add<platform::POLEDATY>(Point{140, 130});
  data.create(583);
  const auto kwota = [&](int y, const char* drugi, int pomoc) -> platform::POLEZLOTOWKI& {
    area.add<platform::Napis>(Point{10, y + 7}, "Kwota przychodu");
    area.add<platform::Napis>(Point{10, y - 6}, drugi);
    auto& pole = area.add<platform::POLEZLOTOWKI>(Point{140, y}, Size{100, 20});
    pole.create(pomoc);
    pole.Ustaw(12, 2, true);
    return pole;
  };
  auto& nieudokumentowana = kwota(100, "nie udokumentowanego", 584);
  auto& udokumentowana = kwota(70, "udokumentowanego", 585);
  area.add<platform::Napis>(Point{10, 40}, "Uwagi");
  auto& uwagi = area.add<platform::POLETEKSTOWE>(Point{140, 40}, Size{310, 20}, 100);
  uwagi.create(586);
  Pole[kData] = &data;
  Pole[kNieudokumentowana] = &nieudokumentowana;
  Pole[kUdokumentowana] = &udokumentowana;
  Pole[kUwagi] = &uwagi;
  powiaz(data, k::DATA);
  powiaz(nieudokumentowana, k::KWOTA_NU);
  powiaz(udokumentowana, k::KWOTA_U);
  powiaz(uwagi, k::UWAGI);
  // Without sub-registers every save writes 0, over a number stored before too.
  powiaz(platform::PowiazanieWlasne{
      [this] {
        if (Pole[kEwidencja])
          static_cast<podstawy::PoleNumeruEwidencji*>(Pole[kEwidencja])
              ->ustawDana(static_cast<int>(platform::FieldN(k::NR_EWID).toLongLong()));
      },
      [this] { return platform::FieldN(k::NR_EWID).toLongLong() != numerEwidencji().value_or(0); },
      [this] { platform::FieldPut(k::NR_EWID, Value(numerEwidencji().value_or(0))); }});
  // A new entry starts with no sub-register, whatever the list shows (the base loads no row for it).
  if (Rekord == 0 && Pole[kEwidencja]) {
    static_cast<podstawy::PoleNumeruEwidencji*>(Pole[kEwidencja])->ustawDana(0);
    zmianaNumeruEwidencji();
  }
}

void EdycjaSprzedazy::WypelnijPola() {
  wypelnijPowiazane();
  if (Pole[kEwidencja]) zmianaNumeruEwidencji();
}

void EdycjaSprzedazy::zmianaNumeruEwidencji() {
  if (cTitle.empty()) cTitle = title();
  const podstawy::SelektorEwidencji numer = numerEwidencji();
  setTitle(numer && *numer == 0 ? cTitle : cTitle + " [" + Ewidencje::PelenNumer(numer) + "]");
}

bool EdycjaSprzedazy::PolaWypelnione() {
  const platform::Date data = Pole[kData]->PobierzDana().toDate();
  if (data.isEmpty() || data.year() != platform::host().RokKsiegowy)
    return NieprawidlowePole("Sprzedaż można wprowadzić jedynie w obecnym roku księgowym", kData);
  return true;
}

}  // namespace ksiegi
