// The register benchmarks' program: --dokumenty=N for the year's size, a failure when a bound broke.
#include "ksiegi/registers/benchmarks/Pomiary.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <vector>

#include "platform/testing/UruchomPomiary.h"

namespace ksiegi::pomiary {
namespace {
int g_dokumenty = 0;
int g_tury = 5;
bool g_zlamane = false;
}  // namespace

int dokumenty() { return g_dokumenty; }
int tury() { return g_tury; }

int uruchom(int argc, char** argv) {
  std::vector<char*> argumenty;
  for (int i = 0; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--dokumenty=", 0) == 0)
      g_dokumenty = std::stoi(a.substr(12));
    else if (a.rfind("--tury=", 0) == 0)
      g_tury = std::stoi(a.substr(7));
    else
      argumenty.push_back(argv[i]);
  }
  int n = static_cast<int>(argumenty.size());
  benchmark::Initialize(&n, argumenty.data());
  const int status = platform::testing::UruchomPomiary();
  benchmark::Shutdown();
  return g_zlamane ? 1 : status;
}

double rezydentneMB() {
  std::ifstream status("/proc/self/status");
  std::string linia;
  while (std::getline(status, linia))
    if (linia.rfind("VmRSS:", 0) == 0) return std::atof(linia.c_str() + 6) / 1024;
  return 0;
}

double mediana(std::vector<double> wartosci) {
  if (wartosci.empty()) return 0;
  std::sort(wartosci.begin(), wartosci.end());
  const size_t n = wartosci.size();
  return n % 2 ? wartosci[n / 2] : (wartosci[n / 2 - 1] + wartosci[n / 2]) / 2;
}

Tury naprzemian(int ile, const std::vector<std::function<double()>>& prace) {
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
    wynik.sekundy.push_back(mediana(czasy[i]));
    wynik.krotnosci.push_back(mediana(ilorazy[i]));
  }
  return wynik;
}

void zlamane(benchmark::State& state, const std::string& dlaczego) {
  g_zlamane = true;
  std::cerr << "BOUND BROKEN: " << dlaczego << "\n";
  state.SkipWithError(dlaczego.c_str());
}

}  // namespace ksiegi::pomiary

int main(int argc, char** argv) { return ksiegi::pomiary::uruchom(argc, argv); }
