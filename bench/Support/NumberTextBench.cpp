// NumberConverter against std::to_chars / std::from_chars on the same values, in both directions.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "Support/TypedDataWrapper/NumberConverter.h"

namespace {

using Orvex::Support::NumberConverter;

constexpr std::size_t kValueCount = 4096;

// Signed values of every digit count, as row data tends to be.
const std::vector<int64_t>& Integers() {
    static const std::vector<int64_t> values = [] {
        std::mt19937_64 random(20261216);
        std::vector<int64_t> v(kValueCount);
        for (int64_t& x : v) {
            x = static_cast<int64_t>(random() >> (random() % 64));
            if (random() & 1) {
                x = -x;
            }
        }
        return v;
    }();
    return values;
}

// Doubles across the magnitudes that reach the plain writer, and some that do not.
const std::vector<double>& Doubles() {
    static const std::vector<double> values = [] {
        std::mt19937_64 random(20261216);
        std::uniform_real_distribution<double> exponent(-6, 12);
        std::vector<double> v(kValueCount);
        for (double& x : v) {
            x = std::pow(10.0, exponent(random)) * ((random() & 1) ? -1 : 1);
        }
        return v;
    }();
    return values;
}

// The texts NumberConverter writes, so that the readers see what the writers give them.
std::vector<std::string> IntegerTexts() {
    std::vector<std::string> texts;
    for (const int64_t value : Integers()) {
        texts.push_back(NumberConverter::ConvertInt64ToString(value));
    }
    return texts;
}

std::vector<std::string> DoubleTexts() {
    std::vector<std::string> texts;
    for (const double value : Doubles()) {
        texts.push_back(NumberConverter::ConvertDoubleToString(value));
    }
    return texts;
}

void Int64ToText_NumberConverter(benchmark::State& state) {
    char buffer[21];
    for (auto _ : state) {
        for (const int64_t value : Integers()) {
            benchmark::DoNotOptimize(NumberConverter::ConvertInt64ToCharArray(value, sizeof buffer, buffer));
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kValueCount));
}
BENCHMARK(Int64ToText_NumberConverter);

void Int64ToText_ToChars(benchmark::State& state) {
    char buffer[21];
    for (auto _ : state) {
        for (const int64_t value : Integers()) {
            char* end = std::to_chars(buffer, buffer + sizeof buffer - 1, value).ptr;
            *end = '\0';
            benchmark::DoNotOptimize(end);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kValueCount));
}
BENCHMARK(Int64ToText_ToChars);

void Int64ToString_NumberConverter(benchmark::State& state) {
    for (auto _ : state) {
        for (const int64_t value : Integers()) {
            benchmark::DoNotOptimize(NumberConverter::ConvertInt64ToString(value));
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kValueCount));
}
BENCHMARK(Int64ToString_NumberConverter);

void Int64ToString_ToChars(benchmark::State& state) {
    for (auto _ : state) {
        for (const int64_t value : Integers()) {
            char buffer[21];
            benchmark::DoNotOptimize(
                std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr));
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kValueCount));
}
BENCHMARK(Int64ToString_ToChars);

void TextToInt64_NumberConverter(benchmark::State& state) {
    const std::vector<std::string> texts = IntegerTexts();
    for (auto _ : state) {
        for (const std::string& text : texts) {
            benchmark::DoNotOptimize(
                NumberConverter::ConvertCharsWithLengthToInt64(text.data(), text.size(), true));
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kValueCount));
}
BENCHMARK(TextToInt64_NumberConverter);

void TextToInt64_FromChars(benchmark::State& state) {
    const std::vector<std::string> texts = IntegerTexts();
    for (auto _ : state) {
        for (const std::string& text : texts) {
            int64_t value = 0;
            std::from_chars(text.data(), text.data() + text.size(), value);
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kValueCount));
}
BENCHMARK(TextToInt64_FromChars);

void DoubleToText_NumberConverter(benchmark::State& state) {
    char buffer[32];
    for (auto _ : state) {
        for (const double value : Doubles()) {
            benchmark::DoNotOptimize(NumberConverter::ConvertDoubleToCharArray(value, buffer));
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kValueCount));
}
BENCHMARK(DoubleToText_NumberConverter);

// The same fifteen significant digits, in the standard's general form.
void DoubleToText_ToChars(benchmark::State& state) {
    char buffer[32];
    for (auto _ : state) {
        for (const double value : Doubles()) {
            char* end =
                std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::general, 15).ptr;
            *end = '\0';
            benchmark::DoNotOptimize(end);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kValueCount));
}
BENCHMARK(DoubleToText_ToChars);

void TextToDouble_NumberConverter(benchmark::State& state) {
    const std::vector<std::string> texts = DoubleTexts();
    for (auto _ : state) {
        for (const std::string& text : texts) {
            benchmark::DoNotOptimize(NumberConverter::ConvertCharsToDouble(text.c_str(), true));
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kValueCount));
}
BENCHMARK(TextToDouble_NumberConverter);

void TextToDouble_FromChars(benchmark::State& state) {
    const std::vector<std::string> texts = DoubleTexts();
    for (auto _ : state) {
        for (const std::string& text : texts) {
            double value = 0;
            std::from_chars(text.data(), text.data() + text.size(), value);
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kValueCount));
}
BENCHMARK(TextToDouble_FromChars);

}  // namespace
