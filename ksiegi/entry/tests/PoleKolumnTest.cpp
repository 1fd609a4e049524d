// The tax-book column field and the lump-sum rate field on their own: the rows of each book layout as
// the drop-down codes them, the rows for no column and for a column without breakdown, the partner row,
// the chosen column computed in a VAT register, a column change that moves the amount, a change of
// group that keeps the amounts of columns in both, and both write rules.
#include <gtest/gtest.h>

#include <vector>

#include "FirmaWpisow.h"
#include "ksiegi/entry/PoleKolumnPKPiR.h"
#include "ksiegi/entry/PoleKolumnRyczaltu.h"
#include "platform/data/dictionary/ROK.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/services/Firma.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/POLEKSIEGI.h"
#include "platform/ui/Window.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi::testy {
namespace {

using platform::Decimal;
using platform::Value;
using platform::testing::DopiszWiersz;
using platform::testing::DopiszWierszBiezacy;
namespace k = kolumny::WPISY;

Decimal d(const char* tekst) { return Decimal::parse(tekst); }

class PoleKolumnTest : public FirmaWpisow {
 protected:
  template <class P>
  P& pole() {
    return okno.drawingArea().add<P>(platform::Point{2, 2}, platform::Size{405, 320});
  }
  static std::vector<int> kody(const PoleKolumnPKPiR& p) {
    std::vector<int> out;
    for (const auto& o : p.opisy()) out.push_back(o.kod);
    return out;
  }
  platform::Window okno{nullptr, {800, 600}, "Kolumny"};
};

TEST_P(PoleKolumnTest, EachLayoutsSelectableRowsAreTheDropDownsCodes) {
  for (int uklad = 1; uklad <= 4; ++uklad) {
    SCOPED_TRACE(uklad);
    firma().rodzajPKPiR = uklad;
    int indeks = 1;
    const auto& wiersze = platform::POLEKSIEGI::typKsiazki(uklad);
    ASSERT_FALSE(wiersze.empty());
    for (size_t i = 1; i < wiersze.size(); ++i) {
      if (!wiersze[i].wybieralna) continue;
      ++indeks;
      EXPECT_NE(podstawy::FunkcjeKsiegowe::kolumnaKsiazkiPole2Bd(indeks), 0) << wiersze[i].opis;
    }
    EXPECT_EQ(podstawy::FunkcjeKsiegowe::kolumnaKsiazkiPole2Bd(indeks + 1), 0)
        << "no drop-down code left over";
  }
  EXPECT_TRUE(platform::POLEKSIEGI::typKsiazki(5).empty());
}

TEST_P(PoleKolumnTest, RowsFollowTheChosenColumnsGroup) {
  firma().rodzajPKPiR = 2;
  auto& p = pole<PoleKolumnPKPiR>();
  ASSERT_EQ(p.opisy().size(), 1u);
  EXPECT_EQ(p.opisy()[0].opis, "Wybierz kolumnę PKPiR");
  EXPECT_FALSE(p.CzyJestCoSumowac());
  p.ZmienKsiege(17);
  p.UtworzKolumny();
  EXPECT_EQ(p.opisy()[0].opis, "Brak rozbicia dla tej kolumny PKPiR");
  p.ZmienKsiege(13);
  p.UtworzKolumny();
  EXPECT_EQ(kody(p), (std::vector<int>{10, 11, 13, 14, 14, 16}));
  EXPECT_EQ(p.opisy()[4].opis, "Razem koszty");
  EXPECT_TRUE(p.pozycjaKolumnyJestSuma(4));
  EXPECT_EQ(p.pole(k::PESEL), nullptr) << "one partner or none: no selector";
  firma().aWspolnik = {{"44051401458", "Nowak", "Jan"}, {"60031801234", "Nowak", "Anna"}};
  p.ZmienKsiege(7);
  p.UtworzKolumny();
  EXPECT_EQ(kody(p), (std::vector<int>{7, 8, 8, 0}));
  EXPECT_EQ(p.opisy().back().opis, "Wspólnik");
  EXPECT_NE(p.pole(k::PESEL), nullptr);
}

TEST_P(PoleKolumnTest, TheChosenColumnIsTheTotalLessTheOthersAndMovesWithAChange) {
  firma().rodzajPKPiR = 2;
  auto& p = pole<PoleKolumnPKPiR>();
  Decimal razem = d("500");
  p.bRazem = [&] { return razem; };
  p.ZmienKsiege(13);
  p.UtworzKolumny();
  p.WlaczeniePol(2);
  p.UstawDana(k::K_10, Value(d("120")));
  EXPECT_EQ(p.PobierzDana(k::K_13).toNumber(), d("380"));
  EXPECT_FALSE(p.pole(k::K_13)->isEnabled()) << "computed in a VAT register";
  EXPECT_EQ(p.pole(k::K_14)->PobierzDana().toNumber(), Decimal());
  // The sum row shows the rows above it.
  EXPECT_EQ(p.pozycje()[4]->PobierzDana().toNumber(), d("500"));
  // Another cost column: the amount moves with it.
  p.ZmienKsiege(14);
  p.UtworzKolumny();
  EXPECT_EQ(p.PobierzDana(k::K_14).toNumber(), d("380"));
  EXPECT_EQ(p.PobierzDana(k::K_13).toNumber(), Decimal());
  // Outside the registers the chosen column is typed; the total goes into it.
  p.WlaczeniePol(0);
  EXPECT_TRUE(p.pole(k::K_14)->isEnabled());
  p.ustawRazem(d("200"));
  EXPECT_EQ(p.PobierzDana(k::K_14).toNumber(), d("80"));
}

TEST_P(PoleKolumnTest, ColumnsAreWrittenOnlyWhenSplitUnlessForced) {
  firma().ryczalt = true;
  platform::host().Ryczalt = true;
  DopiszWiersz("ROK",
               {{kolumny::ROK::ROK_KS, 2024}, {kolumny::ROK::STAWKAR1, 17}, {kolumny::ROK::STAWKAR3, 12}});
  auto& p = pole<PoleKolumnRyczaltu>();
  p.ZmienKsiege(3);
  p.UtworzKolumny();
  ASSERT_EQ(p.opisy().size(), 2u);
  EXPECT_EQ(p.opisy()[1].opis, "Stawka 12.0%");
  p.cPESEL = "44051401458";
  p.WlaczeniePol(1);
  Decimal razem = d("100");
  p.bRazem = [&] { return razem; };
  p.Sumuj();
  ASSERT_EQ(p.PobierzDana(k::K_9).toNumber(), d("100")) << "code 3 is the third slot, K_9";
  DopiszWierszBiezacy("WPISY", {{k::K_9, d("5")}});
  ASSERT_TRUE(platform::RecLock());
  p.ZapiszZmiany(false);
  EXPECT_EQ(platform::FieldN(k::K_9), Decimal()) << "all in the chosen rate: nothing split, nothing written";
  p.lWymusZapis = true;
  p.ZapiszZmiany(false);
  EXPECT_EQ(platform::FieldN(k::K_9), d("100"));
  p.lWymusZapis = false;
  p.UstawDana(k::K_7, Value(d("30")));
  EXPECT_EQ(p.PobierzDana(k::K_9).toNumber(), d("70"));
  p.ZapiszZmiany(false);
  EXPECT_EQ(platform::FieldN(k::K_7), d("30"));
  EXPECT_EQ(platform::FieldN(k::K_9), d("70"));
  EXPECT_FALSE(p.SaZmiany());
  platform::RecUnlock();
  platform::ZamknijZbior();
}

KSIEGI_BOTH_BACKENDS(PoleKolumnTest);

}  // namespace
}  // namespace ksiegi::testy
