// The views of the VAT exemptions on the fixture year: the SME register (the period's rows by the event
// date each row shows, the limit notice from the day the euro total passed it) and the simplified
// records (the running totals worked by hand, the limit of the year judged on the period's last
// document in booking order).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ksiegi/dictionary/EWIDENC.h"
#include "ksiegi/lists/vat-registers/PlanEwidencjiSME.h"
#include "ksiegi/lists/vat-registers/PlanEwidencjiUproszczonej.h"
#include "ksiegi/lists/vat-registers/tests/RokWidokow.h"
#include "platform/ui/Button.h"

namespace ksiegi::testy {
namespace {

using platform::Decimal;
using platform::Value;
namespace E = kolumny::EWIDENC;

class EwidencjeZwolnienia : public RokWidokowZKursami {};

TEST_P(EwidencjeZwolnienia, TheSmeViewShowsRowsByTheirEventDateAndTheLimitFromItsDay) {
  platform::host().MiesiacKsiegowy = 3;
  PlanEwidencjiSME okno;
  ASSERT_TRUE(okno.init());
  EXPECT_EQ(okno.title(), "Ewidencja SME na I kwartał");
  const int odleglosc = okno.Odleglosc;
  struct Przypadek {
    int miesiac;
    bool kwartal;
    std::vector<std::string> numery;  // empty: not checked
    bool limit;
  };
  const Przypadek przypadki[] = {
      // March's documents have no event date of their own: they show under the day they were booked.
      {3, false, {"FV/1/03", "FV/2/03", "KOR/1/03"}, false},
      {1, true, {}, false},
      {4, false, {"E/1", "E/2", "G/1"}, true},
      {4, true, {}, true},
      {7, true, {}, true},
      {1, false, {"FV/K/2", "FV/K/4"}, false},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(std::to_string(p.miesiac) + (p.kwartal ? " kwartał" : ""));
    okno.filtruj(p.miesiac, p.kwartal);
    if (!p.numery.empty()) {
      auto n = numery(okno);
      std::sort(n.begin(), n.end());
      EXPECT_EQ(n, p.numery);
    }
    EXPECT_EQ(okno.infoWidoczne(), p.limit);
    EXPECT_EQ(okno.Odleglosc, odleglosc + (p.limit ? 30 : 0));
    if (p.limit) {
      EXPECT_EQ(okno.napisInfo(), "Przekroczono limit podmiotowego zwolnienia z VAT w dniu 20.04.2024");
    }
  }
  okno.destroy();
}

TEST_P(EwidencjeZwolnienia, TheSimplifiedRecordsRunTheYearsTotalInBookingOrder) {
  platform::host().MiesiacKsiegowy = 11;
  PlanEwidencjiUproszczonej okno;
  ASSERT_TRUE(okno.init());
  EXPECT_EQ(okno.title(), "Ewidencja uproszczona dla celów podatku VAT na listopad");
  // Column 7 of the book only (not the bad-debt sale S/12/1 without a column): 1651.00, then the relief
  // -123.00, then 615.00.
  struct Wiersz {
    std::string numer;
    Decimal narast;
  };
  std::vector<Wiersz> wiersze;
  {
    platform::KontekstZbioru obszar;
    platform::Wybierz(okno.WorkSpace);
    platform::UstawFiltr("");
    platform::UstawPorzadek(0);
    for (platform::GoTop(); !platform::Eof(); platform::Skip(1))
      wiersze.push_back({platform::AllTrim(platform::FieldC(E::NUMER_DOK)), platform::FieldN(E::NARAST)});
  }
  ASSERT_EQ(wiersze.size(), 3u);
  EXPECT_EQ(wiersze[0].numer, "FV/1/03");
  EXPECT_EQ(wiersze[0].narast, Decimal::parse("1651.00"));
  EXPECT_EQ(wiersze[1].numer, "ULGA/V/1");
  EXPECT_EQ(wiersze[1].narast, Decimal::parse("1528.00"));
  EXPECT_EQ(wiersze[2].numer, "FV/1/11");
  EXPECT_EQ(wiersze[2].narast, Decimal::parse("2143.00"));
  okno.destroy();
}

TEST_P(EwidencjeZwolnienia, TheLimitOfTheYearIsPassedOnlyAboveIt) {
  struct Przypadek {
    int rok;
    const char* kwota;
    bool przekroczony;
  };
  const Przypadek przypadki[] = {{2025, "200000.00", false},
                                 {2025, "200000.01", true},
                                 {2026, "200000.01", false},
                                 {2026, "240000.00", false},
                                 {2026, "240000.01", true}};
  utworzRok(2026);
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(std::to_string(p.rok) + " " + p.kwota);
    // Two documents of November: booked first with the later event date, then the one that passes.
    dopisz("DZIENNIK",
           {{"NAZWA_SKR", "ALFA"},
            {"NUMER_DOK", "A/" + std::string(p.kwota)},
            {"DATA", std::to_string(p.rok) + "-11-03"},
            {"DATA_ZDAR", std::to_string(p.rok) + "-11-20"},
            {"DZIEN", "3"},
            {"MIES_KS", "11"},
            {"KSIEGA", "7"},
            {"BRUTTO", "100.00"}},
           p.rok);
    dopisz("DZIENNIK",
           {{"NAZWA_SKR", "ALFA"},
            {"NUMER_DOK", "B/" + std::string(p.kwota)},
            {"DATA", std::to_string(p.rok) + "-11-05"},
            {"DATA_ZDAR", std::to_string(p.rok) + "-11-05"},
            {"DZIEN", "28"},
            {"MIES_KS", "11"},
            {"KSIEGA", "7"},
            {"BRUTTO", (Decimal::parse(p.kwota) - Decimal(100)).toString(2)}},
           p.rok);
    platform::host().RokKsiegowy = p.rok;
    platform::host().MiesiacKsiegowy = 11;
    PlanEwidencjiUproszczonej okno;
    ASSERT_TRUE(okno.init());
    EXPECT_EQ(okno.limitPrzekroczony(), p.przekroczony);
    // Sorted by the event date the last row is the first booked; the limit is the same.
    {
      platform::KontekstZbioru obszar;
      platform::Wybierz(okno.WorkSpace);
      platform::UstawPorzadek(1);
    }
    okno.filtruj(11, false);
    EXPECT_EQ(okno.limitPrzekroczony(), p.przekroczony);
    // A month before the documents: no notice.
    okno.filtruj(10, false);
    EXPECT_FALSE(okno.limitPrzekroczony());
    okno.destroy();
    // The next case of the year starts from an empty November.
    platform::KontekstZbioru q;
    if (q.zapytanie("FROM DZIENNIK WHERE ROK={1} AND MIES_KS=11", {p.rok})) {
      do {
        platform::UsunRekord();
      } while (q.nastepny());
    }
  }
}

KSIEGI_BOTH_BACKENDS(EwidencjeZwolnienia);

}  // namespace
}  // namespace ksiegi::testy
