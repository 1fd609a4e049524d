// What crosses processes, on both backends: record locks refuse another process and die with their
// holder; a transaction cut by a crash leaves none of its writes; users making a table at once all get it.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "TestTables.h"
#include "platform/core/Text.h"
#include "platform/testing/ChildProcess.h"

namespace platform::data::tests {
namespace {

using platform::testing::ChildLink;
using platform::testing::ChildProcess;

class LockTest : public DaneTest {
 protected:
  long long dopiszKlienta(const std::string& skr) {
    KontekstZbioru keep;
    EXPECT_GT(OtworzZbior("TKLIENT"), 0);
    EXPECT_TRUE(RecAppend());
    FieldPut("NAZWA_SKR", skr);
    RecUnlock();
    long long id = RecNo();
    ZamknijZbior();
    return id;
  }
  long long wiersze(const char* table) {
    return XqlValue(std::string("@SELECT COUNT(*) FROM ") + table).toInt();
  }
  // Whether another process can lock the row now (it lets it go at once).
  static bool innyProcesBlokuje(const char* table, long long id) {
    ChildProcess other([table, id](ChildLink&) {
      if (OtworzZbior(table) < 0 || !GoTo(id)) return 2;
      if (!RecLock()) return 1;
      // Let go before the end: a server frees a dead holder's lock only when it notices, a moment later.
      RecUnlock();
      return 0;
    });
    return other.wait() == 0;
  }
  // From now on the engine itself refuses every DELETE or UPDATE (statement) of the table: a trigger
  // in the year's database file, or in the company's schema on the server.
  void odmowZapisu(const std::string& table, const std::string& statement) {
    if (isSql()) {
      const std::string schema = XqlValue("@SELECT current_schema()").toText();
      PGconn* conn = PQconnectdb(platform::testing::TestCompany::pgConninfo());
      ASSERT_EQ(PQstatus(conn), CONNECTION_OK);
      const std::string sql = "SET search_path TO \"" + schema +
                              "\"; CREATE FUNCTION odmowa() RETURNS trigger LANGUAGE plpgsql AS "
                              "$$BEGIN RAISE EXCEPTION 'odmowa'; END$$; CREATE TRIGGER odmowa BEFORE " +
                              statement + " ON " + Lower(table) + " FOR EACH ROW EXECUTE FUNCTION odmowa()";
      PGresult* result = PQexec(conn, sql.c_str());
      EXPECT_EQ(PQresultStatus(result), PGRES_COMMAND_OK) << PQresultErrorMessage(result);
      PQclear(result);
      PQfinish(conn);
      return;
    }
    const bool yearly = XdlTable(table).home == TableHome::YearFolder;
    sqlite3* file = nullptr;
    ASSERT_EQ(sqlite3_open((root() + (yearly ? "2024/" : "") + "ksiegi.sqlite").c_str(), &file), SQLITE_OK);
    const std::string sql = "CREATE TRIGGER ODMOWA BEFORE " + statement + " ON " + table +
                            " BEGIN SELECT RAISE(ABORT, 'odmowa'); END";
    EXPECT_EQ(sqlite3_exec(file, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(file);
    sqlite3_close(file);
  }
};

TEST_P(LockTest, AnotherProcessIsRefusedUntilTheHolderDies) {
  long long id = dopiszKlienta("ACME");
  ChildProcess holder([id](ChildLink& link) {
    if (OtworzZbior("TKLIENT") < 0 || !GoTo(id) || !RecLock()) return 2;
    link.ready();
    link.waitForParent();
    return 0;
  });
  ASSERT_TRUE(holder.waitReady());
  ASSERT_GT(OtworzZbior("TKLIENT"), 0);
  ASSERT_TRUE(GoTo(id));
  EXPECT_FALSE(RecLock());
  EXPECT_FALSE(UsunRekord());
  EXPECT_THROW(FieldPut("NAZWA", "x"), DataError);
  holder.kill();  // dies holding the lock
  // freed: at once in year folders, as soon as the server sees the connection gone on PostgreSQL
  ForceRecLock();
  FieldPut("NAZWA", "nasz zapis");
  // while we hold it, another process is refused in its turn
  ChildProcess other([id](ChildLink&) {
    if (OtworzZbior("TKLIENT") < 0 || !GoTo(id)) return 2;
    return RecLock() ? 1 : 0;
  });
  EXPECT_EQ(other.wait(), 0);
  RecUnlock();
  EXPECT_EQ(AllTrim(FieldC("NAZWA")), "nasz zapis");
}

TEST_P(LockTest, UsersOpeningATableNotYetMadeAtOnceAllOpenIt) {
  for (const char* table : {"TDZIENNIK", "TWPISY", "TNKS", "TKLIENT"}) {
    std::vector<std::unique_ptr<ChildProcess>> users;
    users.reserve(4);
    for (int n = 0; n < 4; ++n) {
      users.push_back(std::make_unique<ChildProcess>([table](ChildLink& link) {
        link.ready();
        link.waitForParent();
        if (OtworzZbior(table) > 0) return 0;
        std::fprintf(stderr, "%s\n", OstatniBladDanych().c_str());  // the reason, for the failure
        return 1;
      }));
    }
    for (auto& u : users) ASSERT_TRUE(u->waitReady());
    for (auto& u : users) u->release();
    for (auto& u : users) EXPECT_EQ(u->wait(), 0) << table;
  }
}

TEST_P(LockTest, ForceRecLockWaitsForTheHolder) {
  long long id = dopiszKlienta("ACME");
  ChildProcess holder([id](ChildLink& link) {
    if (OtworzZbior("TKLIENT") < 0 || !GoTo(id) || !RecLock()) return 2;
    FieldPut("NAZWA", "z procesu");
    link.ready();
    ::usleep(300 * 1000);
    RecUnlock();
    return 0;
  });
  ASSERT_TRUE(holder.waitReady());
  ASSERT_GT(OtworzZbior("TKLIENT"), 0);
  ASSERT_TRUE(GoTo(id));
  ForceRecLock();  // returns once the child has written and released; the row is read again
  EXPECT_EQ(AllTrim(FieldC("NAZWA")), "z procesu");
  RecUnlock();
  EXPECT_EQ(holder.wait(), 0);
}

TEST_P(LockTest, ACrashBetweenTwoWritesOfATransactionLeavesNeither) {
  dopiszKlienta("PRZED");
  ChildProcess crashing([](ChildLink& link) {
    Transakcja t;
    if (OtworzZbior("TKLIENT") < 0) return 2;
    RecAppend();
    FieldPut("NAZWA_SKR", "PIERWSZY");
    RecUnlock();
    GoTop();
    RecLock();
    FieldPut("NAZWA", "zmieniony");
    RecUnlock();
    link.ready();  // killed here, before the second append
    link.waitForParent();
    RecAppend();
    FieldPut("NAZWA_SKR", "DRUGI");
    RecUnlock();
    t.commit();
    return 0;
  });
  ASSERT_TRUE(crashing.waitReady());
  crashing.kill();
  EXPECT_EQ(wiersze("TKLIENT"), 1);
  EXPECT_FALSE(XqlExists("FROM TKLIENT WHERE NAZWA={1}", {"zmieniony"}));
  // the same transaction let through lands whole, and its locks were held to its end
  ChildProcess finishing([](ChildLink& link) {
    Transakcja t;
    OtworzZbior("TKLIENT");
    RecAppend();
    FieldPut("NAZWA_SKR", "PIERWSZY");
    RecUnlock();
    link.ready();
    link.waitForParent();
    RecAppend();
    FieldPut("NAZWA_SKR", "DRUGI");
    RecUnlock();
    t.commit();
    return 0;
  });
  ASSERT_TRUE(finishing.waitReady());
  finishing.release();
  EXPECT_EQ(finishing.wait(), 0);
  EXPECT_EQ(wiersze("TKLIENT"), 3);
}

TEST_P(LockTest, MovingARowBetweenTablesIsAllOrNothing) {
  {
    ASSERT_GT(OtworzZbior("TWPISY"), 0);
    RecAppend();
    FieldPut("NUMER_DOK", "FV/1");
    FieldPut("KWOTA", Decimal(100));
    RecUnlock();
    ZamknijZbior();
  }
  auto move = [](ChildLink* link) {
    Transakcja t;
    int from = OtworzZbior("TWPISY");
    int to = OtworzZbior("TDZIENNIK");
    Wybierz(from);
    ForceRecLock();  // the killed child's lock may take the server a moment to drop
    if (!CopyRecord(from, to)) return 2;
    Wybierz(to);
    RecUnlock();
    if (link) {
      link->ready();
      link->waitForParent();
    }
    Wybierz(from);
    if (!UsunRekord()) return 3;
    t.commit();
    return 0;
  };
  ChildProcess crashing([&](ChildLink& link) { return move(&link); });
  ASSERT_TRUE(crashing.waitReady());
  crashing.kill();
  EXPECT_EQ(wiersze("TWPISY"), 1);
  EXPECT_EQ(wiersze("TDZIENNIK"), 0);
  EXPECT_EQ(move(nullptr), 0);
  EXPECT_EQ(wiersze("TWPISY"), 0);
  EXPECT_EQ(wiersze("TDZIENNIK"), 1);
  EXPECT_EQ(XqlValue("@SELECT KWOTA FROM TDZIENNIK WHERE NUMER_DOK={1}", {"FV/1"}).toNumber(), Decimal(100));
}

TEST_P(LockTest, AnExceptionRollsTheTransactionBack) {
  try {
    Transakcja outer;
    dopiszKlienta("A");
    {
      Transakcja inner;  // joins the outer one
      dopiszKlienta("B");
      inner.commit();
    }
    ASSERT_GT(OtworzZbior("TKLIENT"), 0);
    RecAppend();
    FieldPut("NAZWA_SKR", std::string(16, 'x'));  // too long: throws
    outer.commit();
  } catch (const DataError&) {
  }
  CloseCompanyData(root());  // drops what was left open, unwritten
  EXPECT_EQ(wiersze("TKLIENT"), 0);
  {
    Transakcja outer;
    dopiszKlienta("A");
    { Transakcja inner; }  // ended without commit: the whole one rolls back
    EXPECT_THROW(outer.commit(), DataError);
  }
  EXPECT_EQ(wiersze("TKLIENT"), 0);
}

// A statement failing inside a transaction, its error caught: the year folders undo that statement alone
// and commit the rest; the server has undone the whole transaction, so its commit fails. Never a commit
// reported as done for rows it did not write.
TEST_P(LockTest, ACommitAfterAFailedStatementWritesWhatItReports) {
  bool committed = false;
  {
    Transakcja t;
    dopiszKlienta("A");
    EXPECT_THROW(XqlValue("@SELECT NIEMA FROM TKLIENT"), DataError);
    try {
      t.commit();
      committed = true;
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find("wycofana"), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(committed, !isSql());
  EXPECT_EQ(wiersze("TKLIENT"), committed ? 1 : 0);
  dopiszKlienta("B");  // the connection goes on working
  EXPECT_EQ(wiersze("TKLIENT"), committed ? 2 : 1);
}

TEST_P(LockTest, ClosingTheCompanyInsideATransactionMakesItsCommitFail) {
  {
    Transakcja t;
    dopiszKlienta("A");
    CloseCompanyData(root());  // its connections go, and with them the uncommitted row
    EXPECT_THROW(t.commit(), DataError);
  }
  EXPECT_EQ(wiersze("TKLIENT"), 0);
  dopiszKlienta("B");  // the company opens again on its next use
  EXPECT_EQ(wiersze("TKLIENT"), 1);
}

TEST_P(LockTest, LocksReleasedInsideATransactionAreHeldToItsEnd) {
  const long long id = dopiszKlienta("ACME");
  {
    Transakcja t;
    ASSERT_GT(OtworzZbior("TKLIENT"), 0);
    ASSERT_TRUE(GoTo(id));
    ASSERT_TRUE(RecLock());
    FieldPut("NAZWA", "w transakcji");
    RecUnlock();
    ZamknijZbior();
    // another process writing the row now could be rolled back with this transaction's change
    EXPECT_FALSE(innyProcesBlokuje("TKLIENT", id));
    t.commit();
  }
  EXPECT_TRUE(innyProcesBlokuje("TKLIENT", id));
  {
    Transakcja t;  // a transaction that ends without commit releases them too
    ASSERT_GT(OtworzZbior("TKLIENT"), 0);
    ASSERT_TRUE(GoTo(id));
    ASSERT_TRUE(RecLock());
    RecUnlock();
    EXPECT_FALSE(innyProcesBlokuje("TKLIENT", id));
  }
  EXPECT_TRUE(innyProcesBlokuje("TKLIENT", id));
}

// A transaction writing many rows, each asked for its number while still locked (as a document is before
// its lines are written), holds no server lock per row: the server's lock table would run out.
TEST_P(LockTest, RowsAppendedInATransactionNeedNoServerLockEach) {
  auto serverLocks = [&] {
    return isSql()
               ? XqlValue(
                     "@SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND pid = pg_backend_pid()")
                     .toInt()
               : 0;
  };
  constexpr int kRows = 300;
  std::vector<long long> ids;
  {
    Transakcja t;
    ASSERT_GT(OtworzZbior("TKLIENT"), 0);
    for (int i = 0; i < kRows; ++i) {
      ASSERT_TRUE(RecAppend());
      FieldPut("NAZWA_SKR", "K" + std::to_string(i));
      ids.push_back(RecNo());
      RecUnlock();
    }
    EXPECT_EQ(serverLocks(), 0);
    // held to the end within this process, as every lock released inside a transaction
    ASSERT_TRUE(GoTo(ids.front()));
    ASSERT_TRUE(RecLock());
    RecUnlock();
    ZamknijZbior();
    t.commit();
  }
  EXPECT_EQ(wiersze("TKLIENT"), kRows);
  EXPECT_EQ(serverLocks(), 0);
  EXPECT_TRUE(innyProcesBlokuje("TKLIENT", ids.front()));
  EXPECT_TRUE(innyProcesBlokuje("TKLIENT", ids.back()));
}

// A row appended in a transaction and still locked when it commits is locked for everyone else from the
// moment others can see it; a rolled-back one leaves no lock behind.
TEST_P(LockTest, ARowAppendedInATransactionAndStillLockedAtItsCommitStaysLocked) {
  ASSERT_GT(OtworzZbior("TKLIENT"), 0);
  long long id = 0;
  {
    Transakcja t;
    ASSERT_TRUE(RecAppend());
    FieldPut("NAZWA_SKR", "ACME");
    id = RecNo();
    t.commit();
  }
  EXPECT_FALSE(innyProcesBlokuje("TKLIENT", id));
  FieldPut("NAZWA", "po zatwierdzeniu");
  RecUnlock();
  EXPECT_TRUE(innyProcesBlokuje("TKLIENT", id));
  EXPECT_TRUE(XqlExists("FROM TKLIENT WHERE NAZWA={1}", {"po zatwierdzeniu"}));
  {
    Transakcja t;
    ASSERT_TRUE(RecAppend());
    FieldPut("NAZWA_SKR", "WYCOFANY");
    id = RecNo();
  }
  EXPECT_FALSE(XqlExists("FROM TKLIENT WHERE NAZWA_SKR={1}", {"WYCOFANY"}));
  ZamknijZbior();
  if (isSql()) {
    EXPECT_EQ(
        XqlValue("@SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND pid = pg_backend_pid()")
            .toInt(),
        0);
  }
}

// A transaction rewriting many rows keeps each from other users to its end by the row's own lock on the
// server, not by a server lock per row; one an area still holds as it commits stays locked after it.
TEST_P(LockTest, RowsRewrittenInATransactionAreKeptFromOthersWithoutAServerLockEach) {
  constexpr int kRows = 200;
  std::vector<long long> ids;
  ids.reserve(kRows);
  for (int i = 0; i < kRows; ++i) ids.push_back(dopiszKlienta("K" + std::to_string(i)));
  ASSERT_GT(OtworzZbior("TKLIENT"), 0);
  {
    Transakcja t;
    for (long long id : ids) {
      ASSERT_TRUE(GoTo(id));
      ASSERT_TRUE(RecLock());
      FieldPut("NAZWA", "w transakcji");
      RecUnlock();
    }
    if (isSql()) {
      // the table's shared hold alone, one for all its rows, so that no one holds the table whole
      EXPECT_EQ(
          XqlValue("@SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND pid = pg_backend_pid()")
              .toInt(),
          1);
    }
    EXPECT_FALSE(innyProcesBlokuje("TKLIENT", ids.front()));
    EXPECT_FALSE(innyProcesBlokuje("TKLIENT", ids.back()));
    ASSERT_TRUE(GoTo(ids[1]));
    ASSERT_TRUE(RecLock());
    t.commit();
  }
  EXPECT_FALSE(innyProcesBlokuje("TKLIENT", ids[1]));
  RecUnlock();
  EXPECT_TRUE(innyProcesBlokuje("TKLIENT", ids[1]));
  EXPECT_TRUE(innyProcesBlokuje("TKLIENT", ids.front()));
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TKLIENT WHERE NAZWA = 'w transakcji'").toInt(), kRows);
}

TEST_P(LockTest, ALockTakenForADeleteIsReleasedWhenTheDeleteFails) {
  long long id = dopiszKlienta("ACME");
  odmowZapisu("TKLIENT", "DELETE");
  ASSERT_GT(OtworzZbior("TKLIENT"), 0);
  ASSERT_TRUE(GoTo(id));
  EXPECT_THROW(UsunRekord(), DataError);
  EXPECT_TRUE(innyProcesBlokuje("TKLIENT", id));
  // the same row deleted through a query of another table's row of that number
  ASSERT_GT(OtworzZbior("TDZIENNIK"), 0);
  ASSERT_TRUE(RecAppend());
  RecUnlock();
  ASSERT_EQ(RecNo(), id);
  EXPECT_THROW(XqlDeleteRecord("TKLIENT"), DataError);
  EXPECT_TRUE(innyProcesBlokuje("TKLIENT", id));
}

TEST_P(LockTest, ALockIsReleasedWhenTheWriteUnderItFails) {
  ASSERT_GT(OtworzZbior("TDZIENNIK"), 0);
  ASSERT_TRUE(RecAppend());
  FieldPut("NUMER_DOK", "FV/1");
  RecUnlock();
  long long id = RecNo();
  ASSERT_TRUE(RecLock());
  FieldPut("NUMER_DOK", "FV/2");
  if (isSql()) {
    odmowZapisu("TDZIENNIK", "UPDATE");  // on the server a row may move to another year: the server refuses
  } else {
    FieldPut("ROK", 2023);  // a row of another year cannot be written in this year's folder
  }
  EXPECT_THROW(RecUnlock(), DataError);
  EXPECT_TRUE(innyProcesBlokuje("TDZIENNIK", id));
  ZamknijZbior();  // nothing of the failed write is left to land now
  EXPECT_TRUE(XqlExists("FROM TDZIENNIK WHERE NUMER_DOK={1}", {"FV/1"}));
}

// What another process gets of a table the child holds: the whole table exclusively, shared, a row.
struct BlokadaTabeli {
  const char* opis;
  bool dzieckoWylacznie;  // the child holds the table exclusively (else a row of it)
  bool rodzicWylacznie;   // the parent asks for the table exclusively
  bool rodzicWiersz;      // the parent asks for a row instead
  bool przyznana;
};

TEST_P(LockTest, AWholeTableAndItsRowsKeepEachOtherOutAcrossProcesses) {
  const long long id = dopiszKlienta("ACME");
  const BlokadaTabeli przypadki[] = {
      {"table held: another's whole-table lock", true, true, false, false},
      {"table held: another's shared lock", true, false, false, false},
      {"table held: another's row lock", true, false, true, false},
      {"row held: another's whole-table lock", false, true, false, false},
      {"row held: another's shared lock", false, false, false, true},
      {"row held: another's lock of another row", false, false, true, true},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    const long long drugi = p.dzieckoWylacznie ? id : dopiszKlienta("BETA");
    ChildProcess holder([&p, id](ChildLink& link) {
      if (p.dzieckoWylacznie) {
        if (!ZablokujTabele("TKLIENT", true)) return 2;
      } else if (OtworzZbior("TKLIENT") < 0 || !GoTo(id) || !RecLock()) {
        return 2;
      }
      link.ready();
      link.waitForParent();
      return 0;
    });
    ASSERT_TRUE(holder.waitReady());
    {
      KontekstZbioru keep;
      ASSERT_TRUE(keep.otworz("TKLIENT"));
      ASSERT_TRUE(GoTo(drugi));
      const bool dostal = p.rodzicWiersz ? RecLock() : ZablokujTabele("TKLIENT", p.rodzicWylacznie);
      EXPECT_EQ(dostal, p.przyznana);
      if (dostal && p.rodzicWiersz) RecUnlock();
      if (dostal && !p.rodzicWiersz) ZwolnijTabele("TKLIENT", p.rodzicWylacznie);
    }
    holder.kill();
    // the holder's death frees the table: the server notices the connection gone a moment later
    bool wolna = false;
    for (int proba = 0; proba < 200 && !wolna; ++proba) {
      wolna = ZablokujTabele("TKLIENT", true);
      if (!wolna) usleep(20000);
    }
    EXPECT_TRUE(wolna);
    ZwolnijTabele("TKLIENT", true);
  }
}

TEST_P(LockTest, ATableHeldKeepsItsOwnRowLocksAndLetsOthersInWhenReleased) {
  const long long id = dopiszKlienta("ACME");
  ASSERT_GT(OtworzZbior("TKLIENT"), 0);
  ASSERT_TRUE(GoTo(id));
  ASSERT_TRUE(RecLock());
  // this process's own row does not stand in its way
  ASSERT_TRUE(ZablokujTabele("TKLIENT", true));
  ChildProcess other([id](ChildLink&) {
    if (OtworzZbior("TKLIENT") < 0 || !GoTo(id)) return 2;
    return ZablokujTabele("TKLIENT", false) ? 1 : 0;
  });
  EXPECT_EQ(other.wait(), 0);
  ZwolnijTabele("TKLIENT", true);
  // the row is still locked: a whole-table lock of another is refused until it goes
  ChildProcess whole([](ChildLink&) { return ZablokujTabele("TKLIENT", true) ? 1 : 0; });
  EXPECT_EQ(whole.wait(), 0);
  RecUnlock();
  ChildProcess after([](ChildLink&) {
    if (!ZablokujTabele("TKLIENT", true)) return 1;
    ZwolnijTabele("TKLIENT", true);
    return 0;
  });
  EXPECT_EQ(after.wait(), 0);
  ZamknijZbior();
}

// A row written and let go inside a transaction stays the transaction's until it ends (on the server
// its own row lock stands in for the record's): the whole table is another's only after the commit.
TEST_P(LockTest, ARowLetGoInsideATransactionKeepsTheTableUntilItEnds) {
  const long long id = dopiszKlienta("ACME");
  auto wylacznaInnego = [] {
    ChildProcess other([](ChildLink&) {
      if (!ZablokujTabele("TKLIENT", true)) return 1;
      ZwolnijTabele("TKLIENT", true);
      return 0;
    });
    return other.wait() == 0;
  };
  {
    Transakcja t;
    ASSERT_GT(OtworzZbior("TKLIENT"), 0);
    ASSERT_TRUE(GoTo(id));
    ASSERT_TRUE(RecLock());
    FieldPut("NAZWA", Value("ACME SA"));
    RecUnlock();
    EXPECT_FALSE(wylacznaInnego());
    t.commit();
  }
  EXPECT_TRUE(wylacznaInnego());
  ZamknijZbior();
}

KSIEGI_BOTH_BACKENDS(LockTest);

}  // namespace
}  // namespace platform::data::tests
