// 10,000 saved documents posted one by one from WPISY into DZIENNIK (copy and delete in a transaction
// under the row's lock, as the entry editor's posting offer does), in a year whose journal already holds
// 1,000 documents and in one that holds 100,000, on both backends: the time per posting must not grow
// with the year (the benchmark fails when the larger year's time passes 1.5 times the smaller's).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/TestCompany.h"

namespace {

using platform::Date;
using platform::Decimal;

constexpr int kKsiegowania = 10000;

// Rows of a document table of 2024; their record numbers.
std::vector<long long> wypelnij(const char* tabela, int wiersze, const std::string& przedrostek) {
  std::vector<long long> rekordy;
  rekordy.reserve(wiersze);
  namespace k = kolumny::WPISY;
  platform::KontekstZbioru obszar;
  obszar.otworz(tabela);
  // A transaction per 1,000 rows: the server keeps the row locks of a transaction until it ends.
  auto transakcja = std::make_unique<platform::Transakcja>();
  for (int i = 0; i < wiersze; ++i) {
    if (i > 0 && i % 1000 == 0) {
      transakcja->commit();
      transakcja = std::make_unique<platform::Transakcja>();
    }
    platform::RecAppend();
    platform::FieldPut(k::NUMER_DOK, przedrostek + std::to_string(i));
    platform::FieldPut(k::NAZWA_SKR, "K" + std::to_string(i % 500));
    platform::FieldPut(k::KONTO, 400 + i % 40);
    const Date data = Date::fromYmd(2024, 1, 1) + i % 365;
    platform::FieldPut(k::DATA, data);
    platform::FieldPut(k::DZIEN, data.day());
    platform::FieldPut(k::MIES_KS, data.month());
    platform::FieldPut(k::OPIS, "Dokument " + std::to_string(i));
    platform::FieldPut(k::BRUTTO, Decimal(100 + i % 900));
    rekordy.push_back(platform::RecNo());
    platform::RecUnlock();
  }
  transakcja->commit();
  return rekordy;
}

// Seconds per posting of kKsiegowania documents into a journal of that many rows.
double naKsiegowanie(int wiersze, bool sql) {
  platform::testing::TestCompany firma(sql ? platform::testing::Backend::Sql
                                           : platform::testing::Backend::YearFolders);
  std::filesystem::create_directories(platform::host().KatalogDanych);
  platform::host().MiesiacKsiegowy = 6;
  platform::host().oFirma = std::make_shared<platform::Firma>();
  platform::host().oUstawieniaFirmy = std::make_shared<platform::UstawieniaFirmy>();
  wypelnij("DZIENNIK", wiersze, "DZ/");
  const std::vector<long long> doZaksiegowania = wypelnij("WPISY", kKsiegowania, "WP/");
  const auto start = std::chrono::steady_clock::now();
  for (const long long r : doZaksiegowania) {
    if (ksiegi::EdycjaWpisu::przeniesDoDziennika(r) != ksiegi::EdycjaWpisu::Ksiegowanie::Przeniesiony)
      throw std::runtime_error("nie zaksięgowano wiersza " + std::to_string(r));
  }
  const std::chrono::duration<double> czas = std::chrono::steady_clock::now() - start;
  long long wDzienniku = 0;
  platform::KontekstZbioru q;
  if (q.zapytanie("FROM DZIENNIK WHERE ROK={1}", {2024})) {
    while (q.nastepny()) ++wDzienniku;
  }
  if (wDzienniku != wiersze + kKsiegowania)
    throw std::runtime_error("w dzienniku " + std::to_string(wDzienniku) + " wierszy");
  return czas.count() / kKsiegowania;
}

void BM_KsiegowanieDokumentow(benchmark::State& state, bool sql) {
  if (sql && !platform::testing::TestCompany::pgConninfo()) return state.SkipWithError("KSIEGI_PG not set");
  double maly = 0;
  double duzy = 0;
  try {
    for (auto _ : state) {
      maly = naKsiegowanie(1000, sql);
      duzy = naKsiegowanie(100000, sql);
    }
  } catch (const std::exception& e) {
    return state.SkipWithError(e.what());
  }
  state.counters["ms_na_ksiegowanie_rok_1000"] = maly * 1000;
  state.counters["ms_na_ksiegowanie_rok_100000"] = duzy * 1000;
  state.counters["stosunek"] = duzy / maly;
  std::fprintf(stderr, "%s: %.3f ms a posting in a year of 1,000, %.3f ms in a year of 100,000\n",
               sql ? "sql" : "foldery", maly * 1000, duzy * 1000);
  if (duzy > maly * 1.5) state.SkipWithError("the time per posting grows with the year");
}

BENCHMARK_CAPTURE(BM_KsiegowanieDokumentow, foldery, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KsiegowanieDokumentow, sql, true)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
