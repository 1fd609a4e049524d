// What the journal's benchmarks share: a broken bound is reported, skips its benchmark and fails the
// program (its main returns 1).
#pragma once

#include <benchmark/benchmark.h>

#include <iostream>
#include <string>

namespace ksiegi::benchmarki {

inline bool g_zlamana = false;

inline void Sprawdz(benchmark::State& state, const char* co, long long wartosc, long long granica) {
  if (wartosc <= granica) return;
  g_zlamana = true;
  const std::string dlaczego =
      std::string(co) + ": " + std::to_string(wartosc) + " > " + std::to_string(granica);
  std::cerr << "BOUND BROKEN: " << dlaczego << "\n";
  state.SkipWithError(dlaczego.c_str());
}

}  // namespace ksiegi::benchmarki
