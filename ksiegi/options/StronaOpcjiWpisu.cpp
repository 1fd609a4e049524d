// Loading and storing the options of an import page.
#include "ksiegi/options/StronaOpcjiWpisu.h"

#include "platform/services/Dialogs.h"

namespace ksiegi {

const OpcjeWpisu& StronaOpcjiWpisu::wczytajOpcje() {
  wczytane_ = OpcjeWpisu::wczytaj();
  return wczytane_;
}

bool StronaOpcjiWpisu::zapiszOpcje(const OpcjeWpisu& zmienione) {
  std::string blad;
  if (!OpcjeWpisu::zapiszZmiany(wczytane_, zmienione, blad)) {
    platform::Niepowodzenie("Nie zapisano opcji importowania dokumentów.\r\n\r\n" + blad);
    return false;
  }
  wczytane_ = zmienione;  // a second save stores only what changed after this one
  return true;
}

}  // namespace ksiegi
