// The register benchmarks' program: --dokumenty=N for the year's size, a failure when a bound broke.
#include "ksiegi/registers/benchmarks/Pomiary.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/FreeHeap.h"
#include "platform/testing/CzasProcesora.h"
#include "platform/testing/Instrukcje.h"
#include "platform/testing/JedenProcesor.h"
#include "platform/testing/Mediana.h"
#include "platform/testing/UruchomPomiary.h"

namespace ksiegi::pomiary {
namespace {
int g_dokumenty = 0;
int g_tury = 5;
}  // namespace

int dokumenty() { return g_dokumenty; }
int tury() { return g_tury; }

double rezydentneMB() {
  std::ifstream status("/proc/self/status");
  std::string linia;
  while (std::getline(status, linia))
    if (linia.rfind("VmRSS:", 0) == 0) return std::atof(linia.c_str() + 6) / 1024;
  return 0;
}

bool wInstrukcjach() { return platform::testing::Instrukcje::liczone(); }

double koszt(const std::function<void()>& praca) {
  if (wInstrukcjach()) return static_cast<double>(platform::testing::Instrukcje::zmierz(praca));
  const platform::testing::CzasProcesora start;
  praca();
  return start.sekundy();
}

Tury naprzemian(int ile, const std::vector<std::function<double()>>& prace, const std::vector<int>& serwery) {
  const platform::testing::JedenProcesor jeden(serwery);
  const size_t n = prace.size();
  std::vector<std::vector<double>> czasy(n), ilorazy(n);
  for (int t = 0; t < ile; ++t) {
    std::vector<double> tej(n);
    for (size_t i = 0; i < n; ++i) {
      const size_t ktora = (i + static_cast<size_t>(t)) % n;
      tej[ktora] = prace[ktora]();
    }
    for (size_t i = 0; i < n; ++i) {
      czasy[i].push_back(tej[i]);
      ilorazy[i].push_back(tej[i] > 0 ? tej[0] / tej[i] : 0);
    }
  }
  Tury wynik;
  for (size_t i = 0; i < n; ++i) {
    wynik.sekundy.push_back(platform::testing::Mediana(czasy[i]));
    wynik.krotnosci.push_back(platform::testing::Mediana(ilorazy[i]));
  }
  return wynik;
}

}  // namespace ksiegi::pomiary

int main(int argc, char** argv) {
  // The heap as the program's main keeps it (platform/host/main.cpp): left to glibc's sliding thresholds,
  // a turn's large buffers (the walks' pages) were mapped or trimmed and faulted in anew, a cost the
  // program never pays.
  platform::PinHeapTrimming(size_t{64} << 20);
  using ksiegi::pomiary::g_dokumenty, ksiegi::pomiary::g_tury, platform::testing::OpcjaLiczbowa;
  platform::testing::ProgramPomiarow program;
  program.opcja = [](std::string_view a) {
    return OpcjaLiczbowa(a, "--dokumenty=", g_dokumenty, 0) || OpcjaLiczbowa(a, "--tury=", g_tury, 0);
  };
  return platform::testing::GlownaPomiarow(argc, argv, program);
}
