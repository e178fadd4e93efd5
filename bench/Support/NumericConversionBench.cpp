// Per-row numeric conversions through the converters, each beside the bare standard-library work on
// the same values (std::from_chars, a range-checked cast, std::to_chars), so that one run gives the
// ratios: DECIMAL text into SQL_C_NUMERIC, BIGINT into SQL_C_SLONG.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "Support/TypedDataWrapper/Conversions/CharToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToNumCvt.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace {

using namespace Orvex::Support;

constexpr std::size_t VALUES = 1024;
constexpr uint32_t SEED = 20261216;

// DECIMAL(18,4) texts, about half negative.
std::vector<std::string> MakeDecimalTexts() {
    std::mt19937_64 rng(SEED);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < VALUES; ++i) {
        const int64_t unscaled =
            static_cast<int64_t>(rng() % 100000000000000ULL) * ((rng() & 1) != 0 ? -1 : 1);
        std::string digits = std::to_string(unscaled < 0 ? -unscaled : unscaled);
        digits.insert(0, digits.size() < 5 ? 5 - digits.size() : 0, '0');
        digits.insert(digits.size() - 4, ".");
        texts.push_back((unscaled < 0 ? "-" : "") + digits);
    }
    return texts;
}

std::vector<int64_t> MakeBigints() {
    std::mt19937_64 rng(SEED);
    std::vector<int64_t> values(VALUES);
    for (int64_t& v : values) {
        v = static_cast<int64_t>(rng() % 4000000000ULL) - 2000000000LL;
    }
    return values;
}

struct Column {
    explicit Column(int16_t sqlType)
        : metadata(SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(sqlType, false, 0)),
          cell(SqlDataFactory::GetInstance().CreateNewSqlData(metadata.get())) {}
    AutoPtr<SqlTypeMetadata> metadata;
    AutoPtr<SqlData> cell;
};

void BM_DecimalTextToCNumericConverter(benchmark::State& state) {
    const std::vector<std::string> texts = MakeDecimalTexts();
    std::vector<Column> cells;
    cells.reserve(VALUES);
    for (const std::string& text : texts) {
        cells.emplace_back(SQL_VARCHAR);
        cells.back().cell->SetLength(static_cast<uint32_t>(text.size()));
        std::memcpy(cells.back().cell->GetBuffer(), text.data(), text.size());
    }
    SQL_NUMERIC_STRUCT numeric;
    SqlCData target(SQL_C_NUMERIC);
    target.GetMetadata().SetPrecision(18);
    target.GetMetadata().SetScale(4);
    target.SetDataPointer(&numeric);
    CharToNumCvt<CharToNumTarget::Exact, false> converter;
    ISqlToCConverter& toC = converter;
    std::size_t i = 0;
    for (auto _ : state) {
        AutoPtr<ConversionResult> result = toC.Convert(*cells[i++ % VALUES].cell, target);
        benchmark::DoNotOptimize(result.get());
        benchmark::DoNotOptimize(numeric);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecimalTextToCNumericConverter);

// The floor: the digits read as one integer and stored as the structure's magnitude.
void BM_DecimalTextToCNumericBareFromChars(benchmark::State& state) {
    const std::vector<std::string> texts = MakeDecimalTexts();
    SQL_NUMERIC_STRUCT numeric{};
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& text = texts[i++ % VALUES];
        const char* begin = text.data();
        const char* end = begin + text.size();
        const bool negative = *begin == '-';
        const char* point = static_cast<const char*>(std::memchr(begin, '.', text.size()));
        int64_t whole = 0;
        int64_t fraction = 0;
        std::from_chars(begin + (negative ? 1 : 0), point, whole);
        std::from_chars(point + 1, end, fraction);
        const uint64_t magnitude = static_cast<uint64_t>(whole) * 10000 + static_cast<uint64_t>(fraction);
        numeric.sign = negative ? 0 : 1;
        std::memcpy(numeric.val, &magnitude, sizeof magnitude);
        benchmark::DoNotOptimize(numeric);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecimalTextToCNumericBareFromChars);

void BM_BigintToSLongConverter(benchmark::State& state) {
    const std::vector<int64_t> values = MakeBigints();
    Column source(SQL_BIGINT);
    int32_t out = 0;
    SqlCData target(SQL_C_SLONG);
    target.SetDataPointer(&out);
    NumToNumCvt<IntToIntRule<int64_t, int32_t>> converter;
    ISqlToCConverter& toC = converter;
    std::size_t i = 0;
    for (auto _ : state) {
        *static_cast<int64_t*>(source.cell->GetBuffer()) = values[i++ % VALUES];
        AutoPtr<ConversionResult> result = toC.Convert(*source.cell, target);
        benchmark::DoNotOptimize(result.get());
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BigintToSLongConverter);

void BM_BigintToSLongBareCast(benchmark::State& state) {
    const std::vector<int64_t> values = MakeBigints();
    int32_t out = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        const int64_t v = values[i++ % VALUES];
        const bool fits =
            v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
        if (fits) {
            out = static_cast<int32_t>(v);
        }
        benchmark::DoNotOptimize(fits);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BigintToSLongBareCast);

}  // namespace

BENCHMARK_MAIN();
