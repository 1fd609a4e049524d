// 10,000 saved documents posted one by one from WPISY into DZIENNIK (copy and delete in a transaction
// under the row's lock, as the entry editor's posting offer does), in a year whose journal already holds
// 1,000 documents and in one that holds 100,000, on both backends: the time per posting must not grow
// with the year (the benchmark fails when the larger year's time passes 1.5 times the smaller's).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/benchmarks/RokDokumentow.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/services/HostContext.h"
#include "platform/testing/CzasProcesora.h"

namespace {

constexpr int kKsiegowania = 10000;

// Seconds per posting of kKsiegowania documents into a journal of that many rows.
double naKsiegowanie(int wiersze, bool sql) {
  const ksiegi::benchmarki::FirmaBenchmarku firma(sql);
  ksiegi::benchmarki::wypelnijRok("DZIENNIK", wiersze, "DZ/");
  const std::vector<long long> doZaksiegowania =
      ksiegi::benchmarki::wypelnijRok("WPISY", kKsiegowania, "WP/");
  const platform::testing::CzasProcesora start;
  for (const long long r : doZaksiegowania) {
    if (ksiegi::EdycjaWpisu::przeniesDoDziennika(r) != ksiegi::EdycjaWpisu::Ksiegowanie::Przeniesiony)
      throw std::runtime_error("nie zaksięgowano wiersza " + std::to_string(r));
  }
  const double czas = start.sekundy();
  long long wDzienniku = 0;
  platform::KontekstZbioru q;
  if (q.zapytanie("FROM DZIENNIK WHERE ROK={1}", {2024})) {
    while (q.nastepny()) ++wDzienniku;
  }
  if (wDzienniku != wiersze + kKsiegowania)
    throw std::runtime_error("w dzienniku " + std::to_string(wDzienniku) + " wierszy");
  return czas / kKsiegowania;
}

void BM_KsiegowanieDokumentow(benchmark::State& state, bool sql) {
  ksiegi::benchmarki::porownajLata(state, sql, "posting", naKsiegowanie);
}

BENCHMARK_CAPTURE(BM_KsiegowanieDokumentow, foldery, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KsiegowanieDokumentow, sql, true)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
