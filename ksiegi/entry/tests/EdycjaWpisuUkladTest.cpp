// The entry window's layout: the "po odliczeniach" box after the last button of the row, inside the
// window, also after the import walk adds its buttons; the tab group fitted to its pages on show.
#include <gtest/gtest.h>

#include "FirmaWpisow.h"
#include "platform/ui/Button.h"
#include "platform/ui/GRUPAZAKLADEK.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/RAMKA.h"

namespace ksiegi::testy {
namespace {

class EdycjaWpisuUkladTest : public FirmaWpisow {
 protected:
  static void sprawdzRzad(EdycjaWpisu& w, const char* kiedy) {
    const platform::Control& pole = *w.Pole[PoleWpisu::PoOdliczeniach];
    const platform::Button& ostatni = *w.Przycisk[w.Przycisk.size()];
    EXPECT_EQ(pole.position().x, ostatni.position().x + ostatni.currentSize().width) << kiedy;
    EXPECT_EQ(pole.position().y, ostatni.position().y) << kiedy;
    EXPECT_LE(pole.position().x + pole.currentSize().width, w.Rozmiar.width)
        << kiedy << ": inside the window";
    for (int i = 1; i <= w.Przycisk.size(); ++i) {
      const platform::Button* b = w.Przycisk[i];
      if (!b) continue;
      EXPECT_LE(b->position().x + b->currentSize().width, pole.position().x) << kiedy << ": " << b->caption();
    }
  }
};

TEST_P(EdycjaWpisuUkladTest, TheDeductionBoxFollowsTheButtonRow) {
  EdycjaWpisu w;
  w.show();
  sprawdzRzad(w, "shown");
  w.naPomin([] {});
  w.naUsun([] {});
  EXPECT_EQ(w.Przycisk[w.Przycisk.size()], static_cast<platform::Button*>(w.oUsun));
  sprawdzRzad(w, "with skip and delete");
}

TEST_P(EdycjaWpisuUkladTest, ShowingTheWindowFitsTheTabGroupToItsPages) {
  EdycjaWpisu w;
  auto& grupa = *w.oGrupaZakladek;
  // A page carrying more than the group holds: the group grows to it.
  auto& vat = *grupa.zakladka[1];
  const platform::Size przed = grupa.currentSize();
  vat.add<platform::RAMKA>(platform::Point{przed.width - 20, 5}, platform::Size{60, 30});
  w.show();
  const platform::Size po = grupa.currentSize();
  EXPECT_GE(po.width, przed.width + 40);
  for (int i = 1; i <= grupa.zakladka.size(); ++i) {
    EXPECT_EQ(grupa.zakladka[i]->currentSize(), po) << grupa.zakladka[i]->caption();
    for (const auto& c : grupa.zakladka[i]->children()) {
      EXPECT_LE(c->position().x + c->currentSize().width, po.width);
      EXPECT_LE(c->position().y + c->currentSize().height, po.height);
    }
  }
}

KSIEGI_BOTH_BACKENDS(EdycjaWpisuUkladTest);

}  // namespace
}  // namespace ksiegi::testy
