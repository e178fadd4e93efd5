// Setting the length of an owned character cell per fetched value, against a bare capacity check.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace {

using namespace Orvex::Support;

// Value lengths up to the argument, as a column of text with varying widths delivers them.
std::vector<uint32_t> Lengths(int64_t in_maximum) {
    std::mt19937 random(20261216);
    std::uniform_int_distribution<uint32_t> length(0, static_cast<uint32_t>(in_maximum));
    std::vector<uint32_t> lengths(4096);
    for (uint32_t& l : lengths) {
        l = length(random);
    }
    return lengths;
}

void BM_OwnedCellSetLength(benchmark::State& state) {
    AutoPtr<SqlTypeMetadata> metadata =
        SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(SQL_LONGVARCHAR, false, 0);
    metadata->SetLengthOrIntervalPrecision(2147483647);
    AutoPtr<SqlData> cell = SqlDataFactory::GetInstance().CreateNewSqlData(metadata.get());
    const std::vector<uint32_t> lengths = Lengths(state.range(0));
    size_t i = 0;
    for (auto _ : state) {
        cell->SetLength(lengths[i++ & 4095]);
        benchmark::DoNotOptimize(cell->GetBuffer());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OwnedCellSetLength)->Arg(200)->Arg(4000)->Arg(100000);

// The least the same work can cost: a buffer that grows to the largest length seen.
void BM_BareBufferReserve(benchmark::State& state) {
    std::vector<uint8_t> buffer;
    const std::vector<uint32_t> lengths = Lengths(state.range(0));
    size_t i = 0;
    for (auto _ : state) {
        const uint32_t length = lengths[i++ & 4095];
        if (length > buffer.size()) {
            buffer.resize(length);
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareBufferReserve)->Arg(200)->Arg(4000)->Arg(100000);

}  // namespace
