// A month of depreciation as the fixed-asset module recalculates it, each asset's row current and the
// one-off sum of each answer passed to the next call, over 1,000 and over 10,000 assets (a tenth of them
// written off at once under the de-minimis limit), on both backends. The bounds are counts: the
// statements per asset and the SRODKI rows fetched per asset are the same at both sizes (measured: 9.0
// and 9.0 on year folders), so that SRODKI is never walked per asset.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/data/DataLayer.h"
#include "platform/data/StatementCounts.h"
#include "platform/data/dictionary/SRODKI.h"
#include "platform/data/dictionary/WSST.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/TestCompany.h"
#include "platform/testing/UruchomPomiary.h"
#include "podstawy/assets/FunkcjeAmortyzacji.h"

namespace {

using platform::Date;
using platform::Decimal;
using platform::Value;
using platform::data::CountedStatements;
namespace S = kolumny::SRODKI;

struct Miesiac {
  double instrukcjeNaSrodek = 0;
  double wierszeSrodkowNaSrodek = 0;
  Decimal jednorazowe;
};

// A company of that many assets, the month of March recalculated and written: the de-minimis tenth taken
// into use in March (1,000.00 written off at once each, within the year's limit of 500,000.00), the rest
// in January (a monthly write-off).
Miesiac przelicz(bool sql, int ile) {
  platform::testing::TestCompany firma(sql ? platform::testing::Backend::Sql
                                           : platform::testing::Backend::YearFolders);
  std::filesystem::create_directories(platform::host().KatalogDanych);
  platform::host().oFirma = std::make_shared<platform::Firma>();
  platform::host().oUstawieniaFirmy = std::make_shared<platform::UstawieniaFirmy>();
  platform::host().MiesiacKsiegowy = 3;
  platform::testing::DopiszWiersz("WSST", {{kolumny::WSST::LIMITDM, Decimal(500000)}});
  {
    platform::KontekstZbioru srodki;
    srodki.otworz("SRODKI");
    platform::Transakcja transakcja;
    for (int i = 0; i < ile; ++i) {
      platform::RecAppend();
      platform::FieldPut(S::NR_INWEN, "ST/" + std::to_string(i));
      platform::FieldPut(S::WART_POCZ, Decimal(12000));
      platform::FieldPut(S::DATA_ZAK, Date::fromYmd(2024, 1, 2));
      platform::FieldPut(S::DATA_PRZ, Date::fromYmd(2024, i % 10 == 0 ? 3 : 1, 2));
      platform::FieldPut(S::AMORTYZ, Decimal(1));
      platform::FieldPut(S::ST_AMORT, Decimal(10));
      platform::FieldPut(S::WSKAZNIK, Decimal(1));
      platform::FieldPut(S::PIECDZIES, i % 10 == 0);
      platform::FieldPut(S::WART_50, Decimal(1000));
      platform::RecUnlock();
    }
    transakcja.commit();
  }
  platform::KontekstZbioru srodki;
  srodki.otworz("SRODKI");
  const auto przed = CountedStatements();
  Value suma(Decimal(0));
  for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
    const platform::Array wynik =
        podstawy::FunkcjeAmortyzacji::przelicz(2024, 3, true, std::nullopt, suma.toNumber());
    if (!wynik[3].isNil()) suma = wynik[3];
  }
  const auto roznica = CountedStatements().since(przed);
  return {static_cast<double>(roznica.sent()) / ile, static_cast<double>(roznica.fetched("SRODKI")) / ile,
          suma.toNumber()};
}

void BM_MiesiacAmortyzacji(benchmark::State& state, bool sql) {
  if (sql && !platform::testing::TestCompany::pgConninfo()) return state.SkipWithError("KSIEGI_PG not set");
  Miesiac tysiac;
  Miesiac dziesiecTysiecy;
  for (auto _ : state) {
    tysiac = przelicz(sql, 1000);
    dziesiecTysiecy = przelicz(sql, 10000);
  }
  state.SetItemsProcessed(state.iterations() * 11000);
  state.counters["instrukcje_1000"] = tysiac.instrukcjeNaSrodek;
  state.counters["instrukcje_10000"] = dziesiecTysiecy.instrukcjeNaSrodek;
  state.counters["wiersze_SRODKI_1000"] = tysiac.wierszeSrodkowNaSrodek;
  state.counters["wiersze_SRODKI_10000"] = dziesiecTysiecy.wierszeSrodkowNaSrodek;
  // The one-off sum passed on: the hundred of 1,000 assets all within the limit, the thousand of 10,000
  // stopped by it.
  state.counters["jednorazowe_10000"] = dziesiecTysiecy.jednorazowe.toDouble();
  if (tysiac.jednorazowe != Decimal(100000) || dziesiecTysiecy.jednorazowe != Decimal(500000))
    return state.SkipWithError("the one-off sum is not passed from asset to asset");
  if (dziesiecTysiecy.instrukcjeNaSrodek > tysiac.instrukcjeNaSrodek * 1.05)
    return state.SkipWithError("the statements per asset grow with the assets");
  // A walk of SRODKI per asset would fetch rows by the thousand per asset at 10,000 assets.
  if (dziesiecTysiecy.wierszeSrodkowNaSrodek > tysiac.wierszeSrodkowNaSrodek * 1.05)
    state.SkipWithError("SRODKI is walked per asset");
}

BENCHMARK_CAPTURE(BM_MiesiacAmortyzacji, foldery, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MiesiacAmortyzacji, sql, true)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return platform::testing::GlownaPomiarow(argc, argv); }
