// The data layer beside raw sqlite3 and libpq doing the same work: a keyed lookup, a walk over 100,000
// rows of a journal-like table, and 100,000 appends, on both backends. The raw side converts what it
// reads into the same values (texts, Decimal, Date), so that the difference is the layer's own cost.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/data/DataLayer.h"
#include "platform/data/DataSession.h"
#include "platform/services/HostContext.h"

namespace platform {
namespace {

constexpr int kRows = 100000;
constexpr int kYear = 2024;

const char* kTables = R"(
TABLE BDZIENNIK YEAR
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
)";

std::string Numer(int i) { return "FV/" + std::to_string(i) + "/2024"; }

struct Company {
  std::string root;
  bool sql = false;
  std::string schema;
};

Company g_folders, g_server;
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
  Transakcja t;
  for (int i = 1; i <= kRows; ++i) {
    RecAppend();
    FieldPut("UID", "U" + std::to_string(i));
    FieldPut("NAZWA_SKR", "KONTRAHENT" + std::to_string(i % 500));
    FieldPut("NUMER_DOK", Numer(i));
    FieldPut("DATA", Date::fromYmd(kYear, 1 + i % 12, 1 + i % 28));
    FieldPut("DZIEN", 1 + i % 28);
    FieldPut("MIES_KS", 1 + i % 12);
    FieldPut("OPIS", "Zakup towarów handlowych");
    FieldPut("BRUTTO", Decimal::fromUnits(12300 + i, 2));
    FieldPut("NETTO22", Decimal::fromUnits(10000 + i, 2));
    FieldPut("VAT22", Decimal::fromUnits(2300, 2));
    RecUnlock();
  }
  t.commit();
  ZamknijZbior();
  // one walk before the timing, so that neither side pays for the first growth of the heap
  if (Xql("FROM BDZIENNIK WHERE ROK={1}", {kYear})) {
    while (XqlNext()) {
    }
    XqlClose();
  }
  OtworzZbior("BDOPIS_O");  // created now, outside the timed appends
  ZamknijZbior();
  OtworzZbior("BDOPIS_R");
  ZamknijZbior();
}

// --- the layer ---------------------------------------------------------------------------------------------

void OursLookup(benchmark::State& state, const Company* c) {
  Use(*c);
  int i = 0;
  for (auto _ : state) {
    i = i % kRows + 7919 % kRows;
    if (!Xql("FROM BDZIENNIK WHERE ROK={1} AND NUMER_DOK={2}", {kYear, Numer(i % kRows + 1)})) state.SkipWithError("brak");
    benchmark::DoNotOptimize(FieldN("BRUTTO"));
    XqlClose();
  }
}

void OursWalk(benchmark::State& state, const Company* c) {
  Use(*c);
  for (auto _ : state) {
    long rows = 0;
    Decimal sum;
    if (Xql("FROM BDZIENNIK WHERE ROK={1}", {kYear})) {
      int numer = FieldPos("NUMER_DOK"), data = FieldPos("DATA"), brutto = FieldPos("BRUTTO");
      while (XqlNext()) {
        benchmark::DoNotOptimize(FieldGetPos(numer));
        benchmark::DoNotOptimize(FieldGetPos(data));
        sum += FieldGetPos(brutto).asNumber();
        ++rows;
      }
      XqlClose();
    }
    if (rows != kRows) state.SkipWithError("zła liczba wierszy");
  }
}

void OursAppend(benchmark::State& state, const Company* c) {
  Use(*c);
  for (auto _ : state) {
    OtworzZbior("BDOPIS_O");
    for (int batch = 0; batch < kRows / 1000; ++batch) {
      Transakcja t;
      for (int i = 0; i < 1000; ++i) {
        RecAppend();
        FieldPut("NAZWA_SKR", "KONTRAHENT");
        FieldPut("NUMER_DOK", Numer(batch * 1000 + i));
        FieldPut("DATA", Date::fromYmd(kYear, 3, 1));
        FieldPut("BRUTTO", Decimal::fromUnits(12345, 2));
        FieldPut("OPIS", "Opis dokumentu");
        RecUnlock();
      }
      t.commit();
    }
    ZamknijZbior();
  }
}

