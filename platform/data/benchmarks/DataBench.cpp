// The data layer at an office's scale beside raw sqlite3 and libpq doing the same work in the same run:
// keyed lookups, seeks on a text key, query and table-area walks reading fields by name, a filter an
// index can answer, LIKE, a summed column and appends, over a journal-like table of 100,000 rows
// (--rows=1000000 for the large case), on both backends (PostgreSQL when KSIEGI_PG is set).
// Each bound is the median of the ratios of work done in turns beside the raw engine's (or the layer's own
// query walk), or a count of what the layer sent, fetched or held; a broken bound fails the program.
// Under callgrind (scripts/bench runs the SQLite area walk so) the turns count instructions: that bound is
// on them, the area walk's page copies costing it more time than instructions on a loaded machine.
// --table=FILE writes the results as the README's table (scripts/bench-readme).
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/DataLayer.h"
#include "platform/data/DataSession.h"
#include "platform/data/StatementCounts.h"
#include "platform/services/HostContext.h"
#include "platform/testing/CzasProcesora.h"
#include "platform/testing/Instrukcje.h"
#include "platform/testing/JedenProcesor.h"
#include "platform/testing/Mediana.h"
#include "platform/testing/PrzyrostPamieci.h"
#include "platform/testing/Tury.h"
#include "platform/testing/UruchomPomiary.h"

namespace platform {
namespace {

using data::CountedStatements;
using data::StatementCounts;

constexpr int kYear = 2024;
constexpr int kLookups = 2000;       // keyed lookups and seeks per turn
constexpr int kAppendTurns = 140;    // turns of appends, a transaction of 1,000 rows each
constexpr int kSums = 5;             // summed-column totals per turn
constexpr int kWorkAppends = 20000;  // rows appended to a work table per turn
constexpr int kWorkBatch = 1000;     // the rows of one raw multi-row INSERT
long long g_rows = 100000;

std::string JournalTable(const char* name) {
  return std::string("TABLE ") + name + R"( YEAR
UID        C 10
NAZWA_SKR  C 20
NUMER_DOK  C 45
DATA       D
DZIEN      N 2
MIES_KS    N 2
OPIS       C 120
REJESTR    N 2
BRUTTO     N 15 2
NETTO22    N 15 2
VAT22      N 15 2
NETTO08    N 15 2
VAT08      N 15 2
K_7        N 15 2
K_13       N 15 2
KOREKTA    L
NIP        C 13
UWAGI      M
INDEX 1 NUMER_DOK
INDEX 10 MIES_KS DZIEN
END
)";
}

const char* kAppendTables = R"(
TABLE BDOPIS_O YEAR
NAZWA_SKR  C 20
NUMER_DOK  C 45
DATA       D
BRUTTO     N 15 2
OPIS       C 120
END
TABLE BDOPIS_R YEAR
NAZWA_SKR  C 20
NUMER_DOK  C 45
DATA       D
BRUTTO     N 15 2
OPIS       C 120
END
TABLE BDROBOCZA YEAR WORK
NAZWA_SKR  C 20
NUMER_DOK  C 45
DATA       D
BRUTTO     N 15 2
OPIS       C 120
END
)";

// The benchmark's tables are its own, outside the dictionary files: their handles are declared here.
namespace kolumny {
const Column UID{"UID"}, NAZWA_SKR{"NAZWA_SKR"}, NUMER_DOK{"NUMER_DOK"}, DATA{"DATA"}, DZIEN{"DZIEN"},
    MIES_KS{"MIES_KS"}, OPIS{"OPIS"}, BRUTTO{"BRUTTO"}, NETTO22{"NETTO22"}, VAT22{"VAT22"};
}

std::string Numer(long long i) { return "FV/" + std::to_string(i) + "/2024"; }
long long LookedUp(long long i) { return 1 + (i * 7919) % g_rows; }
// The rows of the filter MIES_KS = 3 and of the LIKE 'KONTRAHENT17%', as Populate writes them.
long long MarchRows() { return (g_rows + 10) / 12; }
long long LikeRows() {
  long long n = 0;
  for (long long i = 1; i <= g_rows; ++i) n += (i % 500 == 17 || i % 500 / 10 == 17);
  return n;
}
// The total of BRUTTO over the journal, exact.
Decimal BruttoTotal() { return Decimal::fromUnits(12300 * g_rows + g_rows * (g_rows + 1) / 2, 2); }

// --- what a run found -------------------------------------------------------------------------------------

// Each ratio's turns, by "<backend>/<case>" ("SQLite/walk"): seconds per operation of both sides.
std::map<std::string, testing::Tury> g_turns;
struct Bounded {
  double value, bound;
};
std::map<std::string, Bounded> g_counts;  // by "<backend>/<what>"
std::vector<std::string> g_failures;

void Fail(benchmark::State& state, const std::string& why) {
  g_failures.push_back(why);
  state.SkipWithError(why.c_str());
}

// The server processes of the layer's and the raw connections, when the server runs on this machine:
// what they spend on the CPU is read from the kernel's account of them, so that a busy machine does not
// count its waits as the server's work.
std::vector<int> g_backends;
bool g_serverCpu = false;

// Nanoseconds on the CPU of the server processes; -1 when one cannot be read.
long long ServerCpu() { return testing::CzasProcesora::procesow(g_backends); }

struct Sample {
  double wall, cpu;  // seconds; cpu: this thread's, and the server's when it is measured
};

// The time of one piece of work; the server's CPU counted with this thread's only for work on the server
// (server: its processes are measured), as the server's own processes run by then and then. Under
// callgrind both are the program's instructions.
Sample Measure(const std::function<void()>& work, bool server = false) {
  if (testing::Instrukcje::liczone()) {
    const auto instructions = static_cast<double>(testing::Instrukcje::zmierz(work));
    return {instructions, instructions};
  }
  const bool counted = server && g_serverCpu;
  const auto wall = std::chrono::steady_clock::now();
  const double cpu = testing::CzasProcesora::watku();
  const long long serverBefore = counted ? ServerCpu() : 0;
  work();
  double cpuSpent = testing::CzasProcesora::watku() - cpu;
  if (counted) cpuSpent += static_cast<double>(ServerCpu() - serverBefore) * 1e-9;
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count(), cpuSpent};
}

