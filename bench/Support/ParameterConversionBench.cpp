// Parameter values (application text into INTEGER and DECIMAL parameters) and a CAST of DOUBLE to
// VARCHAR through the converters, each beside a bare baseline that does the same work a loop without
// converters would have to do, in one run:
// - SQL_C_CHAR text into an INTEGER parameter: the bare form checks the length indicator, reads the
//   text with std::from_chars into a 32-bit integer, checks that the whole text was read and in range,
//   and stores the value and its length in a cell. It does not check blanks, fractions, exponents or
//   special words, which the converter must.
// - SQL_C_CHAR text into a DECIMAL(18,4) parameter: the bare form checks the length indicator, reads
//   the digits with std::from_chars (whole and fraction part, at most 18 digits, so that one 64-bit
//   integer holds them), checks the precision and stores the scaled value and its length in a cell.
//   It does not check blanks, signs, exponents or special words, which the converter must.
// - DOUBLE into VARCHAR for CAST: the bare form reads the 8-byte value from a cell, writes it with
//   std::to_chars (15 significant digits) into the target cell's buffer after checking the room,
//   terminates it and stores its length.
// Timings move with the machine's load; scripts/bench-instructions gives instruction counts.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "Support/TypedDataWrapper/Conversions/ApproxToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToNumCvt.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "bench/FixedIterations.h"
#include "bench/Support/ConversionBenchValues.h"

namespace {

using namespace Orvex::Support;
using namespace OrvexBench;

constexpr uint32_t SEED = 20261217;

// The texts of a parameter array, one after another as the application's buffer holds them.
struct TextColumn {
    explicit TextColumn(const std::vector<std::string>& in_texts) {
        for (const std::string& text : in_texts) {
            offsets.push_back(bytes.size());
            lengths.push_back(static_cast<int64_t>(text.size()));
            bytes += text;
        }
    }
    const char* At(std::size_t i) const { return bytes.data() + offsets[i]; }