// --- column handles --------------------------------------------------------------------------------------------
// A read through a column handle beside a read at a position found beforehand, on a row already read, so
// that the handle's binding is all that differs; timed in turns, the best time of each side compared. The
// goal is within 1.2x; main fails the run beyond it.

const Column kData{"DATA"};
const Column kBrutto{"BRUTTO"};
double g_handleRatio = 0;  // the worst of the backends measured

void HandleReads(benchmark::State& state, const Company* c) {
  using Clock = std::chrono::steady_clock;
  Use(*c);
  OtworzZbior("BDZIENNIK");
  GoTop();
  const int data = FieldPos("DATA"), brutto = FieldPos("BRUTTO");
  constexpr int kReads = 20000;
  Clock::duration handle = Clock::duration::max(), position = Clock::duration::max();
  for (auto _ : state) {
    const auto start = Clock::now();
    for (int i = 0; i < kReads; ++i) {
      benchmark::DoNotOptimize(FieldGet(kData));
      benchmark::DoNotOptimize(FieldGet(kBrutto));
    }
    const auto middle = Clock::now();
    for (int i = 0; i < kReads; ++i) {
      benchmark::DoNotOptimize(FieldGetPos(data));
      benchmark::DoNotOptimize(FieldGetPos(brutto));
    }
    handle = std::min(handle, middle - start);
    position = std::min(position, Clock::now() - middle);
  }
  ZamknijZbior();
  const double ratio = std::chrono::duration<double>(handle) / std::chrono::duration<double>(position);
  state.counters["handle/position"] = ratio;
  g_handleRatio = std::max(g_handleRatio, ratio);
}

// --- raw sqlite3 -------------------------------------------------------------------------------------------

Decimal RealDecimal(double d) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", d);
  return Decimal::parse(buf);
}

