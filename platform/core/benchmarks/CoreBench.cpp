// The hot paths of the core values: summing and rounding amounts, reading and printing them, case folding.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Decimal.h"
#include "platform/core/Text.h"
#include "platform/testing/UruchomPomiary.h"

namespace platform {
namespace {

std::vector<Decimal> Amounts() {
  std::vector<Decimal> amounts;
  for (int i = 0; i < 1000; ++i) amounts.push_back(Decimal::fromUnits(i * 137 % 100000 + 1, 2));
  return amounts;
}

void BM_SumOfAmounts(benchmark::State& state) {
  const auto amounts = Amounts();
  for (auto _ : state) {
    Decimal sum;
    for (const auto& a : amounts) sum += a;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * amounts.size());
}
BENCHMARK(BM_SumOfAmounts);

void BM_VatOfAmounts(benchmark::State& state) {
  const auto amounts = Amounts();
  const Decimal rate = Decimal::fromUnits(23, 2);
  for (auto _ : state) {
    Decimal sum;
    for (const auto& a : amounts) sum += Zaokraglij(a * rate, 2);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * amounts.size());
}
BENCHMARK(BM_VatOfAmounts);

void BM_Division(benchmark::State& state) {
  const auto amounts = Amounts();
  const Decimal rate = Decimal::fromUnits(123, 2);
  for (auto _ : state) {
    Decimal sum;
    for (const auto& a : amounts) sum += a / rate;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * amounts.size());
}
BENCHMARK(BM_Division);

void BM_ParseAndPrint(benchmark::State& state) {
  for (auto _ : state) {
    auto text = Decimal::parse("1 234 567,89").toString(2, ',');
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_ParseAndPrint);

void BM_UpperPolish(benchmark::State& state) {
  const std::string text = "Zakład Usługowo-Handlowy „Żółć” sp. z o.o., ul. Źródlana 5, Łódź";
  for (auto _ : state) benchmark::DoNotOptimize(Upper(text));
}
BENCHMARK(BM_UpperPolish);

}  // namespace
}  // namespace platform

int main(int argc, char** argv) { return platform::testing::GlownaPomiarow(argc, argv); }
