// Optimizing a query's algebra tree (join reordering and filter placement) as every execution of an
// engine-run statement does: a 10-way join with 30 conjuncts in WHERE, beside cloning the same tree,
// the copy every execution makes first. The aim is an optimization within five clones.
#include <cstdint>
#include <string>
#include <utility>

#include <benchmark/benchmark.h>

#include "DSI/DSIResultSetColumns.h"
#include "SQLEngine/AEProcessor/AEOptimizer/AEOrvexOptimizer.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/DSIExt/DSIExtPassdownInformation.h"
#include "Support/AutoPtr.h"
#include "Support/orvex_wstring.h"
#include "bench/FixedIterations.h"
#include "tests/DSI/ColumnBuilder.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"
#include "tests/SQLEngine/DSIExt/TestDataEngine.h"

namespace {

using namespace Orvex;

constexpr int kOptimizerBenchTables = 10;

// t0 .. t9, each (k, a, b); WHERE: 9 chain links, 10 single-table filters and 11 more links.
std::string OptimizerBenchQuery() {
    auto t = [](int i) { return "t" + std::to_string(i); };
    std::string where;
    auto add = [&where](const std::string& conjunct) { where += (where.empty() ? "" : " AND ") + conjunct; };
    for (int i = 0; i + 1 < kOptimizerBenchTables; ++i) {
        add(t(i) + ".k = " + t(i + 1) + ".k");
    }
    for (int i = 0; i < kOptimizerBenchTables; ++i) {
        add(t(i) + ".a > " + std::to_string(i));
    }
    for (int i = 0; i < 11; ++i) {
        add(t(i % kOptimizerBenchTables) + ".b < " + t((i + 3) % kOptimizerBenchTables) + ".b");
    }
    std::string from;
    for (int i = 0; i < kOptimizerBenchTables; ++i) {
        from += (i == 0 ? "" : ", ") + t(i);
    }
    return "SELECT * FROM " + from + " WHERE " + where;
}

struct OptimizerBenchState {
    SQLEngine::Testing::TestEngine engine;
    Support::AutoPtr<SQLEngine::AEStatements> statements;
    SQLEngine::DSIExtPassdownInformation information;

    OptimizerBenchState() {
        namespace DT = DSI::Testing;
        engine.Set(10, Support::AttributeData::MakeNewWString(Support::orvex_wstring(u".")));
        engine.Engine().m_onStatements = [this](Support::AutoPtr<SQLEngine::AEStatements> built) {
            statements = std::move(built);
        };
        for (int i = 0; i < kOptimizerBenchTables; ++i) {
            Support::AutoPtr<DSI::DSIResultSetColumns> columns(new DSI::DSIResultSetColumns());
            for (const char16_t* name : {u"k", u"a", u"b"}) {
                columns->AddColumn(DT::MakeColumn(DT::kInteger, name));
            }
            const std::string name = "t" + std::to_string(i);
            engine.Engine().AddTable(
                Support::SharedPtr<SQLEngine::DSIExtResultSet>(new SQLEngine::Testing::TestTable(
                    u"db", u"", std::u16string(name.begin(), name.end()).c_str(), std::move(columns))));
        }
        const std::string sql = OptimizerBenchQuery();
        engine.Engine().Prepare(
            Support::orvex_wstring(sql.data(), static_cast<int32_t>(sql.size()), Support::ENC_UTF8));
    }

    SQLEngine::AEStatement* Statement() { return statements->GetStatement(0); }
};

OptimizerBenchState& OptimizerBench() {
    static OptimizerBenchState* state = new OptimizerBenchState();
    return *state;
}

// The baseline: the copy each execution makes before it optimizes.
void BM_OptimizerCloneOnly(benchmark::State& state) {
    OptimizerBenchState& bench = OptimizerBench();
    for (auto _ : state) {
        Support::AutoPtr<SQLEngine::AEStatement> copy(bench.Statement()->Clone());
        benchmark::DoNotOptimize(copy.get());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OptimizerCloneOnly)->Apply(OrvexBench::FixedIterations);

// The optimizer on a fresh copy; the copy and its teardown are left out of the time.
void BM_OptimizerOptimize(benchmark::State& state) {
    OptimizerBenchState& bench = OptimizerBench();
    SQLEngine::DSIExtExecutorContext executor(
        Support::SharedPtr<SQLEngine::DSIExtDataEngineContext>(bench.engine.Engine().GetContext()), nullptr);
    executor.SetPassdownInformation(&bench.information);
    for (auto _ : state) {
        state.PauseTiming();
        Support::AutoPtr<SQLEngine::AEStatement> copy(bench.Statement()->Clone());
        state.ResumeTiming();
        SQLEngine::AEOrvexOptimizer(&executor, 1).Optimize(copy.get());
        state.PauseTiming();
        copy.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OptimizerOptimize)->Apply(OrvexBench::FixedIterations);

// Both together, as an execution pays them.
void BM_OptimizerCloneAndOptimize(benchmark::State& state) {
    OptimizerBenchState& bench = OptimizerBench();
    SQLEngine::DSIExtExecutorContext executor(
        Support::SharedPtr<SQLEngine::DSIExtDataEngineContext>(bench.engine.Engine().GetContext()), nullptr);
    executor.SetPassdownInformation(&bench.information);
    for (auto _ : state) {
        Support::AutoPtr<SQLEngine::AEStatement> copy(bench.Statement()->Clone());
        SQLEngine::AEOrvexOptimizer(&executor, 1).Optimize(copy.get());
        benchmark::DoNotOptimize(copy.get());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OptimizerCloneAndOptimize)->Apply(OrvexBench::FixedIterations);

}  // namespace
