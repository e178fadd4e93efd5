// Per-row numeric conversions of the fetch road through the converters, each beside a bare baseline
// that does the same work a fetch loop without converters would have to do, in one run:
// - DECIMAL text into SQL_C_NUMERIC: the bare form reads the digits with std::from_chars (whole and
//   fraction part, at most 18 digits, so that one 64-bit integer holds them), fills the whole
//   structure (precision, scale, sign, all 16 magnitude bytes) and sets the length indicator. It does
//   not check blanks, signs, exponents or the target's precision, which the converter must.
// - BIGINT into SQL_C_SLONG: the bare form tests a null flag, reads the 8-byte value from a cell
//   buffer, range-checks it, writes the 4 bytes into the application buffer and sets the length
//   indicator.
// - BIGINT into SQL_C_CHAR: the bare form tests a null flag, reads the 8-byte value, writes its text
//   with std::to_chars into the application buffer after checking the room, terminates it and sets
//   the length indicator.
// Timings move with the machine's load; scripts/bench-instructions gives instruction counts.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "Support/TypedDataWrapper/Conversions/CharToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToNumCvt.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "bench/FixedIterations.h"
#include "bench/Support/ConversionBenchValues.h"

namespace {

using namespace Orvex::Support;
using namespace OrvexBench;

constexpr uint32_t SEED = 20261216;

void BM_DecimalTextToCNumericConverter(benchmark::State& state) {
    const std::vector<std::string> texts = MakeDecimalTexts(SEED);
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
BENCHMARK(BM_DecimalTextToCNumericConverter)->Apply(FixedIterations);

void BM_DecimalTextToCNumericBareFromChars(benchmark::State& state) {
    const std::vector<std::string> texts = MakeDecimalTexts(SEED);
    SQL_NUMERIC_STRUCT numeric{};
    int64_t indicator = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& text = texts[i++ % VALUES];
        const char* begin = text.data();
        const char* end = begin + text.size();
        const bool negative = *begin == '-';
        const char* point = static_cast<const char*>(std::memchr(begin, '.', text.size()));
        uint64_t whole = 0;
        uint64_t fraction = 0;
        std::from_chars(begin + (negative ? 1 : 0), point, whole);
        std::from_chars(point + 1, end, fraction);
        const uint64_t magnitude = whole * 10000 + fraction;
        numeric.precision = 18;
        numeric.scale = 4;
        numeric.sign = negative ? 0 : 1;
        std::memcpy(numeric.val, &magnitude, sizeof magnitude);
        std::memset(numeric.val + sizeof magnitude, 0, sizeof numeric.val - sizeof magnitude);
        indicator = sizeof numeric;
        benchmark::DoNotOptimize(numeric);
        benchmark::DoNotOptimize(indicator);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecimalTextToCNumericBareFromChars)->Apply(FixedIterations);

// One BIGINT value after another through a converter into the application buffer of target.
template <class Converter>
void RunBigints(benchmark::State& state, SqlCData& io_target) {
    const std::vector<int64_t> values = MakeIntegers(SEED);
    Column source(SQL_BIGINT);
    void* cellBytes = source.cell->GetBuffer();
    Converter converter;
    ISqlToCConverter& toC = converter;
    void* const written = io_target.GetDataPointer();
    std::size_t i = 0;
    for (auto _ : state) {
        std::memcpy(cellBytes, &values[i++ % VALUES], sizeof(int64_t));
        AutoPtr<ConversionResult> result = toC.Convert(*source.cell, io_target);
        benchmark::DoNotOptimize(result.get());
        benchmark::DoNotOptimize(written);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_BigintToSLongConverter(benchmark::State& state) {
    int32_t out = 0;
    SqlCData target(SQL_C_SLONG);
    target.SetDataPointer(&out);
    RunBigints<NumToNumCvt<IntToIntRule<int64_t, int32_t>>>(state, target);
}
BENCHMARK(BM_BigintToSLongConverter)->Apply(FixedIterations);

void BM_BigintToSLongBareCast(benchmark::State& state) {
    const std::vector<int64_t> values = MakeIntegers(SEED);
    BareCell cell;
    cell.length = sizeof(int64_t);
    int32_t out = 0;
    int64_t indicator = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        std::memcpy(cell.bytes, &values[i++ % VALUES], sizeof(int64_t));
        benchmark::DoNotOptimize(cell);
        bool fits = false;
        if (cell.isNull) {
            indicator = SQL_NULL_DATA;
        } else {
            int64_t v = 0;
            std::memcpy(&v, cell.bytes, sizeof v);
            fits = v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
            if (fits) {
                const int32_t narrowed = static_cast<int32_t>(v);
                std::memcpy(&out, &narrowed, sizeof narrowed);
            }
            indicator = sizeof(int32_t);
        }
        benchmark::DoNotOptimize(fits);
        benchmark::DoNotOptimize(out);
        benchmark::DoNotOptimize(indicator);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BigintToSLongBareCast)->Apply(FixedIterations);

void BM_BigintToCharConverter(benchmark::State& state) {
    char buffer[32];
    SqlCData target(SQL_C_CHAR);
    target.GetMetadata().SetOctetLength(sizeof buffer);
    target.SetDataPointer(buffer);
    RunBigints<NumToCharCvt<int64_t, TextVariant::Direct>>(state, target);
}
BENCHMARK(BM_BigintToCharConverter)->Apply(FixedIterations);

void BM_BigintToCharBareToChars(benchmark::State& state) {
    const std::vector<int64_t> values = MakeIntegers(SEED);
    BareCell cell;
    cell.length = sizeof(int64_t);
    char buffer[32];
    int64_t room = sizeof buffer;
    int64_t indicator = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        std::memcpy(cell.bytes, &values[i++ % VALUES], sizeof(int64_t));
        benchmark::DoNotOptimize(cell);
        benchmark::DoNotOptimize(room);
        if (cell.isNull) {
            indicator = SQL_NULL_DATA;
        } else {
            int64_t v = 0;
            std::memcpy(&v, cell.bytes, sizeof v);
            const std::to_chars_result written = std::to_chars(buffer, buffer + room - 1, v);
            if (written.ec == std::errc()) {
                *written.ptr = '\0';
                indicator = written.ptr - buffer;
            }
        }
        benchmark::DoNotOptimize(buffer);
        benchmark::DoNotOptimize(indicator);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BigintToCharBareToChars)->Apply(FixedIterations);

}  // namespace

BENCHMARK_MAIN();
