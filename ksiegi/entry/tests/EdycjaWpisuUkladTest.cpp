// The entry window's layout: the "po odliczeniach" box after the last button of the row, inside the
// window, also after the import walk adds its buttons; the tab group fitted to its pages on show and
// giving the VAT settings above it the rows they need.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "FirmaWpisow.h"
#include "ksiegi/entry/UstawieniaVat.h"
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

// Whatever rows the VAT settings need for the register and the transaction type (a purchase tied to
// exempt sales with both JPK sides has one more than their frame holds), every one lies inside the frame
// and the tab group under it gives up the room, then takes it back.
TEST_P(EdycjaWpisuUkladTest, TheVatSettingsRowsStayInsideTheirFrameAboveTheTabs) {
  EdycjaWpisu w;
  w.show();
  w.ustawDate(platform::Date::fromYmd(2024, 3, 12));
  auto& grupa = *w.oGrupaZakladek;
  const int wysokosc = grupa.currentSize().height;
  const int gora = w.oUstawieniaVat->position().y + w.oUstawieniaVat->currentSize().height;
  int najwiecej = 0;
  for (const int rejestr : {1, 3, 4, 6, 7}) {
    for (int typ = 0; typ <= 25; ++typ) {
      SCOPED_TRACE("rejestr " + std::to_string(rejestr) + " typ " + std::to_string(typ));
      w.ustawRejestr(rejestr);
      w.WlaczeniePol();
      w.Pole[PoleWpisu::TypTransakcji]->UstawDana(typ);
      w.zmianaTypuTransakcji();
      const platform::Control& ramka = *w.oUstawieniaVat;
      ASSERT_TRUE(ramka.isVisible());
      EXPECT_EQ(ramka.position().y + ramka.currentSize().height, gora) << "its top edge stays";
      EXPECT_LT(grupa.position().y + grupa.currentSize().height, ramka.position().y) << "the tabs under it";
      int wiersze = 0;
      for (const auto& c : ramka.children()) {
        if (!c->isVisible()) continue;
        EXPECT_GE(c->position().y, 0) << c->caption();
        EXPECT_LE(c->position().y + c->currentSize().height, ramka.currentSize().height) << c->caption();
        if (c->position().x == 0) ++wiersze;
      }
      najwiecej = std::max(najwiecej, wiersze);
    }
  }
  EXPECT_GT(najwiecej, 4) << "some register and type need more rows than the frame was built for";
  w.ustawRejestr(2);
  w.WlaczeniePol();
  w.Pole[PoleWpisu::TypTransakcji]->UstawDana(0);
  w.zmianaTypuTransakcji();
  EXPECT_EQ(grupa.currentSize().height, wysokosc) << "the tabs take their room back";
}

KSIEGI_BOTH_BACKENDS(EdycjaWpisuUkladTest);

}  // namespace
}  // namespace ksiegi::testy