void Counted(const std::string& what, double value, double bound) {
  Bounded& c = g_counts[what];
  c = {std::max(c.value, value), bound};
}

// --- the companies
// ------------------------------------------------------------------------------------------

struct Company {
  std::string name;  // "SQLite", "PostgreSQL"
  std::string root;
  bool sql = false;
};

Company g_folders{"SQLite", {}, false}, g_server{"PostgreSQL", {}, true};
sqlite3* g_raw = nullptr;
PGconn* g_pg = nullptr;

void Use(const Company& c) {
  host().KatalogKorzenia = c.root;
  host().KatalogDanych = c.root + std::to_string(kYear) + "/";
  host().RokKsiegowy = kYear;
}

void Populate(const Company& c) {
  Use(c);
  if (OtworzZbior("BDZIENNIK") < 0) throw DataError(OstatniBladDanych());
  for (long long from = 1; from <= g_rows; from += 10000) {
    Transakcja t;
    for (long long i = from; i < from + 10000 && i <= g_rows; ++i) {
      RecAppend();
      FieldPut(kolumny::UID, "U" + std::to_string(i));
      FieldPut(kolumny::NAZWA_SKR, "KONTRAHENT" + std::to_string(i % 500));
      FieldPut(kolumny::NUMER_DOK, Numer(i));
      FieldPut(kolumny::DATA,
               Date::fromYmd(kYear, 1 + static_cast<int>(i % 12), 1 + static_cast<int>(i % 28)));
      FieldPut(kolumny::DZIEN, 1 + i % 28);
      FieldPut(kolumny::MIES_KS, 1 + i % 12);
      FieldPut(kolumny::OPIS, "Zakup towarów handlowych");
      FieldPut(kolumny::BRUTTO, Decimal::fromUnits(12300 + i, 2));
      FieldPut(kolumny::NETTO22, Decimal::fromUnits(10000 + i, 2));
      FieldPut(kolumny::VAT22, Decimal::fromUnits(2300, 2));
      RecUnlock();
    }
    t.commit();
  }
  ZamknijZbior();
  for (const char* table : {"BDOPIS_O", "BDOPIS_R", "BDNOWY"}) {  // made now, outside the timings
    OtworzZbior(table);
    ZamknijZbior();
  }
}

// --- turns
// ------------------------------------------------------------------------------------------------

// One side of a bounded ratio: a turn's work of ops operations, and what the layer sent and fetched in it
// (the layer's side counts them).
struct Side {
  Side(long long n, std::function<void()> w, std::function<void(const StatementCounts&)> c = {})
      : ops(n), work(std::move(w)), counted(std::move(c)) {}
  long long ops;
  std::function<void()> work;
  std::function<void(const StatementCounts&)> counted;
};

constexpr int kTurns = 9;  // turns of the two sides of a ratio

// A ratio's two sides in turns, each first in every other turn, so that a machine busy for a while slows
// both sides of a turn alike; the bound is on the median of the turns' ratios. SQLite works in this
// thread: its times are the thread's CPU time. With the server on this machine PostgreSQL's times are
// this thread's CPU time and its server processes', else wall times.
void InTurns(benchmark::State& state, const Company& c, const std::string& kase, const Side& num,
             const Side& den, int turns = kTurns) {
  const bool cpu = !c.sql || g_serverCpu;
  const auto turn = [cpu, &c](const Side& side) {
    const StatementCounts before = CountedStatements();
    const Sample spent = Measure(side.work, c.sql);
    if (side.counted) side.counted(CountedStatements().since(before));
    return (cpu ? spent.cpu : spent.wall) / static_cast<double>(side.ops);
  };
  // the program and both server processes on one CPU, so that their CPU times compare their work
  const testing::JedenProcesor oneCpu(c.sql && g_serverCpu ? g_backends : std::vector<int>());
  for (auto _ : state)
    g_turns[c.name + "/" + kase] = testing::Tury::zmierz(
        turns, [&] { return turn(num); }, [&] { return turn(den); });
}

// --- the layer
// ------------------------------------------------------------------------------------------------

// The three fields a book reads of a row, through their handles; the amounts summed.
struct ReadRow {
  Decimal sum;
  long long rows = 0;
  void operator()() {
    benchmark::DoNotOptimize(FieldC(kolumny::NUMER_DOK));
    benchmark::DoNotOptimize(FieldD(kolumny::DATA));
    sum += FieldN(kolumny::BRUTTO);
    ++rows;
  }
};

Side LayerLookup(benchmark::State& state, const Company& c) {
  Use(c);
  return {kLookups,
          [&state] {
            for (int i = 0; i < kLookups; ++i) {
              if (!Xql("FROM BDZIENNIK WHERE ROK={1} AND NUMER_DOK={2}", {kYear, Numer(LookedUp(i))}))
                Fail(state, "lookup: no row");
              benchmark::DoNotOptimize(FieldN(kolumny::BRUTTO));
              XqlClose();
            }
          },
          [name = c.name](const StatementCounts& n) {
            Counted(name + "/statements per keyed lookup", static_cast<double>(n.sent()) / kLookups, 3);
            Counted(name + "/rows fetched per keyed lookup", static_cast<double>(n.fetched()) / kLookups, 1);
          }};
}

// Seeks in BDZIENNIK, left open and selected for the turns by the caller.
Side LayerSeek(benchmark::State& state, const Company& c) {
  return {kLookups,
          [&state] {
            for (int i = 0; i < kLookups; ++i) {
              // the beginning of a number: "FV/1234/" finds FV/1234/2024 among FV/12340/2024 and the like
              const long long k = LookedUp(i);
              if (!Seek({Value("FV/" + std::to_string(k) + "/")}) ||
                  FieldN(kolumny::BRUTTO) != Decimal::fromUnits(12300 + k, 2))
                Fail(state, "seek: wrong row");
            }
          },
          [name = c.name](const StatementCounts& n) {
            Counted(name + "/statements per seek", static_cast<double>(n.sent()) / kLookups, 3);
            Counted(name + "/rows fetched per seek", static_cast<double>(n.fetched()) / kLookups, 16);
          }};
}

