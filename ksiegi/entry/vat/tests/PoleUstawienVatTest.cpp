// The VAT settings field on its own: the sale date pulls the other dates and both VAT months along, a
// month changed by the user rebuilds the VAT lines and carries to the other side, the question about
// different VAT months before 2017, and the bad-debt date only in the sales register with its mark.
#include <gtest/gtest.h>

#include "ksiegi/entry/PoleKwotProste.h"
#include "ksiegi/entry/vat/PoleUstawienVat.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/Window.h"

namespace ksiegi {
namespace {

using platform::Date;
using platform::DialogKind;
using platform::ScriptedDialogs;

// A VAT-rate field that counts its rebuilds.
class LiczacePole : public PoleKwotProste {
 public:
  using PoleKwotProste::PoleKwotProste;
  void UtworzStawkiVAT() override { ++przebudowy; }
  int przebudowy = 0;
};

class PoleUstawienVatTest : public ::testing::Test {
 protected:
  PoleUstawienVat& pole() {
    auto& p = okno.drawingArea().add<PoleUstawienVat>(platform::Point{395, 400}, platform::Size{390, 112});
    p.bRodzajRejestru = [this] { return rejestr; };
    p.bZlyDlug = [this] { return zlyDlug; };
    p.oPoleStawekVAT = &stawki;
    return p;
  }
  platform::Window okno{nullptr, {800, 600}, "VAT"};
  LiczacePole& stawki = okno.drawingArea().add<LiczacePole>(RodzajPolaZlozonego::StawkiVAT, platform::Point{},
                                                            platform::Size{405, 320});
  int rejestr = 1;
  bool zlyDlug = false;
};

TEST_F(PoleUstawienVatTest, TheSaleDatePullsTheOtherDatesAndBothMonthsWithoutARebuild) {
  auto& p = pole();
  p.oDataSprzedazy->enter("15.03.2024");
  EXPECT_EQ(p.pobierzDateObowiazkuPodatkowego(), Date::fromYmd(2024, 3, 15));
  EXPECT_EQ(p.pobierzDateOtrzymania(), Date::fromYmd(2024, 3, 15));
  EXPECT_EQ(p.pobierzDateZaliczeniaDoVatSprzedazy(), Date::fromYmd(2024, 3, 1));
  EXPECT_EQ(p.pobierzDateZaliczeniaDoVatZakupow(), Date::fromYmd(2024, 3, 1));
  EXPECT_EQ(stawki.przebudowy, 0);
  // The sales month changed by the user: the lines are rebuilt once and the purchase month follows.
  p.oMiesiacZaliczeniaDoVatDostawy->enter("06.2024");
  EXPECT_EQ(stawki.przebudowy, 1);
  EXPECT_EQ(p.pobierzDateZaliczeniaDoVatZakupow(), Date::fromYmd(2024, 6, 1));
  p.oMiesiacZaliczeniaDoVatOtrzymania->enter("07.2024");
  EXPECT_EQ(stawki.przebudowy, 2);
  EXPECT_EQ(p.pobierzDateZaliczeniaDoVatSprzedazy(), Date::fromYmd(2024, 6, 1)) << "the purchase side alone";
  // A side whose inputs are off is left alone.
  p.oDataOtrzymania->disable();
  p.oDataSprzedazy->enter("20.05.2024");
  EXPECT_EQ(p.pobierzDateOtrzymania(), Date::fromYmd(2024, 3, 15));
}

TEST_F(PoleUstawienVatTest, DifferentVatMonthsBefore2017AreAskedAbout) {
  struct Przypadek {
    Date sprzedaz, zakup;
    bool pyta;
  };
  auto& p = pole();
  p.lSprzedaz = true;
  p.lZakup = true;
  for (const Przypadek& c : {Przypadek{Date::fromYmd(2024, 3, 1), Date::fromYmd(2024, 4, 1), false},
                             Przypadek{Date::fromYmd(2016, 5, 1), Date::fromYmd(2016, 5, 1), false},
                             Przypadek{Date::fromYmd(2016, 12, 1), Date::fromYmd(2017, 1, 1), true}}) {
    SCOPED_TRACE(c.zakup.toIso());
    p.UstawDateZaliczeniaDoVatSprzedazy(c.sprzedaz);
    p.UstawDateZaliczeniaDoVatZakupow(c.zakup);
    for (bool tak : {true, false}) {
      ScriptedDialogs dialogi;
      if (c.pyta) dialogi.expect({DialogKind::Pytanie, "jest możliwe jedynie od stycznia 2017", tak});
      dialogi.strict();
      EXPECT_EQ(p.waliduj(), !c.pyta || tak);
      if (c.pyta && !tak) {
        EXPECT_TRUE(p.oMiesiacZaliczeniaDoVatDostawy->hasFocus());
      }
    }
  }
  p.lZakup = false;
  ScriptedDialogs dialogi;
  dialogi.strict();
  EXPECT_TRUE(p.waliduj()) << "one side: nothing to compare";
}

TEST_F(PoleUstawienVatTest, TheBadDebtDateOnlyInTheSalesRegisterWithTheMark) {
  auto& p = pole();
  const Date data = Date::fromYmd(2024, 2, 10);
  rejestr = 3;
  zlyDlug = true;
  p.ustawWidocznosc();
  p.ustawDateDoZlegoDlugu(data);
  EXPECT_TRUE(p.pobierzDateDoZlegoDlugu().isEmpty());
  EXPECT_FALSE(p.oDataZlegoDlugu->isVisible());
  rejestr = 1;
  p.ustawWidocznosc();
  EXPECT_TRUE(p.oDataZlegoDlugu->isVisible());
  p.ustawDateDoZlegoDlugu(data);
  EXPECT_EQ(p.pobierzDateDoZlegoDlugu(), data);
  zlyDlug = false;
  EXPECT_TRUE(p.pobierzDateDoZlegoDlugu().isEmpty());
  p.ustawWidocznosc();
  EXPECT_FALSE(p.oDataZlegoDlugu->isEnabled());
}

}  // namespace
}  // namespace ksiegi
