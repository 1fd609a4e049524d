// The equipment register's list window.
#include "ksiegi/side-registers/PlanWyposazenia.h"

#include <memory>
#include <optional>

#include "ksiegi/side-registers/EdycjaWyposazenia.h"
#include "ksiegi/side-registers/EdycjaWyposazeniaLikwiduj.h"
#include "ksiegi/side-registers/UsunWybranaPozycje.h"
#include "ksiegi/side-registers/dictionary/WYPOSAZ.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/BlokPola.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/print/WydrukListy.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Opcje.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/RAMKAPRZYCISKOW.h"

namespace ksiegi {

using platform::Point;
using platform::Value;
namespace k = kolumny::WYPOSAZ;

namespace {

// The disposal date alone decides. It reads the current row of the selected area, so callers test
// Eof() first.
bool zlikwidowane() { return !platform::FieldD(k::DATA_LIK).isEmpty(); }

}  // namespace

bool PlanWyposazenia::init(platform::Window* parent) {
  if (!Plan::init(parent, {795, 500}, "Ewidencja wyposażenia", std::nullopt, 12)) return false;
  // One factory serves both the new-item and the edit window; the title and record number passed
  // in tell them apart.
  oOknoNowego = oOknoEdycji = [](const std::string& title, int area, long long recNo,
                                 platform::PROSTAPRZEGLADARKA* browser) {
    return std::make_unique<EdycjaWyposazenia>(title, area, recNo, browser);
  };
  // The drawing area holds the browser; the window keeps just a pointer to it.
  Przegladarka =
      &drawingArea().add<platform::PROSTAPRZEGLADARKA>(this, Point{5, 57}, std::nullopt, "WYPOSAZ");
  auto& p = *Przegladarka;
  p.Wiersze = 2;
  p.create();
  // Taken once the browser is created; likwiduj() and usun() select this area before they touch a
  // row.
  WorkSpace = p.workArea();
  // The number is the row's place in the current order, not a stored one, so it shifts when an
  // item before it is deleted.
  p.addColumn([] { return platform::Eof() ? Value("") : Value(std::to_string(platform::OrdKeyNo())); }, 4,
              "Lp", "N");
  p.addColumn(platform::BlokPola(k::DATA_ZAK.name(), "D"), 10, "Data\rnabycia", "D", Value(), Value(1));
  p.addColumn(platform::BlokPola(k::NUMER.name(), "C"), 30, "Numer\rdokumentu", "C");
  p.addColumn(platform::BlokPola(k::NAZWA.name(), "C"), 50, "Nazwa\rwyposażenia", "C");
  p.addColumn(platform::BlokPola(k::PKPR.name(), "C"), 10, "Numer pozycji\rPKPiR", "C");
  p.addColumn(platform::BlokPola(k::CENA.name(), "N"), 13, "Wartość\rpoczątkowa", "Z");
  p.addColumn(
      [] { return platform::Eof() || !zlikwidowane() ? Value() : Value(platform::FieldD(k::DATA_LIK)); }, 10,
      "Data likwidacji\rlub zbycia", "D");
  // The reason is shown only beside a disposal date; a reason stored without one stays hidden.
  p.addColumn([] { return platform::Eof() || !zlikwidowane() ? Value() : platform::FieldGet(k::POWOD); }, 50,
              "Przyczyna likwidacji\rlub zbycia", "C");
  p.ItemSelected = [this] { edytuj("Edycja wprowadzonego wyposażenia"); };
  p.setLeftFrozen(1);
  // An empty value leaves an item in use with the list's own colours. The dark mode option is read
  // on each call, not once when the window is built.
  p.colorBlock = []() -> Value {
    if (platform::Eof() || !zlikwidowane()) return {};
    return platform::Array{
        Value(), Value(platform::opcje().darkMode ? kKolorZlikwidowanegoCiemny : kKolorZlikwidowanego)};
  };

  Ramka = &drawingArea().add<platform::RAMKAPRZYCISKOW>(Point{5, 5});
  auto& ramka = *Ramka;
  // Gives a button its function key: F2 to F5, F7 and F8 are taken here, F6 is not.
  const auto klawisz = [](platform::PrzyciskZIkona& b, int f) { b.skrotKlawiszowy(platform::KlawiszF(f)); };
  klawisz(ramka.dodaj("Nowy", 6, 105, [this] { nowy("Wprowadzanie nowego wyposażenia"); }), 2);
  klawisz(ramka.dodaj("Klonuj", 119, 0, [this] { klonuj("Klonowanie nowego wyposażenia"); }), 3);
  klawisz(ramka.dodaj("Edytuj", 8, 106, [this] { edytuj("Edycja wprowadzonego wyposażenia"); }), 4);
  klawisz(ramka.dodaj("Drukuj", 4, 114,
                      [this] { platform::DrukujListe(*Przegladarka, "Ewidencja wyposażenia"); }),
          5);
  klawisz(ramka.dodaj("Likwiduj", 162, 107, [this] { likwiduj(); }), 7);
  klawisz(ramka.dodaj("Usuń", 12, 426, [this] { usun(); }), 8);
  ramka.rozmiesc(6);
  drawingAreaResize(drawingAreaCurrentSize());
  show();
  return true;
}

// Does nothing on an empty list and refuses an item already disposed of, so its first date and
// reason are not overwritten from here. The disposal itself is left to the editor.
void PlanWyposazenia::likwiduj() {
  platform::KontekstZbioru keep;
  platform::Wybierz(WorkSpace);
  if (platform::Eof()) return;
  if (zlikwidowane()) {
    platform::Niepowodzenie("Wybrane wyposażenie zostało już zlikwidowane");
    return;
  }
  auto edytor = std::make_shared<EdycjaWyposazeniaLikwiduj>("Likwidacja wyposażenia", WorkSpace,
                                                            platform::RecNo(), Przegladarka);
  // An editor that is already destroyed after construction has nothing to show, so it must not be
  // adopted by the main window.
  if (edytor->isDestroyed()) return;
  platform::GOkno().adopt(edytor).show();
}

// The area is selected before the question, because both the name shown and UsunWybranaPozycje()
// rely on the selected area's current row.
void PlanWyposazenia::usun() {
  platform::KontekstZbioru keep;
  platform::Wybierz(WorkSpace);
  if (platform::Eof()) return;
  if (!platform::Pytanie("Czy jesteś pewien, że chcesz usunąć wybrane wyposażenie \"" +
                         platform::AllTrim(platform::FieldC(k::NAZWA)) + "\" z ewidencji wyposażenia?"))
    return;
  UsunWybranaPozycje();
  // Refreshed whatever the answer was: a refusal can mean that another user changed or deleted the
  // row, and the list would go on showing its old state.
  Przegladarka->RefreshAll();
}

namespace {
// Registers the window under the name className() returns, so it can be created by that name. The
// creator also runs init() without a parent and gives nullptr when it fails, so no half-built
// window is handed out.
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("PlanWyposazenia").creates([]() -> std::shared_ptr<platform::Object> {
      auto okno = std::make_shared<PlanWyposazenia>();
      if (!okno->init()) return nullptr;
      return okno;
    })};
}  // namespace

}  // namespace ksiegi
