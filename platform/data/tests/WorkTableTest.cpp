// Private work tables on both backends: every open is a new empty table that no other open and no other
// process sees, dropped when closed; queries and filters reach the open one.
#include <gtest/gtest.h>

#include "TestTables.h"
#include "platform/core/Text.h"
#include "platform/testing/ChildProcess.h"

namespace platform::data::tests {
namespace {

using platform::testing::ChildLink;
using platform::testing::ChildProcess;

constexpr const char* kWorkTables = R"(
TABLE TROBOCZA YEAR WORK
NR        N 6
NUMER_DOK C 20
KWOTA     N 12 2
INDEX 1 NUMER_DOK
INDEX 2 NR
END
)";

class WorkTableTest : public DaneTest {
 protected:
  static void SetUpTestSuite() {
    DaneTest::SetUpTestSuite();
    AddTables(kWorkTables);
  }
  static int otworz() {
    int area = OtworzZbior("TROBOCZA");
    EXPECT_GT(area, 0) << OstatniBladDanych();
    return area;
  }
  static void dopisz(int nr, const std::string& numer, const char* kwota = "1") {
    ASSERT_TRUE(RecAppend());
    FieldPut("NR", nr);
    FieldPut("NUMER_DOK", numer);
    FieldPut("KWOTA", Decimal::parse(kwota));
    RecUnlock();
  }
  // The NUMER_DOK of the selected area's rows, in its order.
  static std::vector<std::string> numery() {
    std::vector<std::string> seen;
    for (GoTop(); !Eof(); Skip()) seen.push_back(AllTrim(FieldC("NUMER_DOK")));
    return seen;
  }
  using Numery = std::vector<std::string>;
};

TEST_P(WorkTableTest, EveryOpenIsANewEmptyTableOfItsOwn) {
  int first = otworz();
  EXPECT_TRUE(Eof());
  dopisz(1, "A/1");
  dopisz(2, "A/2");
  int second = otworz();
  EXPECT_TRUE(Eof()) << "a second open sees the first one's rows";
  dopisz(1, "B/1");
  EXPECT_EQ(LastRec(), 1);
  Wybierz(first);
  EXPECT_EQ(numery(), (Numery{"A/1", "A/2"}));
  EXPECT_EQ(LastRec(), 2);
  ZamknijZbior();
  Wybierz(second);
  EXPECT_EQ(numery(), (Numery{"B/1"}));
  ZamknijZbior();
  otworz();  // the closed ones are gone
  EXPECT_TRUE(Eof());
  EXPECT_EQ(LastRec(), 0);
}

TEST_P(WorkTableTest, OrdersSeeksAndWritesWorkAsOnTables) {
  otworz();
  dopisz(3, "C/1", "30");
  dopisz(1, "A/1", "10");
  dopisz(2, "B/1", "20");
  UstawPorzadek(2);
  EXPECT_EQ(numery(), (Numery{"A/1", "B/1", "C/1"}));
  UstawPorzadek(1);
  ASSERT_TRUE(Seek({Value("B")}));
  EXPECT_EQ(FieldN("NR"), Decimal(2));
  ASSERT_TRUE(RecLock());
  FieldPut("KWOTA", Decimal(25));
  RecUnlock();
  EXPECT_TRUE(UsunRekord());  // no record lock of another holder can stand in the way
  EXPECT_EQ(numery(), (Numery{"A/1", "C/1"}));
  EXPECT_EQ(FieldN("KWOTA"), Decimal(0));
  EXPECT_EQ(XqlValue("@SELECT SUM(KWOTA) FROM TROBOCZA").toNumber(), Decimal(40));
}

TEST_P(WorkTableTest, QueriesReachTheTableOpenedLast) {
  EXPECT_THROW(Xql("FROM TROBOCZA WHERE NR={1}", {1}), DataError);
  int first = otworz();
  dopisz(1, "A/1");
  otworz();
  dopisz(1, "B/1", "5");
  dopisz(2, "B/2", "7");
  ASSERT_TRUE(Xql("FROM TROBOCZA WHERE NR={1}", {2}));
  EXPECT_EQ(AllTrim(FieldC("NUMER_DOK")), "B/2");
  ASSERT_TRUE(RecLock());  // a query's row is written under its table's name
  FieldPut("KWOTA", Decimal(8));
  RecUnlock();
  XqlClose();
  EXPECT_EQ(XqlValue("@SELECT SUM(T.KWOTA) FROM TROBOCZA T WHERE T.NR>0").toNumber(), Decimal(13));
  EXPECT_EQ(XqlValue("@SELECT MAX(TROBOCZA.NR) FROM TROBOCZA").toNumber(), Decimal(2));
  EXPECT_EQ(XqlValue("FROM TROBOCZA WHERE NR>0 SELECT NEXT_FREE(NR)").toNumber(), Decimal(3));
  Xql("UPDATE TROBOCZA SET KWOTA = KWOTA + 1 WHERE NR = {1}", {1});
  Xql("DELETE FROM TROBOCZA WHERE NR = {1}", {2});
  EXPECT_EQ(XqlValue("@SELECT SUM(KWOTA) FROM TROBOCZA").toNumber(), Decimal(6));
  ZamknijZbior();  // the second; queries now read the first
  EXPECT_EQ(XqlValue("@SELECT SUM(KWOTA) FROM TROBOCZA").toNumber(), Decimal(1));
  Wybierz(first);
  ZamknijZbior();
  EXPECT_THROW(XqlValue("@SELECT COUNT(*) FROM TROBOCZA"), DataError);
}

TEST_P(WorkTableTest, FiltersFollowTheBackend) {
  otworz();
  dopisz(1, "A/1", "10");
  dopisz(2, "B/1", "20");
  dopisz(3, "A/2", "30");
  if (XdlIsSqlTable("TROBOCZA")) {
    UstawFiltr(XqlParse("KWOTA>={1}", {Decimal(20)}));
  } else {
    UstawFiltr("KWOTA>=20");  // an expression compiled by the expression module
  }
  EXPECT_EQ(numery(), (Numery{"B/1", "A/2"}));
  UstawFiltr("");
  EXPECT_EQ(numery().size(), 3u);
}

TEST_P(WorkTableTest, ARolledBackTransactionLeavesTheTableOpenAndUsable) {
  {
    Transakcja t;
    otworz();
    dopisz(1, "A/1");  // the transaction is under way on the connection
    otworz();          // made inside it
    dopisz(1, "B/0");
  }  // rolled back: the rows and the second table's making
  GoTop();
  EXPECT_TRUE(Eof());
  dopisz(2, "B/1");
  EXPECT_EQ(numery(), (Numery{"B/1"}));
  {
    Transakcja t;
    ZamknijZbior();
  }  // the drop rolled back: a new open still starts empty
  otworz();
  EXPECT_TRUE(Eof());
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TROBOCZA").toInt(), 0);
}

TEST_P(WorkTableTest, AnotherProcessNeverSeesOrDisturbsTheRows) {
  otworz();
  dopisz(1, "RODZIC/1");
  ChildProcess child([](ChildLink& link) {
    if (OtworzZbior("TROBOCZA") < 0 || !Eof()) return 2;
    for (int i = 1; i <= 3; ++i) {
      RecAppend();
      FieldPut("NR", i);
      FieldPut("NUMER_DOK", "DZIECKO/" + std::to_string(i));
      RecUnlock();
    }
    link.ready();
    link.waitForParent();
    return XqlValue("@SELECT COUNT(*) FROM TROBOCZA").toInt() == 3 ? 0 : 3;
  });
  ASSERT_TRUE(child.waitReady());
  dopisz(2, "RODZIC/2");  // the same numbers the child's rows got, in a table of our own
  EXPECT_EQ(numery(), (Numery{"RODZIC/1", "RODZIC/2"}));
  child.release();
  EXPECT_EQ(child.wait(), 0);
}

TEST_P(WorkTableTest, AKilledProcessLeavesNothingBehind) {
  for (int run = 0; run < 2; ++run) {
    ChildProcess child([](ChildLink& link) {
      if (OtworzZbior("TROBOCZA") < 0) return 2;
      RecAppend();
      FieldPut("NUMER_DOK", "PO/ZABITYM");
      RecUnlock();
      link.ready();
      link.waitForParent();
      return 0;
    });
    ASSERT_TRUE(child.waitReady());
    child.kill();  // dies with its table open
  }
  ChildProcess later([](ChildLink&) {
    if (OtworzZbior("TROBOCZA") < 0 || !Eof()) return 2;
    RecAppend();
    FieldPut("NUMER_DOK", "NOWY");
    RecUnlock();
    return XqlValue("@SELECT COUNT(*) FROM TROBOCZA").toInt() == 1 ? 0 : 3;
  });
  EXPECT_EQ(later.wait(), 0);
  otworz();
  EXPECT_TRUE(Eof());
}

KSIEGI_BOTH_BACKENDS(WorkTableTest);

}  // namespace
}  // namespace platform::data::tests
