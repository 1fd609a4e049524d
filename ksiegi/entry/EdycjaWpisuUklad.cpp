// The entry window's layout: the "po odliczeniach" box follows the button row wherever buttons are
// added, and the tab group fits its pages once the window is shown and gives up to the VAT settings
// what they grow over it.
#include <algorithm>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/UstawieniaVat.h"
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
  if (!oGrupaZakladek) return;
  oGrupaZakladek->dostosuj();
  wysokoscZakladek_ = oGrupaZakladek->currentSize().height;
  dopasujZakladki();
}

void EdycjaWpisu::ulozUstawieniaVat() {
  oUstawieniaVat->ustawWidocznosc();
  dopasujZakladki();
}

void EdycjaWpisu::dopasujZakladki() {
  if (!oGrupaZakladek || !oUstawieniaVat) return;
  if (wysokoscZakladek_ == 0) wysokoscZakladek_ = oGrupaZakladek->currentSize().height;
  int wysokosc = wysokoscZakladek_;
  if (oUstawieniaVat->isVisible()) {
    wysokosc = std::min(wysokosc, oUstawieniaVat->position().y - oGrupaZakladek->position().y - 1);
  }
  const platform::Size rozmiar = oGrupaZakladek->currentSize();
  if (rozmiar.height != wysokosc) oGrupaZakladek->setSize({rozmiar.width, wysokosc});
}

}  // namespace ksiegi
