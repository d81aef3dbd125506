#include <benchmark/benchmark.h>

#include <array>

#include "game/utils/LargeNumbers.h"

using tallyhaven::LargeNumbers;

namespace {

// One amount of every kind the screens show: small whole numbers, grouped ones, every suffix step
// and past the last one.
constexpr std::array<double, 16> kAmounts = {
    0.49,    7,       1234,    999999,  12345678, 999999500, 2.5e9,   1.23456789e12,
    4.56e16, 7.89e19, 1.68e21, 5.44e23, 3.3e28,   8.1e34,    9.99e40, 1.2346e42,
};

void BM_GetStringOfNumber(benchmark::State& state) {
    const bool withMillions = state.range(0) != 0;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            LargeNumbers::getStringOfNumber(kAmounts[i], withMillions, false, withMillions));
        i = (i + 1) % kAmounts.size();
    }
    state.SetLabel(withMillions ? "withMillions+twoDecimals" : "no flags");
}
BENCHMARK(BM_GetStringOfNumber)->Arg(0)->Arg(1);

// The top panel's balance: one magnitude, formatted again and again.
void BM_GetStringOfNumberBalance(benchmark::State& state) {
    double balance = 123456789012.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LargeNumbers::getStringOfNumber(balance));
        balance += 1;
    }
}
BENCHMARK(BM_GetStringOfNumberBalance);

}  // namespace
