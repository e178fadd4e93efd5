// DOUBLE column values into a SQL_C_CHAR buffer through the converter, beside bare std::to_chars of the
// same values with 15 significant digits, so that one run gives the ratio.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <random>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "Support/TypedDataWrapper/Conversions/ApproxToCharCvt.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace {

using namespace Orvex::Support;

constexpr std::size_t VALUES = 1024;
constexpr uint32_t SEED = 20261216;

// Values as a column of amounts holds them: a few whole digits and a fraction.
std::vector<double> MakeValues() {
    std::mt19937 rng(SEED);
    std::uniform_real_distribution<double> amount(-100000.0, 100000.0);
    std::vector<double> values(VALUES);
    for (double& v : values) {
        v = amount(rng);
    }
    return values;
}

void BM_DoubleToCharConverter(benchmark::State& state) {
    const std::vector<double> values = MakeValues();
    AutoPtr<SqlTypeMetadata> metadata =
        SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(SQL_DOUBLE, false, 0);
    AutoPtr<SqlData> cell = SqlDataFactory::GetInstance().CreateNewSqlData(metadata.get());
    char buffer[64];
    SqlCData target(SQL_C_CHAR);
    target.GetMetadata().SetOctetLength(sizeof buffer);
    target.SetDataPointer(buffer);
    ApproxToCharCvt<double, false> converter;
    ISqlToCConverter& toC = converter;
    std::size_t i = 0;
    for (auto _ : state) {
        *static_cast<double*>(cell->GetBuffer()) = values[i++ % VALUES];
        AutoPtr<ConversionResult> result = toC.Convert(*cell, target);
        benchmark::DoNotOptimize(result.get());
        benchmark::DoNotOptimize(buffer);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DoubleToCharConverter);

void BM_DoubleToCharBareToChars(benchmark::State& state) {
    const std::vector<double> values = MakeValues();
    char buffer[64];
    std::size_t i = 0;
    for (auto _ : state) {
        const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer - 1, values[i++ % VALUES],
                                                     std::chars_format::general, 15);
        *r.ptr = 0;
        benchmark::DoNotOptimize(buffer);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DoubleToCharBareToChars);

}  // namespace

BENCHMARK_MAIN();
