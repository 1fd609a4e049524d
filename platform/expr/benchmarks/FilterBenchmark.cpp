// A compiled filter of five conditions over 100,000 in-memory rows, beside the same condition written
// as a C++ lambda over the same values: the run fails when the filter takes more than 3 times the
// lambda's CPU time (the median of the ratios of turns in which the two walk the rows one after the
// other), or passes other rows than it.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "platform/core/Text.h"
#include "platform/expr/Expression.h"
#include "platform/expr/MemoryRow.h"
#include "platform/testing/CzasProcesora.h"
#include "platform/testing/Mediana.h"
#include "platform/testing/Tury.h"
#include "platform/testing/UruchomPomiary.h"

namespace platform {
namespace {

constexpr int kRows = 100'000;
const std::vector<std::string> kColumns = {"MIES_KS", "NAZWA_SKR", "DATA", "ZLY_DLUG", "OPIS", "KONTO"};

// Each condition passes for most rows, so that most rows go through all five.
const std::vector<std::vector<Value>>& rows() {
  static const std::vector<std::vector<Value>> table = [] {
    std::mt19937 random(7);
    auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
    std::vector<std::vector<Value>> t;
    t.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
      t.push_back({chance(90) ? 3 : 4, Fill(chance(80) ? "FIRMA 7" : "FIRMA 8", 25),
                   Date::fromYmd(2024, chance(90) ? 3 : 2, 1 + static_cast<int>(random() % 28)), !chance(95),
                   chance(50) ? "Zakup paliwa na stacji" : "Zakup materiałów biurowych",
                   400 + static_cast<int>(random() % 100)});
    }
    return t;
  }();
  return table;
}

const char* const kMixed =
    "FIELD->MIES_KS==3 .AND. AllTrim(NAZWA_SKR)=='FIRMA 7' .AND. DATA>=0d20240301 .AND. .NOT. ZLY_DLUG "
    ".AND. 'PALIWA' $ Upper(OPIS)";
const char* const kNumeric =
    "MIES_KS==3 .AND. KONTO>=400 .AND. KONTO % 10 < 9 .AND. DATA>=0d20240301 .AND. .NOT. ZLY_DLUG";

constexpr int kTurns = 21;
constexpr double kBound = 3.0;  // the compiled filter's time over the lambda's

// The compiled filter and the lambda walk the rows in turns, each first in every other turn, so that a
// machine busy for a while slows both walks of a turn alike; the run fails when their rows differ or
// the median of the turns' ratios passes kBound.
template <class Lambda>
void FilterAgainstLambda(benchmark::State& state, const char* text, Lambda condition) {
  MemoryScope scope(kColumns);
  const Expression filter = Expression::compile(text, scope);
  const auto& table = rows();
  MemoryRow row(table[0]);
  long long passedCompiled = 0;
  long long passedLambda = 0;
  auto walkCompiled = [&] {
    const double start = testing::CzasProcesora::watku();
    passedCompiled = 0;
    for (const auto& r : table) {
      row.point(r);
      passedCompiled += filter.test(row);
    }
    benchmark::DoNotOptimize(passedCompiled);
    return testing::CzasProcesora::watku() - start;
  };
  auto walkLambda = [&] {
    const double start = testing::CzasProcesora::watku();
    passedLambda = 0;
    for (const auto& r : table) passedLambda += condition(r);
    benchmark::DoNotOptimize(passedLambda);
    return testing::CzasProcesora::watku() - start;
  };
  testing::Tury turns;
  for (auto _ : state) turns = testing::Tury::zmierz(kTurns, walkCompiled, walkLambda);
  const double ratio = turns.stosunek();
  state.counters["filter_ms"] = testing::Mediana(turns.licznik) * 1e3;
  state.counters["lambda_ms"] = testing::Mediana(turns.mianownik) * 1e3;
  state.counters["passed"] = static_cast<double>(passedCompiled);
  state.counters["ratio"] = ratio;
  state.counters["bound"] = kBound;
  if (passedCompiled != passedLambda) {
    state.SkipWithError(("the filter passed " + std::to_string(passedCompiled) + " rows, the lambda " +
                         std::to_string(passedLambda))
                            .c_str());
  } else if (ratio > kBound) {
    state.SkipWithError(("the filter took " + std::to_string(ratio) + " times the lambda's time (median of " +
                         std::to_string(turns.licznik.size()) + " turns), bound " + std::to_string(kBound))
                            .c_str());
  }
}

const Date kMarch = Date::fromYmd(2024, 3, 1);

void BM_Mixed(benchmark::State& state) {
  FilterAgainstLambda(state, kMixed, [](const std::vector<Value>& r) {
    return r[0].asNumber() == Decimal(3) && AllTrim(r[1].asText()) == "FIRMA 7" && r[2].asDate() >= kMarch &&
           !r[3].asLogical() && Upper(r[4].asText()).find("PALIWA") != std::string::npos;
  });
}
void BM_Numeric(benchmark::State& state) {
  FilterAgainstLambda(state, kNumeric, [](const std::vector<Value>& r) {
    return r[0].asNumber() == Decimal(3) && r[5].asNumber() >= Decimal(400) &&
           r[5].asNumber() % Decimal(10) < Decimal(9) && r[2].asDate() >= kMarch && !r[3].asLogical();
  });
}

BENCHMARK(BM_Mixed)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Numeric)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace platform

int main(int argc, char** argv) { return platform::testing::GlownaPomiarow(argc, argv); }
