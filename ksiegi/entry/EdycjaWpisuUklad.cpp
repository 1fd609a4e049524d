// The entry window's layout: the "po odliczeniach" box follows the button row wherever buttons are
// added, and the tab group fits its pages once the window is shown.
#include "ksiegi/entry/EdycjaWpisu.h"
#include "platform/ui/Button.h"
#include "platform/ui/GRUPAZAKLADEK.h"
#include "platform/ui/LayoutManager.h"

namespace ksiegi {

void EdycjaWpisu::organizujPrzyciski() {
  platform::OknoEdycji::organizujPrzyciski();
  if (!Pole.has(PoleWpisu::PoOdliczeniach) || Przycisk.size() == 0) return;
  platform::Button* ostatni = Przycisk[Przycisk.size()];
  if (!ostatni) return;
  // The row stands against the window's right edge: it moves left to make room for the box.
  const int miejsce = Pole[PoleWpisu::PoOdliczeniach]->currentSize().width + 10;
  for (int i = 1; i <= Przycisk.size(); ++i) {
    if (platform::Button* b = Przycisk[i]) b->setPos({b->position().x - miejsce, b->position().y});
  }
  Pole[PoleWpisu::PoOdliczeniach]->setPos(platform::flowPos(*ostatni));
}

void EdycjaWpisu::show() {
  platform::OknoEdycji::show();
  if (oGrupaZakladek) oGrupaZakladek->dostosuj();
}

}  // namespace ksiegi
