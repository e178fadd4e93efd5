// Joins of wide tables through the unixODBC Driver Manager on the engine-backed test store's library,
// beside SQLite in process running the same statements over the same rows, and beside a second build of
// the store's library when ORVEX_BENCH_BEFORE_LIBRARY names one (an earlier commit's, say), all in one
// run. Tables a, b and c of 40, 300 and 300 rows, each of 24 INTEGER and 4 VARCHAR(12) columns; a left
// join of a with an inner join of b and c on an inequality, whose second input is read again for every
// row of a:
//
// - Count: COUNT(*) and MAX of a concatenation of two of the wide inputs' columns; the answer is 1 row.
// - Star: every column of every row of the same join, each read as text.
//
// Args: the statement (0 Count, 1 Star) and, for the store, IndexedJoins (1 Y, 0 N).
#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/EndToEnd/SqliteBenchSession.h"
#include "bench/EndToEnd/StoreBenchSession.h"
#include "bench/FixedIterations.h"
#include "tests/EngineTestStore/Tests/EngineStoreWideTables.h"

namespace {

const char* const kWideJoinStatements[] = {
    "SELECT COUNT(*), MAX(c.s1 || b.s2) FROM a LEFT JOIN (b JOIN c ON b.k < c.k) ON a.k = b.k - 1",
    "SELECT * FROM a LEFT JOIN (b JOIN c ON b.k < c.k) ON a.k = b.k - 1",
};
// a.k runs 0..39 and b.k, c.k 0..299: row k of a meets b.k = k + 1 and the c.k above it.
constexpr int64_t kWideJoinRows[] = {1, 11140};

std::vector<std::string> WideTableStatements() {
    return Orvex::EngineTestStore::Testing::EngineStoreWideTables(40, 300);
}

// ---- The engine-backed store through the Driver Manager ----

class WideJoinStore {
public:
    WideJoinStore(const std::string& library, bool indexedJoins)
        : m_session(library, indexedJoins ? "IndexedJoins=Y;" : "IndexedJoins=N;") {
        for (const std::string& sql : WideTableStatements()) {
            m_session.Direct(sql);
        }
    }

    // Runs the statement and reads every column of every row as text; answers the number of rows.
    int64_t Rows(const std::string& sql) {
        m_session.Direct(sql);
        SQLSMALLINT columns = 0;
        SQLNumResultCols(m_session.Statement(), &columns);
        int64_t rows = 0;
        SQLRETURN rc = SQL_SUCCESS;
        while ((rc = SQLFetch(m_session.Statement())) != SQL_NO_DATA) {
            m_session.Check(rc, "SQLFetch");
            for (SQLUSMALLINT column = 1; column <= static_cast<SQLUSMALLINT>(columns); ++column) {
                char cell[64];
                SQLLEN indicator = 0;
                m_session.Check(
                    SQLGetData(m_session.Statement(), column, SQL_C_CHAR, cell, sizeof cell, &indicator),
                    "SQLGetData");
                benchmark::DoNotOptimize(cell[0]);
            }
            ++rows;
        }
        SQLFreeStmt(m_session.Statement(), SQL_CLOSE);
        return rows;
    }

private:
    OrvexBench::StoreBenchSession m_session;
};

// One store per library and setting, loaded once.
WideJoinStore& Store(const std::string& library, bool indexedJoins) {
    static std::map<std::pair<std::string, bool>, std::unique_ptr<WideJoinStore>> s_stores;
    std::unique_ptr<WideJoinStore>& store = s_stores[{library, indexedJoins}];
    if (!store) {
        store = std::make_unique<WideJoinStore>(library, indexedJoins);
    }
    return *store;
}

// ---- SQLite in process ----

OrvexBench::SqliteBenchSession& Sqlite() {
    static OrvexBench::SqliteBenchSession s_sqlite(WideTableStatements());
    return s_sqlite;
}

// ---- The benchmarks ----

template <class Side>
void RunWideJoin(benchmark::State& state, Side& side) {
    const auto statement = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        const int64_t rows = side.Rows(kWideJoinStatements[statement]);
        if (rows != kWideJoinRows[statement]) {
            state.SkipWithError(("the statement answered " + std::to_string(rows) + " rows, not " +
                                 std::to_string(kWideJoinRows[statement]))
                                    .c_str());
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_StoreWideJoin(benchmark::State& state) {
    RunWideJoin(state, Store(ORVEX_ENGINE_STORE_LIBRARY, state.range(1) != 0));
}
void BM_BeforeWideJoin(benchmark::State& state) {
    RunWideJoin(state, Store(std::getenv("ORVEX_BENCH_BEFORE_LIBRARY"), state.range(1) != 0));
}
void BM_SqliteWideJoin(benchmark::State& state) {
    RunWideJoin(state, Sqlite());
}

void WideJoinStoreArgs(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgsProduct({{0, 1}, {1, 0}})
        ->Unit(benchmark::kMillisecond)
        ->Apply(OrvexBench::FixedIterations);
}

BENCHMARK(BM_StoreWideJoin)->Apply(WideJoinStoreArgs);
BENCHMARK(BM_SqliteWideJoin)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Apply(OrvexBench::FixedIterations);

// Only with a second library to measure.
const bool kBeforeRegistered = [] {
    if (std::getenv("ORVEX_BENCH_BEFORE_LIBRARY") == nullptr) {
        return false;
    }
    benchmark::RegisterBenchmark("BM_BeforeWideJoin", BM_BeforeWideJoin)->Apply(WideJoinStoreArgs);
    return true;
}();

}  // namespace
