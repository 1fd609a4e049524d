// 10,000 saved documents posted one by one from WPISY into DZIENNIK (copy and delete in a transaction
// under the row's lock, as the entry editor's posting offer does), in a year whose journal already holds
// 1,000 documents and in one that holds 100,000, on both backends: the time per posting must not grow
// with the year (the benchmark fails when the median of alternating turns' ratios passes 1.5).
#include <benchmark/benchmark.h>

#include <map>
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
constexpr int kKsiegowanNaTure = kKsiegowania / ksiegi::benchmarki::kTury;

// Each year's saved documents to post, by the year's documents.
std::map<int, std::vector<long long>> g_doZaksiegowania;

void przygotujKsiegowanie(int wiersze) {
  ksiegi::benchmarki::wypelnijRok("DZIENNIK", wiersze, "DZ/");
  g_doZaksiegowania[wiersze] = ksiegi::benchmarki::wypelnijRok("WPISY", kKsiegowania, "WP/");
}

// Seconds per posting of the turn's share of the saved documents into a journal of that many rows.
double naKsiegowanie(int wiersze, int tura) {
  const std::vector<long long>& rekordy = g_doZaksiegowania.at(wiersze);
  const platform::testing::CzasProcesora start;
  for (int i = tura * kKsiegowanNaTure; i < (tura + 1) * kKsiegowanNaTure; ++i) {
    const long long r = rekordy[static_cast<size_t>(i)];
    if (ksiegi::EdycjaWpisu::przeniesDoDziennika(r) != ksiegi::EdycjaWpisu::Ksiegowanie::Przeniesiony)
      throw std::runtime_error("nie zaksięgowano wiersza " + std::to_string(r));
  }
  const double czas = start.sekundy();
  if (tura == ksiegi::benchmarki::kTury - 1) {
    long long wDzienniku = 0;
    platform::KontekstZbioru q;
    if (q.zapytanie("FROM DZIENNIK WHERE ROK={1}", {2024})) {
      while (q.nastepny()) ++wDzienniku;
    }
    if (wDzienniku != wiersze + kKsiegowania)
      throw std::runtime_error("w dzienniku " + std::to_string(wDzienniku) + " wierszy");
  }
  return czas / kKsiegowanNaTure;
}

void BM_KsiegowanieDokumentow(benchmark::State& state, bool sql) {
  ksiegi::benchmarki::porownajLata(state, sql, "posting", {przygotujKsiegowanie, naKsiegowanie});
}

BENCHMARK_CAPTURE(BM_KsiegowanieDokumentow, foldery, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KsiegowanieDokumentow, sql, true)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
