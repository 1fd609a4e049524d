// The entry editor under the transfer or cash editor that its save opened: the saved document stays on
// screen, inert, and the window closes when the other editor ends.
#include "ksiegi/entry/EdycjaWpisu.h"

namespace ksiegi {

void EdycjaWpisu::czekajNa(const std::shared_ptr<platform::Window>& okno) {
  okno->bNaKoniec = [this, zywy = std::weak_ptr<int>(zywy_)] {
    if (!zywy.expired()) destroy();
  };
  delayDestroy();
  // A second OK would enter the saved document again.
  disable();
}

}  // namespace ksiegi
