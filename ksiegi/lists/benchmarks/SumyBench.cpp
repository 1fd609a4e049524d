// The sums and the rate update of the views over a year of 10,000 and of 100,000 documents, on both
// backends (PostgreSQL when KSIEGI_PG is set), each count asserted:
// - the VAT register summary walks the rows the list shows twice (one pass per rule table, one rule run a
//   row), and sends no statement for a row;
// - the OSS rate update asks the rate server of 127.0.0.1 once per currency and day whatever the rows, and
//   tells what did not come once;
// - the lump-sum sums build the income register and the bad-debt register of the year once each (the
//   journal rows they fetch are those of one build of each, whatever the periods), the rental sums one
//   build of the year's rental register; neither sends a statement for a period or a row.
#include <benchmark/benchmark.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <string>

#include "ksiegi/lists/benchmarks/RokWidokow.h"
#include "ksiegi/lists/lump-sum/EwidencjaNajmuSumy.h"
#include "ksiegi/lists/lump-sum/EwidencjaPrzychodowSumy.h"
#include "ksiegi/lists/vat-registers/PlanEwidencjiVatOss.h"
#include "ksiegi/lists/vat-registers/PlanRejestru.h"
#include "ksiegi/registers/lump-sum/EwidencjaNajmu.h"
#include "ksiegi/registers/lump-sum/EwidencjaPrzychodow.h"
#include "ksiegi/registers/settlements/UlgaNaZleDlugiRyczalt.h"
#include "platform/core/Clock.h"
#include "platform/data/StatementCounts.h"
#include "platform/services/FrontEnd.h"
#include "platform/ui/MainWindow.h"
#include "podstawy/rates/KursyEBC.h"
#include "podstawy/rates/Waluta.h"
#include "podstawy/rates/tests/SerwerKursow.h"

