// The journal window over a year of 10,000 and of 100,000 documents, no criterion on, on both backends
// (PostgreSQL when KSIEGI_PG is set): opening it (on its last row) reads one page of rows, a page up one
// more and the jump back to the end one more, whatever the year's size; the statements sent stay the same
// for both sizes (no painted row sends one of its own) and the summed columns' totals are aggregate queries,
// not a walk of the rows; applying a filter reads one page, and the summaries of the filtered rows read them
// once; opening, paging and jumping take about as long for both sizes, but for the footer's aggregate query.
// A broken bound fails the program (the printout's benchmark beside this one shares its main).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "ksiegi/lists/PlanDuplikatow.h"
#include "ksiegi/lists/PlanDziennika.h"
#include "ksiegi/lists/benchmarks/FirmaDziennika.h"
#include "platform/data/DataLayer.h"
#include "platform/data/StatementCounts.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/CzasProcesora.h"
#include "platform/testing/TestCompany.h"
#include "platform/testing/UruchomPomiary.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "podstawy/documents/Ewidencje.h"

namespace ksiegi {
namespace {

namespace K = kolumny::DZIENNIK;

constexpr long long kStatementsOpen = 40;
std::map<int, double> g_browseSeconds;  // by backend, of the smaller year: open, page up, jump to the end
std::map<int, long long> g_summaryStatements;  // by backend, of the smaller year  // measured: 29 in the year
                                               // folders, 32 on the server, both sizes
using benchmarki::FirmaDziennika;
using platform::testing::Dostepny;
using platform::testing::SprawdzGranice;

void Journal(benchmark::State& state, platform::testing::Backend backend) {
  if (!Dostepny(state, backend)) return;
  const int rows = static_cast<int>(state.range(0));
  const FirmaDziennika company(backend);
  platform::host().oFirma->wVat = true;
  platform::host().MiesiacKsiegowy = 3;
  platform::OtworzZbior("DZIENNIK");
  {
    platform::Transakcja transaction;
    for (int n = 1; n <= rows; ++n) {
      platform::RecAppend(true);
      platform::FieldPut(K::NUMER_DOK, "FV " + std::to_string(n));
      platform::FieldPut(K::NAZWA_SKR, "KONTRAHENT" + std::to_string(n % 97));
      platform::FieldPut(K::DATA, platform::Date::fromYmd(2024, 1 + n % 12, 1 + n % 28));
      platform::FieldPut(K::MIES_KS, 1 + n % 12);
      platform::FieldPut(K::REJESTR, n % 3);
      platform::FieldPut(K::KSIEGA, n % 2 ? 7 : 13);
      platform::FieldPut(K::NETTO22, platform::Decimal::fromUnits(10000 + n, 2));
      platform::FieldPut(K::VAT22, platform::Decimal::fromUnits(2300 + n, 2));
      platform::FieldPut(K::BRUTTO, platform::Decimal::fromUnits(12300 + 2 * n, 2));
      platform::RecUnlock();
    }
    transaction.commit();
  }
  platform::ZamknijZbior();

  long long painted = 0, summed = 0, filterStatements = 0, page = 0, afterFilter = 0, summaryStatements = 0,
            summaryRows = 0;
  platform::data::StatementCounts opened;
  double browseSeconds = 0, footerSeconds = 0;
  for (auto _ : state) {
    const auto before = platform::data::CountedStatements();
    const platform::testing::CzasProcesora start;
    auto journal = std::make_shared<PlanDziennika>();
    journal->init();
    auto& browser = *journal->Przegladarka;
    benchmark::DoNotOptimize(browser.rows().size());
    browser.pageUp();
    benchmark::DoNotOptimize(browser.rows().size());
    browser.skoczNaKoniec();
    benchmark::DoNotOptimize(browser.rows().size());
    browseSeconds = start.sekundy();
    // The footer's totals, taken again alone: the engine's pass over the year, which opening includes.
    const platform::testing::CzasProcesora startFooter;
    benchmark::DoNotOptimize(journal->sumyKolumn());
    footerSeconds = startFooter.sekundy();
    painted = browser.rowsRead();
    page = browser.pageSize();
    summed = browser.rowsSummed();
    opened = platform::data::CountedStatements().since(before);
    const auto beforeFilter = platform::data::CountedStatements();
    std::vector<bool> on(26, false);
    on[0] = true;
    auto values = journal->Filtr;
    values[0] = 3;
    journal->aktualizujFiltr(on, values);
    benchmark::DoNotOptimize(browser.rows().size());
    filterStatements = platform::data::CountedStatements().since(beforeFilter).sent("DZIENNIK");
    afterFilter = browser.rowsRead() - painted;
    // The summaries of the filtered rows: one pass over them, whatever the year's size.
    const auto beforeSummary = platform::data::CountedStatements();
    benchmark::DoNotOptimize(journal->policzZestawienie(false).przychody.brutto);
    const auto summary = platform::data::CountedStatements().since(beforeSummary);
    summaryStatements =
        summary.sent("DZIENNIK") - summary.sent("DZIENNIK", platform::data::StatementKind::Fetch);
    summaryRows = summary.fetched("DZIENNIK");
    journal->destroy();
    platform::GOkno().closeAll();
  }
  state.counters["rows_painted"] = static_cast<double>(painted);
  state.counters["rows_summed_for_footer"] = static_cast<double>(summed);
  state.counters["statements_open"] = static_cast<double>(opened.sent("DZIENNIK"));
  state.counters["rows_fetched_open"] = static_cast<double>(opened.fetched("DZIENNIK"));
  state.counters["statements_filter"] = static_cast<double>(filterStatements);
  state.counters["rows_painted_after_filter"] = static_cast<double>(afterFilter);
  SprawdzGranice(state, "rows painted (open, page up, end)", painted, 3 * page);
  SprawdzGranice(state, "rows painted after a filter", afterFilter, page);
  SprawdzGranice(state, "rows walked for the footer", summed, 0);
  SprawdzGranice(state, "statements to open, page and jump", opened.sent("DZIENNIK"), kStatementsOpen);
  // Fetched from the engine for all three, whatever the year's size: measured 135 in the year folders,
  // 143 on the server (two pages of the cursor's 64 rows and the small queries' answers).
  SprawdzGranice(state, "rows fetched to open, page and jump", opened.fetched("DZIENNIK"), 160);
  state.counters["statements_summary"] = static_cast<double>(summaryStatements);
  state.counters["rows_read_for_summary"] = static_cast<double>(summaryRows);
  // At most every row read once (the year folders read the month's rows through the index, in pages;
  // the server in one query), and no statement per row: a page of rows takes at most one.
  SprawdzGranice(state, "rows read for the summary", summaryRows, rows);
  SprawdzGranice(state, "statements of the summary (besides the fetches)", summaryStatements,
                 20 + summaryRows / 100);
  // Opening, a page up and the jump to the end over ten times the rows take at most three times as long
  // as over the smaller year, but for the footer's totals: one aggregate query, the engine's pass over
  // the year, timed again alone and allowed twice (its time varies from run to run). Reading or
  // painting the rows of the year in the process would break it many times over.
  state.counters["milliseconds_open_page_end"] = 1e3 * browseSeconds;
  state.counters["milliseconds_footer_query"] = 1e3 * footerSeconds;
  std::cerr << "open, page and jump over " << rows << " rows: " << 1e3 * browseSeconds
            << " ms; the footer's query alone: " << 1e3 * footerSeconds << " ms\n";
  const int key = static_cast<int>(backend);
  if (auto smaller = g_browseSeconds.find(key); smaller != g_browseSeconds.end()) {
    SprawdzGranice(
        state,
        "time to open, page and jump, in thousandths of three times the smaller year's and twice the "
        "footer's query",
        static_cast<long long>(1000 * browseSeconds / (3 * smaller->second + 2 * footerSeconds)), 1000);
  } else {
    g_browseSeconds[key] = std::max(browseSeconds, 0.005);
  }
}

// The duplicates list rebuilt over a year of documents of which one in ten is entered twice: the two years
// are read once, not searched per document, so the statements sent to the documents' tables stay below one
// per two documents (a search per document sends four), and the time per document of the larger year is
// at most three times the smaller one's (ten times the documents: a search per document, which reads the
// year for each, would take about ten times as long per document).
struct DuplicatesRun {
  double statementsPerDocument = 0;
  double secondsPerDocument = 0;
};
std::map<int, DuplicatesRun> g_duplicates;

void Duplicates(benchmark::State& state, platform::testing::Backend backend) {
  if (!Dostepny(state, backend)) return;
  const int rows = static_cast<int>(state.range(0));
  const FirmaDziennika company(backend);
  platform::OtworzZbior("DZIENNIK");
  {
    platform::Transakcja transaction;
    for (int n = 1; n <= rows; ++n) {
      platform::RecAppend(true);
      platform::FieldPut(K::UID, "U" + std::to_string(n));
      platform::FieldPut(K::NUMER_DOK, "FV " + std::to_string(n % 10 == 0 ? n - 1 : n));
      platform::FieldPut(K::NAZWA_SKR, "KONTRAHENT" + std::to_string(n % 10 == 0 ? n - 1 : n));
      platform::FieldPut(K::DATA, platform::Date::fromYmd(2024, 1 + n % 12, 1 + n % 28));
      platform::RecUnlock();
    }
    transaction.commit();
  }
  platform::ZamknijZbior();
  long long statements = 0, listed = 0;
  double seconds = 0;
  for (auto _ : state) {
    const auto before = platform::data::CountedStatements();
    const platform::testing::CzasProcesora start;
    PlanDuplikatow list;
    list.init();
    seconds = start.sekundy();
    const auto counts = platform::data::CountedStatements().since(before);
    statements = counts.sent("DZIENNIK") + counts.sent("WPISY");
    platform::KontekstZbioru area;
    platform::Wybierz(list.WorkSpace);
    listed = platform::LastRec();
    list.destroy();
    platform::GOkno().closeAll();
  }
  const DuplicatesRun run{static_cast<double>(statements) / rows, seconds / rows};
  state.counters["statements_per_document"] = run.statementsPerDocument;
  state.counters["microseconds_per_document"] = 1e6 * run.secondsPerDocument;
  state.counters["rows_listed"] = static_cast<double>(listed);
  SprawdzGranice(state, "rows listed", std::abs(listed - rows / 10 * 2LL), 0);
  SprawdzGranice(state, "statements to the documents' tables per document, in thousandths",
                 static_cast<long long>(1000 * run.statementsPerDocument), 500);
  const int key = static_cast<int>(backend);
  if (auto smaller = g_duplicates.find(key); smaller != g_duplicates.end()) {
    SprawdzGranice(state, "time per document, in thousandths of the smaller year's",
                   static_cast<long long>(1000 * run.secondsPerDocument / smaller->second.secondsPerDocument),
                   3000);
  }
  g_duplicates[key] = run;
}

void BM_Duplicates_YearFolders(benchmark::State& state) {
  Duplicates(state, platform::testing::Backend::YearFolders);
}
void BM_Duplicates_Postgres(benchmark::State& state) { Duplicates(state, platform::testing::Backend::Sql); }
BENCHMARK(BM_Duplicates_YearFolders)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Duplicates_Postgres)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Journal_YearFolders(benchmark::State& state) {
  Journal(state, platform::testing::Backend::YearFolders);
}
void BM_Journal_Postgres(benchmark::State& state) { Journal(state, platform::testing::Backend::Sql); }
BENCHMARK(BM_Journal_YearFolders)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Journal_Postgres)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace ksiegi

int main(int argc, char** argv) {
  // glibc's heap trimming pinned, as for the platform's printout benchmark: handing the PDF surface's
  // per-page buffers back and faulting them in again is a cost per page that would hide the printout's.
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  return platform::testing::GlownaPomiarow(argc, argv);
}
