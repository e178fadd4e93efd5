// Per-row interval arithmetic: the running sums of SUM and AVG and a product by an integer, beside the
// same sums on plain signed totals (the least work that adds the same values) so one run gives the ratio.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"

namespace {

using Orvex::Support::TDWDaySecondInterval;
using Orvex::Support::TDWYearMonthInterval;

constexpr uint32_t kSeed = 20261216;
constexpr int32_t kPrecision = 6;

// Small enough that a sum of a few thousand rows never leaves the type's range.
std::vector<TDWYearMonthInterval> MakeYearMonths(size_t in_count) {
    std::mt19937 random(kSeed);
    std::vector<TDWYearMonthInterval> values;
    for (size_t i = 0; i < in_count; ++i) {
        values.emplace_back(random() % 100000, random() % 12, (random() & 1) != 0);
    }
    return values;
}

std::vector<TDWDaySecondInterval> MakeDaySeconds(size_t in_count) {
    std::mt19937 random(kSeed);
    std::vector<TDWDaySecondInterval> values;
    for (size_t i = 0; i < in_count; ++i) {
        values.emplace_back(random() % 100000, random() % 24, random() % 60, random() % 60,
                            random() % 1000000, (random() & 1) != 0);
    }
    return values;
}

void BM_SignedTotalSum(benchmark::State& state) {
    const std::vector<TDWYearMonthInterval> values = MakeYearMonths(static_cast<size_t>(state.range(0)));
    std::vector<int64_t> totals;
    for (const TDWYearMonthInterval& value : values) {
        const int64_t months = int64_t{value.Year} * 12 + value.Month;
        totals.push_back(value.IsNegative ? -months : months);
    }
    for (auto _ : state) {
        int64_t sum = 0;
        for (int64_t total : totals) {
            sum += total;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SignedTotalSum)->Arg(1024);

void BM_YearMonthRunningSum(benchmark::State& state) {
    const std::vector<TDWYearMonthInterval> values = MakeYearMonths(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        TDWYearMonthInterval sum;
        for (const TDWYearMonthInterval& value : values) {
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_YearMonthRunningSum)->Arg(1024);

void BM_DaySecondRunningSum(benchmark::State& state) {
    const std::vector<TDWDaySecondInterval> values = MakeDaySeconds(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        TDWDaySecondInterval sum;
        for (const TDWDaySecondInterval& value : values) {
            sum = sum.Add(value, kPrecision);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DaySecondRunningSum)->Arg(1024);

void BM_DaySecondTimesInteger(benchmark::State& state) {
    const std::vector<TDWDaySecondInterval> values = MakeDaySeconds(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        for (const TDWDaySecondInterval& value : values) {
            benchmark::DoNotOptimize(value.Multiply(int64_t{7}, kPrecision));
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DaySecondTimesInteger)->Arg(1024);

}  // namespace
