// The register benchmarks' program: --dokumenty=N for the year's size, a failure when a bound broke.
#include "ksiegi/registers/benchmarks/Pomiary.h"

#include <benchmark/benchmark.h>

#include <iostream>
#include <vector>

#include "platform/testing/UruchomPomiary.h"

namespace ksiegi::pomiary {
namespace {
int g_dokumenty = 0;
bool g_zlamane = false;
}  // namespace

int dokumenty() { return g_dokumenty; }

int uruchom(int argc, char** argv) {
  std::vector<char*> argumenty;
  for (int i = 0; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--dokumenty=", 0) == 0)
      g_dokumenty = std::stoi(a.substr(12));
    else
      argumenty.push_back(argv[i]);
  }
  int n = static_cast<int>(argumenty.size());
  benchmark::Initialize(&n, argumenty.data());
  const int status = platform::testing::UruchomPomiary();
  benchmark::Shutdown();
  return g_zlamane ? 1 : status;
}

void zlamane(benchmark::State& state, const std::string& dlaczego) {
  g_zlamane = true;
  std::cerr << "BOUND BROKEN: " << dlaczego << "\n";
  state.SkipWithError(dlaczego.c_str());
}

}  // namespace ksiegi::pomiary

int main(int argc, char** argv) { return ksiegi::pomiary::uruchom(argc, argv); }
