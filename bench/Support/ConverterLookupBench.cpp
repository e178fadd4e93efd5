// Finding and making the converter for a pair of types, against a bare table read and allocation.
#include <benchmark/benchmark.h>

#include <sql.h>
#include <sqlext.h>

#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlConverterFactory.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace {

using namespace Orvex::Support;

class NoOpConverter : public ISqlToCConverter {
public:
    AutoPtr<ConversionResult> Convert(SqlData&, SqlCData&) override { return nullptr; }
};

AutoPtr<ISqlToCConverter> MakeNoOp(const SqlTypeMetadata&, const SqlCTypeMetadata&) {
    return AutoPtr<ISqlToCConverter>(new NoOpConverter());
}

class BenchFactory : public SqlConverterFactory {
public:
    BenchFactory() { SetSqlToCCreator(TDW_SQL_SINTEGER, TDW_SQL_C_SLONG, MakeNoOp); }
};

void BM_SqlToCLookup(benchmark::State& state) {
    BenchFactory factory;
    AutoPtr<SqlTypeMetadata> metadata =
        SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(SQL_INTEGER, false, 0);
    AutoPtr<SqlData> cell = SqlDataFactory::GetInstance().CreateNewSqlData(metadata.get());
    // Argument 1 asks for SQL_C_DEFAULT, which adds the default-type step.
    SqlCData target(state.range(0) == 1 ? SQL_C_DEFAULT : SQL_C_SLONG);
    for (auto _ : state) {
        AutoPtr<ISqlToCConverter> converter =
            factory.CreateSqlToCConverter(*cell, target.GetMetadata(), nullptr);
        benchmark::DoNotOptimize(converter.get());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqlToCLookup)->Arg(0)->Arg(1);

void BM_BareTableCreate(benchmark::State& state) {
    static SqlToCConverterCreator table[78 * 78] = {};
    table[54 * 78 + 13] = MakeNoOp;
    AutoPtr<SqlTypeMetadata> metadata =
        SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(SQL_INTEGER, false, 0);
    SqlCData target(SQL_C_SLONG);
    volatile int source = 54;
    for (auto _ : state) {
        AutoPtr<ISqlToCConverter> converter = table[source * 78 + 13](*metadata, target.GetMetadata());
        benchmark::DoNotOptimize(converter.get());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareTableCreate);

}  // namespace
