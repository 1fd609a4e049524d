// 1,000 documents entered one after another in one entry editor, into a year that already holds 1,000
// and one that holds 100,000 documents, on both backends: the time per document must not grow with the
// year (the benchmark fails when the median of alternating turns' ratios passes 1.5).
// The company's duplicate search is off (DUPL_NUM alone: numbers not compared, nothing else): what it
// reads is the duplicate search's own (Podstawy), whose default search by number spellings walks the
// year's documents; see the README.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/benchmarks/RokDokumentow.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/services/HostContext.h"
#include "platform/testing/CzasProcesora.h"
#include "platform/testing/UruchomPomiary.h"
#include "platform/ui/Button.h"
#include "platform/ui/POLEKLIENTA.h"

namespace {

namespace k = kolumny::WPISY;

constexpr int kDokumenty = 1000;
constexpr int kWprowadzonychNaTure = kDokumenty / ksiegi::benchmarki::kTury;

void przygotujWprowadzanie(int wiersze) { ksiegi::benchmarki::wypelnijRok("WPISY", wiersze, "ROK/"); }

// Seconds per document of the turn's share of kDokumenty entered in one window into a year of that many rows.
double naDokument(int /*wiersze*/, int tura) {
  ksiegi::EdycjaWpisu e;
  e.wprowadzKolejny();
  e.show();
  const platform::testing::CzasProcesora start;
  for (int i = tura * kWprowadzonychNaTure; i < (tura + 1) * kWprowadzonychNaTure; ++i) {
    e.Pole.get<platform::POLEKLIENTA>(ksiegi::PoleWpisu::Kontrahent).pick(platform::Value("NOWAK"));
    e.Pole.get<platform::Field>(ksiegi::PoleWpisu::Konto).enter("201");
    e.Pole.get<platform::Field>(ksiegi::PoleWpisu::NumerDokumentu).enter("NOWY/" + std::to_string(i));
    e.Pole.get<platform::Field>(ksiegi::PoleWpisu::DataDokumentu).enter("15.06.2024");
    e.Pole.get<platform::Field>(ksiegi::PoleWpisu::Razem).enter("123,45");
    e.button("OK").press();
  }
  const double czas = start.sekundy();
  e.destroy();
  if (tura == ksiegi::benchmarki::kTury - 1) {
    long long zapisane = 0;
    platform::KontekstZbioru q;
    if (q.zapytanie("FROM WPISY WHERE ROK={1} AND MIES_KS={2}", {2024, 6})) {
      while (q.nastepny()) zapisane += platform::RTrim(platform::FieldC(k::NUMER_DOK)).rfind("NOWY/", 0) == 0;
    }
    if (zapisane != kDokumenty)
      throw std::runtime_error("zapisano " + std::to_string(zapisane) + " dokumentów");
  }
  return czas / kWprowadzonychNaTure;
}

void BM_WprowadzanieDokumentow(benchmark::State& state, bool sql) {
  ksiegi::benchmarki::porownajLata(state, sql, "entered", {przygotujWprowadzanie, naDokument});
}

BENCHMARK_CAPTURE(BM_WprowadzanieDokumentow, foldery, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WprowadzanieDokumentow, sql, true)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return platform::testing::GlownaPomiarow(argc, argv); }
