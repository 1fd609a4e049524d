// Private work tables on both backends: every open is a new empty table that no other open and no other
// process sees, dropped when closed; queries and filters reach the open one.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "TestTables.h"
#include "platform/core/Text.h"
#include "platform/data/Database.h"
#include "platform/data/KopiaRekordu.h"
#include "platform/data/StatementCounts.h"
#include "platform/data/Storage.h"
#include "platform/data/WorkTables.h"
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
TABLE TROBSZER YEAR WORK
K01       N 6
K02       N 6
K03       N 6
K04       N 6
K05       N 6
K06       N 6
K07       N 6
K08       N 6
K09       N 6
K10       N 6
K11       N 6
K12       N 6
K13       N 6
K14       N 6
K15       N 6
K16       N 6
K17       N 6
K18       N 6
K19       N 6
K20       N 6
END
TABLE TROBMIESZ YEAR WORK
NR        N 6
NAZWA     C 30
KWOTA     N 12 2
DATA      D 8
ZAKS      L 1
INDEX 1 DATA NR
END
TABLE TROBDUZE YEAR WORK
NR        N 6
KWOTA     N 24 2
DATA      D 8
END
TABLE TROBOPIS YEAR WORK
NR        N 6
OPIS      M
DATA      D 8
END
)";

// TROBMIESZ's rows 1 to `rows` in the order of its first index, by DATA and then NR: the rows without a
// date first.
void expectInDateOrder(int rows, const std::function<Date(int)>& data) {
  UstawPorzadek(1);
  std::vector<std::pair<Date, int>> expected;
  for (int r = 1; r <= rows; ++r) expected.emplace_back(data(r), r);
  std::sort(expected.begin(), expected.end());
  std::vector<std::pair<Date, int>> seen;
  for (GoTop(); !Eof(); Skip())
    seen.emplace_back(FieldD("DATA"), static_cast<int>(FieldN("NR").toLongLong()));
  EXPECT_EQ(seen, expected);
}

// A work table wider than SQLite takes a batch's cells from in one statement (the ID and 255 columns): its
// columns N 10 2, C 12, D and L in turn.
constexpr int kSzerokich = 300;
std::string SzerokaKolumna(int k) {
  const std::string nazwa = "K" + std::to_string(1000 + k);
  switch (k % 4) {
    case 0:
      return nazwa + " N 10 2";
    case 1:
      return nazwa + " C 12";
    case 2:
      return nazwa + " D 8";
    default:
      return nazwa + " L 1";
  }
}

