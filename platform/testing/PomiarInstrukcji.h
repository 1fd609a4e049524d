// What the benchmarks of the books' windows share: a company of the backend to measure in, the walk of
// a list a bookkeeper makes on opening it, and the statements of a step held to the smaller year's.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/Opcje.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/TestCompany.h"
#include "platform/testing/UruchomPomiary.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"

namespace platform::testing {

// The company with its record, settings and options in host() and March the booking month; none, and
// the benchmark skipped, on PostgreSQL without KSIEGI_PG.
inline std::unique_ptr<TestCompany> FirmaPomiaru(benchmark::State& state, Backend backend) {
  if (!Dostepny(state, backend)) return nullptr;
  auto company = std::make_unique<TestCompany>(backend);
  auto& h = host();
  h.oFirma = std::make_shared<Firma>();
  h.oUstawieniaFirmy = std::make_shared<UstawieniaFirmy>();
  h.opcje = std::make_shared<Opcje>();
  h.MiesiacKsiegowy = 3;
  return company;
}

// The opened list's view, a page up and the jump to the end, each view read.
inline void StronaWyzejIKoniec(PROSTAPRZEGLADARKA& p) {
  benchmark::DoNotOptimize(p.rows().size());
  p.pageUp();
  benchmark::DoNotOptimize(p.rows().size());
  p.skoczNaKoniec();
  benchmark::DoNotOptimize(p.rows().size());
}

// The first size run keeps the statements of each step and table by backend; a larger year's must be as
// many.
inline void JakWMniejszym(benchmark::State& state, Backend backend, const std::string& krok,
                          const std::string& tabela, long long instrukcje) {
  static std::map<std::tuple<Backend, std::string, std::string>, long long> mniejszego;
  const auto klucz = std::make_tuple(backend, krok, tabela);
  if (const auto mniejszy = mniejszego.find(klucz); mniejszy != mniejszego.end()) {
    SprawdzGranice(state, krok + ": statements of " + tabela + " beyond the smaller year's",
                   std::abs(instrukcje - mniejszy->second), 0);
  } else {
    mniejszego[klucz] = instrukcje;
  }
}

}  // namespace platform::testing
