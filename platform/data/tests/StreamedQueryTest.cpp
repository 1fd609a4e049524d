// Query walks on both backends: rows come as the walk goes (on the server a cursor's batches), walks
// nest, outlive the transactions around them, and cost statements that do not grow with the rows.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include "TestTables.h"
#include "platform/data/StatementCounts.h"

namespace platform::data::tests {
namespace {

constexpr int kRows = 2500;  // more than two of the server's batches

class StreamedQueryTest : public DaneTest {
 protected:
  void SetUp() override {
    DaneTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_GT(OtworzZbior("TDZIENNIK"), 0);
    Transakcja t;
    for (int n = 1; n <= kRows; ++n) {
      RecAppend();
      FieldPut("NUMER_DOK", std::to_string(n));
      FieldPut("KWOTA", n);
      RecUnlock();
    }
    t.commit();
    ZamknijZbior();
  }
  long long countElsewhere(const std::string& table) const {
    const std::string n = elsewhere("SELECT COUNT(*) FROM " + table);
    return n == "?" ? -1 : std::atoll(n.c_str());
  }
  // Whether another connection can take the table whole at once: no transaction of this one holds it.
  bool lockableElsewhere(const std::string& table) const {
    PGconn* other = PQconnectdb(platform::testing::TestCompany::pgConninfo());
    PQclear(PQexec(other, ("SET search_path TO " + schema()).c_str()));
    PQclear(PQexec(other, "SET lock_timeout = '3s'"));
    PQclear(PQexec(other, "BEGIN"));
    PGresult* r = PQexec(other, ("LOCK TABLE " + table + " IN ACCESS EXCLUSIVE MODE").c_str());
    const bool locked = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    PQclear(PQexec(other, "ROLLBACK"));
    PQfinish(other);
    return locked;
  }
  static void dopiszKlienta(const std::string& skr) {
    KontekstZbioru keep;
    ASSERT_GT(OtworzZbior("TKLIENT"), 0);
    RecAppend();
    FieldPut("NAZWA_SKR", skr);
    RecUnlock();
    ZamknijZbior();
  }
};

TEST_P(StreamedQueryTest, AWalkCostsStatementsThatDoNotGrowWithItsRows) {
  const StatementCounts before = CountedStatements();
  long long rows = 0;
  ASSERT_TRUE(Xql("FROM TDZIENNIK WHERE ROK={1}", {2024}));
  while (XqlNext()) ++rows;
  XqlClose();
  EXPECT_EQ(rows, kRows);
  const StatementCounts walk = CountedStatements().since(before);
  EXPECT_EQ(walk.fetched("TDZIENNIK"), kRows);
  EXPECT_LE(walk.sent("TDZIENNIK"), 3 + kRows / 1024) << "one query and, on the server, a fetch per batch";
  EXPECT_EQ(walk.sent("TDZIENNIK", StatementKind::Select), 1);
}

// A query whose answers have been short is asked without a cursor, one statement a lookup; when the
// same text once answers more, every row still comes, in order, through a cursor.
TEST_P(StreamedQueryTest, AShortAnswerCostsOneStatementAndALongOneStillComesWhole) {
  const char* const text = "FROM TDZIENNIK WHERE ROK={1} AND KWOTA<={2} ORDER BY KWOTA";
  auto walk = [&](int upTo) {
    std::vector<long long> seen;
    if (Xql(text, {2024, upTo})) {
      while (XqlNext()) seen.push_back(FieldN("KWOTA").toLongLong());
      XqlClose();
    }
    return seen;
  };
  EXPECT_EQ(walk(2).size(), 2u);
  const StatementCounts before = CountedStatements();
  for (int i = 0; i < 10; ++i) ASSERT_EQ(walk(3), (std::vector<long long>{1, 2, 3}));
  EXPECT_LE(CountedStatements().since(before).sent("TDZIENNIK"), 10);
  const std::vector<long long> all = walk(kRows);
  ASSERT_EQ(all.size(), static_cast<size_t>(kRows));
  for (int n = 1; n <= kRows; ++n) ASSERT_EQ(all[static_cast<size_t>(n - 1)], n);
  EXPECT_EQ(walk(64).size(), 64u);
  EXPECT_EQ(walk(65).size(), 65u);
}

// A server without statistics of a table plans its page queries as if it were empty (sorting the rest of
// the year for every page); after a bulk write the layer has refreshed them.
TEST_P(StreamedQueryTest, TheServerKnowsATableItsBulkWriteFilled) {
  if (!isSql()) GTEST_SKIP() << "year folders plan by their indexes alone";
  EXPECT_EQ(XqlValue("@SELECT reltuples FROM pg_class WHERE oid = to_regclass('tdziennik')").toInt(), kRows);
}

TEST_P(StreamedQueryTest, WalksNestAndOutliveTheTransactionsAroundThem) {
  ASSERT_TRUE(Xql("FROM TDZIENNIK WHERE ROK={1} ORDER BY ID", {2024}));
  long long n = 0;
  Decimal sum;
  while (XqlNext()) {
    ++n;
    ASSERT_EQ(FieldN("KWOTA"), Decimal(n));
    sum += FieldN("KWOTA");
    if (n % 500 == 0 && n < kRows) {  // a lookup and a walk of their own while this walk is open
      EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TDZIENNIK WHERE KWOTA<={1}", {n}).toInt(), n);
      ASSERT_TRUE(Xql("FROM TDZIENNIK WHERE KWOTA>{1} AND KWOTA<={2} ORDER BY KWOTA", {n, n + 3}));
      long long inner = 0;
      while (XqlNext()) EXPECT_EQ(FieldN("KWOTA"), Decimal(n + ++inner));
      XqlClose();
      EXPECT_EQ(inner, 3);
    }
    if (n == 700) {
      Transakcja t;
      dopiszKlienta("ZATWIERDZ");
      t.commit();
    }
    if (n == 1300) {
      Transakcja t;
      dopiszKlienta("WYCOFAJ");
    }
  }
  XqlClose();
  EXPECT_EQ(n, kRows);
  EXPECT_EQ(sum, Decimal(static_cast<long long>(kRows) * (kRows + 1) / 2));
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TKLIENT").toInt(), 1);
}

TEST_P(StreamedQueryTest, AWalkOpenedInATransactionThatRollsBackKeepsItsRows) {
  long long n = 0;
  {
    Transakcja t;
    dopiszKlienta("WYCOFAJ");  // the transaction is under way when the walk starts
    ASSERT_TRUE(Xql("FROM TDZIENNIK WHERE ROK={1} ORDER BY ID", {2024}));
    for (int i = 0; i < 10 && XqlNext(); ++i) ++n;
  }
  while (XqlNext()) {
    ++n;
    ASSERT_EQ(FieldN("KWOTA"), Decimal(n));
  }
  XqlClose();
  EXPECT_EQ(n, kRows);
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TKLIENT").toInt(), 0);
}

// A query read whole by its first batch ends at once; when its transaction rolls back before the next
// statement, the server has dropped its cursor with it and the next statement must not try to close it.
TEST_P(StreamedQueryTest, AShortQueryEndedInATransactionThatRollsBackLeavesNothingToClose) {
  {
    Transakcja t;
    dopiszKlienta("WYCOFAJ");
    KontekstZbioru q;
    ASSERT_TRUE(q.zapytanie("FROM TDZIENNIK WHERE ROK={1} AND NUMER_DOK={2}", {2024, std::string("7")}));
    EXPECT_EQ(FieldN("KWOTA"), Decimal(7));
  }
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TKLIENT").toInt(), 0);
  EXPECT_TRUE(XqlExists("FROM TDZIENNIK WHERE ROK={1}", {2024}));
}

// A walk begun outside a transaction streams from the server in a transaction of its own: whatever else
// the program sends meanwhile is committed as it is sent, and the connection holds nothing once the walk
// ends, early or at its last row.
TEST_P(StreamedQueryTest, AWalkKeepsNoOtherWorkWaitingAndHoldsNothingOnceItEnds) {
  if (!isSql()) GTEST_SKIP() << "only the server keeps a walk's rows for it";
  ASSERT_TRUE(Xql("FROM TDZIENNIK WHERE ROK={1} ORDER BY ID", {2024}));
  long long n = 0;
  while (XqlNext()) {
    ASSERT_EQ(FieldN("KWOTA"), Decimal(++n));
    if (n == 1500) {
      dopiszKlienta("W TRAKCIE");  // written with no transaction: another user sees it at once
      EXPECT_EQ(countElsewhere("tklient"), 1);
    }
  }
  XqlClose();
  EXPECT_EQ(n, kRows);
  EXPECT_TRUE(lockableElsewhere("tdziennik"));

  ASSERT_TRUE(Xql("FROM TDZIENNIK WHERE ROK={1} ORDER BY ID", {2024}));
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(XqlNext());
  XqlClose();  // left before its end
  EXPECT_TRUE(lockableElsewhere("tdziennik"));
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TDZIENNIK").toInt(), kRows);
}

// A query that fails on a row far into its walk reports it; the connection is not left in a failed
// transaction: the next transaction writes and commits, the next walk reads every row.
TEST_P(StreamedQueryTest, AWalkFailingOnALateRowLeavesTheConnectionUsable) {
  if (!isSql()) GTEST_SKIP() << "SQLite divides by zero into NULL";
  long long n = 0;
  bool failed = false;
  try {
    KontekstZbioru q;
    if (q.zapytanie("FROM TDZIENNIK WHERE ROK={1} AND 100/(KWOTA-2000)<>0 ORDER BY ID", {2024})) {
      ++n;
      while (q.nastepny()) ++n;
    }
  } catch (const DataError& e) {
    failed = true;
    EXPECT_NE(std::string(e.what()).find("dzielenie przez zero"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(failed) << n << " rows read";
  {
    Transakcja t;
    dopiszKlienta("PO BLEDZIE");
    t.commit();
  }
  EXPECT_EQ(countElsewhere("tklient"), 1);
  ASSERT_TRUE(Xql("FROM TDZIENNIK WHERE ROK={1}", {2024}));
  n = 0;
  while (XqlNext()) ++n;
  XqlClose();
  EXPECT_EQ(n, kRows);
  EXPECT_TRUE(lockableElsewhere("tdziennik"));
}

KSIEGI_BOTH_BACKENDS(StreamedQueryTest);

}  // namespace
}  // namespace platform::data::tests
