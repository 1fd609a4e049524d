// A work table's indexes are made over its rows when a statement that could use one first reads it: rows
// appended and read in record order cost no index, and every read answers as it would with the indexes
// made from the start, on both backends.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "TestTables.h"
#include "platform/core/Text.h"
#include "platform/data/Database.h"
#include "platform/data/Storage.h"
#include "platform/data/WorkTables.h"

namespace platform::data::tests {
namespace {

constexpr const char* kIndexedWorkTable = R"(
TABLE TROBINDEKS YEAR WORK
NR        N 6
NUMER_DOK C 20
DATA      D 8
KWOTA     N 12 2
INDEX 1 NUMER_DOK
INDEX 2 NR
INDEX 3 DATA NR
END
)";

constexpr int kRows = 1500;  // more than one statement's rows and a server cursor's first batch

// The row appended i-th (from 1): NR, NUMER_DOK and DATA each in an order of their own, none the ID's.
struct Wiersz {
  long long id;
  int nr;
  std::string numer;
  Date data;
  Decimal kwota;
};
Wiersz WierszNr(int i) {
  const int numer = (i * 31) % kRows;
  return {i, (i * 7919) % kRows + 1,
          "D/" + std::string(numer < 1000 ? "0" : "") + (numer < 100 ? "0" : "") + (numer < 10 ? "0" : "") +
              std::to_string(numer),
          Date::fromYmd(2024, 1, 1) + i % 90, Decimal(i)};
}

class WorkTableIndexTest : public DaneTest {
 protected:
  static void SetUpTestSuite() {
    DaneTest::SetUpTestSuite();
    AddTables(kIndexedWorkTable);
  }
  static int otworz() {
    const int area = OtworzZbior("TROBINDEKS");
    EXPECT_GT(area, 0) << OstatniBladDanych();
    return area;
  }
  static void dopisz(int from, int to) {
    for (int i = from; i <= to; ++i) {
      const Wiersz w = WierszNr(i);
      ASSERT_TRUE(RecAppend());
      FieldPut("NR", w.nr);
      FieldPut("NUMER_DOK", w.numer);
      FieldPut("DATA", w.data);
      FieldPut("KWOTA", w.kwota);
      RecUnlock();
    }
  }
  // The rows 1..count in the order of that index, as the dictionary gives it (ID last).
  static std::vector<long long> wPorzadku(int order, int count = kRows) {
    std::vector<Wiersz> rows;
    for (int i = 1; i <= count; ++i) rows.push_back(WierszNr(i));
    std::sort(rows.begin(), rows.end(), [&](const Wiersz& a, const Wiersz& b) {
      switch (order) {
        case 1:
          return std::tie(a.numer, a.id) < std::tie(b.numer, b.id);
        case 2:
          return std::tie(a.nr, a.id) < std::tie(b.nr, b.id);
        case 3:
          return std::tie(a.data, a.nr, a.id) < std::tie(b.data, b.nr, b.id);
        default:
          return a.id < b.id;
      }
    });
    std::vector<long long> ids;
    ids.reserve(rows.size());
    for (const Wiersz& w : rows) ids.push_back(w.id);
    return ids;
  }
  // The selected area's rows from the top, by ID, each checked against the row appended.
  static std::vector<long long> przeczytane() {
    std::vector<long long> ids;
    for (GoTop(); !Eof(); Skip()) {
      const Wiersz w = WierszNr(static_cast<int>(RecNo()));
      EXPECT_EQ(FieldN("NR"), Decimal(w.nr));
      EXPECT_EQ(AllTrim(FieldC("NUMER_DOK")), w.numer);
      EXPECT_EQ(FieldD("DATA"), w.data);
      ids.push_back(RecNo());
    }
    return ids;
  }
  // The numbers of the open table's indexes the engine holds.
  static std::set<int> zrobione() {
    const Location loc = OpenedWorkTable(XdlTable("TROBINDEKS"), CurrentRoot());
    const bool server = loc.db->isServer();
    auto names = loc.db->page(server ? "SELECT indexname FROM pg_indexes WHERE schemaname = "
                                       "(SELECT nspname FROM pg_namespace WHERE oid = pg_my_temp_schema())"
                                     : "SELECT name FROM sqlite_temp_master WHERE type = 'index'",
                              {});
    std::set<int> made;
    for (int r = 0; r < names->rowCount(); ++r) {
      const std::string name = Lower(names->get(r, 0, nullptr).toText());
      for (int n = 1; n <= 3; ++n) {
        if (name == Lower(loc.table + "_I" + std::to_string(n))) made.insert(n);
      }
    }
    return made;
  }
  using Numery = std::set<int>;
};

TEST_P(WorkTableIndexTest, RowsAppendedAndReadInRecordOrderMakeNoIndex) {
  otworz();
  dopisz(1, kRows);
  EXPECT_EQ(przeczytane(), wPorzadku(0));
  EXPECT_EQ(LastRec(), kRows);
  ASSERT_TRUE(GoTo(700));
  ASSERT_TRUE(RecLock());
  FieldPut("KWOTA", Decimal(1));
  RecUnlock();
  EXPECT_EQ(XqlValue("@SELECT SUM(KWOTA) FROM TROBINDEKS").toNumber(),
            Decimal(kRows * (kRows + 1) / 2 - 699));
  EXPECT_EQ(XqlValue("@SELECT MAX(ID) FROM TROBINDEKS").toInt(), kRows);
  EXPECT_EQ(zrobione(), Numery{});
}

TEST_P(WorkTableIndexTest, EachIndexOrderReadsItsRowsMakingOnlyItsIndex) {
  otworz();
  dopisz(1, kRows);
  UstawPorzadek(2);
  EXPECT_EQ(zrobione(), Numery{}) << "an order chosen reads nothing yet";
  EXPECT_EQ(przeczytane(), wPorzadku(2));
  EXPECT_EQ(zrobione(), Numery{2});
  UstawPorzadek(3);
  EXPECT_EQ(przeczytane(), wPorzadku(3));
  UstawPorzadek(1);
  std::vector<long long> wstecz;  // backwards from the bottom
  for (GoBottom(); !Bof(); Skip(-1)) wstecz.push_back(RecNo());
  std::vector<long long> oczekiwane = wPorzadku(1);
  std::reverse(oczekiwane.begin(), oczekiwane.end());
  EXPECT_EQ(wstecz, oczekiwane);
  EXPECT_EQ(zrobione(), (Numery{1, 2, 3}));
  // rows appended afterwards go into the indexes made
  dopisz(kRows + 1, kRows + 1);
  UstawPorzadek(2);
  GoTop();
  EXPECT_EQ(RecNo(), wPorzadku(2, kRows + 1).front());
}

TEST_P(WorkTableIndexTest, ASeekFindsItsRowInAnOrderNotYetIndexed) {
  otworz();
  dopisz(1, kRows);
  UstawPorzadek(1);
  const Wiersz w = WierszNr(321);
  ASSERT_TRUE(Seek({Value(w.numer)}));
  EXPECT_EQ(RecNo(), 321);
  EXPECT_FALSE(Seek({Value("X")}));
  UstawPorzadek(3);
  ASSERT_TRUE(Seek({Value(Date::fromYmd(2024, 1, 11))}));  // the first row of that day in the order
  const std::vector<long long> order = wPorzadku(3);
  const auto first = std::find_if(order.begin(), order.end(), [](long long id) {
    return WierszNr(static_cast<int>(id)).data == Date::fromYmd(2024, 1, 11);
  });
  ASSERT_NE(first, order.end());
  EXPECT_EQ(RecNo(), *first);
  EXPECT_EQ(OrdKeyNo(), first - order.begin() + 1);
  // order 3's reads name NR, which leads index 2: in doubt, an index is made
  EXPECT_EQ(zrobione(), (Numery{1, 2, 3}));
}

TEST_P(WorkTableIndexTest, AFilterReadsThePassingRowsInEveryOrder) {
  otworz();
  dopisz(1, kRows);
  if (XdlIsSqlTable("TROBINDEKS")) {
    UstawFiltr(XqlParse("NR>{1}", {1000}));
  } else {
    UstawFiltr("NR>1000");  // an expression compiled by the expression module, its bound answered by SQL
  }
  for (int order : {0, 1, 3}) {
    UstawPorzadek(order);
    std::vector<long long> expected;
    for (long long id : wPorzadku(order)) {
      if (WierszNr(static_cast<int>(id)).nr > 1000) expected.push_back(id);
    }
    EXPECT_EQ(przeczytane(), expected) << "order " << order;
  }
  EXPECT_TRUE(zrobione().count(2)) << "the filter's column leads index 2";
}

TEST_P(WorkTableIndexTest, QueryTextsMakeTheIndexesTheyCouldUse) {
  otworz();
  dopisz(1, kRows);
  const Wiersz w = WierszNr(77);
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TROBINDEKS WHERE KWOTA > 0").toInt(), kRows);
  EXPECT_EQ(zrobione(), Numery{});
  ASSERT_TRUE(Xql("FROM TROBINDEKS WHERE NR={1}", {w.nr}));
  EXPECT_EQ(XqlRecNo(), 77);
  XqlClose();
  EXPECT_EQ(zrobione(), Numery{2});
  // An UPDATE ... FROM chooses its rows by its FROM and WHERE: the column it sets (NUMER_DOK, leading
  // index 1) asks for no index, whose upkeep its writes would pay.
  Xql("UPDATE TROBINDEKS SET NUMER_DOK = N.COLUMN2 "
      "FROM (VALUES (CAST({1} AS BIGINT), CAST({2} AS VARCHAR(20))), ({3}, {4})) N "
      "WHERE TROBINDEKS.ID = N.COLUMN1",
      {77, w.numer, 78, WierszNr(78).numer});
  EXPECT_EQ(zrobione(), Numery{2});
  Xql("UPDATE TROBINDEKS SET KWOTA = 0 WHERE NUMER_DOK = {1}", {w.numer});
  EXPECT_EQ(zrobione(), (Numery{1, 2}));
  EXPECT_EQ(XqlValue("@SELECT SUM(KWOTA) FROM TROBINDEKS").toNumber(), Decimal(kRows * (kRows + 1) / 2 - 77));
  EXPECT_EQ(XqlValue("@SELECT MIN(T.DATA) FROM TROBINDEKS T").toDate(), Date::fromYmd(2024, 1, 1));
  EXPECT_EQ(zrobione(), (Numery{1, 2, 3}));
}

// Another area reading the table (a query's rows) while the table's area reads it in an index order made
// meanwhile: each sees every row, and a row written through the query is read in the order.
TEST_P(WorkTableIndexTest, AQueryOnTheTableAndTheTableInAnIndexOrderSeeTheSameRows) {
  const int tabela = otworz();
  dopisz(1, kRows);
  for (bool inTransaction : {false, true}) {
    Transakcja t;
    if (inTransaction) {  // the query's cursor is the transaction's own
      ASSERT_TRUE(RecAppend());
      FieldPut("NR", 0);
      RecUnlock();
      ASSERT_TRUE(UsunRekord());
    }
    ASSERT_TRUE(Xql("FROM TROBINDEKS WHERE KWOTA > {1}", {Decimal(0)}));
    const int zapytanie = Wybrany();
    long long read = 0;
    for (; read < 100 && !Eof(); Skip()) ++read;
    ASSERT_TRUE(RecLock());
    const long long zmieniony = XqlRecNo();
    FieldPut("NR", -1);
    RecUnlock();
    Wybierz(tabela);
    UstawPorzadek(inTransaction ? 3 : 2);
    GoTop();
    EXPECT_EQ(RecNo(), inTransaction ? wPorzadku(3).front() : zmieniony);
    long long rows = 0;
    for (; !Eof(); Skip()) ++rows;
    EXPECT_EQ(rows, kRows);
    Wybierz(zapytanie);
    for (; !Eof(); Skip()) ++read;
    EXPECT_EQ(read, kRows);
    XqlClose();
    Xql("UPDATE TROBINDEKS SET NR = {1} WHERE ID = {2}",
        {WierszNr(static_cast<int>(zmieniony)).nr, zmieniony});
    t.commit();
  }
  EXPECT_EQ(zrobione(), (Numery{2, 3}));
}

// A second open is a table of its own: its indexes are made when it is read in an order, whatever the
// first one's.
TEST_P(WorkTableIndexTest, ASecondOpenMakesItsOwnIndexes) {
  const int pierwsza = otworz();
  dopisz(1, kRows);
  otworz();
  dopisz(1, 10);
  // a query's text names the table open last, the same text again once that one is closed the first
  const std::string liczba = "@SELECT COUNT(*) FROM TROBINDEKS";
  EXPECT_EQ(XqlValue(liczba).toInt(), 10);
  UstawPorzadek(2);
  EXPECT_EQ(przeczytane(), wPorzadku(2, 10));
  EXPECT_EQ(zrobione(), Numery{2});
  ZamknijZbior();
  EXPECT_EQ(XqlValue(liczba).toInt(), kRows);
  Wybierz(pierwsza);
  EXPECT_EQ(zrobione(), Numery{});
  UstawPorzadek(2);
  EXPECT_EQ(przeczytane(), wPorzadku(2));
  EXPECT_EQ(zrobione(), Numery{2});
}

// A rolled-back transaction takes the indexes it made with it: they are made again when next needed; those
// made before it stay. Its rows go, whether the indexes were made or not.
TEST_P(WorkTableIndexTest, ARolledBackTransactionsIndexesAreMadeAgainWhenNeeded) {
  otworz();
  dopisz(1, 1000);
  {
    Transakcja t;
    dopisz(1001, kRows);
  }  // rolled back before any index was made
  UstawPorzadek(2);
  EXPECT_EQ(przeczytane(), wPorzadku(2, 1000));
  {
    Transakcja t;
    dopisz(1001, kRows);
    UstawPorzadek(1);
    EXPECT_EQ(przeczytane(), wPorzadku(1));
    EXPECT_EQ(zrobione(), (Numery{1, 2}));
  }  // rolled back: index 1 is gone, index 2 made before stays
  EXPECT_EQ(zrobione(), Numery{2});
  EXPECT_EQ(przeczytane(), wPorzadku(1, 1000));
  EXPECT_EQ(zrobione(), (Numery{1, 2}));
  UstawPorzadek(2);
  EXPECT_EQ(przeczytane(), wPorzadku(2, 1000));
  dopisz(1001, kRows);
  EXPECT_EQ(przeczytane(), wPorzadku(2));
  {
    Transakcja t;
    ZamknijZbior();
    otworz();  // made anew inside the transaction
    dopisz(1, 100);
    UstawPorzadek(3);
    EXPECT_EQ(przeczytane(), wPorzadku(3, 100));
  }  // the table is back as the transaction made it: empty, without indexes
  EXPECT_EQ(zrobione(), Numery{});
  dopisz(1, 100);
  UstawPorzadek(3);
  EXPECT_EQ(przeczytane(), wPorzadku(3, 100));
  EXPECT_EQ(zrobione(), (Numery{2, 3}));
}

// The next open of a closed table's name holds none of its rows or indexes (the server keeps the table
// emptied for it): the rows appended pay no index's upkeep, and an order makes its index over them.
TEST_P(WorkTableIndexTest, AnOpenAfterACloseHasNoneOfTheClosedTablesIndexes) {
  otworz();
  dopisz(1, kRows);
  UstawPorzadek(2);
  EXPECT_EQ(przeczytane(), wPorzadku(2));
  UstawPorzadek(3);
  EXPECT_EQ(przeczytane(), wPorzadku(3));
  EXPECT_EQ(zrobione(), (Numery{2, 3}));
  ZamknijZbior();
  otworz();
  EXPECT_EQ(zrobione(), Numery{});
  dopisz(1, 100);
  EXPECT_EQ(przeczytane(), wPorzadku(0, 100));
  EXPECT_EQ(zrobione(), Numery{});
  UstawPorzadek(3);
  EXPECT_EQ(przeczytane(), wPorzadku(3, 100));
  EXPECT_EQ(zrobione().count(1), 0u);
}

// Refreshing a work table's statistics after its build read every row again (most of a register
// build's server time); its plans do without them, so a bulk write leaves them alone.
TEST_P(WorkTableIndexTest, ABulkWriteLeavesAWorkTableUnanalysedAndItsOrdersRight) {
  if (!isSql()) GTEST_SKIP() << "year folders keep no statistics";
  otworz();
  {
    Transakcja t;
    dopisz(1, kRows);
    t.commit();
  }
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM pg_stats WHERE tablename ILIKE 'trobindeks%'").toInt(), 0);
  UstawPorzadek(3);
  EXPECT_EQ(przeczytane(), wPorzadku(3));
  EXPECT_EQ(XqlValue("@SELECT SUM(KWOTA) FROM TROBINDEKS").toNumber(), Decimal(kRows * (kRows + 1) / 2));
}

KSIEGI_BOTH_BACKENDS(WorkTableIndexTest);

}  // namespace
}  // namespace platform::data::tests
