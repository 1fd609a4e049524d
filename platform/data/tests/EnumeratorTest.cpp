// Walks over several years on both backends: years ascending, rows of a year in the index order,
// written under their locks while queries run beside them.
#include <gtest/gtest.h>

#include "TestTables.h"
#include "platform/core/Text.h"

namespace platform::data::tests {
namespace {

class EnumeratorTest : public DaneTest {
 protected:
  void SetUp() override {
    DaneTest::SetUp();
    if (IsSkipped()) return;
    // 2021 has no folder; each year's rows written out of their booking order
    for (int rok : {2022, 2023, 2024}) {
      ASSERT_GT(OtworzZbior(root() + std::to_string(rok) + "/TDZIENNIK"), 0);
      for (auto [mies, dzien, kwota] : {std::tuple{5, 1, 10}, {1, 9, 1}, {1, 2, 100}}) {
        RecAppend();
        FieldPut("NUMER_DOK", std::to_string(rok) + "/" + std::to_string(mies) + "/" + std::to_string(dzien));
        FieldPut("MIES_KS", mies);
        FieldPut("DZIEN", dzien);
        FieldPut("KWOTA", kwota);
        RecUnlock();
      }
      ZamknijZbior();
    }
  }
};

TEST_P(EnumeratorTest, WalksYearsInIndexOrderAndWritesUnderLocks) {
  EnumeratorRekordow e("TDZIENNIK", 10, "");
  e.OdRoku = 2021;
  e.DoRoku = 2024;
  ASSERT_TRUE(e.Otworz());
  std::vector<std::string> seen;
  while (e.Nastepny()) {
    seen.push_back(std::to_string(e.Rok) + ":" + AllTrim(FieldC("NUMER_DOK")));
    int area = Wybrany();
    // a query beside the walk leaves its position alone
    ASSERT_TRUE(Xql("FROM TDZIENNIK WHERE ROK={1} AND MIES_KS={2}", {e.Rok, 5}));
    XqlClose();
    EXPECT_EQ(Wybrany(), area);
    ASSERT_TRUE(RecLock());
    FieldPut("ZAKS", true);
    RecUnlock();
    ASSERT_LE(seen.size(), 9u);
  }
  e.Zamknij();
  EXPECT_EQ(seen, (std::vector<std::string>{"2022:2022/1/2", "2022:2022/1/9", "2022:2022/5/1",
                                            "2023:2023/1/2", "2023:2023/1/9", "2023:2023/5/1",
                                            "2024:2024/1/2", "2024:2024/1/9", "2024:2024/5/1"}));
  for (int rok : {2022, 2023, 2024})
    EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TDZIENNIK WHERE ROK={1} AND ZAKS={2}", {rok, true}).toInt(), 3);
}

TEST_P(EnumeratorTest, PreparedQueryChoosesRows) {
  EnumeratorRekordow e("TDZIENNIK", 10, root());
  e.OdRoku = 2023;
  e.DoRoku = 2024;
  e.sql = XqlParse(
      "SELECT * FROM [TDZIENNIK] WHERE ROK>={1} AND ROK<={2} AND KWOTA>={3} ORDER BY [ROK], [MIES_KS], "
      "[DZIEN], [ID]",
      {2023, 2024, 10});
  ASSERT_TRUE(e.Otworz());
  std::vector<std::string> seen;
  while (e.Nastepny()) seen.push_back(AllTrim(FieldC("NUMER_DOK")));
  EXPECT_EQ(seen, (std::vector<std::string>{"2023/1/2", "2023/5/1", "2024/1/2", "2024/5/1"}));
}

TEST_P(EnumeratorTest, TableContextOpensAYearAndRestoresTheArea) {
  int mine = OtworzZbior("TKLIENT");
  {
    KontekstZbioru k;
    ASSERT_TRUE(k.otworz("TDZIENNIK", 10, 2023));
    EXPECT_EQ(Alias(), "TDZIENNIK");
    EXPECT_EQ(AllTrim(FieldC("NUMER_DOK")), "2023/1/2");
    EXPECT_TRUE(Seek({Value(5)}));
    k.zamknij();
    EXPECT_EQ(Wybrany(), mine);
  }
  KontekstZbioru k;
  EXPECT_FALSE(k.otworz("NIEMA", 0, 2023));
  EXPECT_EQ(Wybrany(), mine);
}

KSIEGI_BOTH_BACKENDS(EnumeratorTest);

}  // namespace
}  // namespace platform::data::tests
