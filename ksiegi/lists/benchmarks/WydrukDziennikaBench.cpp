// The journal of a VAT payer printed to PDF, as it lists it ("Drukuj") and by account ("Drukuj wg kont
// księgowych"), over a year of 1,000 and of 100,000 documents, no criterion on, on both backends
// (PostgreSQL when KSIEGI_PG is set). Each printout is one walk of the rows that holds none of them: the
// time per row of the larger year stays within twice the smaller's, its peak memory at most 16 MB above
// the smaller's (the by-account printout once gathered every row before printing: 25 MB more for 100,000
// rows), every row is read once and no statement but the walk's page fetches is sent per row. A broken
// bound fails the program.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "ksiegi/lists/PlanDziennika.h"
#include "ksiegi/lists/benchmarks/FirmaDziennika.h"
#include "platform/data/DataLayer.h"
#include "platform/data/StatementCounts.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/CzasProcesora.h"
#include "platform/testing/PrzyrostPamieci.h"
#include "platform/testing/TestCompany.h"
#include "platform/testing/UruchomPomiary.h"
#include "platform/ui/MainWindow.h"
#include "podstawy/documents/Ewidencje.h"

namespace ksiegi {
namespace {

namespace K = kolumny::DZIENNIK;
using benchmarki::FirmaDziennika;
using platform::testing::Dostepny;
using platform::testing::SprawdzGranice;

struct Przebieg {
  double sekundNaWiersz = 0;
  long long wzrostSzczytuKb = 0;
};
std::map<std::pair<int, bool>, Przebieg> g_mniejszy;  // by backend and printout: the smaller year's run

// A year of documents, a transaction per 1,000 rows (so a year of 100,000 fits the server's lock table):
// sales and purchases in the registers, every fifth outside them.
void wypelnijRok(int wiersze) {
  platform::KontekstZbioru obszar;
  platform::OtworzZbior("DZIENNIK");
  for (int od = 1; od <= wiersze; od += 1000) {
    platform::Transakcja transakcja;
    for (int n = od; n < od + 1000 && n <= wiersze; ++n) {
      const bool sprzedaz = n % 2 != 0;
      platform::RecAppend(true);
      platform::FieldPut(K::UID, "U" + std::to_string(n));
      platform::FieldPut(K::NUMER_DOK, (sprzedaz ? "FV " : "FZ ") + std::to_string(n) + "/2024");
      platform::FieldPut(K::NAZWA_SKR, "KONTRAHENT" + std::to_string(n % 97));
      platform::FieldPut(K::OPIS, std::string(sprzedaz ? "Sprzedaż usług" : "Zakup materiałów"));
      platform::FieldPut(K::DATA, platform::Date::fromYmd(2024, 1 + n % 12, 1 + n % 28));
      platform::FieldPut(K::DZIEN, 1 + n % 28);
      platform::FieldPut(K::MIES_KS, 1 + n % 12);
      platform::FieldPut(K::KONTO, sprzedaz ? 700 : 400);
      platform::FieldPut(K::REJESTR, n % 5 == 0 ? 0 : sprzedaz ? 1 : 5);
      platform::FieldPut(K::KSIEGA, sprzedaz ? 7 : 13);
      platform::FieldPut(K::NETTO22, platform::Decimal::fromUnits(10000 + n, 2));
      platform::FieldPut(K::VAT22, platform::Decimal::fromUnits(2300 + n, 2));
      platform::FieldPut(K::BRUTTO, platform::Decimal::fromUnits(12300 + 2 * n, 2));
      platform::RecUnlock();
    }
    transakcja.commit();
  }
  platform::ZamknijZbior();
}

void Wydruk(benchmark::State& state, platform::testing::Backend backend, bool wgKont) {
  if (!Dostepny(state, backend)) return;
  const int wiersze = static_cast<int>(state.range(0));
  const FirmaDziennika firma(backend);
  auto& h = platform::host();
  h.oFirma->wVat = true;
  h.oFirma->wVatWogole = true;
  h.MiesiacKsiegowy = 3;
  wypelnijRok(wiersze);

  Przebieg przebieg;
  long long wyslane = 0, pobrane = 0;
  bool wydrukowano = false;
  for (auto _ : state) {
    auto dziennik = std::make_shared<PlanDziennika>();
    dziennik->init();
    const platform::testing::PrzyrostPamieci szczyt;
    const auto liczbyPrzed = platform::data::CountedStatements();
    const platform::testing::CzasProcesora start;
    wydrukowano = wgKont ? dziennik->drukujWgKontKsiegowych() : dziennik->drukuj();
    const double sekundy = start.sekundy();
    przebieg = {sekundy / wiersze, szczyt.kb()};
    const auto liczby = platform::data::CountedStatements().since(liczbyPrzed);
    wyslane = liczby.sent("DZIENNIK") - liczby.sent("DZIENNIK", platform::data::StatementKind::Fetch);
    pobrane = liczby.fetched("DZIENNIK");
    dziennik->destroy();
    platform::GOkno().closeAll();
  }
  std::error_code blad;
  std::uintmax_t pdf = 0;
  for (const auto& plik : std::filesystem::directory_iterator(firma.root() + "Wydruki", blad))
    pdf = std::max(pdf, plik.file_size());
  state.counters["us_per_row"] = 1e6 * przebieg.sekundNaWiersz;
  state.counters["peak_growth_kb"] = static_cast<double>(przebieg.wzrostSzczytuKb);
  state.counters["statements"] = static_cast<double>(wyslane);
  state.counters["rows_fetched"] = static_cast<double>(pobrane);
  state.counters["pdf_kb"] = static_cast<double>(pdf) / 1024;
  SprawdzGranice(state, "printout made", wydrukowano && pdf > 0 ? 0 : 1, 0);
  // Every row once, from the window's area (its first page may be read again), and no statement per row:
  // a page of rows takes at most one.
  SprawdzGranice(state, "rows read for the printout", pobrane, wiersze + 1000);
  SprawdzGranice(state, "statements of the printout (besides the fetches)", wyslane, 20 + pobrane / 100);
  const std::pair<int, bool> klucz{static_cast<int>(backend), wgKont};
  if (auto mniejszy = g_mniejszy.find(klucz); mniejszy != g_mniejszy.end()) {
    SprawdzGranice(state, "time per row, in thousandths of the smaller year's",
                   static_cast<long long>(1000 * przebieg.sekundNaWiersz / mniejszy->second.sekundNaWiersz),
                   2000);
    SprawdzGranice(state, "peak memory above the smaller year's, KB",
                   przebieg.wzrostSzczytuKb - mniejszy->second.wzrostSzczytuKb, 16LL * 1024);
  } else {
    g_mniejszy[klucz] = przebieg;
  }
}

void BM_JournalPrintout_YearFolders(benchmark::State& state) {
  Wydruk(state, platform::testing::Backend::YearFolders, false);
}
void BM_JournalPrintout_Postgres(benchmark::State& state) {
  Wydruk(state, platform::testing::Backend::Sql, false);
}
void BM_JournalPrintoutByAccount_YearFolders(benchmark::State& state) {
  Wydruk(state, platform::testing::Backend::YearFolders, true);
}
void BM_JournalPrintoutByAccount_Postgres(benchmark::State& state) {
  Wydruk(state, platform::testing::Backend::Sql, true);
}
BENCHMARK(BM_JournalPrintout_YearFolders)
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_JournalPrintout_Postgres)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_JournalPrintoutByAccount_YearFolders)
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_JournalPrintoutByAccount_Postgres)
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace ksiegi
