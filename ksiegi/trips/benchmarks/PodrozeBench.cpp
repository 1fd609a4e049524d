// The business trips over a year of 10,000 and of 99,999 trips (a trip's number has five digits), two
// cost items each, on both backends (PostgreSQL when KSIEGI_PG is set): the list opens, pages up and
// jumps to its end fetching at most 160 rows, with the same statements at both sizes; a move of the
// cursor reads the items of the row under it in one query; the next free number is one statement at any
// size. A broken bound fails the program.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "ksiegi/trips/EdycjaPodrozySluzbowej.h"
#include "ksiegi/trips/PlanPodrozySluzbowych.h"
#include "ksiegi/trips/dictionary/PODROZ.h"
#include "ksiegi/trips/dictionary/PODROZT.h"
#include "platform/data/DataLayer.h"
#include "platform/data/StatementCounts.h"
#include "platform/testing/PomiarInstrukcji.h"
#include "platform/testing/TestCompany.h"
#include "platform/testing/UruchomPomiary.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"

namespace ksiegi {
namespace {

using platform::Date;
using platform::Decimal;
using platform::data::CountedStatements;
using platform::testing::Backend;
using platform::testing::JakWMniejszym;
using platform::testing::SprawdzGranice;
using platform::testing::StronaWyzejIKoniec;

constexpr long long kWierszyNaWidok = 160;
constexpr int kRuchow = 10;  // cursor moves whose item queries are counted
constexpr int kNajwiecejPodrozy = 99999;

void dopisz(int podrozy) {
  namespace p = kolumny::PODROZ;
  namespace t = kolumny::PODROZT;
  platform::Transakcja transakcja;
  {
    platform::KontekstZbioru obszar;
    obszar.otworz("PODROZ");
    for (int i = 0; i < podrozy; ++i) {
      const Date od = Date::fromYmd(2024, i % 12 + 1, 1 + i % 27);
      platform::RecAppend(true);
      platform::FieldPut(p::NUMER, i + 1);
      platform::FieldPut(p::DATA_ROZ, od + 2);
      platform::FieldPut(p::NAZWISKO, std::string(i % 2 ? "Nowak" : "Kowalski"));
      platform::FieldPut(p::IMIE, std::string("Jan"));
      platform::FieldPut(p::KRAJ, std::string("Polska"));
      platform::FieldPut(p::WALUTA, std::string("PLN"));
      platform::FieldPut(p::DIETAD, Decimal(45));
      platform::FieldPut(p::DATA_OD, od);
      platform::FieldPut(p::CZAS_OD, std::string("08:00"));
      platform::FieldPut(p::DATA_DO, od + 1);
      platform::FieldPut(p::CZAS_DO, std::string("18:00"));
      platform::FieldPut(p::DIETA, Decimal(90));
      platform::FieldPut(p::RAZEM, Decimal::fromUnits(12000 + i % 900, 2));
      platform::FieldPut(p::MIEJSCOWOS, std::string("Kraków"));
      platform::FieldPut(p::CEL, std::string("Szkolenie"));
      platform::FieldPut(p::M_WYJAZDU, std::string("Warszawa"));
      platform::FieldPut(p::SR_TRANS, std::string("Pociąg"));
      platform::RecUnlock();
    }
  }
  platform::KontekstZbioru obszar;
  obszar.otworz("PODROZT");
  for (int i = 0; i < podrozy; ++i) {
    for (int k = 0; k < 2; ++k) {
      platform::RecAppend(true);
      platform::FieldPut(t::NUMER, i + 1);
      platform::FieldPut(t::NAZWA, std::string(k ? "Nocleg" : "Bilet"));
      platform::FieldPut(t::WARTOSC_W, Decimal::fromUnits(5000 + i % 300, 2));
      platform::FieldPut(t::WALUTA, std::string("PLN"));
      platform::FieldPut(t::WARTOSC, Decimal::fromUnits(5000 + i % 300, 2));
      platform::RecUnlock();
    }
  }
  transakcja.commit();
}

void Podroze(benchmark::State& state, Backend backend) {
  const auto firma = platform::testing::FirmaPomiaru(state, backend);
  if (!firma) return;
  const int podrozy = std::min(static_cast<int>(state.range(0)), kNajwiecejPodrozy);
  dopisz(podrozy);
  for (auto _ : state) {
    auto przed = CountedStatements();
    auto okno = std::make_shared<PlanPodrozySluzbowych>();
    if (!okno->init()) {
      platform::testing::ZlamanaGranica(state, "PlanPodrozySluzbowych did not open");
      return;
    }
    auto& p = *okno->Przegladarka;
    StronaWyzejIKoniec(p);
    auto ile = CountedStatements().since(przed);
    std::cerr << "PlanPodrozySluzbowych over " << podrozy << " trips: " << ile.sent("PODROZ")
              << " statements, " << ile.fetched("PODROZ") << " rows fetched";
    SprawdzGranice(state, "PlanPodrozySluzbowych: rows fetched to open, page and jump", ile.fetched("PODROZ"),
                   kWierszyNaWidok);
    JakWMniejszym(state, backend, "PlanPodrozySluzbowych", "PODROZ", ile.sent("PODROZ"));
    JakWMniejszym(state, backend, "PlanPodrozySluzbowych", "PODROZT", ile.sent("PODROZT"));

    // Moves up the list: the items of each row reached read in one query.
    przed = CountedStatements();
    for (int i = 0; i < kRuchow; ++i) p.up();
    ile = CountedStatements().since(przed);
    std::cerr << "; " << kRuchow << " cursor moves: " << ile.sent("PODROZT") << " statements of PODROZT\n";
    SprawdzGranice(state, "PlanPodrozySluzbowych: statements of the items per cursor moves",
                   ile.sent("PODROZT"), kRuchow);

    // A new trip's number: the highest plus 1, in one statement.
    przed = CountedStatements();
    const int numer = EdycjaPodrozySluzbowej::wolnyNumer().value_or(0);
    ile = CountedStatements().since(przed);
    std::cerr << "next free trip number over " << podrozy << " trips: " << numer << ", " << ile.sent()
              << " statements\n";
    SprawdzGranice(state, "next free number: wrong", std::abs(numer - (podrozy + 1)), 0);
    SprawdzGranice(state, "next free number: statements", ile.sent(), 1);
    okno->destroy();
    platform::GOkno().closeAll();
  }
}

void BM_Podroze_YearFolders(benchmark::State& state) { Podroze(state, Backend::YearFolders); }
void BM_Podroze_Postgres(benchmark::State& state) { Podroze(state, Backend::Sql); }
BENCHMARK(BM_Podroze_YearFolders)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Podroze_Postgres)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace ksiegi

int main(int argc, char** argv) { return platform::testing::GlownaPomiarow(argc, argv); }
