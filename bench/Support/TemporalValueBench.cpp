// Per-value work on dates and intervals: parsing server text and comparing values while sorting.
#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

namespace {

using namespace Orvex::Support;

std::vector<std::string> MakeDates(size_t in_count) {
    std::mt19937 random(42);
    std::vector<std::string> texts;
    for (size_t i = 0; i < in_count; ++i) {
        texts.push_back(TDWDate(static_cast<int16_t>(1 + random() % 9999),
                                static_cast<uint16_t>(1 + random() % 12),
                                static_cast<uint16_t>(1 + random() % 28))
                            .ToString());
    }
    return texts;
}

// The least work that reads the same three numbers.
void BM_DateFieldsFromChars(benchmark::State& state) {
    const std::vector<std::string> texts = MakeDates(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        for (const std::string& text : texts) {
            int year = 0;
            int month = 0;
            int day = 0;
            std::from_chars(text.data(), text.data() + 4, year);
            std::from_chars(text.data() + 5, text.data() + 7, month);
            std::from_chars(text.data() + 8, text.data() + 10, day);
            benchmark::DoNotOptimize(year + month + day);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DateFieldsFromChars)->Arg(1024);

void BM_DateParse(benchmark::State& state) {
    const std::vector<std::string> texts = MakeDates(static_cast<size_t>(state.range(0)));
    TDWDate date;
    for (auto _ : state) {
        for (const std::string& text : texts) {
            date.Parse(text.data(), text.size(), true);
            benchmark::DoNotOptimize(date);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DateParse)->Arg(1024);

void BM_TimestampParse(benchmark::State& state) {
    std::vector<std::string> texts = MakeDates(static_cast<size_t>(state.range(0)));
    for (std::string& text : texts) {
        text += " 12:34:56.123456";
    }
    TDWTimestamp timestamp;
    for (auto _ : state) {
        for (const std::string& text : texts) {
            timestamp.Parse(text.data(), text.size(), true);
            benchmark::DoNotOptimize(timestamp);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TimestampParse)->Arg(1024);

void BM_DaySecondIntervalParse(benchmark::State& state) {
    std::mt19937 random(7);
    std::vector<std::string> texts;
    for (int64_t i = 0; i < state.range(0); ++i) {
        texts.push_back(TDWDaySecondInterval(random() % 100000, random() % 24, random() % 60, random() % 60,
                                             random() % 1000000, random() % 2 == 0)
                            .ToString(6));
    }
    TDWDaySecondInterval interval;
    for (auto _ : state) {
        for (const std::string& text : texts) {
            interval.Parse(text.data(), text.size(), true);
            benchmark::DoNotOptimize(interval);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DaySecondIntervalParse)->Arg(1024);

void BM_DaySecondIntervalCompare(benchmark::State& state) {
    std::mt19937 random(9);
    std::vector<TDWDaySecondInterval> values;
    for (int64_t i = 0; i < state.range(0); ++i) {
        values.emplace_back(random() % 10, random() % 24, random() % 60, random() % 60, random() % 1000,
                            random() % 2 == 0);
    }
    for (auto _ : state) {
        size_t less = 0;
        for (size_t i = 1; i < values.size(); ++i) {
            less += values[i - 1] < values[i];
        }
        benchmark::DoNotOptimize(less);
    }
    state.SetItemsProcessed(state.iterations() * (state.range(0) - 1));
}
BENCHMARK(BM_DaySecondIntervalCompare)->Arg(1024);

}  // namespace
