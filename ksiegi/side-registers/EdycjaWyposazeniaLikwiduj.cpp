// The equipment register's disposal editor.
#include "ksiegi/side-registers/EdycjaWyposazeniaLikwiduj.h"

#include <memory>
#include <optional>
#include <utility>

#include "ksiegi/side-registers/EdycjaWyposazenia.h"
#include "ksiegi/side-registers/dictionary/WYPOSAZ.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Dialogs.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLETEKSTOWE.h"

namespace ksiegi {

using platform::Point;
using platform::Size;
namespace k = kolumny::WYPOSAZ;

EdycjaWyposazeniaLikwiduj::EdycjaWyposazeniaLikwiduj(std::string title, int workArea, long long recNo,
                                                     platform::PROSTAPRZEGLADARKA* browser) {
  Init(std::move(title), workArea, recNo, browser);
}

void EdycjaWyposazeniaLikwiduj::TworzPola() {
  KluczPowtarzalny = true;
  Poruszanie = false;
  Rozmiar = {450, 130};
  Pole.resize(kPrzyczyna);
  auto& area = drawingArea();
  area.add<platform::Napis>(Point{10, 70}, "Data likwidacji");
  area.add<platform::Napis>(Point{10, 55}, "lub zbycia");
  auto& data = area.add<platform::POLEDATY>(Point{130, 70});
  data.create(112);
  area.add<platform::Napis>(Point{10, 40}, "Przyczyna likwidacji");
  area.add<platform::Napis>(Point{10, 25}, "lub zbycia");
  auto& przyczyna = area.add<platform::POLETEKSTOWE>(Point{130, 40}, Size{300, 20}, 50);
  przyczyna.create(113);
  przyczyna.wymagane();
  Pole[kDataLikwidacji] = &data;
  Pole[kPrzyczyna] = &przyczyna;
  powiaz(data, k::DATA_LIK);
  powiaz(przyczyna, k::POWOD);
}

bool EdycjaWyposazeniaLikwiduj::PolaWypelnione() {
  platform::Wybierz(WorkSpace);
  // The list shares the area and may have moved to another item since the window opened; an item gone
  // meanwhile is told by the save.
  if (platform::RecNo() != Rekord && !platform::GoTo(Rekord)) return true;
  const platform::Date data = Pole[kDataLikwidacji]->PobierzDana().toDate();
  // An empty date is earlier than any set one; an item without an acquisition date would otherwise be
  // "disposed of" with no date and stay listed as in use.
  if (data.isEmpty() && platform::FieldD(k::DATA_ZAK).isEmpty())
    return NieprawidlowePole(kBrakDatyLikwidacji, kDataLikwidacji);
  if (data < platform::FieldD(k::DATA_ZAK))
    return NieprawidlowePole(kDataLikwidacjiPrzedZakupem, kDataLikwidacji);
  if (platform::AllTrim(Pole[kPrzyczyna]->PobierzDana().toText()).empty())
    return NieprawidlowePole(kBrakPrzyczynyLikwidacji, kPrzyczyna);
  return true;
}

bool EdycjaWyposazeniaLikwiduj::ZapiszZmiany() {
  if (!zablokujDoZapisu()) return false;
  // The list may still show as in use an item another station disposed of before this window read it:
  // that disposal's date and reason stay.
  if (!platform::FieldD(k::DATA_LIK).isEmpty()) {
    platform::RecUnlock();
    platform::Niepowodzenie(
        "Nie można zapisać likwidacji: wyposażenie zostało w międzyczasie zlikwidowane lub zbyte przez "
        "innego użytkownika. Zamknij okno bez zapisu i otwórz ewidencję wyposażenia ponownie, aby "
        "zobaczyć je w obecnej postaci.");
    return false;
  }
  zapiszPowiazane();
  platform::RecUnlock();
  return true;
}

namespace {
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("EdycjaWyposazeniaLikwiduj")
        .creates([](std::optional<std::string> tytul, std::optional<int> obszar,
                    std::optional<long long> rekord) -> std::shared_ptr<platform::Object> {
          return std::make_shared<EdycjaWyposazeniaLikwiduj>(std::move(tytul).value_or(""),
                                                             obszar.value_or(0), rekord.value_or(0), nullptr);
        })};
}  // namespace

}  // namespace ksiegi
