// A register of 10,000 and of 100,000 rows printed to PDF in one pass over its rows. The run fails
// (exit code 1) when the time per row of the larger grows past 1.5 times the smaller's (the time must
// be linear in the rows) or when its peak memory grows more than 8 MB past the smaller's (memory must
// not grow with the rows: pages go to a temporary file, not to memory).
// glibc's heap trimming is pinned for the run: past a few hundred pages it starts handing the PDF
// surface's per-page buffers back to the system and faulting them in again, a cost per page that the
// longer run pays and the shorter one mostly does not, which would hide the printout's own cost.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "platform/core/Date.h"
#include "platform/core/Text.h"
#include "platform/print/WydrukRaportu.h"
#include "platform/testing/CzasProcesora.h"
#include "platform/testing/PrzyrostPamieci.h"
#include "platform/testing/UruchomPomiary.h"

namespace platform {
namespace {

struct Run {
  double secondsPerRow = 0;
  long long peakGrowthKb = 0;
};
std::map<long, Run> runs;

Raport rejestr() {
  Raport r;
  r.tytul = "Rejestr sprzedaży VAT";
  r.okres = "2024";
  r.firma =
      FirmaNaWydruku{"Biuro Rachunkowe Żółw sp. z o.o.", "ul. Źródlana 5/3, 00-950 Łódź", "526-025-02-74"};
  r.kolumny = {{"Lp.", 5, FormatKomorki::Liczba},
               {"Data", 10, FormatKomorki::Data},
               {"Numer", 14},
               {"Kontrahent", 30},
               {"Netto", 12, FormatKomorki::Kwota, true},
               {"VAT", 11, FormatKomorki::Kwota, true}};
  return r;
}

void printRegister(long rows, const std::string& file) {
  WydrukRaportu wydruk(rejestr(), file);
  for (long n = 1; n <= rows; ++n) {
    if (n % 10000 == 1) wydruk.grupa("Miesiąc " + std::to_string(n / 10000 + 1));
    const Decimal netto = Decimal::fromUnits(10000 + n % 99991, 2);
    wydruk.wiersz({n, Date::fromYmd(2024, 1 + static_cast<int>(n % 12), 1 + static_cast<int>(n % 28)),
                   "FV/" + StrZero(n, 6) + "/2024",
                   "Przedsiębiorstwo Handlowe „Łąka” nr " + std::to_string(n % 977), netto,
                   Zaokraglij(netto * Decimal::parse("0.23"), 2)});
  }
  if (!wydruk.zakoncz()) throw std::runtime_error("wydruk nie powstał");
}

void BM_RegisterToPdf(benchmark::State& state) {
  const long rows = state.range(0);
  const std::string file =
      (std::filesystem::temp_directory_path() / ("ksiegi-bench-" + std::to_string(::getpid()) + ".pdf"))
          .string();
  printRegister(1000, file);  // fonts and caches loaded before anything is measured
  for (auto _ : state) {
    const platform::testing::PrzyrostPamieci peak;
    const platform::testing::CzasProcesora start;
    printRegister(rows, file);
    const double seconds = start.sekundy();
    runs[rows] = {seconds / static_cast<double>(rows), peak.kb()};
    state.counters["pdf_kb"] = static_cast<double>(std::filesystem::file_size(file) / 1024);
  }
  state.counters["us_per_row"] = runs[rows].secondsPerRow * 1e6;
  state.counters["peak_growth_kb"] = static_cast<double>(runs[rows].peakGrowthKb);
  std::filesystem::remove(file);
}
BENCHMARK(BM_RegisterToPdf)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kSecond);

// The bounds of the run; true when they hold (or when a filter left one of the sizes out).
bool boundsHold() {
  if (!runs.count(10000) || !runs.count(100000)) return true;
  const Run& small = runs[10000];
  const Run& large = runs[100000];
  const double timeRatio = large.secondsPerRow / small.secondsPerRow;
  const long long memoryGrowthKb = large.peakGrowthKb - small.peakGrowthKb;
  std::cout << "Wydruk 100 000 wierszy: czas na wiersz " << timeRatio
            << " razy ten przy 10 000 (granica 1,5); "
            << "szczyt pamięci o " << memoryGrowthKb << " KB wyższy (granica 8192 KB)\n";
  return timeRatio <= 1.5 && memoryGrowthKb <= 8192;
}

}  // namespace
}  // namespace platform

int main(int argc, char** argv) {
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  const int status = platform::testing::GlownaPomiarow(argc, argv);
  if (!platform::boundsHold()) {
    std::cout << "GRANICA PRZEKROCZONA\n";
    return 1;
  }
  return status;
}
