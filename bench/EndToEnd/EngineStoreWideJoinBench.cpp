// Joins of wide tables through the unixODBC Driver Manager on the engine-backed test store's library,
// beside SQLite in process running the same statements over the same rows, and beside a second build of
// the store's library when ORVEX_BENCH_BEFORE_LIBRARY names one (an earlier commit's, say), all in one
// run. Tables a, b and c of 40, 300 and 300 rows, each of 24 INTEGER and 4 VARCHAR(12) columns:
//
// - Count: COUNT(*) and MAX of a concatenation of two of the wide inputs' columns over a left join of a
//   with an inner join of b and c on an inequality, whose second input is read again for every row of
//   a; the answer is 1 row.
// - Star: every column of every row of the same join, each read as text.
// - Union: a left join, a cross join with a UNION, and IN and NOT IN over a full and a right join; no
//   row answers.
// - Top: the first 3 rows of a cross join with a UNION, counted.
// - Chain: a chain of 4 wide tables joined on an equality, an inequality and an equality, counted.
//
// Args: the statement (0 Count, 1 Star, 2 Union, 3 Top, 4 Chain) and, for the store, IndexedJoins (1 Y,
// 0 N).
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

// Each statement as the store and SQLite spell it, and the rows it answers.
struct WideJoinStatement {
    const char* store;
    const char* sqlite;
    int64_t rows;
};

// a.k runs 0..39 and b.k, c.k 0..299: row k of a meets b.k = k + 1 and the c.k above it.
const WideJoinStatement kWideJoinStatements[] = {
    {"SELECT COUNT(*), MAX(c.s1 || b.s2) FROM a LEFT JOIN (b JOIN c ON b.k < c.k) ON a.k = b.k - 1", nullptr,
     1},
    {"SELECT * FROM a LEFT JOIN (b JOIN c ON b.k < c.k) ON a.k = b.k - 1", nullptr, 11140},
    {"SELECT a.k FROM a LEFT JOIN b ON a.k = b.k CROSS JOIN (SELECT k FROM b UNION SELECT k FROM c) u WHERE "
     "u.k IN "
     "(SELECT b.k FROM b FULL JOIN c ON b.k = c.k) AND u.k NOT IN (SELECT c.k FROM c RIGHT JOIN b ON c.k = "
     "b.k "
     "WHERE c.k IS NOT NULL)",
     nullptr, 0},
    {"SELECT COUNT(*) FROM (SELECT TOP 3 a.k FROM a CROSS JOIN (SELECT k FROM b UNION SELECT k FROM c) u "
     "LEFT "
     "JOIN c ON c.k = u.k) d",
     "SELECT COUNT(*) FROM (SELECT a.k FROM a CROSS JOIN (SELECT k FROM b UNION SELECT k FROM c) u LEFT JOIN "
     "c ON "
     "c.k = u.k LIMIT 3) d",
     1},
    {"SELECT COUNT(*), MAX(c.s1 || d.s2) FROM a JOIN b ON a.k = b.k - 1 JOIN c ON b.k < c.k JOIN b d ON c.k "
     "= d.k",
     nullptr, 1},
};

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
void RunWideJoin(benchmark::State& state, Side& side, bool isSqlite) {
    const WideJoinStatement& statement = kWideJoinStatements[static_cast<size_t>(state.range(0))];
    const char* sql = isSqlite && statement.sqlite != nullptr ? statement.sqlite : statement.store;
    for (auto _ : state) {
        const int64_t rows = side.Rows(sql);
        if (rows != statement.rows) {
            state.SkipWithError(("the statement answered " + std::to_string(rows) + " rows, not " +
                                 std::to_string(statement.rows))
                                    .c_str());
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_StoreWideJoin(benchmark::State& state) {
    RunWideJoin(state, Store(ORVEX_ENGINE_STORE_LIBRARY, state.range(1) != 0), false);
}
void BM_BeforeWideJoin(benchmark::State& state) {
    RunWideJoin(state, Store(std::getenv("ORVEX_BENCH_BEFORE_LIBRARY"), state.range(1) != 0), false);
}
void BM_SqliteWideJoin(benchmark::State& state) {
    RunWideJoin(state, Sqlite(), true);
}

void WideJoinStoreArgs(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgsProduct({{0, 1, 2, 3, 4}, {1, 0}})
        ->Unit(benchmark::kMillisecond)
        ->Apply(OrvexBench::FixedIterations);
}

BENCHMARK(BM_StoreWideJoin)->Apply(WideJoinStoreArgs);
BENCHMARK(BM_SqliteWideJoin)
    ->DenseRange(0, 4)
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
