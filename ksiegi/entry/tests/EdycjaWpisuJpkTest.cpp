// The JPK sides the entry editor gives its VAT settings and marks: what it hands the VAT amounts field,
// the register that adds its own side, the hidden editor and the register-less document, and the
// transaction-type change that re-highlights.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "FirmaWpisow.h"
#include "ksiegi/entry/OznaczeniaSpecjalneVat.h"
#include "ksiegi/entry/PoleKwotProste.h"
#include "ksiegi/entry/UstawieniaVat.h"
#include "platform/data/DataLayer.h"
#include "platform/ui/PoleTypuTransakcji.h"

namespace ksiegi::testy {
namespace {

using platform::Date;
using Dane = std::vector<std::pair<std::string, platform::Value>>;

// A VAT amounts field that records what it is asked and answers neither side, so only what the register
// adds shows.
struct Zapis {
  int wywolania = 0;
  Dane dane;
  int wybrany = -1;
};
Zapis& zapis() {
  static Zapis z;
  return z;
}
class PoleKwotPytane : public PoleKwotProste {
 public:
  using PoleKwotProste::PoleKwotProste;
  StronyJpk podswietlIstotnePola(const Dane& dane, int) override {
    ++zapis().wywolania;
    zapis().dane = dane;
    zapis().wybrany = platform::Wybrany();
    return {false, false};
  }
};

class EdycjaWpisuJpkTest : public FirmaWpisow {
 protected:
  void TearDown() override {
    UstawTworcowPolZlozonych({});
    FirmaWpisow::TearDown();
  }
  static void pytaj() {
    zapis() = {};
    UstawTworcowPolZlozonych([](RodzajPolaZlozonego rodzaj, platform::Control& rodzic, platform::Point p,
                                platform::Size s) -> PoleZlozone& {
      if (rodzaj == RodzajPolaZlozonego::StawkiVAT) return rodzic.add<PoleKwotPytane>(rodzaj, p, s);
      return rodzic.add<PoleKwotProste>(rodzaj, p, s);
    });
  }
  static std::pair<bool, bool> strony(EdycjaWpisu& w) {
    const auto& o = w.Pole.get<OznaczeniaSpecjalneVat>(51);
    EXPECT_EQ(o.lSprzedaz, w.oUstawieniaVat->lSprzedaz);
    EXPECT_EQ(o.lZakup, w.oUstawieniaVat->lZakup);
    return {w.oUstawieniaVat->lSprzedaz, w.oUstawieniaVat->lZakup};
  }
};

TEST_P(EdycjaWpisuJpkTest, TheRegisterAddsItsOwnSideToWhatTheAmountsAnswer) {
  pytaj();
  struct Przypadek {
    int rejestr;
    std::pair<bool, bool> strony;
  };
  for (const Przypadek& p : {Przypadek{1, {true, false}}, Przypadek{2, {false, true}},
                             Przypadek{4, {false, true}}, Przypadek{7, {false, true}}}) {
    EdycjaWpisu w;
    w.ustawRejestr(p.rejestr);
    w.WlaczeniePol();
    EXPECT_EQ(strony(w), p.strony) << "rejestr " << p.rejestr;
  }
}

TEST_P(EdycjaWpisuJpkTest, TheMatrixIsAskedWithTheEditorsTableAndTheBestDateUnderOneName) {
  pytaj();
  EdycjaWpisu w;
  w.ustawRejestr(1);  // a sales document: its receipt date reads empty, its sale and tax-point dates count
  w.ustawTypTransakcji(0);
  w.WlaczeniePol();
  // No receipt and no sale date: the tax-point date goes as DATA_OTRZ; none of the three, an empty one.
  w.oUstawieniaVat->UstawDateOtrzymania(Date());
  w.oUstawieniaVat->UstawDateSprzedazy(Date());
  w.oUstawieniaVat->UstawDateObowiazkuPodatkowego(Date::fromYmd(2024, 3, 5));
  platform::Wybierz(0);
  w.podswietlIstotnePola();
  ASSERT_EQ(zapis().dane.size(), 3U);
  EXPECT_EQ(zapis().dane[0].first, "TYP_FAKT");
  EXPECT_EQ(zapis().dane[1], (std::pair<std::string, platform::Value>{"REJESTR", platform::Value(1)}));
  EXPECT_EQ(zapis().dane[2].first, "DATA_OTRZ");
  EXPECT_EQ(zapis().dane[2].second.toDate(), Date::fromYmd(2024, 3, 5));
  EXPECT_EQ(zapis().wybrany, w.WorkSpace) << "asked with the editor's table current";
  EXPECT_EQ(platform::Wybrany(), 0) << "the caller's table is current again";
  w.oUstawieniaVat->UstawDateObowiazkuPodatkowego(Date());
  w.podswietlIstotnePola();
  EXPECT_TRUE(zapis().dane[2].second.toDate().isEmpty());
  w.oUstawieniaVat->UstawDateSprzedazy(Date::fromYmd(2024, 3, 7));
  w.podswietlIstotnePola();
  EXPECT_EQ(zapis().dane[2].second.toDate(), Date::fromYmd(2024, 3, 7));
}

TEST_P(EdycjaWpisuJpkTest, AHiddenEditorShowsBothSidesAndARegisterlessOneHidesTheVatSettings) {
  pytaj();
  EdycjaWpisu ukryty;
  ukryty.lUkryj = true;
  ukryty.ustawRejestr(2);
  ukryty.WlaczeniePol();
  EXPECT_EQ(strony(ukryty), (std::pair{true, true}));
  EXPECT_EQ(zapis().wywolania, 0) << "a hidden editor never asks";

  EdycjaWpisu bez;
  bez.show();
  bez.ustawRejestr(0);
  bez.WlaczeniePol();
  EXPECT_FALSE(bez.oUstawieniaVat->isVisible());
  EXPECT_EQ(zapis().wywolania, 0);
}

TEST_P(EdycjaWpisuJpkTest, TheLibrarysMatrixGivesASaleTheSalesSideAndAnOssSaleOnlyThat) {
  struct Przypadek {
    int rejestr, typ;
    std::pair<bool, bool> strony;
  };
  for (const Przypadek& p : {Przypadek{1, 0, {true, false}}, Przypadek{2, 0, {false, true}},
                             Przypadek{1, 21, {true, false}}}) {
    EdycjaWpisu w;
    w.show();
    w.ustawDate(Date::fromYmd(2024, 3, 12));
    w.ustawRejestr(p.rejestr);
    w.WlaczeniePol();
    w.Pole[34]->UstawDana(p.typ);
    w.zmianaTypuTransakcji();
    EXPECT_EQ(strony(w), p.strony) << "rejestr " << p.rejestr << " typ " << p.typ;
    EXPECT_EQ(w.Pole.get<OznaczeniaSpecjalneVat>(51).nTypTransakcji, p.typ);
  }
}

TEST_P(EdycjaWpisuJpkTest, PickingATransactionTypeHighlightsAgainForTheNewType) {
  pytaj();
  EdycjaWpisu w;
  w.show();
  w.ustawRejestr(1);
  w.WlaczeniePol();
  const int przed = zapis().wywolania;
  auto& typ = w.Pole.get<platform::PoleTypuTransakcji>(34);
  typ.UstawDana(21);
  typ.itemSelected();
  EXPECT_EQ(zapis().wywolania, przed + 1);
  EXPECT_EQ(zapis().dane[0].second.toInt(), 21);
  EXPECT_EQ(w.Pole.get<OznaczeniaSpecjalneVat>(51).nTypTransakcji, 21);
}

KSIEGI_BOTH_BACKENDS(EdycjaWpisuJpkTest);

}  // namespace
}  // namespace ksiegi::testy
