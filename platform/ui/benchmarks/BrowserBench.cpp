// The table browser's paging: opening a list of 10,000 rows and moving to its last row, on both
// backends (PostgreSQL when KSIEGI_PG is set). The counter rows_read is the number of rows whose
// columns were read; paging keeps it at two pages whatever the table's size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/data/DataDictionary.h"
#include "platform/data/DataLayer.h"
#include "platform/data/DataSession.h"
#include "platform/expr/BlokPola.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

constexpr int kRows = 10000;

// A company with a 10,000-row table, in year folders or in a PostgreSQL schema.
class Company {
 public:
  explicit Company(bool sql) {
    DataDictionary::global().addText("TABLE TBENCH YEAR\nNUMER N 6\nKWOTA N 12 2\nINDEX 1 NUMER\nEND\n",
                                     "bench");
    char pattern[] = "/tmp/ksiegi-bench-XXXXXX";
    dir_ = ::mkdtemp(pattern);
    const std::string root = dir_ + "/firma/";
    std::filesystem::create_directories(root);
    DataBackend backend;
    if (sql)
      backend = {DataBackend::Kind::Sql, std::getenv("KSIEGI_PG"),
                 "bench_browser_" + std::to_string(::getpid())};
    OpenCompanyData(root, backend);
    host().KatalogKorzenia = root;
    host().RokKsiegowy = 2024;
    host().KatalogDanych = root + "2024/";
    OtworzZbior("TBENCH");
    Transakcja transaction;
    for (int n = 1; n <= kRows; ++n) {
      RecAppend(true);
      FieldPut("NUMER", n);
      FieldPut("KWOTA", Decimal::fromUnits(n, 2));
      RecUnlock();
    }
    transaction.commit();
    ZamknijZbior();
  }
  ~Company() {
    CloseCompanyData();
    std::filesystem::remove_all(dir_);
  }

 private:
  std::string dir_;
};

void OpenAndGoToTheEnd(benchmark::State& state, bool sql) {
  if (sql && !std::getenv("KSIEGI_PG")) {
    state.SkipWithError("KSIEGI_PG nie jest ustawione");
    return;
  }
  HostScope scope;
  Company company(sql);
  long long rowsRead = 0;
  for (auto _ : state) {
    Window window(nullptr, {795, 500}, "Lista");
    auto& browser =
        window.drawingArea().add<PROSTAPRZEGLADARKA>(&window, Point{5, 92}, std::nullopt, "TBENCH");
    browser.create();
    browser.addColumn(BlokPola("NUMER", "N"), 6, "Numer", "N");
    browser.addColumn(BlokPola("KWOTA", "N"), 12, "Kwota", "N").kolumnaSumowana();
    benchmark::DoNotOptimize(browser.rows().size());
    browser.skoczNaKoniec();
    benchmark::DoNotOptimize(browser.rows().size());
    rowsRead = browser.rowsRead();
    browser.close();
  }
  state.counters["rows_read"] = static_cast<double>(rowsRead);
  state.counters["table_rows"] = kRows;
}

void BM_BrowserOpenAndLastRow_YearFolders(benchmark::State& state) { OpenAndGoToTheEnd(state, false); }
void BM_BrowserOpenAndLastRow_Postgres(benchmark::State& state) { OpenAndGoToTheEnd(state, true); }
BENCHMARK(BM_BrowserOpenAndLastRow_YearFolders)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowserOpenAndLastRow_Postgres)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace platform

BENCHMARK_MAIN();