Side LayerWalk(benchmark::State& state, const Company& c) {
  Use(c);
  // a fetch per 1,000 rows; the query, on the server its own transaction (three statements) and the close
  const long long statements = 8 + g_rows / 1000;
  return {1,
          [&state, name = c.name] {
            ReadRow read;
            const platform::testing::PrzyrostPamieci memory;
            if (Xql("FROM BDZIENNIK WHERE ROK={1}", {kYear})) {
              while (XqlNext()) read();
              XqlClose();
            }
            Counted(name + "/peak memory of a walk, MB", memory.megabajty(), 16);
            if (read.rows != g_rows) Fail(state, "walk: wrong number of rows");
            if (read.sum != BruttoTotal()) Fail(state, "walk: the amounts summed are not exact");
          },
          [name = c.name, statements](const StatementCounts& n) {
            Counted(name + "/statements per walk of the table", static_cast<double>(n.sent()),
                    static_cast<double>(statements));
          }};
}

// The statements an area walk may send: four per 1,000 rows and a few.
long long AreaWalkStatements() { return 10 + 4 * g_rows / 1000; }

// A table area walked from its top in record-number order, with a filter or not.
Side LayerAreaWalk(benchmark::State& state, const Company& c, const char* table, const char* kase,
                   const char* filter, long long expected) {
  Use(c);
  const std::string name = c.name;
  return {1,
          [&state, name, table, kase, filter, expected] {
            ReadRow read;
            const platform::testing::PrzyrostPamieci memory;
            OtworzZbior(table);
            if (filter) UstawFiltr(filter);
            for (GoTop(); !Eof(); Skip()) read();
            ZamknijZbior();
            if (!filter) Counted(name + "/peak memory of an " + kase + ", MB", memory.megabajty(), 16);
            if (read.rows != expected) Fail(state, std::string(kase) + ": wrong number of rows");
          },
          [name, kase, filter, expected](const StatementCounts& n) {
            if (filter)
              Counted(name + "/rows fetched by the filter per row passing",
                      static_cast<double>(n.fetched()) / static_cast<double>(expected), 1.01);
            else
              Counted(name + "/statements per " + kase, static_cast<double>(n.sent()),
                      static_cast<double>(AreaWalkStatements()));
          }};
}

Side LayerLike(benchmark::State& state, const Company& c) {
  Use(c);
  return {1, [&state] {
            ReadRow read;
            if (Xql("FROM BDZIENNIK WHERE ROK={1} AND NAZWA_SKR LIKE {2}", {kYear, "KONTRAHENT17%"})) {
              while (XqlNext()) read();
              XqlClose();
            }
            if (read.rows != LikeRows()) Fail(state, "like: wrong number of rows");
          }};
}

// Totals of BDZIENNIK, left open and selected for the turns by the caller.
Side LayerSum(benchmark::State& state, const Company& c) {
  return {kSums,
          [&state] {
            for (int i = 0; i < kSums; ++i) {
              const std::vector<Decimal> totals = SumujPola({"BRUTTO", "NETTO22"});
              if (totals.at(0) != BruttoTotal()) Fail(state, "sum: not exact");
            }
          },
          [name = c.name](const StatementCounts& n) {
            Counted(name + "/statements per summed-column total", static_cast<double>(n.sent()) / kSums, 1);
          }};
}

// A transaction of 1,000 appends through the layer to BDOPIS_O, left open and selected by the caller; each
// turn the next thousand.
Side LayerAppends(const Company& c) {
  return {1000,
          [batch = 0]() mutable {
            Transakcja t;
            for (int i = 0; i < 1000; ++i) {
              RecAppend();
              FieldPut(kolumny::NAZWA_SKR, "KONTRAHENT");
              FieldPut(kolumny::NUMER_DOK, Numer(batch * 1000 + i));
              FieldPut(kolumny::DATA, Date::fromYmd(kYear, 3, 1));
              FieldPut(kolumny::BRUTTO, Decimal::fromUnits(12345, 2));
              FieldPut(kolumny::OPIS, "Opis dokumentu");
              RecUnlock();
            }
            t.commit();
            ++batch;
          },
          [name = c.name](const StatementCounts& n) {
            Counted(name + "/statements per append", static_cast<double>(n.sent()) / 1000, 1.01);
          }};
}

// Rows appended to a work table outside a transaction, as a register's build appends them: each turn
// opens the table new, fills it and counts its rows (which sends the last ones).
Side LayerWorkAppend(benchmark::State& state, const Company& c) {
  Use(c);
  return {kWorkAppends,
          [&state] {
            OtworzZbior("BDROBOCZA");
            for (int i = 0; i < kWorkAppends; ++i) {
              RecAppend();
              FieldPut(kolumny::NAZWA_SKR, "KONTRAHENT");
              FieldPut(kolumny::NUMER_DOK, Numer(i));
              FieldPut(kolumny::DATA, Date::fromYmd(kYear, 3, 1));
              FieldPut(kolumny::BRUTTO, Decimal::fromUnits(12345, 2));
              FieldPut(kolumny::OPIS, "Opis dokumentu");
              RecUnlock();
            }
            if (LastRec() != kWorkAppends) Fail(state, "work append: rows missing");
            ZamknijZbior();
          },
          [name = c.name](const StatementCounts& n) {
            Counted(name + "/statements per row appended to a work table",
                    static_cast<double>(n.sent()) / kWorkAppends, 0.01);
          }};
}

