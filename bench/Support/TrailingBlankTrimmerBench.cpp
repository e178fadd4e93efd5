// Trimming trailing blanks of CHAR values in a single-byte encoding and in UTF-16LE, against a plain
// backwards loop.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include <sql.h>

#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/TrailingBlankTrimmer.h"

namespace {

using namespace Orvex::Support;

// A CHAR(n) value: a short word padded with blanks to the declared length.
std::string PaddedValue(int64_t in_length, int in_unitWidth) {
    std::string value;
    for (int64_t i = 0; i < in_length; ++i) {
        value += (i < 5 ? 'a' : ' ');
        value.append(static_cast<size_t>(in_unitWidth - 1), '\0');
    }
    return value;
}

void BM_TrailingBlankTrimmer(benchmark::State& state) {
    const EncodingType encoding = static_cast<EncodingType>(state.range(1));
    const std::string value = PaddedValue(state.range(0), encoding == ENC_UTF16_LE ? 2 : 1);
    AutoPtr<SqlTypeMetadata> metadata =
        SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(SQL_CHAR, false, 0);
    metadata->SetLengthOrIntervalPrecision(static_cast<uint64_t>(value.size()));
    AutoPtr<SqlData> cell = SqlDataFactory::GetInstance().CreateNewSqlData(metadata.get());
    cell->SetLength(static_cast<uint32_t>(value.size()));
    std::memcpy(cell->GetBuffer(), value.data(), value.size());
    AutoPtr<TrailingBlankTrimmer> trimmer = TrailingBlankTrimmer::Create(encoding);
    for (auto _ : state) {
        benchmark::DoNotOptimize(trimmer->Trim(*cell));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TrailingBlankTrimmer)
    ->Args({20, ENC_UTF8})
    ->Args({200, ENC_UTF8})
    ->Args({20, ENC_UTF16_LE})
    ->Args({200, ENC_UTF16_LE});

void BM_BareBackwardLoop(benchmark::State& state) {
    const std::string value = PaddedValue(state.range(0), 1);
    for (auto _ : state) {
        size_t n = value.size();
        while (n > 0 && (value[n - 1] == ' ' || value[n - 1] == '\t')) {
            --n;
        }
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareBackwardLoop)->Arg(20)->Arg(200);

}  // namespace
