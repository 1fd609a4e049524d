// The side registers over a year of 10,000 and of 100,000 takings, on both backends (PostgreSQL when
// KSIEGI_PG is set): the sales record opens, pages and jumps to its end fetching at most 160 rows, with the
// same statements at both sizes, a month's filter too; its posting sums the rows in one statement of the
// record (an aggregate on the server, one pass in year folders); a save of the stocktakings writes at
// most the year's 13 rows. A broken bound fails the program.
#include <benchmark/benchmark.h>

#include <array>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "ksiegi/side-registers/EwidencjaSprzedazy.h"
#include "ksiegi/side-registers/InwentaryzacjeRoku.h"
#include "ksiegi/side-registers/dictionary/ESPRZED.h"
#include "platform/data/DataLayer.h"
#include "platform/data/StatementCounts.h"
#include "platform/testing/PomiarInstrukcji.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TestCompany.h"
#include "platform/testing/UruchomPomiary.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "podstawy/documents/Ewidencje.h"

namespace ksiegi {
namespace {

using platform::Date;
using platform::Decimal;
using platform::Value;
using platform::testing::Backend;
using platform::testing::JakWMniejszym;
using platform::testing::SprawdzGranice;
using platform::testing::StronaWyzejIKoniec;
namespace k = kolumny::ESPRZED;

constexpr long long kWierszyNaWidok = 160;

void dopisz(int wierszy) {
  platform::KontekstZbioru obszar;
  platform::OtworzZbior("ESPRZED");
  platform::Transakcja transakcja;
  for (int i = 0; i < wierszy; ++i) {
    platform::RecAppend(true);
    platform::FieldPut(k::DATA, Date::fromYmd(2024, i % 12 + 1, 1 + i % 28));
    platform::FieldPut(k::KWOTA_NU, Decimal::fromUnits(1000 + i % 500, 2));
    platform::FieldPut(k::KWOTA_U, Decimal::fromUnits(20000 + i % 900, 2));
    platform::RecUnlock();
  }
  transakcja.commit();
}

void Boczne(benchmark::State& state, Backend backend) {
  const auto firma = platform::testing::FirmaPomiaru(state, backend);
  if (!firma) return;
  const int wierszy = static_cast<int>(state.range(0));
  podstawy::Ewidencje::EwidencjeAktywne = false;
  dopisz(wierszy);
  for (auto _ : state) {
    // Opening, a page up and the jump to the end.
    auto przed = platform::data::CountedStatements();
    auto okno = std::make_shared<EwidencjaSprzedazy>();
    okno->init();
    auto& p = *okno->Przegladarka;
    StronaWyzejIKoniec(p);
    auto ile = platform::data::CountedStatements().since(przed);
    std::cerr << "sales record of " << wierszy << " rows opened: " << ile.sent("ESPRZED") << " statements, "
              << ile.fetched("ESPRZED") << " rows fetched\n";
    SprawdzGranice(state, "rows fetched to open, page and jump", ile.fetched("ESPRZED"), kWierszyNaWidok);
    JakWMniejszym(state, backend, "opening", "ESPRZED", ile.sent("ESPRZED"));

    // A month's filter: one condition, the list from its first row again.
    przed = platform::data::CountedStatements();
    okno->aktualizujFiltr(std::array<bool, 5>{false, false, false, false, true},
                          std::array<Value, 5>{Value(), Value(), Value(), Value(), Value(3)});
    benchmark::DoNotOptimize(p.rows().size());
    p.skoczNaKoniec();
    benchmark::DoNotOptimize(p.rows().size());
    ile = platform::data::CountedStatements().since(przed);
    SprawdzGranice(state, "rows fetched to filter and jump", ile.fetched("ESPRZED"), kWierszyNaWidok);
    JakWMniejszym(state, backend, "filter", "ESPRZED", ile.sent("ESPRZED"));

    // The posting's sum of the month: one statement of the record.
    przed = platform::data::CountedStatements();
    okno->ksieguj();
    ile = platform::data::CountedStatements().since(przed);
    SprawdzGranice(state, "statements of the record to sum the posting", ile.sent("ESPRZED"), 1);
    if (backend == Backend::Sql)
      SprawdzGranice(state, "rows fetched to sum the posting on the server", ile.fetched("ESPRZED"), 1);
    okno->destroy();
    platform::GOkno().closeAll();

    // A year's stocktakings saved: the 13 rows at most.
    przed = platform::data::CountedStatements();
    {
      platform::ScriptedDialogs dialogi;
      InwentaryzacjeRoku::zapisz({{Date::fromYmd(2024, 1, 1), Decimal(100), true},
                                  {Date::fromYmd(2024, 12, 31), Decimal(200), true}});
    }
    ile = platform::data::CountedStatements().since(przed);
    const long long zapisane = ile.sent("INWENT", platform::data::StatementKind::Insert) +
                               ile.sent("INWENT", platform::data::StatementKind::Update);
    SprawdzGranice(state, "stocktaking rows written", zapisane, InwentaryzacjeRoku::kWierszy);
  }
}

void BM_SideRegisters_YearFolders(benchmark::State& state) { Boczne(state, Backend::YearFolders); }
void BM_SideRegisters_Postgres(benchmark::State& state) { Boczne(state, Backend::Sql); }
BENCHMARK(BM_SideRegisters_YearFolders)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_SideRegisters_Postgres)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace ksiegi

int main(int argc, char** argv) { return platform::testing::GlownaPomiarow(argc, argv); }
