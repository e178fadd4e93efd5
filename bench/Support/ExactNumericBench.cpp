// Exact numeric parse, format, add, multiply and compare on 38-digit values, beside the same work on
// __int128 unscaled integers (the hardware floor) so that one run gives the ratios.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace {

using Orvex::Support::TDWExactNumericType;
using Int128 = __int128;

constexpr std::size_t kValues = 1024;
constexpr int kScale = 10;  // DECIMAL(38,10)
constexpr uint32_t kSeed = 20261216;

// Texts of digits significant digits with a point kScale digits from the right, about half negative.
std::vector<std::string> MakeTexts(int digits, uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> digit(0, 9);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < kValues; ++i) {
        std::string t = (rng() & 1) != 0 ? "-" : "";
        t += static_cast<char>('1' + digit(rng) % 9);
        for (int k = 1; k < digits; ++k) {
            if (k == digits - kScale) {
                t += '.';
            }
            t += static_cast<char>('0' + digit(rng));
        }
        texts.push_back(t);
    }
    return texts;
}

// The least code that reads the same text as an unscaled integer: sign, digits, one point skipped.
Int128 ParseInt128(const char* text, std::size_t length) {
    std::size_t i = 0;
    const bool negative = text[0] == '-';
    if (negative) {
        i = 1;
    }
    Int128 v = 0;
    for (; i < length; ++i) {
        if (text[i] != '.') {
            v = v * 10 + (text[i] - '0');
        }
    }
    return negative ? -v : v;
}

std::string FormatInt128(Int128 v, int scale) {
    char buffer[48];
    char* p = buffer + sizeof buffer;
    const bool negative = v < 0;
    unsigned __int128 m = negative ? -static_cast<unsigned __int128>(v) : static_cast<unsigned __int128>(v);
    int written = 0;
    do {
        if (written == scale) {
            *--p = '.';
        }
        *--p = static_cast<char>('0' + static_cast<int>(m % 10));
        m /= 10;
        ++written;
    } while (m != 0 || written <= scale);
    if (negative) {
        *--p = '-';
    }
    return std::string(p, buffer + sizeof buffer);
}

struct Data {
    std::vector<std::string> texts;
    std::vector<TDWExactNumericType> a, b, a19, b19;
    std::vector<Int128> ia, ib, ia19, ib19;

    Data() {
        texts = MakeTexts(38, kSeed);
        const std::vector<std::string> other = MakeTexts(38, kSeed + 1);
        const std::vector<std::string> short1 = MakeTexts(19, kSeed + 2);
        const std::vector<std::string> short2 = MakeTexts(19, kSeed + 3);
        for (std::size_t i = 0; i < kValues; ++i) {
            a.emplace_back(texts[i], true);
            b.emplace_back(other[i], true);
            a19.emplace_back(short1[i], true);
            b19.emplace_back(short2[i], true);
            ia.push_back(ParseInt128(texts[i].data(), texts[i].size()));
            ib.push_back(ParseInt128(other[i].data(), other[i].size()));
            ia19.push_back(ParseInt128(short1[i].data(), short1[i].size()));
            ib19.push_back(ParseInt128(short2[i].data(), short2[i].size()));
        }
    }
};

const Data& GetData() {
    static const Data data;
    return data;
}

void ExactParse(benchmark::State& state) {
    const Data& d = GetData();
    TDWExactNumericType v;
    for (auto _ : state) {
        for (const std::string& t : d.texts) {
            v.Parse(t.data(), t.size(), true);
            benchmark::DoNotOptimize(v);
        }
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(ExactParse);

void Int128Parse(benchmark::State& state) {
    const Data& d = GetData();
    for (auto _ : state) {
        for (const std::string& t : d.texts) {
            Int128 v = ParseInt128(t.data(), t.size());
            benchmark::DoNotOptimize(v);
        }
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(Int128Parse);

void ExactFormat(benchmark::State& state) {
    const Data& d = GetData();
    for (auto _ : state) {
        for (const TDWExactNumericType& v : d.a) {
            std::string s = v.ToString(true);
            benchmark::DoNotOptimize(s);
        }
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(ExactFormat);

void Int128Format(benchmark::State& state) {
    const Data& d = GetData();
    for (auto _ : state) {
        for (Int128 v : d.ia) {
            std::string s = FormatInt128(v, kScale);
            benchmark::DoNotOptimize(s);
        }
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(Int128Format);

void ExactAdd(benchmark::State& state) {
    const Data& d = GetData();
    for (auto _ : state) {
        for (std::size_t i = 0; i < kValues; ++i) {
            TDWExactNumericType sum = d.a[i] + d.b[i];
            benchmark::DoNotOptimize(sum);
        }
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(ExactAdd);

// Checked like the exact sum: two 38-digit values can leave the 128-bit range.
void Int128Add(benchmark::State& state) {
    const Data& d = GetData();
    for (auto _ : state) {
        for (std::size_t i = 0; i < kValues; ++i) {
            Int128 sum;
            const bool overflow = __builtin_add_overflow(d.ia[i], d.ib[i], &sum);
            benchmark::DoNotOptimize(sum);
            benchmark::DoNotOptimize(overflow);
        }
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(Int128Add);

// 19 x 19 digits: the largest product both sides can form exactly.
void ExactMultiply(benchmark::State& state) {
    const Data& d = GetData();
    for (auto _ : state) {
        for (std::size_t i = 0; i < kValues; ++i) {
            TDWExactNumericType product = d.a19[i] * d.b19[i];
            benchmark::DoNotOptimize(product);
        }
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(ExactMultiply);

void Int128Multiply(benchmark::State& state) {
    const Data& d = GetData();
    for (auto _ : state) {
        for (std::size_t i = 0; i < kValues; ++i) {
            Int128 product;
            const bool overflow = __builtin_mul_overflow(d.ia19[i], d.ib19[i], &product);
            benchmark::DoNotOptimize(product);
            benchmark::DoNotOptimize(overflow);
        }
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(Int128Multiply);

// 38 x 38 digits has no 128-bit counterpart: the exact product holds 76 digits before its cut.
void ExactMultiplyThirtyEightDigits(benchmark::State& state) {
    const Data& d = GetData();
    for (auto _ : state) {
        for (std::size_t i = 0; i < kValues; ++i) {
            TDWExactNumericType product = d.a[i] * d.b[i];
            benchmark::DoNotOptimize(product);
        }
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(ExactMultiplyThirtyEightDigits);

void ExactCompare(benchmark::State& state) {
    const Data& d = GetData();
    for (auto _ : state) {
        for (std::size_t i = 0; i < kValues; ++i) {
            bool less = d.a[i] < d.b[i];
            benchmark::DoNotOptimize(less);
        }
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(ExactCompare);

void Int128Compare(benchmark::State& state) {
    const Data& d = GetData();
    for (auto _ : state) {
        for (std::size_t i = 0; i < kValues; ++i) {
            bool less = d.ia[i] < d.ib[i];
            benchmark::DoNotOptimize(less);
        }
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(Int128Compare);

}  // namespace
