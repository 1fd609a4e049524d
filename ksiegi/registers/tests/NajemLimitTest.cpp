// The yearly rental limit of the lump-sum register: income above a partner's limit moves from the
// 8.5 % rate to 12.5 %, split on the row that crosses it, whole afterwards; the earlier months' rows
// only carry the sums.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ksiegi/registers/lump-sum/EwidencjaPrzychodow.h"
#include "ksiegi/registers/tests/FirmaRyczaltowa.h"
#include "platform/data/DataLayer.h"

namespace ksiegi::testy {
namespace {

using platform::testing::n;

class NajemLimitTest : public FirmaRyczaltowa {
 protected:
  void SetUp() override {
    FirmaRyczaltowa::SetUp();
    if (IsSkipped()) return;
    firma().ewidencjaPrzychoduKontrolujLimitNajmu = true;
    dopisz("ROK", {{"ROK_KS", "2024"}, {"STAWKAR1", "17"}, {"STAWKAR4", "12.5"}, {"STAWKAR6", "8.5"}});
    dopisz("KONTA", {{"KONTO", "750"}, {"NAJEM_TYP", "1"}}, 2024);
    // 95000.00 in February, 10000.00 in March, 1000.00 in April, all at 8.5 % (code 7, column K_12).
    const std::vector<std::pair<const char*, const char*>> dokumenty{
        {"2024-02-10", "95000.00"}, {"2024-03-10", "10000.00"}, {"2024-04-10", "1000.00"}};
    for (const auto& [data, kwota] : dokumenty) {
      dopisz("DZIENNIK",
             {{"NUMER_DOK", std::string("N ") + data},
              {"KSIEGA", "7"},
              {"K_12", kwota},
              {"BRUTTO", kwota},
              {"REJESTR", "1"},
              {"NETTO0", kwota},
              {"KONTO", "750"},
              {"DATA_ZDAR", data},
              {"DZIEN", "10"},
              {"MIES_KS", std::string(data + 5, 2)}},
             2024);
    }
  }
};

TEST_P(NajemLimitTest, TheRowCrossingTheLimitIsSplitAndLaterRowsMoveWhole) {
  // 95000 so far: 5000 stays at 8.5 %, 5000 goes to 12.5 % (position 4, K_10).
  auto marzec = przychody(2024, 3, 3);
  ASSERT_EQ(marzec.size(), 1u) << "February's row only carried the sum";
  EXPECT_EQ(n(marzec[0].at("K_12")), 5000);
  EXPECT_EQ(n(marzec[0].at("K_10")), 5000);
  EXPECT_EQ(n(marzec[0].at("BRUTTO")), 10000);
  EXPECT_EQ(marzec[0].at("REJESTR"), "0");
  EXPECT_EQ(n(marzec[0].at("NETTO0")), 0);
  EXPECT_EQ(marzec[0].at("KSIEGA"), "7") << "the split row keeps its own rate code";
  EXPECT_TRUE(EwidencjaPrzychodow::lPrzekroczonoLimit);
  // Above the limit already: the whole row at 12.5 %.
  auto kwiecien = przychody(2024, 4, 4);
  ASSERT_EQ(kwiecien.size(), 1u);
  EXPECT_EQ(kwiecien[0].at("KSIEGA"), "4");
  EXPECT_EQ(n(kwiecien[0].at("K_10")), 1000);
  EXPECT_EQ(n(kwiecien[0].at("K_12")), 0);
  // February alone stays within.
  auto luty = przychody(2024, 2, 2);
  ASSERT_EQ(luty.size(), 1u);
  EXPECT_EQ(n(luty[0].at("K_12")), 95000);
  EXPECT_FALSE(EwidencjaPrzychodow::lPrzekroczonoLimit);
}

TEST_P(NajemLimitTest, WithoutTheOptionNothingMoves) {
  firma().ewidencjaPrzychoduKontrolujLimitNajmu = false;
  auto marzec = przychody(2024, 3, 3);
  ASSERT_EQ(marzec.size(), 1u);
  EXPECT_EQ(n(marzec[0].at("K_12")), 10000);
  EXPECT_FALSE(EwidencjaPrzychodow::lPrzekroczonoLimit);
}

KSIEGI_BOTH_BACKENDS(NajemLimitTest);

}  // namespace
}  // namespace ksiegi::testy
