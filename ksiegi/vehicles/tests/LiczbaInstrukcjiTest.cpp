// What the vehicles send the engine, counted on both backends: the cost register and the settlement read
// the year's documents in statements that do not grow with the year; the odometer's recomputation reads
// the trips once and writes only the rows whose reading changes; the trip list opens on a month fetching
// a page, not the year.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ksiegi/vehicles/EdycjaPrzejazduDlaPotrzebVAT.h"
#include "ksiegi/vehicles/EwidencjaKosztowPojazdow.h"
#include "ksiegi/vehicles/PlanPrzejazdow.h"
#include "ksiegi/vehicles/RozliczKosztyPojazdow.h"
#include "ksiegi/vehicles/dictionary/POJAZD.h"
#include "ksiegi/vehicles/dictionary/PRZEJAZ.h"
#include "ksiegi/vehicles/dictionary/PRZEJAZEW.h"
#include "platform/data/DataLayer.h"
#include "platform/data/StatementCounts.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/testing/FirmaTestowa.h"
#include "platform/testing/TestCompany.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"

namespace ksiegi::testy {
namespace {

using platform::Date;
using platform::Decimal;
using platform::data::CountedStatements;
using platform::data::StatementKind;
using platform::testing::DopiszWiersz;
using platform::testing::n;

// Both years hold more trips a month than a page of the list.
constexpr int kMniej = 1200;
constexpr int kWiecej = 6000;

class LiczbaInstrukcjiTest : public platform::testing::FirmaTestowa {
 protected:
  void TearDown() override {
    platform::GOkno().closeAll();
    FirmaTestowa::TearDown();
  }
  // Documents of the year, every fifth booked on the car; numbered from `od`.
  static void dokumenty(int od, int ile) {
    namespace K = kolumny::DZIENNIK;
    platform::KontekstZbioru obszar;
    platform::OtworzZbior("DZIENNIK");
    platform::Transakcja transakcja;
    for (int i = od; i < od + ile; ++i) {
      const int miesiac = i % 12 + 1;
      platform::RecAppend(true);
      platform::FieldPut(K::NUMER_DOK, "FV/" + std::to_string(i));
      platform::FieldPut(K::NUMER_REJ, std::string(i % 5 == 0 ? "KR 1" : ""));
      platform::FieldPut(K::DATA, Date::fromYmd(2024, miesiac, 1 + i % 28));
      platform::FieldPut(K::DZIEN, 1 + i % 28);
      platform::FieldPut(K::MIES_KS, miesiac);
      platform::FieldPut(K::KSIEGA, 13);
      platform::FieldPut(K::BRUTTO, Decimal(100));
      platform::RecUnlock();
    }
    transakcja.commit();
  }
  static void przejazdy(int od, int ile) {
    namespace P = kolumny::PRZEJAZ;
    platform::KontekstZbioru obszar;
    platform::OtworzZbior("PRZEJAZ");
    platform::Transakcja transakcja;
    for (int i = od; i < od + ile; ++i) {
      platform::RecAppend(true);
      platform::FieldPut(P::NR_EW, std::string("V"));
      platform::FieldPut(P::DATA_PRZ, Date::fromYmd(2024, i % 12 + 1, 1 + i % 28));
      platform::FieldPut(P::TRASA, "Trasa " + std::to_string(i));
      platform::FieldPut(P::ODLEGLOSC, Decimal(10));
      platform::RecUnlock();
    }
    transakcja.commit();
  }
};

TEST_P(LiczbaInstrukcjiTest, TheRegisterAndTheSettlementSendTheSameStatementsForALargerYear) {
  DopiszWiersz("POJAZD", {{kolumny::POJAZD::NUMER_REJ, "KR 1"}});
  const auto policz = [] {
    const auto przed = CountedStatements();
    const int obszar = EwidencjaKosztowPojazdow::otworz();
    platform::Wybierz(obszar);
    const long long wierszy = platform::LastRec();
    platform::ZamknijZbior();
    RozliczKosztyPojazdow("KR 1").Przygotuj(true);
    const auto ile = CountedStatements().since(przed);
    return std::make_pair(
        ile.sent("DZIENNIK", StatementKind::Select) + ile.sent("WPISY", StatementKind::Select), wierszy);
  };
  dokumenty(0, kMniej);
  const auto mniej = policz();
  dokumenty(kMniej, kWiecej - kMniej);
  const auto wiecej = policz();
  EXPECT_EQ(mniej.second, kMniej / 5);
  EXPECT_EQ(wiecej.second, kWiecej / 5);
  // The year-folder walk reads its rows in batches: a statement or two more, never one a document.
  EXPECT_LE(wiecej.first, mniej.first + 4) << "no statement per document";
}

TEST_P(LiczbaInstrukcjiTest, TheRecomputationReadsTheTripsOnceAndWritesOnlyTheChangedRows) {
  DopiszWiersz("PRZEJAZEW", {{kolumny::PRZEJAZEW::NR_EW, "V"},
                             {kolumny::PRZEJAZEW::RODZAJ, 1},
                             {kolumny::PRZEJAZEW::LICZNIK_S, n("100")}});
  przejazdy(0, kWiecej);
  ASSERT_TRUE(EdycjaPrzejazduDlaPotrzebVAT::przelicz("V"));
  auto przed = CountedStatements();
  ASSERT_TRUE(EdycjaPrzejazduDlaPotrzebVAT::przelicz("V"));
  auto ile = CountedStatements().since(przed);
  EXPECT_EQ(ile.sent("PRZEJAZ", StatementKind::Select), 1);
  EXPECT_EQ(ile.fetched("PRZEJAZ"), kWiecej);
  EXPECT_EQ(ile.sent("PRZEJAZ", StatementKind::Update), 0) << "nothing changed, nothing written";
  // A trip of the last day made longer: the readings after it change, none before.
  {
    platform::KontekstZbioru q;
    ASSERT_TRUE(
        q.zapytanie("FROM PRZEJAZ WHERE ROK={1} AND DATA_PRZ={2}", {2024, Date::fromYmd(2024, 12, 28)}));
    ASSERT_TRUE(platform::RecLock());
    platform::FieldPut(kolumny::PRZEJAZ::ODLEGLOSC, Decimal(11));
    platform::RecUnlock();
  }
  przed = CountedStatements();
  ASSERT_TRUE(EdycjaPrzejazduDlaPotrzebVAT::przelicz("V"));
  ile = CountedStatements().since(przed);
  EXPECT_GT(ile.sent("PRZEJAZ", StatementKind::Update), 0);
  EXPECT_LE(ile.sent("PRZEJAZ", StatementKind::Update), kWiecej / 84 + 1) << "only the trips of 28 December";
}

TEST_P(LiczbaInstrukcjiTest, TheTripListOpensOnAMonthFetchingAPage) {
  DopiszWiersz("PRZEJAZEW", {{kolumny::PRZEJAZEW::NR_EW, "V"}, {kolumny::PRZEJAZEW::RODZAJ, 1}});
  const auto otworz = [] {
    const auto przed = CountedStatements();
    auto l = std::make_shared<PlanPrzejazdow>();
    EXPECT_TRUE(l->init(nullptr));
    auto& p = *l->Przegladarka;
    EXPECT_FALSE(p.rows().empty());
    p.skoczNaKoniec();
    EXPECT_FALSE(p.rows().empty());
    const auto ile = CountedStatements().since(przed);
    l->destroy();
    platform::GOkno().closeAll();
    return std::make_pair(ile.sent("PRZEJAZ"), ile.fetched("PRZEJAZ"));
  };
  przejazdy(0, kMniej);
  otworz();  // the server's statements prepared once, as in a session that has shown the list before
  const auto mniej = otworz();
  przejazdy(kMniej, kWiecej - kMniej);
  const auto wiecej = otworz();
  EXPECT_LE(wiecej.second, 160);
  EXPECT_EQ(wiecej.first, mniej.first);
}

KSIEGI_BOTH_BACKENDS(LiczbaInstrukcjiTest);

}  // namespace
}  // namespace ksiegi::testy
