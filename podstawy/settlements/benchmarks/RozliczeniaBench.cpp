// The settlement functions over many rows, counting the statements sent to the engine: the settlement
// columns of a list over 100,000 journal rows, and the receivables schedule of all contractors over
// 100,000 documents (no reference date). Neither may send a statement per row: each benchmark fails
// when the statements sent grow with the rows.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/data/DataLayer.h"
#include "platform/data/StatementCounts.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/TestCompany.h"
#include "platform/testing/UruchomPomiary.h"
#include "podstawy/settlements/BLOKPOLAR.h"
#include "podstawy/settlements/FunkcjeRozliczenia.h"

namespace {

using platform::Date;
using platform::Decimal;
using platform::data::CountedStatements;

constexpr int kWiersze = 100000;
// A walk of the rows sends a few statements per batch of rows it reads; a statement per row would be
// kWiersze of them.
constexpr long long kDopuszczalne = kWiersze / 100;

// Receivables and payables of 500 contractors, in euro and at home, some in acquisition procedures,
// partly paid, with due dates around today.
void wypelnijDziennik() {
  platform::KontekstZbioru obszar;
  platform::OtworzZbior("DZIENNIK");
  platform::Transakcja transakcja;
  for (int i = 0; i < kWiersze; ++i) {
    platform::RecAppend();
    const int miesiac = i % 12 + 1;
    platform::FieldPut(kolumny::DZIENNIK::NAZWA_SKR, "K" + std::to_string(i % 500));
    platform::FieldPut(kolumny::DZIENNIK::NUMER_DOK, "FV " + std::to_string(i));
    platform::FieldPut(kolumny::DZIENNIK::DATA, Date::fromYmd(2024, miesiac, 10));
    platform::FieldPut(kolumny::DZIENNIK::MIES_KS, miesiac);
    platform::FieldPut(kolumny::DZIENNIK::DZIEN, 10);
    platform::FieldPut(kolumny::DZIENNIK::ROZL_TYP, i % 4 == 0 ? 2 : 1);
    platform::FieldPut(kolumny::DZIENNIK::REJESTR, i % 4 == 0 ? 2 : 1);
    platform::FieldPut(kolumny::DZIENNIK::TYP_FAKT, i % 8 == 0 ? 1 : 0);
    platform::FieldPut(kolumny::DZIENNIK::NETTO22, Decimal(100 + i % 50));
    platform::FieldPut(kolumny::DZIENNIK::VAT22, Decimal(23));
    platform::FieldPut(kolumny::DZIENNIK::BRUTTO, Decimal(123 + i % 50));
    platform::FieldPut(kolumny::DZIENNIK::WARTOSC_Z, Decimal(i % 3 == 0 ? 123 + i % 50 : 40));
    platform::FieldPut(kolumny::DZIENNIK::TERMIN_P, Date::fromYmd(2024, miesiac, 24));
    if (i % 5 == 0) {
      platform::FieldPut(kolumny::DZIENNIK::WALUTA, "EUR");
      platform::FieldPut(kolumny::DZIENNIK::KURS, Decimal::parse("4.30"));
    }
    platform::RecUnlock();
  }
  transakcja.commit();
}

struct Firma {
  explicit Firma(bool sql)
      : company(sql ? platform::testing::Backend::Sql : platform::testing::Backend::YearFolders) {
    std::filesystem::create_directories(platform::host().KatalogDanych);
    platform::host().oFirma = std::make_shared<platform::Firma>();
    platform::host().oUstawieniaFirmy = std::make_shared<platform::UstawieniaFirmy>();
    wypelnijDziennik();
  }
  platform::testing::TestCompany company;
};

void BM_KolumnyRozliczen(benchmark::State& state, bool sql) {
  if (sql && !platform::testing::TestCompany::pgConninfo()) return state.SkipWithError("KSIEGI_PG not set");
  platform::Clock::set([] { return std::chrono::sys_days{std::chrono::year{2024} / 6 / 15}; });
  Firma firma(sql);
  std::vector<std::function<platform::Value()>> kolumny;
  for (const char* k : {"BRUTTO", "VAT", "WARTOSC_Z", "DO_ZAPLATY", "ZWLOKA", "CZAS_DO_Z", "ROZLICZONY"}) {
    kolumny.push_back(podstawy::BLOKPOLAR(k, "N"));
  }
  platform::OtworzZbior("DZIENNIK");
  for (const auto& k : kolumny) k();  // the first row binds the blocks and reads what they keep
  long long wyslane = 0;
  for (auto _ : state) {
    const auto przed = CountedStatements();
    for (platform::GoTop(); !platform::Eof(); platform::Skip()) {
      for (const auto& k : kolumny) benchmark::DoNotOptimize(k());
    }
    wyslane = CountedStatements().since(przed).sent();
  }
  platform::ZamknijZbior();
  state.SetItemsProcessed(state.iterations() * kWiersze);
  state.counters["instrukcje"] = static_cast<double>(wyslane);
  if (wyslane > kDopuszczalne) state.SkipWithError("the settlement columns send statements per row");
  platform::Clock::reset();
}

void BM_TerminarzNaleznosci(benchmark::State& state, bool sql) {
  if (sql && !platform::testing::TestCompany::pgConninfo()) return state.SkipWithError("KSIEGI_PG not set");
  platform::Clock::set([] { return std::chrono::sys_days{std::chrono::year{2024} / 6 / 15}; });
  Firma firma(sql);
  long long wyslane = 0;
  size_t wpisy = 0;
  for (auto _ : state) {
    const auto przed = CountedStatements();
    const platform::Array terminarz = podstawy::FunkcjeRozliczenia::przygotujTerminarzNaleznosciWPamieci();
    wyslane = CountedStatements().since(przed).sent();
    wpisy = terminarz.size();
  }
  state.SetItemsProcessed(state.iterations() * kWiersze);
  state.counters["instrukcje"] = static_cast<double>(wyslane);
  state.counters["wpisy"] = static_cast<double>(wpisy);
  if (wpisy == 0) state.SkipWithError("the schedule is empty: the benchmark measures nothing");
  if (wyslane > kDopuszczalne) state.SkipWithError("the schedule sends statements per document");
  platform::Clock::reset();
}

BENCHMARK_CAPTURE(BM_KolumnyRozliczen, foldery, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KolumnyRozliczen, sql, true)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TerminarzNaleznosci, foldery, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TerminarzNaleznosci, sql, true)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return platform::testing::GlownaPomiarow(argc, argv); }