    std::string bytes;
    std::vector<std::size_t> offsets;
    std::vector<int64_t> lengths;
};

TextColumn MakeIntegerTexts() {
    std::vector<std::string> texts;
    for (const int64_t value : MakeIntegers(SEED)) {
        texts.push_back(std::to_string(value));
    }
    return TextColumn(texts);
}

// One text parameter after another through a converter into a cell of the target type.
template <class Converter>
void RunTextParameters(benchmark::State& state, const TextColumn& in_texts, Column& io_target) {
    SqlCData source(SQL_C_CHAR);
    Converter converter;
    ICToSqlConverter& toSql = converter;
    void* const written = io_target.cell->GetBuffer();
    std::size_t i = 0;
    for (auto _ : state) {
        const std::size_t row = i++ % VALUES;
        source.SetDataPointer(const_cast<char*>(in_texts.At(row)));
        source.SetLength(in_texts.lengths[row]);
        AutoPtr<ConversionResult> result = toSql.Convert(source, *io_target.cell);
        benchmark::DoNotOptimize(result.get());
        benchmark::DoNotOptimize(written);
    }
    state.SetItemsProcessed(state.iterations());
}

// Values as a column of amounts holds them: a few whole digits and a fraction.
std::vector<double> MakeDoubles() {
    std::mt19937 rng(SEED);
    std::uniform_real_distribution<double> amount(-100000.0, 100000.0);
    std::vector<double> values(VALUES);
    for (double& v : values) {
        v = amount(rng);
    }
    return values;
}

void BM_TextToIntegerParameterConverter(benchmark::State& state) {
    Column target(SQL_INTEGER);
    RunTextParameters<CharToNumCvt<CharToNumTarget::Int32, false>>(state, MakeIntegerTexts(), target);
}
BENCHMARK(BM_TextToIntegerParameterConverter)->Apply(FixedIterations);

void BM_TextToIntegerParameterBareFromChars(benchmark::State& state) {
    const TextColumn texts = MakeIntegerTexts();
    BareCell cell;
    std::size_t i = 0;
    for (auto _ : state) {
        const std::size_t row = i++ % VALUES;
        const char* begin = texts.At(row);
        int64_t length = texts.lengths[row];
        benchmark::DoNotOptimize(begin);
        benchmark::DoNotOptimize(length);
        if (length < 0) {
            continue;
        }
        int32_t value = 0;
        const std::from_chars_result read = std::from_chars(begin, begin + length, value);
        const bool fits = read.ec == std::errc() && read.ptr == begin + length;
        if (fits) {
            std::memcpy(cell.bytes, &value, sizeof value);
            cell.length = sizeof value;
        }
        benchmark::DoNotOptimize(fits);
        benchmark::DoNotOptimize(cell);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TextToIntegerParameterBareFromChars)->Apply(FixedIterations);

void BM_TextToDecimalParameterConverter(benchmark::State& state) {
    Column target(SQL_DECIMAL, 18, 4);
    RunTextParameters<CharToNumCvt<CharToNumTarget::Exact, false>>(state, TextColumn(MakeDecimalTexts(SEED)),
                                                                   target);
}
BENCHMARK(BM_TextToDecimalParameterConverter)->Apply(FixedIterations);

void BM_TextToDecimalParameterBareFromChars(benchmark::State& state) {
    const TextColumn texts(MakeDecimalTexts(SEED));
    constexpr int64_t LIMIT = 1000000000000000000LL;  // 10^18: precision 18
    BareCell cell;
    std::size_t i = 0;
    for (auto _ : state) {
        const std::size_t row = i++ % VALUES;
        const char* begin = texts.At(row);
        int64_t length = texts.lengths[row];
        benchmark::DoNotOptimize(begin);
        benchmark::DoNotOptimize(length);
        if (length < 0) {
            continue;
        }
        const char* end = begin + length;
        const bool negative = *begin == '-';
        const char* point = static_cast<const char*>(std::memchr(begin, '.', static_cast<size_t>(length)));
        int64_t whole = 0;
        int64_t fraction = 0;
        std::from_chars(begin + (negative ? 1 : 0), point, whole);
        std::from_chars(point + 1, end, fraction);
        const int64_t magnitude = whole * 10000 + fraction;
        const bool fits = magnitude < LIMIT;
        if (fits) {
            const int64_t value = negative ? -magnitude : magnitude;
            std::memcpy(cell.bytes, &value, sizeof value);
            cell.length = sizeof value;
        }
        benchmark::DoNotOptimize(fits);
        benchmark::DoNotOptimize(cell);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TextToDecimalParameterBareFromChars)->Apply(FixedIterations);

void BM_DoubleToVarcharCastConverter(benchmark::State& state) {
    const std::vector<double> values = MakeDoubles();
    Column source(SQL_DOUBLE);
    void* sourceBytes = source.cell->GetBuffer();
    Column target(SQL_VARCHAR);
    ApproxToCharCvt<double, false> converter;
    ISqlToSqlConverter& toSql = converter;
    void* const written = target.cell->GetBuffer();
    std::size_t i = 0;
    for (auto _ : state) {
        std::memcpy(sourceBytes, &values[i++ % VALUES], sizeof(double));
        AutoPtr<ConversionResult> result = toSql.Convert(*source.cell, *target.cell);
        benchmark::DoNotOptimize(result.get());
        benchmark::DoNotOptimize(written);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DoubleToVarcharCastConverter)->Apply(FixedIterations);

void BM_DoubleToVarcharCastBareToChars(benchmark::State& state) {
    const std::vector<double> values = MakeDoubles();
    BareCell source;
    source.length = sizeof(double);
    char text[64];
    uint32_t room = sizeof text;
    uint32_t length = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        std::memcpy(source.bytes, &values[i++ % VALUES], sizeof(double));
        benchmark::DoNotOptimize(source);
        benchmark::DoNotOptimize(room);
        if (!source.isNull) {
            double v = 0;
            std::memcpy(&v, source.bytes, sizeof v);
            const std::to_chars_result written =
                std::to_chars(text, text + room - 1, v, std::chars_format::general, 15);
            if (written.ec == std::errc()) {
                *written.ptr = '\0';
                length = static_cast<uint32_t>(written.ptr - text);
            }
        }
        benchmark::DoNotOptimize(text);
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DoubleToVarcharCastBareToChars)->Apply(FixedIterations);

}  // namespace

BENCHMARK_MAIN();
