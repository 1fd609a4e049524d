// The printer set-up window on the window model, reachable by name from the host.
#include "platform/print/OknoUstawieniaDrukarki.h"

#include <memory>

#include "platform/expr/ClassRegistry.h"
#include "platform/print/UstawieniaDrukarki.h"
#include "platform/services/Dialogs.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/PROSTYPRZYCISK.h"

namespace platform {

OknoUstawieniaDrukarki::OknoUstawieniaDrukarki(Window* owner)
    : OknoModalne({480, 160}, "Ustawienia drukarki", owner) {
  create();
  auto& area = drawingArea();
  area.add<Napis>(Point{10, 110}, "Polecenie drukowania");
  // The field's address is kept because zapisz() reads the text from it after the constructor has
  // ended.
  polecenie_ = &area.add<POLETEKSTOWE>(Point{160, 110}, Size{300, 20}, 200);
  polecenie_->create();
  // Starts from the stored command, so pressing OK without typing writes the same command back.
  polecenie_->UstawDana(UstawieniaDrukarki::wczytaj().polecenie);
  area.add<Napis>(Point{10, 80}, "Na przykład: lp -d NAZWA_DRUKARKI. Bez polecenia wydruki są zapisywane");
  area.add<Napis>(Point{10, 62}, "jako pliki PDF w folderze Wydruki firmy.");
  auto& ok = area.add<PROSTYPRZYCISK>(Point{260, 15}, Size{100, 25}, "OK");
  ok.activate = [this] { zapisz(); };
  auto& anuluj = area.add<PROSTYPRZYCISK>(Point{370, 15}, Size{100, 25}, "Anuluj");
  // Closing this way leaves zapisane_ false, which is how pokaz() tells a cancelled window from a
  // saved one.
  anuluj.activate = [this] { destroy(); };
  focus(polecenie_);
}

// A failed save returns before zapisane_ is set and before destroy(), so the typed command stays
// on the screen for another try. On success the flag is set before the window closes.
void OknoUstawieniaDrukarki::zapisz() {
  std::string blad;
  if (!UstawieniaDrukarki{polecenie_->PobierzDana().toText()}.zapisz(blad)) {
    Niepowodzenie(blad);
    return;
  }
  zapisane_ = true;
  destroy();
}

// The window is a local object that outlives show(), so its flag can still be read once the window
// has closed.
bool OknoUstawieniaDrukarki::pokaz(Window* owner) {
  OknoUstawieniaDrukarki okno(owner);
  okno.show();
  return okno.zapisane();
}

namespace {

// Built during static initialisation, it makes the class creatable by name; a window made that way
// has no owner.
const ClassRegistrar kOkno{
    ClassDef("OknoUstawieniaDrukarki").creates([](const Args&) -> std::shared_ptr<Object> {
      return std::make_shared<OknoUstawieniaDrukarki>();
    })};

}  // namespace
}  // namespace platform