namespace ksiegi {
namespace {

using benchmarki::dopisz;
using benchmarki::FirmaWidokow;
using benchmarki::otwarte;
using benchmarki::TakSamoJakMniejszy;
using platform::Date;
using platform::data::CountedStatements;
using platform::data::StatementCounts;
using platform::data::StatementKind;
using platform::testing::Backend;
using platform::testing::Dostepny;
using platform::testing::SprawdzGranice;

// The statements sent but the rows written into work tables (a build's, which grow with its rows).
long long bezZapisow(const StatementCounts& c) {
  long long n = 0;
  for (const auto& [klucz, ile] : c.statements)
    if (klucz.second != StatementKind::Insert) n += ile;
  return n;
}

void raport(const std::string& co, int dokumenty, long long wartosc) {
  std::cerr << co << " over " << dokumenty << " documents: " << wartosc << "\n";
}

// No statement for a row: a walk reads its rows by pages, so its statements grow by one for hundreds of
// rows fetched, never one a row.
void BezInstrukcjiNaWiersz(benchmark::State& state, const std::string& co, long long instrukcje,
                           long long wiersze) {
  SprawdzGranice(state, (co + ", beyond 50 and one for every 250 rows fetched").c_str(), instrukcje,
                 50 + wiersze / 250);
}

void Summary(benchmark::State& state, Backend backend) {
  if (!Dostepny(state, backend)) return;
  const int dokumenty = static_cast<int>(state.range(0));
  const FirmaWidokow firma(backend);
  dopisz("DZIENNIK", dokumenty);
  for (auto _ : state) {
    auto okno = otwarte<PlanRejestru>();
    auto& rejestr = dynamic_cast<PlanRejestru&>(*okno);
    long long wiersze = 0;  // the rows the list shows: March's
    {
      platform::KontekstZbioru obszar;
      platform::Wybierz(rejestr.WorkSpace);
      for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) ++wiersze;
      platform::GoTop();  // the list's cursor on a row, as the user leaves it
    }
    const auto przed = CountedStatements();
    const auto sumy = rejestr.policzSumy();
    const auto ile = CountedStatements().since(przed);
    benchmark::DoNotOptimize(sumy);
    SprawdzGranice(state, "the summary came", sumy ? 0 : 1, 0);
    const long long pobrane = ile.fetched("EWIDVAT");
    const long long inne = ile.fetched() - pobrane;
    raport("summary: rows shown", dokumenty, wiersze);
    raport("summary: register rows fetched", dokumenty, pobrane);
    raport("summary: statements", dokumenty, ile.sent());
    raport("summary: rows fetched from other tables", dokumenty, inne);
    state.counters["rows_shown"] = static_cast<double>(wiersze);
    state.counters["rows_fetched"] = static_cast<double>(pobrane);
    state.counters["statements"] = static_cast<double>(ile.sent());
    // Two passes: every row shown fetched twice, what a walk reads beyond them the same at both sizes.
    SprawdzGranice(state, "summary: register rows fetched short of two passes", 2 * wiersze - pobrane, 0);
    TakSamoJakMniejszy(state, backend, "summary: register rows fetched beyond two passes",
                       pobrane - 2 * wiersze);
    BezInstrukcjiNaWiersz(state, "summary: statements", ile.sent(), ile.fetched());
    TakSamoJakMniejszy(state, backend, "summary: rows fetched from other tables", inne);
    okno->destroy();
    platform::GOkno().closeAll();
  }
}

// The front end of the benchmark: the messages shown, counted.
class Komunikaty : public platform::FrontEnd {
 public:
  bool answer(const platform::DialogRequest& request, bool& /*rememberTicked*/) override {
    std::cerr << "  message: " << request.text << "\n";
    ++ile;
    return false;
  }
  int ile = 0;
};

// Every tenth document an OSS sale in Swedish crowns (published), Norwegian crowns (not published) or
// euro, at a rate of 10 the update changes.
void oss(int i) {
  namespace K = kolumny::DZIENNIK;
  if (i % 10 != 3) return;
  static const char* const waluty[] = {"SEK", "NOK", "EUR"};
  platform::FieldPut(K::REJESTR, 1);
  platform::FieldPut(K::TYP_FAKT, 23);
  platform::FieldPut(K::WALUTA, std::string(waluty[i / 12 % 3]));
  platform::FieldPut(K::KURS_EUR, platform::Decimal(10));
}

void OssRates(benchmark::State& state, Backend backend) {
  if (!Dostepny(state, backend)) return;
  const int dokumenty = static_cast<int>(state.range(0));
  const FirmaWidokow firma(backend);
  platform::host().MiesiacKsiegowy = 5;  // the second quarter, ended on a Sunday
  const podstawy::testy::SerwerKursow serwer;
  serwer.ustawienia(serwer.api());
  podstawy::KursyEBC::wyczyscPamiec();
  PlanEwidencjiVatOss::wyczyscKursy();
  for (const char* kod : {"SEK", "NOK"}) podstawy::Waluta::musiIstniec(kod);
  {
    using namespace std::chrono;
    const sys_seconds chwila = sys_days{year{2024} / 7 / 10} + hours{12};
    platform::Clock::set([chwila] { return system_clock::time_point(chwila); });
  }
  dopisz("DZIENNIK", dokumenty, "U", oss);
  const auto komunikaty = std::make_shared<Komunikaty>();
  const platform::FrontEndScope zakres(komunikaty);
  for (auto _ : state) {
    auto okno = otwarte<PlanEwidencjiVatOss>();
    auto& widok = dynamic_cast<PlanEwidencjiVatOss&>(*okno);
    // The first run writes the Swedish rate; the second finds it current and asks the Norwegian again.
    for (const char* bieg : {"first run", "second run"}) {
      const std::string co = std::string("OSS rate update, ") + bieg;
      const size_t zapytaniaPrzed = serwer.zapytania().size();
      const int komunikatyPrzed = komunikaty->ile;
      const auto przed = CountedStatements();
      widok.aktualizujKurs();
      const auto ile = CountedStatements().since(przed);
      const auto pytania = static_cast<long long>(serwer.zapytania().size() - zapytaniaPrzed);
      const long long zmienione = ile.sent("DZIENNIK", StatementKind::Update);
      const long long dziennik = ile.sent("DZIENNIK") - zmienione;
      raport(co + ": rate queries", dokumenty, pytania);
      raport(co + ": rate table statements", dokumenty, ile.sent("KURS"));
      raport(co + ": documents changed", dokumenty, zmienione);
      raport(co + ": journal statements but its updates", dokumenty, dziennik);
      state.counters[std::string(bieg) + "_rate_queries"] = static_cast<double>(pytania);
      // Two currencies asked on one day (the euro needs none), the Swedish rate kept after the first.
      SprawdzGranice(state, (co + ": rate queries").c_str(), pytania, 2);
      SprawdzGranice(state, (co + ": rate table statements").c_str(), ile.sent("KURS"), 0);
      SprawdzGranice(state, (co + ": messages").c_str(), komunikaty->ile - komunikatyPrzed, 1);
      TakSamoJakMniejszy(state, backend, co + ": rate queries", pytania);
      // Besides the walk's pages, a document whose rate changes is locked, read again and let go.
      BezInstrukcjiNaWiersz(state, co + ": journal statements but four a document changed",
                            dziennik - 4 * zmienione, ile.fetched("DZIENNIK"));
    }
    okno->destroy();
    platform::GOkno().closeAll();
  }
  platform::Clock::reset();
}

// The journal rows a build of the year fetches, its work table closed after.
long long pobraneBudowy(const std::function<int()>& buduj) {
  const auto przed = CountedStatements();
  const int obszar = buduj();
  const long long pobrane = CountedStatements().since(przed).fetched("DZIENNIK");
  platform::Wybierz(obszar);
  platform::ZamknijZbior();
  return pobrane;
}

void LumpSumSums(benchmark::State& state, Backend backend) {
  if (!Dostepny(state, backend)) return;
  const int dokumenty = static_cast<int>(state.range(0));
  const FirmaWidokow firma(backend);
  firma.ryczalt();
  // The first and fourth quarters settled quarterly: eight periods, months and quarters.
  platform::host().Ryczalt_KW = {true, false, false, true};
  dopisz("DZIENNIK", dokumenty);
  const Date styczen = Date::fromYmd(2024, 1, 1), grudzien = Date::fromYmd(2024, 12, 31);
  for (auto _ : state) {
    const long long przychody = pobraneBudowy([&] { return EwidencjaPrzychodow::otworz(styczen, grudzien); });
    const long long ulga = pobraneBudowy([&] { return UlgaNaZleDlugiRyczalt::otworz(styczen, grudzien); });
    const long long najem = pobraneBudowy([&] { return EwidencjaNajmu::otworz(styczen, grudzien); });
    {
      const auto przed = CountedStatements();
      auto okno = EwidencjaPrzychodowSumy::otworz(12, {}, false, 0);
      const auto ile = CountedStatements().since(przed);
      SprawdzGranice(state, "lump-sum sums: computed", okno ? 0 : 1, 0);
      raport("lump-sum sums: journal rows fetched", dokumenty, ile.fetched("DZIENNIK"));
      raport("lump-sum sums: journal rows of one build of each register", dokumenty, przychody + ulga);
      raport("lump-sum sums: statements but rows written", dokumenty, bezZapisow(ile));
      SprawdzGranice(state, "lump-sum sums: journal rows fetched beyond one build of each register",
                     ile.fetched("DZIENNIK") - (przychody + ulga), 0);
      BezInstrukcjiNaWiersz(state, "lump-sum sums: statements but rows written", bezZapisow(ile),
                            ile.fetched());
      if (okno) okno->destroy();
    }
    {
      const auto przed = CountedStatements();
      const auto sumy = EwidencjaNajmuSumy::przygotuj(12, {});
      const auto ile = CountedStatements().since(przed);
      benchmark::DoNotOptimize(sumy);
      raport("rental sums: journal rows fetched", dokumenty, ile.fetched("DZIENNIK"));
      raport("rental sums: journal rows of one build of the year", dokumenty, najem);
      raport("rental sums: statements but rows written", dokumenty, bezZapisow(ile));
      SprawdzGranice(state, "rental sums: journal rows fetched beyond one build of the year",
                     ile.fetched("DZIENNIK") - najem, 0);
      BezInstrukcjiNaWiersz(state, "rental sums: statements but rows written", bezZapisow(ile),
                            ile.fetched());
    }
    platform::GOkno().closeAll();
  }
}

void BM_Summary_YearFolders(benchmark::State& state) { Summary(state, Backend::YearFolders); }
void BM_Summary_Postgres(benchmark::State& state) { Summary(state, Backend::Sql); }
BENCHMARK(BM_Summary_YearFolders)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Summary_Postgres)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_OssRates_YearFolders(benchmark::State& state) { OssRates(state, Backend::YearFolders); }
void BM_OssRates_Postgres(benchmark::State& state) { OssRates(state, Backend::Sql); }
BENCHMARK(BM_OssRates_YearFolders)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OssRates_Postgres)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_LumpSumSums_YearFolders(benchmark::State& state) { LumpSumSums(state, Backend::YearFolders); }
void BM_LumpSumSums_Postgres(benchmark::State& state) { LumpSumSums(state, Backend::Sql); }
BENCHMARK(BM_LumpSumSums_YearFolders)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LumpSumSums_Postgres)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace ksiegi
