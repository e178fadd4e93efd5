// The per-row Update of the aggregates that sum, average and count, over an operand that hands out a
// prepared value, beside the plain loop that adds the same values: the gap is what a row costs the
// aggregate itself.
#include <cstdint>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "SQLEngine/ETree/Value/AggregateFunctions/ETAvgAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETCountAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETSumAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETVarAggrFn.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "bench/FixedIterations.h"
#include "tests/SQLEngine/ETree/Value/AggregateFunctions/AggregateTestSupport.h"

namespace {

using namespace Orvex;
using namespace Orvex::SQLEngine;
namespace AggrSql = Testing::AggrSql;

constexpr int kDistinctValues = 1024;

std::vector<Testing::Cell> IntegerCells() {
    std::mt19937 random(20261218);
    std::vector<Testing::Cell> cells;
    for (int i = 0; i < kDistinctValues; ++i) {
        cells.push_back(Testing::Bytes(static_cast<int32_t>(random() % 2000000) - 1000000));
    }
    return cells;
}

// Update once per iteration, cycling through the prepared cells.
void RunUpdates(benchmark::State& state, ETAggregateFn& aggregate, Testing::ScriptedOperand& operand,
                const std::vector<Testing::Cell>& cells) {
    aggregate.Reset();
    std::size_t i = 0;
    for (auto _ : state) {
        operand.SetCurrentRef(cells[i++ % kDistinctValues]);
        aggregate.Update();
    }
    benchmark::DoNotOptimize(&aggregate);
    state.SetItemsProcessed(state.iterations());
}

template <class A, class... Extra>
void UpdateIntegers(benchmark::State& state, Extra... extra) {
    Testing::Fixture fixture(AggrSql::kInteger);
    A aggregate(fixture.operand, fixture.type.get(), extra...);
    RunUpdates(state, aggregate, *fixture.operand, IntegerCells());
}

void BM_SumInteger(benchmark::State& state) {
    UpdateIntegers<ETSumAggrFn<double, int>>(state);
}
void BM_CountInteger(benchmark::State& state) {
    UpdateIntegers<ETCountAggrFn>(state);
}
void BM_VarInteger(benchmark::State& state) {
    UpdateIntegers<ETVarAggrFn<double, int>>(state, false);
}

void BM_AvgDecimal(benchmark::State& state) {
    Testing::Fixture fixture(AggrSql::kDecimal);
    ETAvgAggrFn<Support::TDWExactNumericType, Support::TDWExactNumericType> aggregate(fixture.operand,
                                                                                      fixture.type.get());
    std::mt19937 random(20261218);
    std::vector<Testing::Cell> cells;
    for (int i = 0; i < kDistinctValues; ++i) {
        Support::TDWExactNumericType value;
        value.SetInteger(-2, static_cast<int64_t>(random() % 100000000));
        cells.push_back(Testing::Bytes(value));
    }
    RunUpdates(state, aggregate, *fixture.operand, cells);
}

// The least code doing the same work: the values added in double in a plain loop.
void BM_PlainLoopSum(benchmark::State& state) {
    std::vector<int32_t> values;
    std::mt19937 random(20261218);
    for (int i = 0; i < kDistinctValues; ++i) {
        values.push_back(static_cast<int32_t>(random() % 2000000) - 1000000);
    }
    double total = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        total = static_cast<double>(values[i++ % kDistinctValues]) + total;
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_PlainLoopSum)->Apply(OrvexBench::FixedIterations);
BENCHMARK(BM_SumInteger)->Apply(OrvexBench::FixedIterations);
BENCHMARK(BM_CountInteger)->Apply(OrvexBench::FixedIterations);
BENCHMARK(BM_VarInteger)->Apply(OrvexBench::FixedIterations);
BENCHMARK(BM_AvgDecimal)->Apply(OrvexBench::FixedIterations);

}  // namespace
