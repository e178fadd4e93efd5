// The cost the conversion frame adds to every fetched value: one virtual call, the NULL step, the
// room check and the length bookkeeping around the copy itself.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sql.h>
#include <sqlext.h>

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/FramedSqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace {

using namespace Orvex::Support;

class CopyCvt final : public FramedSqlToCConverter<CopyCvt> {
public:
    AutoPtr<ConversionResult> ConvertValue(SqlData& in_source, SqlCData& io_target) {
        return ConversionFrame::CopyToCBuffer(in_source.GetBuffer(), in_source.GetLength(), io_target);
    }
};

class IntCvt final : public FramedSqlToCConverter<IntCvt> {
public:
    AutoPtr<ConversionResult> ConvertValue(SqlData& in_source, SqlCData& io_target) {
        int32_t value = 0;
        std::memcpy(&value, in_source.GetBuffer(), sizeof(value));
        return ConversionFrame::StoreInCBuffer(value, io_target);
    }
};

// The bare baseline: copying the bytes and storing the length, as a fetch loop without converters would.
void BM_BareCopy(benchmark::State& state) {
    const size_t size = static_cast<size_t>(state.range(0));
    const std::string source(size, 'x');
    std::vector<char> buffer(size);
    int64_t length = 0;
    for (auto _ : state) {
        std::memcpy(buffer.data(), source.data(), size);
        length = static_cast<int64_t>(size);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_FramedCopy(benchmark::State& state) {
    const size_t size = static_cast<size_t>(state.range(0));
    AutoPtr<SqlTypeMetadata> metadata =
        SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(SQL_VARCHAR, false, 0);
    metadata->SetLengthOrIntervalPrecision(size);
    AutoPtr<SqlData> source = SqlDataFactory::GetInstance().CreateNewSqlData(metadata.get());
    source->SetLength(static_cast<uint32_t>(size));
    std::memset(source->GetBuffer(), 'x', size);
    std::vector<char> buffer(size);
    SqlCData target(SQL_C_CHAR);
    target.GetMetadata().SetOctetLength(size);
    target.SetDataPointer(buffer.data());
    AutoPtr<ISqlToCConverter> converter(new CopyCvt());
    for (auto _ : state) {
        AutoPtr<ConversionResult> result = converter->Convert(*source, target);
        benchmark::DoNotOptimize(result.get());
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_BareInt32(benchmark::State& state) {
    int32_t source = 123456;
    int32_t target = 0;
    int64_t length = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(source);
        target = source;
        length = sizeof(target);
        benchmark::DoNotOptimize(target);
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_FramedInt32(benchmark::State& state) {
    AutoPtr<SqlTypeMetadata> metadata =
        SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(SQL_INTEGER, false, 0);
    AutoPtr<SqlData> source = SqlDataFactory::GetInstance().CreateNewSqlData(metadata.get());
    int32_t buffer = 0;
    SqlCData target(SQL_C_SLONG);
    target.SetDataPointer(&buffer);
    AutoPtr<ISqlToCConverter> converter(new IntCvt());
    for (auto _ : state) {
        AutoPtr<ConversionResult> result = converter->Convert(*source, target);
        benchmark::DoNotOptimize(result.get());
        benchmark::DoNotOptimize(buffer);
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_BareCopy)->Arg(8)->Arg(64)->Arg(1024);
BENCHMARK(BM_FramedCopy)->Arg(8)->Arg(64)->Arg(1024);
BENCHMARK(BM_BareInt32);
BENCHMARK(BM_FramedInt32);

}  // namespace
