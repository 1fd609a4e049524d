// A compiled filter of five conditions over 100,000 in-memory rows, beside the same condition written
// as a C++ lambda over the same values; the goal is the filter within 3x of the lambda.
#include <benchmark/benchmark.h>

#include <random>

#include "platform/core/Text.h"
#include "platform/expr/Expression.h"
#include "platform/expr/MemoryRow.h"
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

void CompiledFilter(benchmark::State& state, const char* text) {
  MemoryScope scope(kColumns);
  const Expression filter = Expression::compile(text, scope);
  const auto& table = rows();
  MemoryRow row(table[0]);
  for (auto _ : state) {
    long long passed = 0;
    for (const auto& r : table) {
      row.point(r);
      passed += filter.test(row);
    }
    benchmark::DoNotOptimize(passed);
    state.counters["passed"] = static_cast<double>(passed);
  }
}

template <class Lambda>
void LambdaFilter(benchmark::State& state, Lambda condition) {
  const auto& table = rows();
  for (auto _ : state) {
    long long passed = 0;
    for (const auto& r : table) passed += condition(r);
    benchmark::DoNotOptimize(passed);
    state.counters["passed"] = static_cast<double>(passed);
  }
}

const Date kMarch = Date::fromYmd(2024, 3, 1);

void BM_MixedCompiled(benchmark::State& state) { CompiledFilter(state, kMixed); }
void BM_MixedLambda(benchmark::State& state) {
  LambdaFilter(state, [](const std::vector<Value>& r) {
    return r[0].asNumber() == Decimal(3) && AllTrim(r[1].asText()) == "FIRMA 7" && r[2].asDate() >= kMarch &&
           !r[3].asLogical() && Upper(r[4].asText()).find("PALIWA") != std::string::npos;
  });
}
void BM_NumericCompiled(benchmark::State& state) { CompiledFilter(state, kNumeric); }
void BM_NumericLambda(benchmark::State& state) {
  LambdaFilter(state, [](const std::vector<Value>& r) {
    return r[0].asNumber() == Decimal(3) && r[5].asNumber() >= Decimal(400) &&
           r[5].asNumber() % Decimal(10) < Decimal(9) && r[2].asDate() >= kMarch && !r[3].asLogical();
  });
}

BENCHMARK(BM_MixedCompiled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixedLambda)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumericCompiled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumericLambda)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace platform

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const int status = platform::testing::UruchomPomiary();
  benchmark::Shutdown();
  return status;
}