// A read through a column handle beside a read at a position found beforehand, on a row already read, so
// that the handle's binding is all that differs; timed in turns, the median of the turns' ratios compared.
void HandleReads(benchmark::State& state, const Company* c) {
  Use(*c);
  OtworzZbior("BDZIENNIK");
  GoTop();
  const int data = FieldPos(kolumny::DATA), brutto = FieldPos(kolumny::BRUTTO);
  constexpr int kReads = 20000;
  // CPU seconds: a loaded machine's waits are no reads
  auto byHandle = [] {
    return Measure([] {
             for (int i = 0; i < kReads; ++i) {
               benchmark::DoNotOptimize(FieldGet(kolumny::DATA));
               benchmark::DoNotOptimize(FieldGet(kolumny::BRUTTO));
             }
           })
        .cpu;
  };
  auto byPosition = [&] {
    return Measure([&] {
             for (int i = 0; i < kReads; ++i) {
               benchmark::DoNotOptimize(FieldGetPos(data));
               benchmark::DoNotOptimize(FieldGetPos(brutto));
             }
           })
        .cpu;
  };
  testing::Tury turns;
  for (auto _ : state) turns = testing::Tury::zmierz(21, byHandle, byPosition);
  ZamknijZbior();
  Counted(c->name + "/read through a column handle / at a position (median of " +
              std::to_string(turns.licznik.size()) + " turns)",
          turns.stosunek(), 1.2);
}

// --- raw sqlite3
// ------------------------------------------------------------------------------------------------

sqlite3_stmt* SqlitePrepare(const char* sql) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(g_raw, sql, -1, &s, nullptr) != SQLITE_OK) throw DataError(sqlite3_errmsg(g_raw));
  return s;
}

int SqliteColumn(sqlite3_stmt* s, const char* name) {
  for (int i = 0; i < sqlite3_column_count(s); ++i)
    if (std::strcmp(sqlite3_column_name(s, i), name) == 0) return i;
  throw DataError(name);
}

// A stored number as the decimal of its text (SQLite writes a REAL with 15 significant digits).
Decimal SqliteDecimal(sqlite3_stmt* s, int column) {
  return Decimal::parse(reinterpret_cast<const char*>(sqlite3_column_text(s, column)));
}

// Steps through a statement's rows reading what ReadRow reads; answers the rows.
long long SqliteRows(sqlite3_stmt* s) {
  const int numer = SqliteColumn(s, "NUMER_DOK"), data = SqliteColumn(s, "DATA"),
            brutto = SqliteColumn(s, "BRUTTO");
  long long rows = 0;
  Decimal sum;
  while (sqlite3_step(s) == SQLITE_ROW) {
    std::string text(reinterpret_cast<const char*>(sqlite3_column_text(s, numer)));
    text.resize(45, ' ');
    benchmark::DoNotOptimize(text);
    benchmark::DoNotOptimize(Date::fromDtos(reinterpret_cast<const char*>(sqlite3_column_text(s, data))));
    sum += SqliteDecimal(s, brutto);
    ++rows;
  }
  sqlite3_reset(s);
  return rows;
}

// A statement finalized when the last turn that uses it is gone.
std::shared_ptr<sqlite3_stmt> SqliteStatement(const char* sql) {
  return {SqlitePrepare(sql), sqlite3_finalize};
}

Side RawSqliteLookup(benchmark::State& state) {
  const auto statement =
      SqliteStatement("SELECT * FROM \"BDZIENNIK\" WHERE \"ROK\" = ?1 AND \"NUMER_DOK\" = ?2");
  const int brutto = SqliteColumn(statement.get(), "BRUTTO");
  return {kLookups, [&state, statement, brutto] {
            sqlite3_stmt* s = statement.get();
            for (int i = 0; i < kLookups; ++i) {
              const std::string numer = Numer(LookedUp(i));
              sqlite3_bind_int(s, 1, kYear);
              sqlite3_bind_text(s, 2, numer.data(), static_cast<int>(numer.size()), SQLITE_TRANSIENT);
              if (sqlite3_step(s) != SQLITE_ROW) Fail(state, "raw lookup: no row");
              benchmark::DoNotOptimize(SqliteDecimal(s, brutto));
              sqlite3_reset(s);
            }
          }};
}

Side RawSqliteWalk(benchmark::State& state, const char* kase, const char* sql, const char* text,
                   long long expected) {
  return {1, [&state, statement = SqliteStatement(sql), kase, text, expected] {
            sqlite3_stmt* s = statement.get();
            sqlite3_bind_int(s, 1, kYear);
            if (text) sqlite3_bind_text(s, 2, text, -1, SQLITE_STATIC);
            if (SqliteRows(s) != expected) Fail(state, std::string("raw ") + kase + ": wrong number of rows");
          }};
}

Side RawSqliteSum() {
  return {kSums, [statement = SqliteStatement(
                      "SELECT SUM(\"BRUTTO\"), SUM(\"NETTO22\") FROM \"BDZIENNIK\" WHERE \"ROK\" = ?1")] {
            sqlite3_stmt* s = statement.get();
            for (int i = 0; i < kSums; ++i) {
              sqlite3_bind_int(s, 1, kYear);
              sqlite3_step(s);
              benchmark::DoNotOptimize(SqliteDecimal(s, 0));
              benchmark::DoNotOptimize(SqliteDecimal(s, 1));
              sqlite3_reset(s);
            }
          }};
}

