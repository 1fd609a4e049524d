// The internal proof's number field over the proof numbering, on both backends: the next free number
// of DW offered, the menu's first free number, and month 0 under yearly numbering.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "ksiegi/proofs/PoleNumeruDowoduWewnetrznego.h"
#include "platform/data/dictionary/DW.h"
#include "platform/testing/FirmaTestowa.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/TestCompany.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/PRZYCISKPOLA.h"
#include "platform/ui/Window.h"

namespace ksiegi::testy {
namespace {

using A = std::array<int, 3>;

class PoleNumeruDowoduWewnetrznegoTest : public platform::testing::FirmaTestowa {
 protected:
  void dowod(int miesiac, int numer) {
    platform::testing::DopiszWiersz("DW", {{kolumny::DW::MIESIAC, miesiac}, {kolumny::DW::NUMER, numer}});
  }
  PoleNumeruDowoduWewnetrznego& pole() {
    auto& p = okno_.drawingArea().add<PoleNumeruDowoduWewnetrznego>(platform::Point{10, 10});
    p.create();
    return p;
  }
  platform::Window okno_{nullptr, {300, 100}, "Dowód"};
};

TEST_P(PoleNumeruDowoduWewnetrznegoTest, TheFieldFollowsTheProofNumbering) {
  for (int n : {1, 3}) dowod(3, n);
  for (int n : {1, 2}) dowod(0, n);
  auto& p = pole();
  EXPECT_EQ(p.pobierzDana(), (A{2024, 3, 4}));
  auto skrypt = std::make_shared<platform::ModalScript>();
  platform::FrontEndScope zakres(skrypt);
  skrypt->then("Menu", [](platform::Window& w) { w.button("Pierwszy wolny").press(); });
  p.przycisk()->press();
  EXPECT_EQ(p.numer(), 2);

  firma().sposobNumeracjiDowodowWewnetrznych = 0;
  EXPECT_EQ(pole().pobierzDana(), (A{2024, 0, 3})) << "yearly numbering: month 0";
  firma().sposobNumeracjiDowodowWewnetrznych = 1;
}

KSIEGI_BOTH_BACKENDS(PoleNumeruDowoduWewnetrznegoTest);

}  // namespace
}  // namespace ksiegi::testy