void RawSqliteLookup(benchmark::State& state) {
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(g_raw, "SELECT * FROM \"BDZIENNIK\" WHERE \"ROK\" = ?1 AND \"NUMER_DOK\" = ?2", -1, &s, nullptr);
  int brutto = -1;
  for (int i = 0; i < sqlite3_column_count(s); ++i)
    if (std::string(sqlite3_column_name(s, i)) == "BRUTTO") brutto = i;
  int i = 0;
  for (auto _ : state) {
    i = i % kRows + 7919 % kRows;
    std::string numer = Numer(i % kRows + 1);
    sqlite3_bind_int(s, 1, kYear);
    sqlite3_bind_text(s, 2, numer.data(), static_cast<int>(numer.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(s) != SQLITE_ROW) state.SkipWithError("brak");
    benchmark::DoNotOptimize(RealDecimal(sqlite3_column_double(s, brutto)));
    sqlite3_reset(s);
  }
  sqlite3_finalize(s);
}

void RawSqliteWalk(benchmark::State& state) {
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(g_raw, "SELECT * FROM \"BDZIENNIK\" WHERE \"ROK\" = ?1 ORDER BY \"ID\"", -1, &s, nullptr);
  int numer = -1, data = -1, brutto = -1;
  for (int i = 0; i < sqlite3_column_count(s); ++i) {
    std::string n = sqlite3_column_name(s, i);
    if (n == "NUMER_DOK") numer = i;
    if (n == "DATA") data = i;
    if (n == "BRUTTO") brutto = i;
  }
  for (auto _ : state) {
    long rows = 0;
    Decimal sum;
    sqlite3_bind_int(s, 1, kYear);
    while (sqlite3_step(s) == SQLITE_ROW) {
      std::string text(reinterpret_cast<const char*>(sqlite3_column_text(s, numer)));
      text.resize(45, ' ');
      benchmark::DoNotOptimize(text);
      benchmark::DoNotOptimize(Date::fromDtos(reinterpret_cast<const char*>(sqlite3_column_text(s, data))));
      sum += RealDecimal(sqlite3_column_double(s, brutto));
      ++rows;
    }
    sqlite3_reset(s);
    if (rows != kRows) state.SkipWithError("zła liczba wierszy");
  }
  sqlite3_finalize(s);
}

void RawSqliteAppend(benchmark::State& state) {
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(g_raw,
                     "INSERT INTO \"BDOPIS_R\" (\"NAZWA_SKR\", \"NUMER_DOK\", \"DATA\", \"BRUTTO\", \"OPIS\", \"ROK\") "
                     "VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                     -1, &s, nullptr);
  for (auto _ : state) {
    for (int batch = 0; batch < kRows / 1000; ++batch) {
      sqlite3_exec(g_raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
      for (int i = 0; i < 1000; ++i) {
        std::string numer = Numer(batch * 1000 + i);
        std::string brutto = Decimal::fromUnits(12345, 2).toString();
        std::string data = Date::fromYmd(kYear, 3, 1).toDtos();
        sqlite3_bind_text(s, 1, "KONTRAHENT", -1, SQLITE_STATIC);
        sqlite3_bind_text(s, 2, numer.data(), static_cast<int>(numer.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 3, data.data(), static_cast<int>(data.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 4, brutto.data(), static_cast<int>(brutto.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 5, "Opis dokumentu", -1, SQLITE_STATIC);
        sqlite3_bind_int(s, 6, kYear);
        if (sqlite3_step(s) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(g_raw));
        sqlite3_reset(s);
      }
      sqlite3_exec(g_raw, "COMMIT", nullptr, nullptr, nullptr);
    }
  }
  sqlite3_finalize(s);
}

// --- raw libpq ---------------------------------------------------------------------------------------------

void PgPrepare(const char* name, const char* sql) { PQclear(PQprepare(g_pg, name, sql, 0, nullptr)); }

void RawPgLookup(benchmark::State& state) {
  PgPrepare("lookup", "SELECT * FROM bdziennik WHERE rok = $1 AND numer_dok = $2");
  int i = 0;
  for (auto _ : state) {
    i = i % kRows + 7919 % kRows;
    std::string numer = Numer(i % kRows + 1), rok = std::to_string(kYear);
    const char* values[] = {rok.c_str(), numer.c_str()};
    PGresult* r = PQexecPrepared(g_pg, "lookup", 2, values, nullptr, nullptr, 0);
    if (PQntuples(r) != 1) state.SkipWithError("brak");
    benchmark::DoNotOptimize(Decimal::parse(PQgetvalue(r, 0, PQfnumber(r, "brutto"))));
    PQclear(r);
  }
}

void RawPgWalk(benchmark::State& state) {
  PgPrepare("walk", "SELECT * FROM bdziennik WHERE rok = $1 ORDER BY id");
  for (auto _ : state) {
    std::string rok = std::to_string(kYear);
    const char* values[] = {rok.c_str()};
    PGresult* r = PQexecPrepared(g_pg, "walk", 1, values, nullptr, nullptr, 0);
    int numer = PQfnumber(r, "numer_dok"), data = PQfnumber(r, "data"), brutto = PQfnumber(r, "brutto");
    Decimal sum;
    long rows = PQntuples(r);
    for (int row = 0; row < rows; ++row) {
      benchmark::DoNotOptimize(std::string(PQgetvalue(r, row, numer)));
      const char* d = PQgetvalue(r, row, data);
      benchmark::DoNotOptimize(Date::fromDtos(std::string(d, 4) + std::string(d + 5, 2) + std::string(d + 8, 2)));
      sum += Decimal::parse(PQgetvalue(r, row, brutto));
    }
    PQclear(r);
    if (rows != kRows) state.SkipWithError("zła liczba wierszy");
  }
}

void RawPgAppend(benchmark::State& state) {
  PgPrepare("append",
            "INSERT INTO bdopis_r (nazwa_skr, numer_dok, data, brutto, opis, rok) VALUES ($1, $2, $3, $4, $5, $6) "
            "RETURNING id");
  for (auto _ : state) {
    for (int batch = 0; batch < kRows / 1000; ++batch) {
      PQclear(PQexec(g_pg, "BEGIN"));
      for (int i = 0; i < 1000; ++i) {
        std::string numer = Numer(batch * 1000 + i), brutto = Decimal::fromUnits(12345, 2).toString(),
                    data = Date::fromYmd(kYear, 3, 1).toIso(), rok = std::to_string(kYear);
        const char* values[] = {"KONTRAHENT", numer.c_str(), data.c_str(), brutto.c_str(), "Opis dokumentu", rok.c_str()};
        PGresult* r = PQexecPrepared(g_pg, "append", 6, values, nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_TUPLES_OK) state.SkipWithError(PQresultErrorMessage(r));
        PQclear(r);
      }
      PQclear(PQexec(g_pg, "COMMIT"));
    }
  }
}

}  // namespace
}  // namespace platform

int main(int argc, char** argv) {
  using namespace platform;
  benchmark::Initialize(&argc, argv);
  char pattern[] = "/tmp/ksiegi-bench-XXXXXX";
  std::string dir = ::mkdtemp(pattern);
  DataDictionary::global().addText(kTables, "benchmark");
  HostScope keep;

  g_folders.root = dir + "/foldery/";
  OpenCompanyData(g_folders.root);
  Populate(g_folders);
  sqlite3_open((g_folders.root + "2024/ksiegi.sqlite").c_str(), &g_raw);
  sqlite3_exec(g_raw, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  auto unit = [](benchmark::internal::Benchmark* b, bool once) {
    b->Unit(benchmark::kMillisecond);
    if (once) b->Iterations(1);
    else b->Unit(benchmark::kMicrosecond);
  };
  unit(benchmark::RegisterBenchmark("SQLite/lookup/layer", OursLookup, &g_folders), false);
  unit(benchmark::RegisterBenchmark("SQLite/lookup/raw", RawSqliteLookup), false);
  unit(benchmark::RegisterBenchmark("SQLite/walk100k/layer", OursWalk, &g_folders), false);
  unit(benchmark::RegisterBenchmark("SQLite/walk100k/raw", RawSqliteWalk), false);
  unit(benchmark::RegisterBenchmark("SQLite/append100k/layer", OursAppend, &g_folders), true);
  unit(benchmark::RegisterBenchmark("SQLite/append100k/raw", RawSqliteAppend), true);
  benchmark::RegisterBenchmark("SQLite/handle-read", HandleReads, &g_folders)->Unit(benchmark::kMicrosecond);

  const char* pg = std::getenv("KSIEGI_PG");
  if (pg && *pg) {
    g_server = {dir + "/serwer/", true, "bench" + std::to_string(::getpid())};
    OpenCompanyData(g_server.root, {DataBackend::Kind::Sql, pg, g_server.schema});
    Populate(g_server);
    g_pg = PQconnectdb(pg);
    PQclear(PQexec(g_pg, ("SET search_path TO " + g_server.schema).c_str()));
    unit(benchmark::RegisterBenchmark("PostgreSQL/lookup/layer", OursLookup, &g_server), false);
    unit(benchmark::RegisterBenchmark("PostgreSQL/lookup/raw", RawPgLookup), false);
    unit(benchmark::RegisterBenchmark("PostgreSQL/walk100k/layer", OursWalk, &g_server), false);
    unit(benchmark::RegisterBenchmark("PostgreSQL/walk100k/raw", RawPgWalk), false);
    unit(benchmark::RegisterBenchmark("PostgreSQL/append100k/layer", OursAppend, &g_server), true);
    unit(benchmark::RegisterBenchmark("PostgreSQL/append100k/raw", RawPgAppend), true);
    benchmark::RegisterBenchmark("PostgreSQL/handle-read", HandleReads, &g_server)->Unit(benchmark::kMicrosecond);
  } else {
    std::cerr << "KSIEGI_PG nie jest ustawione: pomiary na PostgreSQL pominięte\n";
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  CloseCompanyData();
  sqlite3_close(g_raw);
  if (g_pg) {
    PQclear(PQexec(g_pg, ("DROP SCHEMA " + g_server.schema + " CASCADE").c_str()));
    PQfinish(g_pg);
  }
  std::filesystem::remove_all(dir);
  if (g_handleRatio > 1.2) {
    std::cerr << "Odczyt przez uchwyt kolumny trwa " << g_handleRatio << " razy dłużej niż odczyt z pozycji (cel: 1.2)\n";
    return 1;
  }
  return 0;
}
