// The sales structure over a VAT register of 100,000 rows on 40 accounts: the chart of accounts is read
// once per account, not once per row (the benchmark fails when the queries of KONTA exceed the accounts).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "ksiegi/dictionary/EWIDVAT.h"
#include "ksiegi/periods/StrukturaRejestruObliczenia.h"
#include "ksiegi/ports/EwidencjaVat.h"
#include "platform/data/DataLayer.h"
#include "platform/data/StatementCounts.h"
#include "platform/data/dictionary/KONTA.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/TestCompany.h"
#include "platform/testing/UruchomPomiary.h"

namespace {

using platform::Decimal;

// Times one calculation of the sales structure on generated data, once on year folders and once on
// SQL, and counts the SELECTs it sends to KONTA. The accounts are written first, and
// zbudujEwidencje is registered under the port's class and method names, so a call to them during
// the run gets the generated rows. The count then decides whether the benchmark passes.
constexpr int kWiersze = 100000;
constexpr int kKonta = 40;

// The register builder: a register of purchases and sales over the year, each row on one of the accounts.
int zbudujEwidencje() {
  const int obszar = platform::OtworzZbior("EWIDVAT");
  // One transaction spans all the appended rows, and it is committed before the order is set and
  // the area is left on its first row for the caller.
  platform::Transakcja transakcja;
  for (int i = 0; i < kWiersze; ++i) {
    platform::RecAppend();
    platform::FieldPut(kolumny::EWIDVAT::MIES_VAT, i % 12 + 1);
    // Every third row goes to register 1; the rest give 3, 4, 6 and 7, since i % 6 is then 1, 2, 4
    // or 5.
    platform::FieldPut(kolumny::EWIDVAT::REJESTR, i % 3 == 0 ? 1 : 2 + i % 6);
    // Accounts 400 to 439 take turns, 2,500 rows each, so neighbouring rows as appended never
    // share an account.
    platform::FieldPut(kolumny::EWIDVAT::KONTO, 400 + i % kKonta);
    platform::FieldPut(kolumny::EWIDVAT::NETTO22, Decimal(100 + i % 50));
    platform::FieldPut(kolumny::EWIDVAT::VAT22, Decimal(23));
    platform::FieldPut(kolumny::EWIDVAT::NETTOZWOL, Decimal(i % 7));
    platform::RecUnlock();
  }
  transakcja.commit();
  platform::UstawPorzadek(3);
  platform::GoTop();
  return obszar;
}

void BM_StrukturaRejestru(benchmark::State& state, bool sql) {
  if (sql && !platform::testing::TestCompany::pgConninfo()) return state.SkipWithError("KSIEGI_PG not set");
  platform::testing::TestCompany firma(sql ? platform::testing::Backend::Sql
                                           : platform::testing::Backend::YearFolders);
  std::filesystem::create_directories(platform::host().KatalogDanych);
  platform::host().oFirma = std::make_shared<platform::Firma>();
  platform::host().oUstawieniaFirmy = std::make_shared<platform::UstawieniaFirmy>();
  {
    platform::KontekstZbioru obszar;
    platform::OtworzZbior("KONTA");
    for (int k = 0; k < kKonta; ++k) {
      platform::RecAppend();
      platform::FieldPut(kolumny::KONTA::KONTO, 400 + k);
      // Every other account is flagged, 20 of the 40.
      platform::FieldPut(kolumny::KONTA::STRUKTURA, k % 2 == 0);
      platform::RecUnlock();
    }
    platform::ZamknijZbior();
  }
  const platform::ClassRegistrar ewidencja{
      platform::ClassDef(ksiegi::ports::EwidencjaVat::klasa)
          .classMethod(ksiegi::ports::EwidencjaVat::otworz, [](auto&&...) { return zbudujEwidencje(); })};
  long long konta = 0;
  for (auto _ : state) {
    ksiegi::StrukturaRejestruObliczenia struktura;
    // Counting from here leaves out the statements of the setup. The calculation object is new in
    // each pass, so it carries nothing over from an earlier one.
    const auto przed = platform::data::CountedStatements();
    struktura.oblicz();
    konta =
        platform::data::CountedStatements().since(przed).sent("KONTA", platform::data::StatementKind::Select);
    benchmark::DoNotOptimize(struktura.Wartosc());
  }
  state.SetItemsProcessed(state.iterations() * kWiersze);
  state.counters["zapytania_KONTA"] = static_cast<double>(konta);
  // Exactly 40 queries still pass; one per row would be 100,000.
  if (konta > kKonta) state.SkipWithError("the chart of accounts is read more than once per account");
}

BENCHMARK_CAPTURE(BM_StrukturaRejestru, foldery, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StrukturaRejestru, sql, true)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return platform::testing::GlownaPomiarow(argc, argv); }