// One transaction of 1,000 raw appends of the rows LayerAppendBatch appends.
void RawSqliteAppendBatch(benchmark::State& state, sqlite3_stmt* s, int batch) {
  sqlite3_exec(g_raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  for (int i = 0; i < 1000; ++i) {
    const std::string numer = Numer(batch * 1000 + i), brutto = Decimal::fromUnits(12345, 2).toString(),
                      data = Date::fromYmd(kYear, 3, 1).toDtos();
    sqlite3_bind_text(s, 1, "KONTRAHENT", -1, SQLITE_STATIC);
    sqlite3_bind_text(s, 2, numer.data(), static_cast<int>(numer.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 3, data.data(), static_cast<int>(data.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 4, brutto.data(), static_cast<int>(brutto.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 5, "Opis dokumentu", -1, SQLITE_STATIC);
    sqlite3_bind_int(s, 6, kYear);
    if (sqlite3_step(s) != SQLITE_DONE) Fail(state, sqlite3_errmsg(g_raw));
    sqlite3_reset(s);
  }
  sqlite3_exec(g_raw, "COMMIT", nullptr, nullptr, nullptr);
}

// The same rows into a temporary table of the same columns, through one prepared INSERT in a transaction.
Side RawSqliteWorkAppend(benchmark::State& state) {
  return {kWorkAppends, [&state] {
            sqlite3_exec(g_raw,
                         "CREATE TEMP TABLE \"BDROBOCZA_R\" (\"ID\" INTEGER PRIMARY KEY AUTOINCREMENT, "
                         "\"ROK\" NUMERIC NOT "
                         "NULL "
                         "DEFAULT 0, \"NAZWA_SKR\" TEXT COLLATE RTRIM NOT NULL DEFAULT '', \"NUMER_DOK\" "
                         "TEXT COLLATE RTRIM "
                         "NOT "
                         "NULL DEFAULT '', \"DATA\" TEXT NOT NULL DEFAULT '', \"BRUTTO\" NUMERIC NOT NULL "
                         "DEFAULT 0, \"OPIS\" "
                         "TEXT COLLATE RTRIM NOT NULL DEFAULT '')",
                         nullptr, nullptr, nullptr);
            sqlite3_stmt* s = SqlitePrepare(
                "INSERT INTO \"BDROBOCZA_R\" (\"ID\", \"ROK\", \"NAZWA_SKR\", \"NUMER_DOK\", \"DATA\", "
                "\"BRUTTO\", "
                "\"OPIS\") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
            sqlite3_exec(g_raw, "BEGIN", nullptr, nullptr, nullptr);
            for (int i = 0; i < kWorkAppends; ++i) {
              const std::string numer = Numer(i), data = Date::fromYmd(kYear, 3, 1).toDtos();
              sqlite3_bind_int(s, 1, i + 1);
              sqlite3_bind_int(s, 2, kYear);
              sqlite3_bind_text(s, 3, "KONTRAHENT", -1, SQLITE_STATIC);
              sqlite3_bind_text(s, 4, numer.data(), static_cast<int>(numer.size()), SQLITE_TRANSIENT);
              sqlite3_bind_text(s, 5, data.data(), static_cast<int>(data.size()), SQLITE_TRANSIENT);
              sqlite3_bind_double(s, 6, 123.45);
              sqlite3_bind_text(s, 7, "Opis dokumentu", -1, SQLITE_STATIC);
              if (sqlite3_step(s) != SQLITE_DONE) Fail(state, sqlite3_errmsg(g_raw));
              sqlite3_reset(s);
            }
            sqlite3_exec(g_raw, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_finalize(s);
            sqlite3_stmt* count = SqlitePrepare("SELECT COUNT(*) FROM \"BDROBOCZA_R\"");
            if (sqlite3_step(count) != SQLITE_ROW || sqlite3_column_int(count, 0) != kWorkAppends)
              Fail(state, "raw work append: rows missing");
            sqlite3_finalize(count);
            sqlite3_exec(g_raw, "DROP TABLE \"BDROBOCZA_R\"", nullptr, nullptr, nullptr);
          }};
}

// --- raw libpq
// ------------------------------------------------------------------------------------------------

void PgPrepare(const char* name, const char* sql) { PQclear(PQprepare(g_pg, name, sql, 0, nullptr)); }
void PgRun(const std::string& sql) {
  PGresult* r = PQexec(g_pg, sql.c_str());
  const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
  const std::string error = PQresultErrorMessage(r);
  PQclear(r);
  if (!ok) throw DataError(error + " [" + sql + "]");
}

PGresult* PgExec(const char* name, const std::vector<std::string>& params) {
  std::vector<const char*> values;
  values.reserve(params.size());
  for (const std::string& p : params) values.push_back(p.c_str());
  return PQexecPrepared(g_pg, name, static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0);
}

Side RawPgLookup(benchmark::State& state) {
  PgPrepare("lookup", "SELECT * FROM bdziennik WHERE rok = $1 AND numer_dok = $2");
  return {kLookups, [&state] {
            for (int i = 0; i < kLookups; ++i) {
              PGresult* r = PgExec("lookup", {std::to_string(kYear), Numer(LookedUp(i))});
              if (PQntuples(r) != 1)
                Fail(state, "raw lookup: no row");
              else
                benchmark::DoNotOptimize(Decimal::parse(PQgetvalue(r, 0, PQfnumber(r, "brutto"))));
              PQclear(r);
            }
          }};
}

// Through a cursor a batch at a time, as a walk of flat memory must read.
Side RawPgWalk(benchmark::State& state, const char* kase, const char* sql, const char* text,
               long long expected) {
  const std::string name = std::string("walk_") + kase;
  PgPrepare(name.c_str(), (std::string("DECLARE w NO SCROLL CURSOR FOR ") + sql).c_str());
  PgPrepare("fetch", "FETCH 1024 FROM w");
  return {1, [&state, name, kase, text, expected] {
            std::vector<std::string> params{std::to_string(kYear)};
            if (text) params.push_back(text);
            PgRun("BEGIN");
            PQclear(PgExec(name.c_str(), params));
            Decimal sum;
            long long rows = 0;
            while (true) {
              PGresult* r = PgExec("fetch", {});
              const int n = PQntuples(r);
              const int numer = PQfnumber(r, "numer_dok"), data = PQfnumber(r, "data"),
                        brutto = PQfnumber(r, "brutto");
              for (int row = 0; row < n; ++row) {
                benchmark::DoNotOptimize(std::string(PQgetvalue(r, row, numer)));
                const char* d = PQgetvalue(r, row, data);
                benchmark::DoNotOptimize(
                    Date::fromDtos(std::string(d, 4) + std::string(d + 5, 2) + std::string(d + 8, 2)));
                sum += Decimal::parse(PQgetvalue(r, row, brutto));
              }
              PQclear(r);
              rows += n;
              if (n == 0) break;
            }
            PgRun("COMMIT");
            if (rows != expected) Fail(state, std::string("raw ") + kase + ": wrong number of rows");
          }};
}

Side RawPgSum() {
  PgPrepare("sum", "SELECT SUM(brutto), SUM(netto22) FROM bdziennik WHERE rok = $1");
  return {kSums, [] {
            for (int i = 0; i < kSums; ++i) {
              PGresult* r = PgExec("sum", {std::to_string(kYear)});
              benchmark::DoNotOptimize(Decimal::parse(PQgetvalue(r, 0, 0)));
              benchmark::DoNotOptimize(Decimal::parse(PQgetvalue(r, 0, 1)));
              PQclear(r);
            }
          }};
}

void RawPgAppendBatch(benchmark::State& state, int batch) {
  PgRun("BEGIN");
  for (int i = 0; i < 1000; ++i) {
    PGresult* r =
        PgExec("append", {"KONTRAHENT", Numer(batch * 1000 + i), Date::fromYmd(kYear, 3, 1).toIso(),
                          Decimal::fromUnits(12345, 2).toString(), "Opis dokumentu", std::to_string(kYear)});
    if (PQresultStatus(r) != PGRES_TUPLES_OK) Fail(state, PQresultErrorMessage(r));
    PQclear(r);
  }
  PgRun("COMMIT");
}

// The same rows into a temporary table of the same columns, kWorkBatch rows to one prepared INSERT.
Side RawPgWorkAppend(benchmark::State& state) {
  return {
      kWorkAppends, [&state] {
        PgRun(
            "CREATE TEMP TABLE bdrobocza_r (id bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, rok "
            "integer "
            "NOT "
            "NULL DEFAULT 0, nazwa_skr char(20) NOT NULL DEFAULT '', numer_dok char(45) NOT NULL DEFAULT '', "
            "data date "
            "NOT NULL DEFAULT '0001-01-01', brutto numeric(14,2) NOT NULL DEFAULT 0, opis char(120) NOT NULL "
            "DEFAULT '')");
        std::vector<std::string> texts;
        std::vector<const char*> values;
        for (int from = 0; from < kWorkAppends; from += kWorkBatch) {
          std::string sql =
              "INSERT INTO bdrobocza_r (id, rok, nazwa_skr, numer_dok, data, brutto, opis) VALUES ";
          texts.clear();
          for (int i = from; i < from + kWorkBatch && i < kWorkAppends; ++i) {
            const size_t first = texts.size();
            sql += i == from ? "(" : ",(";
            for (size_t k = 1; k <= 7; ++k) sql += (k > 1 ? ",$" : "$") + std::to_string(first + k);
            sql += ")";
            texts.insert(texts.end(), {std::to_string(i + 1), std::to_string(kYear), "KONTRAHENT", Numer(i),
                                       Date::fromYmd(kYear, 3, 1).toIso(),
                                       Decimal::fromUnits(12345, 2).toString(), "Opis dokumentu"});
          }
          values.clear();
          for (const std::string& t : texts) values.push_back(t.c_str());
          // prepared once, as every full batch has the same text
          if (from == 0) PgPrepare("work append", sql.c_str());
          PGresult* r = PQexecPrepared(g_pg, "work append", static_cast<int>(values.size()), values.data(),
                                       nullptr, nullptr, 0);
          if (PQresultStatus(r) != PGRES_COMMAND_OK) Fail(state, PQresultErrorMessage(r));
          PQclear(r);
        }
        PGresult* count = PQexec(g_pg, "SELECT count(*) FROM bdrobocza_r");
        if (PQresultStatus(count) != PGRES_TUPLES_OK || std::atoi(PQgetvalue(count, 0, 0)) != kWorkAppends)
          Fail(state, "raw work append: rows missing");
        PQclear(count);
        PgRun("DROP TABLE bdrobocza_r");
        PgRun("DEALLOCATE \"work append\"");
      }};
}

// A table as an import or another program leaves it: its rows written behind the layer's back and never
// analysed (autovacuum kept away), so the server plans without statistics.
void FillUnanalysedTable() {
  PgRun("ALTER TABLE bdnowy SET (autovacuum_enabled = false)");
  PgRun("INSERT INTO bdnowy SELECT * FROM bdziennik");
}

// The raw engine's transactions of 1,000 appends for the company's backend, its statement prepared once;
// each turn the next thousand.
Side RawAppends(benchmark::State& state, const Company& c) {
  if (c.sql) {
    PgPrepare("append",
              "INSERT INTO bdopis_r (nazwa_skr, numer_dok, data, brutto, opis, rok) VALUES ($1, $2, $3, $4, "
              "$5, $6) "
              "RETURNING id");
    return {1000, [&state, batch = 0]() mutable { RawPgAppendBatch(state, batch++); }};
  }
  return {1000,
          [&state, batch = 0,
           s = SqliteStatement("INSERT INTO \"BDOPIS_R\" (\"NAZWA_SKR\", \"NUMER_DOK\", \"DATA\", "
                               "\"BRUTTO\", \"OPIS\", \"ROK\") VALUES (?1, ?2, ?3, ?4, ?5, ?6)")]() mutable {
            RawSqliteAppendBatch(state, s.get(), batch++);
          }};
}

// --- bounds and the report
// ----------------------------------------------------------------------------------

struct Ratio {
  const char* work;
  const char* kase;                 // its turns, after "<backend>/"
  double sqlite, postgres;          // the bound of each backend (0: not measured there)
  bool sqliteInstructions = false;  // SQLite's bound is on instructions: checked in a run under callgrind
};

// The bounds of the run, each on the median of its turns' ratios (InTurns).
// Where the layer does more than SQLite's own functions, the bound allows for it: its LIKE folds Polish
// letters (SQLite's only ASCII), its SUM adds exact decimals (SQLite's adds doubles). The server's LIKE,
// total and appends are the raw side's own statements: their bounds allow for a server elsewhere, timed by
// the wall clock.
const Ratio kRatios[] = {
    {"keyed lookup: `Xql` \"FROM T WHERE ROK={1} AND NUMER_DOK={2}\", a field, `XqlClose` / raw", "lookup",
     1.6, 2.6},
    {"`Seek` on the beginning of a text key / raw keyed lookup", "seek", 4.0, 3.0},
    {"query walk of the year (`Xql`, `XqlNext`, three fields through column handles) / raw (on the server a "
     "cursor)",
     "walk", 1.2, 1.3},
    {"table-area walk (`GoTop`, `Skip`, three fields through column handles) / the query walk", "area walk",
     1.5, 1.5, true},
    {"table-area walk of a table never analysed / the query walk", "unanalysed area walk", 0, 1.5},
    {"filter `MIES_KS = 3` (an index answers it) walked / raw query of those rows", "filter", 1.5, 1.5},
    {"`Xql` with `NAZWA_SKR LIKE 'KONTRAHENT17%'` walked / raw", "like", 4.0, 1.5},
    {"summed columns' total (`SumujPola`, two columns) / raw SUM", "sum", 3.5, 1.5},
    {"appends (`RecAppend`, five `FieldPut`, `RecUnlock`; a transaction per 1,000) / raw", "append", 1.2,
     1.5},
    {"work-table appends (a new table, `RecAppend`, five `FieldPut`, `RecUnlock`, no transaction) / raw "
     "(prepared INSERTs in a transaction; on the server INSERTs of 1,000 rows)",
     "work append", 1.5, 2.0},
};

// A side's median: its time, or under callgrind its instructions.
std::string DurationText(double seconds) {
  char buf[64];
  if (testing::Instrukcje::liczone())
    std::snprintf(buf, sizeof buf, "%.2f M Ir", seconds * 1e-6);
  else if (seconds < 1e-3)
    std::snprintf(buf, sizeof buf, "%.1f µs", seconds * 1e6);
  else if (seconds < 1)
    std::snprintf(buf, sizeof buf, "%.1f ms", seconds * 1e3);
  else
    std::snprintf(buf, sizeof buf, "%.2f s", seconds);
  return buf;
}

std::string CountText(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, std::trunc(v) == v ? "%.0f" : "%.2f", v);
  return buf;
}

// Checks every bound; answers the README's table (one line per bound, a column per backend).
std::string Report() {
  std::ostringstream table;
  const bool instructions = testing::Instrukcje::liczone();
  if (instructions)
    table << "| " << g_rows << " rows | SQLite year folders (instructions, callgrind) | PostgreSQL (the "
          << "program's instructions, callgrind) |\n|---|---|---|\n";
  else
    table << "| " << g_rows << " rows | SQLite year folders (CPU) | PostgreSQL ("
          << (g_serverCpu ? "CPU of the program and the server" : "wall") << ") |\n|---|---|---|\n";
  auto cellOf = [&](const std::string& text, bool broken) {
    return " " + text + (broken ? " **broken**" : "") + " |";
  };
  int checkedOnInstructions = 0;
  for (const Ratio& r : kRatios) {
    std::string line = "| " + std::string(r.work) + " |";
    bool any = false;
    for (const char* backend : {"SQLite", "PostgreSQL"}) {
      const double bound = std::string(backend) == "SQLite" ? r.sqlite : r.postgres;
      const auto turns = g_turns.find(std::string(backend) + "/" + r.kase);
      if (bound == 0 || turns == g_turns.end() || turns->second.licznik.empty()) {
        line += " |";
        continue;
      }
      any = true;
      const double a = testing::Mediana(turns->second.licznik), b = testing::Mediana(turns->second.mianownik),
                   ratio = turns->second.stosunek();
      // a bound on instructions is checked under callgrind, one on time in a run of its own
      const bool onInstructions = r.sqliteInstructions && std::string(backend) == "SQLite";
      const bool checked = onInstructions == instructions;
      char text[192];
      std::snprintf(text, sizeof text, "%s / %s = %.2fx (≤ %.1fx%s)", DurationText(a).c_str(),
                    DurationText(b).c_str(), ratio, bound,
                    checked          ? ""
                    : onInstructions ? " in instructions"
                                     : " in time");
      const bool broken = checked && ratio > bound;
      checkedOnInstructions += checked && onInstructions;
      if (broken) g_failures.push_back(std::string(backend) + ": " + r.work + ": " + text);
      line += cellOf(text, broken);
    }
    if (any) table << line << "\n";
  }
  if (instructions && checkedOnInstructions == 0)  // a run under callgrind is for those bounds
    g_failures.push_back("under callgrind, and no bound on instructions was measured");
  std::map<std::string, std::map<std::string, Bounded>> counts;  // what -> backend -> count
  for (const auto& [key, count] : g_counts) {
    const size_t slash = key.find('/');
    counts[key.substr(slash + 1)][key.substr(0, slash)] = count;
  }
  for (const auto& [what, byBackend] : counts) {
    std::string line = "| " + what + " |";
    for (const char* backend : {"SQLite", "PostgreSQL"}) {
      auto it = byBackend.find(backend);
      if (it == byBackend.end()) {
        line += " |";
        continue;
      }
      const Bounded& c = it->second;
      const bool broken = c.value > c.bound;
      const std::string text = CountText(c.value) + " (≤ " + CountText(c.bound) + ")";
      if (broken) {
        std::string failure = backend;
        failure += ": ";
        failure += what;
        failure += ": ";
        failure += text;
        g_failures.push_back(failure);
      }
      line += cellOf(text, broken);
    }
    table << line << "\n";
  }
  return table.str();
}

// Takes this program's own options out of argv: --rows=N, --table=FILE.
std::string g_tableFile;  // --table=FILE: the report's table written there too

// The program's own arguments: --rows=N, --table=FILE.
bool OwnOption(std::string_view a) {
  if (a.rfind("--rows=", 0) == 0)
    g_rows = std::atoll(std::string(a.substr(7)).c_str());
  else if (a.rfind("--table=", 0) == 0)
    g_tableFile = a.substr(8);
  else
    return false;
  return true;
}

void Register(const std::string& name, const std::function<void(benchmark::State&)>& fn) {
  benchmark::RegisterBenchmark(name.c_str(), fn)->Iterations(1)->Unit(benchmark::kMillisecond);
}

void RegisterCases(const Company& c) {
  const Company* company = &c;
  const std::string b = c.name + "/";
  const bool sql = c.sql;
  const char* filter =
      sql ? "SELECT * FROM bdziennik WHERE rok = $1 AND mies_ks = 3 ORDER BY id"
          : "SELECT * FROM \"BDZIENNIK\" WHERE \"ROK\" = ?1 AND \"MIES_KS\" = 3 ORDER BY \"ID\"";
  const char* walk = sql ? "SELECT * FROM bdziennik WHERE rok = $1 ORDER BY id"
                         : "SELECT * FROM \"BDZIENNIK\" WHERE \"ROK\" = ?1 ORDER BY \"ID\"";
  const char* like =
      sql ? "SELECT * FROM bdziennik WHERE rok = $1 AND nazwa_skr::text ILIKE $2 ORDER BY id"
          : "SELECT * FROM \"BDZIENNIK\" WHERE \"ROK\" = ?1 AND \"NAZWA_SKR\" LIKE ?2 ORDER BY \"ID\"";
  auto rawWalk = sql ? RawPgWalk : RawSqliteWalk;
  auto rawLookup = sql ? RawPgLookup : RawSqliteLookup;
  Register(b + "lookup", [=](benchmark::State& s) {
    InTurns(s, *company, "lookup", LayerLookup(s, *company), rawLookup(s));
  });
  Register(b + "seek", [=](benchmark::State& s) {
    Use(*company);
    OtworzZbior("BDZIENNIK");
    UstawPorzadek(1);
    InTurns(s, *company, "seek", LayerSeek(s, *company), rawLookup(s));
    ZamknijZbior();
  });
  Register(b + "walk", [=](benchmark::State& s) {
    InTurns(s, *company, "walk", LayerWalk(s, *company), rawWalk(s, "walk", walk, nullptr, g_rows));
  });
  Register(b + "area walk", [=](benchmark::State& s) {
    InTurns(s, *company, "area walk", LayerAreaWalk(s, *company, "BDZIENNIK", "area walk", nullptr, g_rows),
            LayerWalk(s, *company));
  });
  if (sql)
    Register(b + "unanalysed area walk", [=](benchmark::State& s) {
      InTurns(s, *company, "unanalysed area walk",
              LayerAreaWalk(s, *company, "BDNOWY", "unanalysed area walk", nullptr, g_rows),
              LayerWalk(s, *company));
    });
  Register(b + "filter", [=](benchmark::State& s) {
    InTurns(
        s, *company, "filter",
        LayerAreaWalk(s, *company, "BDZIENNIK", "filter", sql ? "MIES_KS = 3" : "MIES_KS == 3", MarchRows()),
        rawWalk(s, "filter", filter, nullptr, MarchRows()));
  });
  Register(b + "like", [=](benchmark::State& s) {
    InTurns(s, *company, "like", LayerLike(s, *company),
            rawWalk(s, "like", like, "KONTRAHENT17%", LikeRows()));
  });
  Register(b + "sum", [=](benchmark::State& s) {
    Use(*company);
    OtworzZbior("BDZIENNIK");
    InTurns(s, *company, "sum", LayerSum(s, *company), sql ? RawPgSum() : RawSqliteSum());
    ZamknijZbior();
  });
  Register(b + "append", [=](benchmark::State& s) {
    Use(*company);
    OtworzZbior("BDOPIS_O");
    InTurns(s, *company, "append", LayerAppends(*company), RawAppends(s, *company), kAppendTurns);
    ZamknijZbior();
  });
  Register(b + "work append", [=](benchmark::State& s) {
    InTurns(s, *company, "work append", LayerWorkAppend(s, *company),
            sql ? RawPgWorkAppend(s) : RawSqliteWorkAppend(s));
  });
  Register(b + "handle read", [=](benchmark::State& s) { HandleReads(s, company); });
}

}  // namespace
}  // namespace platform

namespace {

int RunBenchmarks(int argc, char** argv) {
  using namespace platform;
  char pattern[] = "/tmp/ksiegi-bench-XXXXXX";
  const std::string dir = ::mkdtemp(pattern);
  DataDictionary::global().addText(JournalTable("BDZIENNIK") + JournalTable("BDNOWY") + kAppendTables,
                                   "benchmark");
  HostScope keep;
  std::string schema;
  const auto prepare = [&] {
    g_folders.root = dir + "/foldery/";
    OpenCompanyData(g_folders.root);
    Populate(g_folders);
    sqlite3_open((g_folders.root + "2024/ksiegi.sqlite").c_str(), &g_raw);
    sqlite3_exec(g_raw, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    RegisterCases(g_folders);

    const char* pg = std::getenv("KSIEGI_PG");
    if (pg && *pg) {
      schema = "bench" + std::to_string(::getpid());
      g_server.root = dir + "/serwer/";
      OpenCompanyData(g_server.root, {DataBackend::Kind::Sql, pg, schema});
      Populate(g_server);
      g_pg = PQconnectdb(pg);
      PgRun("SET search_path TO " + schema);
      Use(g_server);
      g_backends = {static_cast<int>(XqlValue("@SELECT pg_backend_pid()").toInt()), PQbackendPID(g_pg)};
      g_serverCpu = testing::CzasProcesora::liczSerwer(g_backends);
      FillUnanalysedTable();
      RegisterCases(g_server);
    } else {
      std::cerr << "KSIEGI_PG is not set: PostgreSQL is not measured\n";
    }
  };
  const int status = testing::GlownaPomiarow(argc, argv, {OwnOption, prepare});
  if (status == 2) {  // a wrong command line: nothing was made
    std::filesystem::remove_all(dir);
    return status;
  }
  const std::string table = Report();
  std::cout << "\n" << table;
  if (!g_tableFile.empty()) std::ofstream(g_tableFile) << table;

  CloseCompanyData();
  sqlite3_close(g_raw);
  if (g_pg) {
    PgRun("DROP SCHEMA " + schema + " CASCADE");
    PQfinish(g_pg);
  }
  std::filesystem::remove_all(dir);
  for (const std::string& f : g_failures) std::cerr << "BOUND BROKEN: " << f << "\n";
  return g_failures.empty() ? status : 1;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return RunBenchmarks(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "platform_data_bench: " << e.what() << "\n";
  } catch (...) {
    std::cerr << "platform_data_bench: an unknown failure\n";
  }
  return 1;
}
