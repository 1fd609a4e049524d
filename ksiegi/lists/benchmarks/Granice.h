// What the journal's benchmarks share: a broken bound is reported, skips its benchmark and fails the
// program.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include "platform/testing/UruchomPomiary.h"

namespace ksiegi::benchmarki {

inline void Sprawdz(benchmark::State& state, const char* co, long long wartosc, long long granica) {
  if (wartosc <= granica) return;
  platform::testing::ZlamanaGranica(
      state, std::string(co) + ": " + std::to_string(wartosc) + " > " + std::to_string(granica));
}

}  // namespace ksiegi::benchmarki
