// The table browser's paging: opening a list of 10,000 rows, totalling its summed column and moving to
// its last row, on both backends (PostgreSQL when KSIEGI_PG is set). Asserted by what the data layer
// fetched and sent: two pages of rows are painted and the rows fetched to paint them stay a few pages,
// whatever the table's size; the footer's total is one statement. A broken bound fails the program.
#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>
#include <string>

#include "platform/data/DataDictionary.h"
#include "platform/data/DataLayer.h"
#include "platform/data/StatementCounts.h"
#include "platform/expr/BlokPola.h"
#include "platform/testing/TestCompany.h"
#include "platform/testing/UruchomPomiary.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

constexpr int kRows = 10000;
const Column kNumer{"NUMER"}, kKwota{"KWOTA"};  // the benchmark's own table, outside the dictionary files
constexpr int kRowsPainted = 36;                // two pages of the window
constexpr int kRowsFetched = 160;
constexpr int kStatements = 20;

void Check(benchmark::State& state, const char* what, long long value, long long bound) {
  if (value <= bound) return;
  testing::ZlamanaGranica(state,
                          std::string(what) + ": " + std::to_string(value) + " > " + std::to_string(bound));
}

void OpenAndGoToTheEnd(benchmark::State& state, testing::Backend backend) {
  if (!testing::Dostepny(state, backend)) return;
  DataDictionary::global().addText("TABLE TBENCH YEAR\nNUMER N 6\nKWOTA N 12 2\nINDEX 1 NUMER\nEND\n",
                                   "bench");
  testing::TestCompany company(backend);  // its schema dropped when the run ends
  OtworzZbior("TBENCH");
  Transakcja transaction;
  for (int n = 1; n <= kRows; ++n) {
    RecAppend(true);
    FieldPut(kNumer, n);
    FieldPut(kKwota, Decimal::fromUnits(n, 2));
    RecUnlock();
  }
  transaction.commit();
  ZamknijZbior();

  long long rowsRead = 0;
  data::StatementCounts counts;
  for (auto _ : state) {
    const data::StatementCounts before = data::CountedStatements();
    Window window(nullptr, {795, 500}, "Lista");
    auto& browser =
        window.drawingArea().add<PROSTAPRZEGLADARKA>(&window, Point{5, 92}, std::nullopt, "TBENCH");
    browser.create();
    browser.addColumn(BlokPola("NUMER", "N"), 6, "Numer", "N");
    browser.addColumn(BlokPola("KWOTA", "N"), 12, "Kwota", "N").kolumnaSumowana();
    benchmark::DoNotOptimize(browser.rows().size());
    benchmark::DoNotOptimize(browser.stopka());
    browser.skoczNaKoniec();
    benchmark::DoNotOptimize(browser.rows().size());
    rowsRead = browser.rowsRead();
    browser.close();
    counts = data::CountedStatements().since(before);
  }
  state.counters["rows_painted"] = static_cast<double>(rowsRead);
  state.counters["rows_fetched"] = static_cast<double>(counts.fetched("TBENCH"));
  state.counters["statements"] = static_cast<double>(counts.sent("TBENCH"));
  state.counters["table_rows"] = kRows;
  Check(state, "rows painted", rowsRead, kRowsPainted);
  Check(state, "rows fetched", counts.fetched("TBENCH"), kRowsFetched);
  Check(state, "statements", counts.sent("TBENCH"), kStatements);
}

void BM_BrowserOpenAndLastRow_YearFolders(benchmark::State& state) {
  OpenAndGoToTheEnd(state, testing::Backend::YearFolders);
}
void BM_BrowserOpenAndLastRow_Postgres(benchmark::State& state) {
  OpenAndGoToTheEnd(state, testing::Backend::Sql);
}
BENCHMARK(BM_BrowserOpenAndLastRow_YearFolders)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowserOpenAndLastRow_Postgres)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace platform

int main(int argc, char** argv) { return platform::testing::GlownaPomiarow(argc, argv); }
