// What the journal's benchmarks share: a broken bound is reported, skips its benchmark and fails the
// program; a run on PostgreSQL without a server is skipped; the company of a year's journal.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/CzasProcesora.h"
#include "platform/testing/TestCompany.h"
#include "platform/testing/UruchomPomiary.h"
#include "podstawy/documents/Ewidencje.h"

namespace ksiegi::benchmarki {

inline void Sprawdz(benchmark::State& state, const char* co, long long wartosc, long long granica) {
  if (wartosc <= granica) return;
  platform::testing::ZlamanaGranica(
      state, std::string(co) + ": " + std::to_string(wartosc) + " > " + std::to_string(granica));
}

// False, the benchmark skipped, on PostgreSQL when there is no server (KSIEGI_PG unset).
inline bool Dostepny(benchmark::State& state, platform::testing::Backend backend) {
  if (backend == platform::testing::Backend::Sql && !platform::testing::TestCompany::pgConninfo()) {
    state.SkipWithError("KSIEGI_PG nie jest ustawione");
    return false;
  }
  return true;
}

// A company of 2024 on that backend with a company record and settings of their defaults, no
// sub-registers shown; the server's CPU time counts with the program's.
class FirmaDziennika {
 public:
  explicit FirmaDziennika(platform::testing::Backend backend) : firma_(backend) {
    if (backend == platform::testing::Backend::Sql) platform::testing::CzasProcesora::liczSerwerFirmy();
    auto& h = platform::host();
    h.oFirma = std::make_shared<platform::Firma>();
    h.oUstawieniaFirmy = std::make_shared<platform::UstawieniaFirmy>();
    podstawy::Ewidencje::EwidencjeAktywne = false;
  }
  // Its root folder, with the year folders and the printouts.
  const std::string& root() const { return firma_.root(); }

 private:
  platform::testing::TestCompany firma_;
};

}  // namespace ksiegi::benchmarki