class WorkTableTest : public DaneTest {
 protected:
  static void SetUpTestSuite() {
    DaneTest::SetUpTestSuite();
    AddTables(kWorkTables);
    std::string szeroka = "TABLE TROBSZEROKA YEAR WORK\n";
    for (int k = 1; k <= kSzerokich; ++k) szeroka += SzerokaKolumna(k) + "\n";
    AddTables(szeroka + "END\n");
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

// A table closed and opened again inside a transaction that rolls back: the rollback brings the closed
// table back, yet the open one still starts empty, not with the closed one's rows.
TEST_P(WorkTableTest, AnOpenAfterACloseInARolledBackTransactionStartsEmpty) {
  otworz();
  dopisz(1, "A/1");
  dopisz(2, "A/2");
  {
    Transakcja t;
    dopisz(3, "A/3");
    ZamknijZbior();
    otworz();
    dopisz(1, "B/1");
  }
  EXPECT_EQ(numery(), Numery{});
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TROBOCZA").toInt(), 0);
  dopisz(1, "C/1");
  EXPECT_EQ(numery(), (Numery{"C/1"}));
  ZamknijZbior();
  otworz();  // outside a transaction the names are free again
  EXPECT_TRUE(Eof());
}

// The server keeps a closed table emptied and gives it to the next open of its name: that open starts with
// no rows and numbers its rows from 1, those appended and those a query text inserts alike.
TEST_P(WorkTableTest, AnOpenTakingAClosedTableStartsEmptyAndNumbersFromOne) {
  otworz();
  for (int i = 1; i <= 3; ++i) dopisz(i, "A/" + std::to_string(i));
  Xql("INSERT INTO TROBOCZA (NR, NUMER_DOK) VALUES ({1}, {2})", {4, "Q/4"});
  UstawPorzadek(1);  // its index made
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TROBOCZA WHERE NUMER_DOK >= {1}", {"A"}).toInt(), 4);
  auto tabela = [] {  // the engine's table under the open one's name
    const Location loc = OpenedWorkTable(XdlTable("TROBOCZA"), CurrentRoot());
    return loc.db->isServer()
               ? loc.db->page("SELECT $1::regclass::oid", {Value("pg_temp." + loc.db->quoteIdent(loc.table))})
                     ->get(0, 0, nullptr)
                     .toText()
               : std::string();
  };
  const std::string pierwsza = tabela();
  ZamknijZbior();
  otworz();
  EXPECT_TRUE(Eof());
  EXPECT_EQ(LastRec(), 0);
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TROBOCZA").toInt(), 0);
  Xql("INSERT INTO TROBOCZA (NR, NUMER_DOK) VALUES ({1}, {2})", {1, "Q/1"});
  EXPECT_EQ(XqlValue("@SELECT ID FROM TROBOCZA WHERE NR = 1").toInt(), 1);
  dopisz(2, "B/2");
  EXPECT_EQ(RecNo(), 2);
  UstawPorzadek(1);
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TROBOCZA WHERE NUMER_DOK >= {1}", {"A"}).toInt(), 2);
  EXPECT_EQ(AllTrim(XqlValue("@SELECT NUMER_DOK FROM TROBOCZA WHERE ID = 2").toText()), "B/2");
  EXPECT_EQ(tabela(), pierwsza) << "the closed table was not taken again";
}

// A closed table taken again by the next open of its name changes no schema on SQLite, where any change
// of the temporary tables has every statement of the connection prepared again: a statement prepared
// before the close runs as it was and sees none of the closed table's rows.
TEST_P(WorkTableTest, AClosedTableTakenAgainKeepsTheStatementsAndShowsNoneOfItsRows) {
  otworz();
  dopisz(1, "A/1");
  dopisz(2, "A/2");
  Database& db = *OpenedWorkTable(XdlTable("TROBOCZA"), CurrentRoot()).db;
  auto schemat = [&] {
    return db.isServer() ? 0 : db.page("PRAGMA temp.schema_version", {})->get(0, 0, nullptr).toInt();
  };
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TROBOCZA").toInt(), 2);
  const auto przed = schemat();
  ZamknijZbior();
  otworz();
  EXPECT_EQ(schemat(), przed);
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TROBOCZA").toInt(), 0);
  EXPECT_TRUE(Eof());
  dopisz(5, "B/5");
  EXPECT_EQ(RecNo(), 1);
  EXPECT_EQ(numery(), (Numery{"B/5"}));
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TROBOCZA").toInt(), 1);
  ZamknijZbior();
}

// A table closed, or a closed one taken again, inside a transaction that rolls back: the tables opened
// before keep their rows, every later open of the name starts empty.
TEST_P(WorkTableTest, AClosedTableTakenOrClosedInARolledBackTransactionStartsEmpty) {
  const int first = otworz();
  dopisz(1, "A/1");
  otworz();
  dopisz(1, "B/1");
  ZamknijZbior();
  int second = 0;
  {
    Transakcja t;
    Wybierz(first);
    dopisz(2, "A/2");   // the transaction is under way on the connection
    second = otworz();  // takes the closed one inside it
    dopisz(1, "C/1");
  }
  EXPECT_EQ(numery(), Numery{});
  dopisz(2, "C/2");
  EXPECT_EQ(numery(), (Numery{"C/2"}));
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TROBOCZA").toInt(), 1);
  Wybierz(first);
  EXPECT_EQ(numery(), (Numery{"A/1"}));
  {
    Transakcja t;
    dopisz(3, "A/3");
    Wybierz(second);
    ZamknijZbior();
  }  // its emptying rolled back with it
  second = otworz();
  EXPECT_TRUE(Eof());
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TROBOCZA").toInt(), 0);
  {
    Transakcja t;
    ZamknijZbior();
    t.commit();
  }
  otworz();
  EXPECT_TRUE(Eof());
  Wybierz(first);
  EXPECT_EQ(numery(), (Numery{"A/1"}));
}

// A build that fails half-way, in its transaction or outside any: the next open of its table starts empty
// and works, also when the table was closed while its transaction had already failed.
TEST_P(WorkTableTest, AnOpenAfterAFailedBuildStartsEmpty) {
  for (const bool inTransaction : {false, true}) {
    for (const bool closedInFailure : {false, true}) {
      SCOPED_TRACE(std::to_string(inTransaction) + std::to_string(closedInFailure));
      try {
        std::optional<Transakcja> t;
        if (inTransaction) t.emplace();
        otworz();
        for (int i = 1; i <= 1500; ++i) dopisz(i, "Z/" + std::to_string(i));
        EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TROBOCZA").toInt(), 1500);
        try {
          Xql("SELECT NIEMA FROM TROBOCZA");
          ADD_FAILURE() << "a statement of an unknown column ran";
        } catch (const DataError&) {
          if (closedInFailure) ZamknijZbior();
          throw;
        }
      } catch (const DataError&) {
      }
      if (!closedInFailure) ZamknijZbior();
      otworz();
      EXPECT_TRUE(Eof());
      dopisz(1, "N/1");
      EXPECT_EQ(numery(), (Numery{"N/1"}));
      EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TROBOCZA").toInt(), 1);
      ZamknijZbior();
    }
  }
}

// The same name opened again with another layout (a table made anew, not the one kept of the old).
TEST_P(WorkTableTest, ATableKeptOfAnotherLayoutIsMadeAnew) {
  otworz();
  const Location loc = OpenedWorkTable(XdlTable("TROBOCZA"), CurrentRoot());
  Database& db = *loc.db;
  TableDef wezszy = XdlTable("TROBOCZA"), szerszy = wezszy;
  wezszy.name = szerszy.name = "TROBUKLAD";
  wezszy.columns.resize(1);
  wezszy.indexes.clear();
  szerszy.columns.push_back({"OPIS", 'C', 12, 0});
  const std::string nazwa = "TROBUKLAD#1";
  const std::string tabela = db.quoteIdent(nazwa);
  for (int i = 0; i < 2; ++i) {
    db.dropWorkTable(wezszy, nazwa);
    db.createWorkTable(wezszy, nazwa);
    db.execute("INSERT INTO " + tabela + " (" + db.quoteIdent("NR") + ") VALUES (7)", {});
  }
  db.dropWorkTable(wezszy, nazwa);
  db.createWorkTable(szerszy, nazwa);
  EXPECT_EQ(db.page("SELECT COUNT(*) FROM " + tabela, {})->get(0, 0, nullptr).toInt(), 0);
  db.execute("INSERT INTO " + tabela + " (" + db.quoteIdent("NR") + ", " + db.quoteIdent("OPIS") +
                 ") VALUES (1, 'szerszy')",
             {});
  EXPECT_EQ(
      AllTrim(
          db.page("SELECT " + db.quoteIdent("OPIS") + " FROM " + tabela, {})->get(0, 0, nullptr).toText()),
      "szerszy");
  db.dropWorkTable(szerszy, nazwa);
}

// Appended rows are kept and sent many at a time: whatever reads, counts, changes or deletes between the
// appends sees each row, and a row changed before it was sent is sent as changed.
TEST_P(WorkTableTest, RowsKeptToBeSentAreSeenByEveryStatementBetweenAppends) {
  otworz();
  dopisz(1, "A/1", "10");
  EXPECT_EQ(RecNo(), 1);
  EXPECT_EQ(FieldN("KWOTA"), Decimal(10));  // the row written reads back at once
  dopisz(2, "A/2", "20");
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TROBOCZA").toInt(), 2);
  dopisz(3, "A/3", "30");
  ASSERT_TRUE(Xql("FROM TROBOCZA WHERE NR={1}", {3}));
  EXPECT_EQ(AllTrim(FieldC("NUMER_DOK")), "A/3");
  XqlClose();
  dopisz(4, "A/4", "40");
  Xql("UPDATE TROBOCZA SET KWOTA = KWOTA + 1 WHERE NR = {1}", {4});
  dopisz(5, "A/5", "50");
  Xql("DELETE FROM TROBOCZA WHERE NR = {1}", {5});
  dopisz(6, "A/6", "60");
  EXPECT_EQ(LastRec(), 5);
  dopisz(7, "A/7", "70");
  ASSERT_TRUE(RecLock());  // appended, then changed before anything was sent
  FieldPut("KWOTA", Decimal(71));
  RecUnlock();
  dopisz(8, "A/8", "80");
  EXPECT_TRUE(UsunRekord());  // appended, then deleted
  ASSERT_TRUE(RecAppend());   // appended under its lock, written when let go
  FieldPut("NR", 9);
  FieldPut("NUMER_DOK", "A/9");
  RecUnlock();
  EXPECT_EQ(RecNo(), 9);
  UstawPorzadek(2);
  EXPECT_EQ(numery(), (Numery{"A/1", "A/2", "A/3", "A/4", "A/6", "A/7", "A/9"}));
  EXPECT_EQ(XqlValue("@SELECT SUM(KWOTA) FROM TROBOCZA").toNumber(), Decimal(10 + 20 + 30 + 41 + 60 + 71));
  EXPECT_EQ(XqlValue("@SELECT MAX(ID) FROM TROBOCZA").toInt(), 9);
}

// A query text inserting into the table between appends: its rows and the appended ones never share an ID.
TEST_P(WorkTableTest, RowsInsertedByAQueryTextAndAppendedRowsKeepTheirOwnIds) {
  otworz();
  dopisz(1, "A/1");
  dopisz(2, "A/2");
  Xql("INSERT INTO TROBOCZA (NR, NUMER_DOK) VALUES ({1}, {2})", {3, "Q/3"});
  dopisz(4, "A/4");
  Xql("INSERT INTO TROBOCZA (NR, NUMER_DOK) VALUES ({1}, {2})", {5, "Q/5"});
  dopisz(6, "A/6");
  EXPECT_GT(RecNo(), XqlValue("@SELECT ID FROM TROBOCZA WHERE NR = 5").toInt());
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TROBOCZA").toInt(), 6);
  EXPECT_EQ(XqlValue("@SELECT COUNT(DISTINCT ID) FROM TROBOCZA").toInt(), 6);
}

// More rows than one statement sends: every row back in order with its own ID, in few statements.
TEST_P(WorkTableTest, ManyRowsAreSentInFewStatementsAndReadBackWhole) {
  constexpr int kRows = 2500;
  otworz();
  const StatementCounts before = CountedStatements();
  for (int i = 1; i <= kRows; ++i) {
    ASSERT_TRUE(RecAppend());
    FieldPut("NR", i);
    FieldPut("NUMER_DOK", "N/" + std::to_string(i));
    if (i % 3 == 0) FieldPut("KWOTA", Decimal::fromUnits(i, 2));  // rows of other columns among them
    RecUnlock();
    ASSERT_EQ(RecNo(), i);
  }
  const StatementCounts sent = CountedStatements().since(before);
  EXPECT_LE(sent.sent("TROBOCZA"), 3) << "a statement per kept batch of rows, none per row";
  int seen = 0;
  Decimal total;
  bool inOrder = true;
  for (GoTop(); !Eof(); Skip()) {
    ++seen;
    inOrder = inOrder && RecNo() == seen && FieldN("NR") == Decimal(seen) &&
              AllTrim(FieldC("NUMER_DOK")) == "N/" + std::to_string(seen);
    total += FieldN("KWOTA");
  }
  EXPECT_EQ(seen, kRows);
  EXPECT_TRUE(inOrder);
  Decimal expected;
  for (int i = 3; i <= kRows; i += 3) expected += Decimal::fromUnits(i, 2);
  EXPECT_EQ(total, expected);
}

// Full batches of rows giving different columns, more kinds of them than the engine keeps prepared:
// each row has the values it was given and the empty ones of the columns it was not.
TEST_P(WorkTableTest, FullBatchesOfDifferentColumnsKeepEachRowsValues) {
  otworz();
  // each kind twice: a text that comes again is prepared, and more of them than are kept
  const std::vector<std::vector<int>> kinds = {{1},    {1},    {2},    {2},    {3},    {3}, {1, 2},
                                               {1, 2}, {1, 3}, {1, 3}, {2, 3}, {2, 3}, {1}};
  int n = 0;
  for (const auto& kind : kinds) {
    for (int i = 0; i < 1000; ++i) {
      ++n;
      ASSERT_TRUE(RecAppend());
      for (int column : kind) {
        if (column == 1) FieldPut("NR", n);
        if (column == 2) FieldPut("NUMER_DOK", "K/" + std::to_string(n));
        if (column == 3) FieldPut("KWOTA", Decimal(2));
      }
      RecUnlock();
    }
  }
  long long nr = 0, numbered = 0;
  Decimal total;
  int rows = 0;
  for (GoTop(); !Eof(); Skip()) {
    ++rows;
    nr += FieldN("NR").toLongLong();
    numbered += AllTrim(FieldC("NUMER_DOK")).empty() ? 0 : 1;
    total += FieldN("KWOTA");
  }
  long long nrExpected = 0, numberedExpected = 0, kwoty = 0;
  for (size_t k = 0; k < kinds.size(); ++k) {
    for (int i = 1; i <= 1000; ++i) {
      const long long at = static_cast<long long>(k) * 1000 + i;
      for (int column : kinds[k]) {
        if (column == 1) nrExpected += at;
        if (column == 2) ++numberedExpected;
        if (column == 3) ++kwoty;
      }
    }
  }
  EXPECT_EQ(rows, n);
  EXPECT_EQ(nr, nrExpected);
  EXPECT_EQ(numbered, numberedExpected);
  EXPECT_EQ(total, Decimal(2 * kwoty));
}

// Fields put in any order, row by row in another: each row is sent with its own values in their columns.
TEST_P(WorkTableTest, FieldsPutInAnyOrderLandInTheirColumns) {
  ASSERT_GT(OtworzZbior("TROBMIESZ"), 0) << OstatniBladDanych();
  constexpr int kRows = 200;  // statements of many rows and single ones
  const std::vector<std::vector<int>> orders = {
      {5, 4, 3, 2, 1}, {3, 1, 5, 2, 4}, {1, 2, 3, 4, 5}, {2, 5, 1, 4, 3}};
  auto data = [](int i) { return Date::fromYmd(2024, 1 + i % 12, 1 + i % 28); };
  for (int i = 1; i <= kRows; ++i) {
    ASSERT_TRUE(RecAppend());
    for (int column : orders[static_cast<size_t>(i) % orders.size()]) {
      if (column == 1) FieldPut("NR", i);
      if (column == 2) FieldPut("NAZWA", "N" + std::to_string(i));
      if (column == 3) FieldPut("KWOTA", Decimal::fromUnits(i, 2));
      if (column == 4) FieldPut("DATA", data(i));
      if (column == 5) FieldPut("ZAKS", i % 2 == 0);
    }
    RecUnlock();
  }
  int i = 0;
  for (GoTop(); !Eof(); Skip()) {
    ++i;
    ASSERT_EQ(FieldN("NR"), Decimal(i));
    EXPECT_EQ(AllTrim(FieldC("NAZWA")), "N" + std::to_string(i));
    EXPECT_EQ(FieldN("KWOTA"), Decimal::fromUnits(i, 2));
    EXPECT_EQ(FieldD("DATA"), data(i));
    EXPECT_EQ(FieldL("ZAKS"), i % 2 == 0);
  }
  EXPECT_EQ(i, kRows);
}

// Rows copied and then given other values in some of the copied columns, and twice in one: each row reads
// and keeps the value put last, once, whether asked before it is appended or after it is sent.
TEST_P(WorkTableTest, AValuePutOverACopiedOneIsTheRowsOwn) {
  constexpr int kRows = 150;  // statements of many rows and single ones
  const int zrodlo = otworz();
  for (int i = 1; i <= kRows; ++i) dopisz(i, "Z/" + std::to_string(i), "1.50");
  const int cel = otworz();
  KopiaRekordu kopia;
  Wybierz(zrodlo);
  UstawPorzadek(2);
  int i = 0;
  for (GoTop(); !Eof(); Skip()) {
    ++i;
    ASSERT_TRUE(kopia.kopiuj(zrodlo, cel));
    Wybierz(cel);
    if (i % 2) FieldPut("KWOTA", Decimal(i));
    if (i % 3 == 0) {
      FieldPut("NUMER_DOK", "P/" + std::to_string(i));
      FieldPut("NUMER_DOK", "Q/" + std::to_string(i));
    }
    EXPECT_EQ(FieldN("KWOTA"), i % 2 ? Decimal(i) : Decimal::parse("1.50")) << i;
    EXPECT_EQ(AllTrim(FieldC("NUMER_DOK")), (i % 3 == 0 ? "Q/" : "Z/") + std::to_string(i)) << i;
    RecUnlock();
    Wybierz(zrodlo);
  }
  ASSERT_EQ(i, kRows);
  Wybierz(cel);
  UstawPorzadek(2);
  i = 0;
  for (GoTop(); !Eof(); Skip()) {
    ++i;
    ASSERT_EQ(FieldN("NR"), Decimal(i));
    EXPECT_EQ(FieldN("KWOTA"), i % 2 ? Decimal(i) : Decimal::parse("1.50")) << i;
    EXPECT_EQ(AllTrim(FieldC("NUMER_DOK")), (i % 3 == 0 ? "Q/" : "Z/") + std::to_string(i)) << i;
  }
  EXPECT_EQ(i, kRows);
}

// Rows copied from a walk's pages keep their cells where the pages hold them until they are sent, whatever
// the walk does meanwhile (moves on to other pages, starts again): every type, a value put over a copied one
// (an empty one too) winning, read before and after they are sent.
TEST_P(WorkTableTest, CopiedRowsKeepTheirCellsUntilSentWhateverTheSourceDoes) {
  constexpr int kRows = 300;  // the walk's pages of several sizes, statements of many rows and single ones
  auto nazwa = [](int i) { return i % 5 ? "Zażółć " + std::to_string(i) : std::string(); };
  // negative, whole and of cents (stored as a real)
  auto kwota = [](int i) { return i % 7 ? Decimal(i * 1000 - 150000) : Decimal::parse("12.34"); };
  auto data = [](int i) { return i % 4 ? Date::fromYmd(2024, 1 + i % 12, 1 + i % 28) : Date(); };
  const int zrodlo = OtworzZbior("TROBMIESZ");
  ASSERT_GT(zrodlo, 0) << OstatniBladDanych();
  for (int i = 1; i <= kRows; ++i) {
    ASSERT_TRUE(RecAppend());
    FieldPut("NR", i);
    FieldPut("NAZWA", nazwa(i));
    FieldPut("KWOTA", kwota(i));
    FieldPut("DATA", data(i));
    FieldPut("ZAKS", i % 3 == 0);
    RecUnlock();
  }
  const int cel = OtworzZbior("TROBMIESZ");
  ASSERT_GT(cel, 0) << OstatniBladDanych();
  auto sprawdz = [&](int i) {
    const bool pusta = i % 6 == 0;  // an empty name put over the copied one
    EXPECT_EQ(FieldN("NR"), Decimal(i));
    EXPECT_EQ(RTrim(FieldC("NAZWA")), pusta ? "" : nazwa(i)) << i;
    EXPECT_EQ(FieldN("KWOTA"), i % 11 ? kwota(i) : Decimal(i)) << i;
    EXPECT_EQ(FieldD("DATA"), data(i)) << i;
    EXPECT_EQ(FieldL("ZAKS"), i % 3 == 0) << i;
  };
  KopiaRekordu kopia;
  Wybierz(zrodlo);
  UstawPorzadek(0);
  int i = 0;
  for (GoTop(); !Eof(); Skip()) {
    ++i;
    ASSERT_TRUE(kopia.kopiuj(zrodlo, cel));
    Wybierz(cel);
    if (i % 6 == 0) FieldPut("NAZWA", "");
    if (i % 11 == 0) FieldPut("KWOTA", Decimal(i));
    sprawdz(i);
    RecUnlock();
    sprawdz(i);
    Wybierz(zrodlo);
  }
  ASSERT_EQ(i, kRows);
  GoTop();  // the walk starts again: the pages it read go, but for the rows that hold them
  Wybierz(cel);
  UstawPorzadek(0);
  i = 0;
  for (GoTop(); !Eof(); Skip()) sprawdz(++i);
  EXPECT_EQ(i, kRows);
}

// Dates that come again, in runs and after others, among rows without one: each row keeps its own date.
TEST_P(WorkTableTest, DatesThatComeAgainAreStoredAsEachRowsOwn) {
  ASSERT_GT(OtworzZbior("TROBMIESZ"), 0) << OstatniBladDanych();
  constexpr int kRows = 200;  // statements of many rows and single ones
  const std::vector<Date> daty = {Date::fromYmd(2024, 1, 31), Date::fromYmd(2024, 2, 29), Date(),
                                  Date::fromYmd(1999, 12, 31), Date::fromYmd(2024, 1, 31)};
  auto data = [&](int i) { return daty[static_cast<size_t>(i / 3 + i % 2) % daty.size()]; };
  for (int i = 1; i <= kRows; ++i) {
    ASSERT_TRUE(RecAppend());
    FieldPut("NR", i);
    FieldPut("DATA", data(i));
    RecUnlock();
  }
  int i = 0;
  for (GoTop(); !Eof(); Skip()) {
    ++i;
    ASSERT_EQ(FieldN("NR"), Decimal(i));
    EXPECT_EQ(FieldD("DATA"), data(i)) << i;
  }
  EXPECT_EQ(i, kRows);
}

// Rows of one batch giving different columns of every type, sent many to a statement where the engine
// takes that: each row keeps its own values, and a column it left out is stored as the engine's default
// stores it (found by a query, in the order of an index).
TEST_P(WorkTableTest, RowsOfOneBatchGivingDifferentColumnsKeepEachRowsValues) {
  ASSERT_GT(OtworzZbior("TROBMIESZ"), 0) << OstatniBladDanych();
  constexpr int kRows = 300;  // several statements of many rows and a rest of single ones
  auto nazwa = [](int i) { return i % 2 ? "Nazwa ąę " + std::to_string(i) : std::string(); };
  auto kwota = [](int i) { return i % 3 ? Decimal::parse(std::to_string(i) + ".25") : Decimal(); };
  auto data = [](int i) { return i % 5 ? Date::fromYmd(2024, 1 + i % 12, 1 + i % 28) : Date(); };
  auto zaks = [](int i) { return i % 7 == 1; };
  for (int i = 1; i <= kRows; ++i) {
    ASSERT_TRUE(RecAppend());
    FieldPut("NR", i);
    if (i % 2) FieldPut("NAZWA", nazwa(i));
    if (i % 3) FieldPut("KWOTA", kwota(i));
    if (i % 5) FieldPut("DATA", data(i));
    if (i % 7 == 1) FieldPut("ZAKS", true);
    RecUnlock();
  }
  int i = 0;
  for (GoTop(); !Eof(); Skip()) {
    ++i;
    ASSERT_EQ(RecNo(), i);
    EXPECT_EQ(FieldN("NR"), Decimal(i));
    EXPECT_EQ(AllTrim(FieldC("NAZWA")), nazwa(i)) << i;
    EXPECT_EQ(FieldN("KWOTA"), kwota(i)) << i;
    EXPECT_EQ(FieldD("DATA"), data(i)) << i;
    EXPECT_EQ(FieldL("ZAKS"), zaks(i)) << i;
  }
  EXPECT_EQ(i, kRows);
  int bezNazwy = 0, bezKwoty = 0;
  for (int r = 1; r <= kRows; ++r) {
    bezNazwy += r % 2 ? 0 : 1;
    bezKwoty += r % 3 ? 0 : 1;
  }
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TROBMIESZ WHERE NAZWA = ''").toNumber(), Decimal(bezNazwy));
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TROBMIESZ WHERE KWOTA = 0").toNumber(), Decimal(bezKwoty));
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TROBMIESZ WHERE ZAKS = 1").toNumber(), Decimal((kRows + 6) / 7));
  expectInDateOrder(kRows, data);
  ZamknijZbior();
}

// Values put empty, each type's: read back, found by a query and ordered by an index as the empty value of
// their type, from a batch where no row gives the column another value and from one where some rows do.
TEST_P(WorkTableTest, EmptyValuesPutAreStoredAsTheEmptyValueOfTheirType) {
  ASSERT_GT(OtworzZbior("TROBMIESZ"), 0) << OstatniBladDanych();
  constexpr int kRows = 150;  // in each batch, statements of many rows and a rest of single ones
  // the first batch puts every column's empty value (texts of blanks, numbers with decimals among them); in
  // the second, each row gives one of the columns a value
  auto dalsza = [](int i, int kolumna) { return i > kRows && i % 4 == kolumna; };
  auto nazwa = [&](int i) {
    return dalsza(i, 0) ? "N" + std::to_string(i) : std::string(i % 2 ? "" : "   ");
  };
  auto kwota = [&](int i) {
    return dalsza(i, 1) ? Decimal::fromUnits(i, 2) : Decimal::parse(i % 2 ? "0" : "0.00");
  };
  auto data = [&](int i) { return dalsza(i, 2) ? Date::fromYmd(2024, 1 + i % 12, 1 + i % 28) : Date(); };
  auto zaks = [&](int i) { return dalsza(i, 3); };
  for (int i = 1; i <= 2 * kRows; ++i) {
    if (i == kRows + 1) {
      ASSERT_EQ(XqlValue("@SELECT COUNT(*) FROM TROBMIESZ").toInt(), kRows);  // sends the first batch
    }
    ASSERT_TRUE(RecAppend());
    FieldPut("NR", i);
    FieldPut("NAZWA", nazwa(i));
    FieldPut("KWOTA", kwota(i));
    FieldPut("DATA", data(i));
    FieldPut("ZAKS", zaks(i));
    RecUnlock();
  }
  int i = 0;
  for (GoTop(); !Eof(); Skip()) {
    ++i;
    ASSERT_EQ(FieldN("NR"), Decimal(i));
    EXPECT_EQ(FieldC("NAZWA"), PadText(AllTrim(nazwa(i)), 30)) << i;
    EXPECT_EQ(FieldN("KWOTA"), kwota(i)) << i;
    EXPECT_EQ(FieldD("DATA"), data(i)) << i;
    EXPECT_EQ(FieldL("ZAKS"), zaks(i)) << i;
  }
  EXPECT_EQ(i, 2 * kRows);
  auto bez = [&](int kolumna) {  // the rows leaving the column empty
    int n = 0;
    for (int r = 1; r <= 2 * kRows; ++r) n += dalsza(r, kolumna) ? 0 : 1;
    return n;
  };
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TROBMIESZ WHERE NAZWA = ''").toInt(), bez(0));
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TROBMIESZ WHERE KWOTA = 0").toInt(), bez(1));
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TROBMIESZ WHERE ZAKS = 0").toInt(), bez(3));
  expectInDateOrder(2 * kRows, data);
  ZamknijZbior();
}

// Numbers of every sign and size (a fraction below one, whole ones, and on the server, whose numbers keep
// every digit where SQLite keeps 15, some of more digits than 64 bits hold) and dates of the calendar's
// edges, sent as a batch: each comes back as put.
TEST_P(WorkTableTest, NumbersAndDatesOfEveryShapeComeBackAsPut) {
  std::vector<const char*> kwoty{"0",   "0.05",  "-0.05",      "0.5",          "7",
                                 "-10", "100.1", "-123456.78", "9999999999.99"};
  if (isSql())
    kwoty.insert(kwoty.end(), {"18446744073709551.61", "18446744073709551.62", "-12345678901234567890.12",
                               "999999999999999999999.99"});
  const std::vector<Date> daty{Date::fromYmd(100, 3, 1),    Date::fromYmd(999, 12, 31),
                               Date::fromYmd(1000, 1, 1),   Date::fromYmd(2024, 2, 29),
                               Date::fromYmd(9999, 12, 31), Date()};
  ASSERT_GT(OtworzZbior("TROBDUZE"), 0) << OstatniBladDanych();
  const size_t wierszy = std::max(kwoty.size(), daty.size());
  for (size_t i = 0; i < wierszy; ++i) {
    ASSERT_TRUE(RecAppend());
    FieldPut("NR", static_cast<int>(i) + 1);
    FieldPut("KWOTA", Decimal::parse(kwoty[i % kwoty.size()]));
    FieldPut("DATA", daty[i % daty.size()]);
    RecUnlock();
  }
  size_t i = 0;
  for (GoTop(); !Eof(); Skip(), ++i) {
    ASSERT_LT(i, wierszy);
    EXPECT_EQ(FieldN("KWOTA"), Decimal::parse(kwoty[i % kwoty.size()])) << kwoty[i % kwoty.size()];
    EXPECT_EQ(FieldD("DATA"), daty[i % daty.size()]) << i;
  }
  EXPECT_EQ(i, wierszy);
  ZamknijZbior();
}

// Rows giving cells of every type, their empty values and none (left to the DEFAULT), in batches sent
// full, cut short by a statement reading the table, and wider than one statement of SQLite takes (sent row
// by row); then every third row copied whole into another open of the table, one value put over a copied
// one: every cell comes back as put, a cell not put as its type's empty value.
TEST_P(WorkTableTest, EveryCellOfEveryBatchComesBackAsPutWhateverItsWidth) {
  auto nazwa = [](int k) { return "K" + std::to_string(1000 + k); };
  auto wartosc = [](int i, int k) -> Value {
    switch (k % 4) {
      case 0: {
        const long long jednostki = (i % 2 ? -1LL : 1LL) * (i * 1000 + k);
        return Decimal::fromUnits(jednostki, 2);
      }
      case 1:
        return "T" + std::to_string(i) + "_" + std::to_string(k);
      case 2:
        return Date::fromYmd(2000 + k % 30, 1 + i % 12, 1 + k % 28);
      default:
        return true;
    }
  };
  auto pusta = [](int k) -> Value {
    switch (k % 4) {
      case 0:
        return Decimal();
      case 1:
        return std::string();
      case 2:
        return Date();
      default:
        return false;
    }
  };
  constexpr int kWaskie = 1100, kWaskichKolumn = 24, kSzerokie = 40;
  auto kolumn = [&](int i) { return i <= kWaskie ? kWaskichKolumn : kSzerokich; };
  // row i's column k: a value, its type's empty value, or none put
  auto dana = [&](int i, int k) { return k <= kolumn(i) && (i + k) % 5 == 0; };
  auto pustaDana = [&](int i, int k) { return k <= kolumn(i) && (i + k) % 5 == 1; };
  // the area's rows against rows `zrodla` of the first open, the fourth column's value given by `czwarta`
  auto sprawdz = [&](const std::vector<int>& zrodla, const std::function<Value(int)>& czwarta) {
    size_t r = 0;
    for (GoTop(); !Eof(); Skip(), ++r) {
      ASSERT_LT(r, zrodla.size());
      const int i = zrodla[r];
      for (int k = 1; k <= kSzerokich; ++k) {
        const Value v = k == 4 ? czwarta(i) : dana(i, k) ? wartosc(i, k) : pusta(k);
        switch (k % 4) {
          case 0:
            ASSERT_EQ(FieldN(nazwa(k)), v.asNumber()) << i << " " << k;
            break;
          case 1:
            ASSERT_EQ(RTrim(FieldC(nazwa(k))), v.asText()) << i << " " << k;
            break;
          case 2:
            ASSERT_EQ(FieldD(nazwa(k)), v.asDate()) << i << " " << k;
            break;
          default:
            ASSERT_EQ(FieldL(nazwa(k)), v.asLogical()) << i << " " << k;
        }
      }
    }
    EXPECT_EQ(r, zrodla.size());
  };
  const int zrodlo = OtworzZbior("TROBSZEROKA");
  ASSERT_GT(zrodlo, 0) << OstatniBladDanych();
  std::vector<int> wszystkie, co3;
  for (int i = 1; i <= kWaskie + kSzerokie; ++i) {
    if (i == 1050 || i == kWaskie + 1) {  // sends the rows kept so far (the first 1,000 went full)
      ASSERT_EQ(XqlValue("@SELECT COUNT(*) FROM TROBSZEROKA").toInt(), i - 1);
    }
    ASSERT_TRUE(RecAppend());
    for (int k = 1; k <= kolumn(i); ++k) {
      if (dana(i, k)) FieldPut(nazwa(k), wartosc(i, k));
      if (pustaDana(i, k)) FieldPut(nazwa(k), pusta(k));
    }
    RecUnlock();
    wszystkie.push_back(i);
    if (i % 3 == 0) co3.push_back(i);
  }
  auto czwarta = [&](int i) { return dana(i, 4) ? wartosc(i, 4) : pusta(4); };
  sprawdz(wszystkie, czwarta);
  // SQLite's ksiegi_batch is the rows being sent, to the statement sending them: read by another, it fails
  const Location loc = OpenedWorkTable(XdlTable("TROBSZEROKA"), CurrentRoot());
  ASSERT_TRUE(loc.db);
  if (!loc.db->isServer()) {
    EXPECT_THROW(loc.db->page("SELECT c0 FROM ksiegi_batch", {}), DataError);
  }
  const int cel = OtworzZbior("TROBSZEROKA");
  ASSERT_GT(cel, 0) << OstatniBladDanych();
  KopiaRekordu kopia;
  Wybierz(zrodlo);
  for (int i : co3) {
    if (i > kWaskie && i - 3 <= kWaskie) {  // the narrow rows' copies sent in one statement, apart
      Wybierz(cel);
      ASSERT_EQ(XqlValue("@SELECT COUNT(*) FROM TROBSZEROKA").toInt(), kWaskie / 3);
      Wybierz(zrodlo);
    }
    ASSERT_TRUE(GoTo(i));
    ASSERT_TRUE(kopia.kopiuj(zrodlo, cel));
    Wybierz(cel);
    ASSERT_TRUE(RecLock());
    FieldPut(nazwa(4), wartosc(-i, 4));
    RecUnlock();
    Wybierz(zrodlo);
  }
  Wybierz(cel);
  sprawdz(co3, [&](int i) { return wartosc(-i, 4); });
  ZamknijZbior();
  Wybierz(zrodlo);
  ZamknijZbior();
}

// Texts holding the characters a row's wire format uses for itself (tab, line ends, backslash, the NULL
// mark) come back from the kept rows' batch as they were put.
TEST_P(WorkTableTest, TextsWithTabsLineEndsAndBackslashesComeBackAsPut) {
  // (a text's trailing blanks, tabs and line ends are the column's padding on both backends)
  const std::vector<std::string> texts{"a\tb", "wiersz\ndrugi", "cr\rlf\nx", "C:\\dane\\", "\\N",       "\\.",
                                       "\\",   "\tx",           "Zażółć",    "",           "\\t\\n\\\\"};
  ASSERT_GT(OtworzZbior("TROBMIESZ"), 0) << OstatniBladDanych();
  for (size_t i = 0; i < texts.size(); ++i) {
    ASSERT_TRUE(RecAppend());
    FieldPut("NR", static_cast<int>(i) + 1);
    FieldPut("NAZWA", texts[i]);
    RecUnlock();
  }
  size_t i = 0;
  for (GoTop(); !Eof(); Skip(), ++i) {
    ASSERT_LT(i, texts.size());
    EXPECT_EQ(FieldC("NAZWA"), PadText(texts[i], 30)) << i;
  }
  EXPECT_EQ(i, texts.size());
  ZamknijZbior();
}

// Texts and dates put are kept with their batch until it is sent: many of them, of every length (one
// longer than the rest of a batch's together), in two full batches and the rest, each come back whole in its
// own row; so do the rows copied into another open, a date put over each copied one.
TEST_P(WorkTableTest, TextsAndDatesPutComeBackWholeFromEveryBatch) {
  constexpr int kRows = 2600;
  auto opis = [](int i) {
    const std::string part = "żółw " + std::to_string(i) + " ";
    std::string text;
    const size_t length = i == 1500 ? 200000 : static_cast<size_t>(i * 37 % 3000) + 1;
    while (text.size() < length) text += part;
    return text;
  };
  auto data = [](int i) { return Date::fromYmd(2000 + i % 25, 1 + i % 12, 1 + i % 28); };
  ASSERT_GT(OtworzZbior("TROBOPIS"), 0) << OstatniBladDanych();
  for (int i = 1; i <= kRows; ++i) {
    ASSERT_TRUE(RecAppend());
    FieldPut("OPIS", opis(i));
    FieldPut("NR", i);
    FieldPut("DATA", data(i));
    RecUnlock();
  }
  const auto sprawdz = [&](const std::function<Date(int)>& dataWiersza) {
    int i = 0;
    for (GoTop(); !Eof(); Skip()) {
      ++i;
      ASSERT_EQ(FieldN("NR"), Decimal(i));
      ASSERT_EQ(FieldC("OPIS"), opis(i)) << i;
      ASSERT_EQ(FieldD("DATA"), dataWiersza(i)) << i;
    }
    EXPECT_EQ(i, kRows);
  };
  sprawdz(data);
  const int zrodlo = Wybrany();
  const int cel = OtworzZbior("TROBOPIS");
  ASSERT_GT(cel, 0) << OstatniBladDanych();
  KopiaRekordu kopia;
  Wybierz(zrodlo);
  for (GoTop(); !Eof(); Skip()) {
    ASSERT_TRUE(kopia.kopiuj(zrodlo, cel));
    Wybierz(cel);
    ASSERT_TRUE(RecLock());
    FieldPut("DATA", data(kRows - static_cast<int>(FieldN("NR").toLongLong())));
    RecUnlock();
    Wybierz(zrodlo);
  }
  Wybierz(cel);
  sprawdz([&](int i) { return data(kRows - i); });
  ZamknijZbior();
  Wybierz(zrodlo);
  ZamknijZbior();
}

// A row being written shows the values put in it last, and none of the row written before it; so does the
// row as stored. On a table written row by row and on a work table whose rows are kept and sent together.
TEST_P(WorkTableTest, ARowShowsTheValuesLastPutInItAndNoneOfAnotherRows) {
  const Date dzien = Date::fromYmd(2024, 3, 15);
  for (const char* tabela : {"TDZIENNIK", "TROBMIESZ"}) {
    SCOPED_TRACE(tabela);
    ASSERT_GT(OtworzZbior(tabela), 0) << OstatniBladDanych();
    ASSERT_TRUE(RecAppend());
    FieldPut("KWOTA", Decimal(10));
    FieldPut("DATA", dzien);
    FieldPut("KWOTA", Decimal(11));
    EXPECT_EQ(FieldN("KWOTA"), Decimal(11));
    EXPECT_EQ(FieldD("DATA"), dzien);
    EXPECT_FALSE(FieldL("ZAKS"));
    RecUnlock();
    EXPECT_EQ(FieldN("KWOTA"), Decimal(11));
    const long long pierwszy = RecNo();
    ASSERT_TRUE(RecAppend());
    FieldPut("ZAKS", true);
    EXPECT_EQ(FieldN("KWOTA"), Decimal());
    EXPECT_TRUE(FieldD("DATA").isEmpty());
    FieldPut("KWOTA", Decimal(5));
    EXPECT_EQ(FieldN("KWOTA"), Decimal(5));
    EXPECT_TRUE(FieldL("ZAKS"));
    RecUnlock();
    // a stored row locked: its change over the stored value, put twice
    ASSERT_TRUE(GoTo(pierwszy));
    ASSERT_TRUE(RecLock());
    FieldPut("KWOTA", Decimal(12));
    EXPECT_EQ(FieldN("KWOTA"), Decimal(12));
    FieldPut("KWOTA", Decimal(13));
    EXPECT_EQ(FieldN("KWOTA"), Decimal(13));
    EXPECT_EQ(FieldD("DATA"), dzien);
    RecUnlock();
    std::vector<std::tuple<Decimal, Date, bool>> rows;
    for (GoTop(); !Eof(); Skip()) rows.emplace_back(FieldN("KWOTA"), FieldD("DATA"), FieldL("ZAKS"));
    EXPECT_EQ(rows, (std::vector<std::tuple<Decimal, Date, bool>>{{Decimal(13), dzien, false},
                                                                  {Decimal(5), Date(), true}}));
    ZamknijZbior();
  }
}

// The same in rows of many fields, put one by one: each row shows its own values, a field put again its
// last, and a field the row before had and this one has not is empty; so are the rows stored, and a stored
// row changed in many fields.
TEST_P(WorkTableTest, ARowOfManyFieldsShowsOnlyItsOwnValues) {
  ASSERT_GT(OtworzZbior("TROBSZER"), 0) << OstatniBladDanych();
  auto kolumna = [](int k) { return "K" + std::string(k < 10 ? "0" : "") + std::to_string(k); };
  // row r gives columns 1 to its width the value 100 * r + column, the fifth put twice; the third row puts
  // them from the last
  const int szerokosci[] = {20, 17, 20, 3};
  auto wartosc = [&](int r, int k) { return k <= szerokosci[r - 1] ? 100 * r + k : 0; };
  int r = 0;
  for (const int szerokosc : szerokosci) {
    ++r;
    ASSERT_TRUE(RecAppend());
    for (int i = 1; i <= szerokosc; ++i) {
      const int k = r == 3 ? szerokosc + 1 - i : i;
      FieldPut(kolumna(k), k == 5 ? 1 : wartosc(r, k));
    }
    FieldPut(kolumna(5), wartosc(r, 5));
    for (int k = 1; k <= 20; ++k) ASSERT_EQ(FieldN(kolumna(k)), Decimal(wartosc(r, k))) << r << " " << k;
    RecUnlock();
  }
  ASSERT_TRUE(GoTo(1));
  ASSERT_TRUE(RecLock());
  for (int k = 1; k <= 20; ++k) FieldPut(kolumna(k), 1000 + k);
  FieldPut(kolumna(3), 7);
  EXPECT_EQ(FieldN(kolumna(3)), Decimal(7));
  EXPECT_EQ(FieldN(kolumna(20)), Decimal(1020));
  RecUnlock();
  r = 0;
  for (GoTop(); !Eof(); Skip()) {
    ++r;
    for (int k = 1; k <= 20; ++k) {
      const int expected = r == 1 ? (k == 3 ? 7 : 1000 + k) : wartosc(r, k);
      EXPECT_EQ(FieldN(kolumna(k)), Decimal(expected)) << r << " " << k;
    }
  }
  EXPECT_EQ(r, 4);
  ZamknijZbior();
}

// A rolled-back transaction takes its kept rows with it, those already sent and those not yet; the rows
// appended before it stay, and the IDs go on.
TEST_P(WorkTableTest, ARolledBackTransactionLeavesNoneOfItsRows) {
  otworz();
  dopisz(1, "PRZED/1");
  {
    Transakcja t;
    for (int i = 0; i < 1500; ++i) dopisz(100 + i, "W/" + std::to_string(i));
  }
  EXPECT_EQ(numery(), (Numery{"PRZED/1"}));
  dopisz(2, "PO/1");
  EXPECT_GT(RecNo(), 1);
  EXPECT_EQ(numery(), (Numery{"PRZED/1", "PO/1"}));
  {
    Transakcja t;
    dopisz(3, "ZATW/1");
    t.commit();
  }
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TROBOCZA").toInt(), 3);
}

// Rows the engine refuses when they are sent: the failure is reported where they are sent (the next
// statement that could see them, or the commit), none of the refused batch is written, and the table
// goes on working.
TEST_P(WorkTableTest, RowsTheEngineRefusesWhenSentAreReportedNotLost) {
  otworz();
  const Location loc = OpenedWorkTable(XdlTable("TROBOCZA"), CurrentRoot());
  ASSERT_TRUE(loc.db);
  if (loc.db->isServer()) {
    loc.db->execute("ALTER TABLE pg_temp." + loc.db->quoteIdent(loc.table) + " ADD CHECK (\"nr\" < 100)", {});
  } else {
    loc.db->execute("CREATE TEMP TRIGGER \"odmowa\" BEFORE INSERT ON " + loc.db->quoteIdent(loc.table) +
                        " WHEN NEW.\"NR\" >= 100 BEGIN SELECT RAISE(ABORT, 'odmowa'); END",
                    {});
  }
  dopisz(1, "A/1");
  dopisz(500, "ZLY/1");  // kept: the engine sees it only when it is sent
  dopisz(2, "A/2");
  EXPECT_EQ(AllTrim(FieldC("NUMER_DOK")), "A/2");
  EXPECT_THROW(XqlValue("@SELECT COUNT(*) FROM TROBOCZA"), DataError);
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TROBOCZA").toInt(), 0) << "none of the refused batch";
  dopisz(3, "B/1");
  EXPECT_EQ(numery(), (Numery{"B/1"}));
  EXPECT_THROW(
      {
        Transakcja t;
        dopisz(4, "B/2");
        dopisz(600, "ZLY/2");
        t.commit();
      },
      DataError);
  EXPECT_EQ(numery(), (Numery{"B/1"}));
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

// A work table's columns take NULL (no NOT NULL, which SQLite checks on every cell it inserts): no row the
// layer writes holds one, whatever its cells are left or put empty as (a nil, an empty value, none put), sent
// in batches or one at a time, copied, inserted by a query text or written over, so that the readers'
// filters and sums see every empty cell as its empty value; a NULL a query text writes reads as one too.
TEST_P(WorkTableTest, NoRowTheLayerWritesHoldsANull) {
  constexpr int kRows = 1200;  // a full batch and the rest
  const std::vector<std::string> kolumny = {"NR", "NAZWA", "KWOTA", "DATA", "ZAKS"};
  auto dopiszWiersz = [&](int i) {
    ASSERT_TRUE(RecAppend());
    FieldPut("NR", i);
    switch (i % 4) {
      case 0:  // nil
        for (const char* k : {"NAZWA", "KWOTA", "DATA", "ZAKS"}) FieldPut(k, Value());
        break;
      case 1:  // the empty values
        FieldPut("NAZWA", "");
        FieldPut("KWOTA", Decimal());
        FieldPut("DATA", Date());
        FieldPut("ZAKS", false);
        break;
      case 2:  // none put
        break;
      default:
        FieldPut("NAZWA", "N" + std::to_string(i));
        FieldPut("KWOTA", Decimal::fromUnits(i, 2));
        FieldPut("DATA", Date::fromYmd(2024, 1 + i % 12, 1 + i % 28));
        FieldPut("ZAKS", true);
    }
    RecUnlock();
  };
  const int zrodlo = OtworzZbior("TROBMIESZ");
  ASSERT_GT(zrodlo, 0) << OstatniBladDanych();
  for (int i = 1; i <= 8; ++i) dopiszWiersz(i);
  const int cel = OtworzZbior("TROBMIESZ");
  ASSERT_GT(cel, 0) << OstatniBladDanych();
  for (int i = 1; i <= kRows; ++i) dopiszWiersz(i);
  KopiaRekordu kopia;
  Wybierz(zrodlo);
  for (GoTop(); !Eof(); Skip()) ASSERT_TRUE(kopia.kopiuj(zrodlo, cel));
  Wybierz(cel);
  Xql("INSERT INTO TROBMIESZ (NR) VALUES ({1})", {kRows + 1});
  ASSERT_TRUE(GoTo(3));  // a filled row written over with nil values
  ASSERT_TRUE(RecLock());
  for (const char* k : {"NAZWA", "KWOTA", "DATA", "ZAKS"}) FieldPut(k, Value());
  RecUnlock();
  for (const std::string& k : kolumny)
    EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TROBMIESZ WHERE " + k + " IS NULL").toInt(), 0) << k;
  // the filled rows: every fourth of both walks, but the one written over
  const long long pelne = kRows / 4 + 2 - 1;
  const long long wszystkie = kRows + 8 + 1;
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TROBMIESZ WHERE NAZWA = {1}", {""}).toInt(), wszystkie - pelne);
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TROBMIESZ WHERE KWOTA = 0").toInt(), wszystkie - pelne);
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TROBMIESZ WHERE DATA = {1}", {Date()}).toInt(),
            wszystkie - pelne);
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TROBMIESZ WHERE ZAKS = {1}", {false}).toInt(), wszystkie - pelne);
  Decimal suma;
  for (int i = 7; i <= kRows; i += 4) suma += Decimal::fromUnits(i, 2);
  suma += Decimal::fromUnits(3, 2) + Decimal::fromUnits(7, 2);  // the copied ones
  EXPECT_EQ(XqlValue("@SELECT SUM(KWOTA) FROM TROBMIESZ").toNumber(), suma);
  // A NULL written by a query text: read as the column's empty value, alike on both backends.
  Xql("UPDATE TROBMIESZ SET NAZWA = NULL, KWOTA = NULL, DATA = NULL, ZAKS = NULL WHERE NR = {1}", {7});
  for (GoTop(); !Eof(); Skip()) {
    if (FieldN("NR") != Decimal(7)) continue;
    EXPECT_EQ(RTrim(FieldC("NAZWA")), "");
    EXPECT_EQ(FieldN("KWOTA"), Decimal());
    EXPECT_TRUE(FieldD("DATA").isEmpty());
    EXPECT_FALSE(FieldL("ZAKS"));
  }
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
