// TIMESTAMP cells into SQL_C_CHAR buffers: the converter beside the least code that writes the same
// text with std::to_chars.
#include <charconv>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <sql.h>
#include <sqlext.h>

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/Conversions/TimestampToTextCvt.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

namespace {

using namespace Orvex::Support;

constexpr int16_t kPrecision = 6;
constexpr size_t kRoom = 32;

std::vector<TDWTimestamp> MakeStamps(size_t in_count) {
    std::mt19937 random(42);
    std::vector<TDWTimestamp> stamps;
    for (size_t i = 0; i < in_count; ++i) {
        stamps.emplace_back(static_cast<int16_t>(1 + random() % 9999),
                            static_cast<uint16_t>(1 + random() % 12),
                            static_cast<uint16_t>(1 + random() % 28), static_cast<uint16_t>(random() % 24),
                            static_cast<uint16_t>(random() % 60), static_cast<uint16_t>(random() % 60),
                            static_cast<uint32_t>(random() % 1000000) * 1000);
    }
    return stamps;
}

// Fixed-width fields with leading zeros, as the converter writes them.
char* Padded(char* out_text, uint32_t in_value, int in_width) {
    char digits[10];
    const auto end = std::to_chars(digits, digits + sizeof(digits), in_value).ptr;
    const int count = static_cast<int>(end - digits);
    for (int i = count; i < in_width; ++i) {
        *out_text++ = '0';
    }
    std::memcpy(out_text, digits, static_cast<size_t>(count));
    return out_text + count;
}

void BM_TimestampFieldsToChars(benchmark::State& state) {
    const std::vector<TDWTimestamp> stamps = MakeStamps(static_cast<size_t>(state.range(0)));
    char buffer[kRoom];
    for (auto _ : state) {
        for (const TDWTimestamp& s : stamps) {
            char* p = Padded(buffer, static_cast<uint32_t>(s.Year), 4);
            *p++ = '-';
            p = Padded(p, s.Month, 2);
            *p++ = '-';
            p = Padded(p, s.Day, 2);
            *p++ = ' ';
            p = Padded(p, s.Hour, 2);
            *p++ = ':';
            p = Padded(p, s.Minute, 2);
            *p++ = ':';
            p = Padded(p, s.Second, 2);
            *p++ = '.';
            p = Padded(p, s.Fraction / 1000, kPrecision);
            *p = '\0';
            benchmark::DoNotOptimize(buffer);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_TimestampFieldsToChars)->Arg(1024);

void BM_TimestampToCharConverter(benchmark::State& state) {
    const std::vector<TDWTimestamp> stamps = MakeStamps(static_cast<size_t>(state.range(0)));
    AutoPtr<SqlTypeMetadata> metadata =
        SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(SQL_TYPE_TIMESTAMP, false, 0);
    metadata->SetPrecision(kPrecision);
    AutoPtr<SqlData> source = SqlDataFactory::GetInstance().CreateNewSqlData(metadata.get());
    char buffer[kRoom];
    SqlCData target(SQL_C_CHAR);
    target.SetDataPointer(buffer);
    target.GetMetadata().SetOctetLength(kRoom);
    TimestampToTextCvt<false> converter;
    ISqlToCConverter& toC = converter;
    for (auto _ : state) {
        for (const TDWTimestamp& s : stamps) {
            *static_cast<TDWTimestamp*>(source->GetBuffer()) = s;
            AutoPtr<ConversionResult> result = toC.Convert(*source, target);
            benchmark::DoNotOptimize(result);
            benchmark::DoNotOptimize(buffer);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_TimestampToCharConverter)->Arg(1024);

}  // namespace

BENCHMARK_MAIN();
