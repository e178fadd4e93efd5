// Statements that weigh on the optimizer more than their rows do, through the unixODBC Driver Manager
// on the engine-backed test store's library, beside SQLite in process running the same statements over
// the same rows:
//
// - Chain: a WHERE of Args terms under AND over two tables of 100 rows: one equality joining them, the
//   other terms comparisons of one table's column each, alternately of either table.
// - CommaJoin: Args tables of 10 rows each listed with commas, in a shuffled order, chained by
//   equalities in WHERE given in another shuffled order; the answer is 10 rows.
// - ScalarCommaJoin: the same beside a comparison with a scalar subquery's aggregate; the answer is 1 row.
// - OnChain: the chain's terms each comparing a column of either table, written in ON.
// - OuterDerived: a table of 100 rows left joined with a derived table whose rows need a correlated
//   EXISTS, on its key and a condition on the preserved side; the answer is 100 rows.
// - TopNested: TOP 3 of a table of 10 rows cross joined with full joins (one on an inequality) over a
//   cross join, nested to the right: a second input read again for every row of the first.
// - NestedFull: Args tables of 10 rows, each full joined on its key with the join of the ones after it;
//   the answer is 10 rows.
#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/EndToEnd/SqliteBenchSession.h"
#include "bench/EndToEnd/StoreBenchSession.h"
#include "bench/FixedIterations.h"

namespace {

constexpr int kChainRows = 100;
constexpr int kJoinRows = 10;
constexpr int kMostJoinTables = 40;
// The scalar subquery's comma join reaches further; SQLite joins 64 tables at most.
constexpr int kJoinTables = 100;
constexpr int kMostSqliteJoinTables = 60;

// ---- The statements ----

// SQLite refuses expressions more than 1,000 levels deep: its statement groups the same terms in
// parentheses, a few hundred to a group.
constexpr int kSqliteChainGroup = 500;

// The chain's terms after its first, ca.k = cb.k: each compares one table's column, or in ON a column of
// either table.
std::string ChainStatement(int terms, bool grouped, bool on = false) {
    std::string sql = on ? "SELECT ca.k, cb.v FROM ca JOIN cb ON " : "SELECT ca.k, cb.v FROM ca, cb WHERE ";
    for (int i = 0; i < terms; ++i) {
        const bool groupStarts = grouped && i % kSqliteChainGroup == 0;
        if (i > 0) {
            sql += groupStarts ? ") AND " : " AND ";
        }
        sql += groupStarts ? "(" : "";
        const std::string bound = std::to_string(-i);
        sql += i == 0 ? "ca.k = cb.k"
               : on   ? "ca.v <> cb.v + " + bound
                      : (i % 2 == 0 ? "ca.v <> " : "cb.v <> ") + bound;
    }
    return sql + (grouped ? ")" : "");
}

// A fixed permutation of 0..count-1: the same on every run, far from the identity.
std::vector<int> JoinShuffle(int count, uint32_t seed) {
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    for (int i = count - 1; i > 0; --i) {
        seed = seed * 1103515245u + 12345u;
        std::swap(order[static_cast<size_t>(i)], order[(seed >> 16) % static_cast<uint32_t>(i + 1)]);
    }
    return order;
}

std::string JoinTable(int i) {
    return "j" + std::to_string(i);
}

std::string CommaJoinStatement(int tables) {
    std::string from;
    for (int i : JoinShuffle(tables, 7)) {
        from += (from.empty() ? "" : ", ") + JoinTable(i);
    }
    std::string where;
    for (int link : JoinShuffle(tables - 1, 11)) {
        where += (where.empty() ? "" : " AND ") + JoinTable(link) + ".k = " + JoinTable(link + 1) + ".k";
    }
    return "SELECT " + JoinTable(0) + ".v, " + JoinTable(tables - 1) + ".v FROM " + from + " WHERE " + where;
}

std::string ScalarCommaJoinStatement(int tables) {
    return CommaJoinStatement(tables) + " AND j0.v = (SELECT MAX(j1.v) FROM j1)";
}

const char* const kOuterDerivedStatement =
    "SELECT ca.k, d.v FROM ca LEFT JOIN (SELECT cb.k, cb.v FROM cb WHERE EXISTS (SELECT 1 FROM j0 WHERE j0.k "
    "= "
    "cb.k)) d ON ca.k = d.k AND ca.v > 3";

// The store's TOP 3 where SQLite writes LIMIT 3.
std::string TopNestedStatement(bool top) {
    return std::string("SELECT ") + (top ? "TOP 3 " : "") +
           "j0.k FROM j0 CROSS JOIN ((j1 FULL OUTER JOIN j2 ON j1.v <> j2.k CROSS JOIN j3) FULL OUTER JOIN "
           "j4 ON "
           "j3.v = j4.k)" +
           (top ? "" : " LIMIT 3");
}

std::string NestedFullStatement(int tables) {
    std::string chain = JoinTable(tables - 1);
    for (int i = tables - 2; i >= 0; --i) {
        const bool nested = i < tables - 2;
        chain = JoinTable(i) + " FULL OUTER JOIN " + (nested ? "(" + chain + ")" : chain) + " ON " +
                JoinTable(i) + ".k = " + JoinTable(i + 1) + ".k";
    }
    return "SELECT j0.v, " + JoinTable(tables - 1) + ".v FROM " + chain;
}

// Every table as INSERT statements: ca and cb of kChainRows rows, j0.. of kJoinRows rows; in each, k is
// the row's number and v a value that no chain term excludes.
std::vector<std::string> TableStatements() {
    std::vector<std::string> statements;
    auto table = [&statements](const std::string& name, int rows) {
        statements.push_back("CREATE TABLE " + name + " (k INTEGER, v INTEGER)");
        for (int row = 0; row < rows; ++row) {
            statements.push_back("INSERT INTO " + name + " VALUES (" + std::to_string(row) + ", " +
                                 std::to_string(row * 3) + ")");
        }
    };
    table("ca", kChainRows);
    table("cb", kChainRows);
    for (int i = 0; i < kJoinTables; ++i) {
        table(JoinTable(i), kJoinRows);
    }
    return statements;
}

// ---- The engine-backed store through the Driver Manager ----

class OptimizerBenchStore {
public:
    OptimizerBenchStore() {
        for (const std::string& sql : TableStatements()) {
            m_session.Direct(sql);
        }
    }

    // Runs the statement and fetches its rows; answers their number.
    int64_t Rows(const std::string& sql) {
        m_session.Direct(sql);
        int64_t rows = 0;
        SQLRETURN rc = SQL_SUCCESS;
        while ((rc = SQLFetch(m_session.Statement())) != SQL_NO_DATA) {
            m_session.Check(rc, "SQLFetch");
            ++rows;
        }
        SQLFreeStmt(m_session.Statement(), SQL_CLOSE);
        return rows;
    }

private:
    OrvexBench::StoreBenchSession m_session;
};

OptimizerBenchStore& Store() {
    static OptimizerBenchStore s_store;
    return s_store;
}

// ---- SQLite in process ----

OrvexBench::SqliteBenchSession& Sqlite() {
    static OrvexBench::SqliteBenchSession s_sqlite(TableStatements());
    return s_sqlite;
}

// ---- The benchmarks ----

template <class Side>
void RunOptimizerStatement(benchmark::State& state, Side& side, const std::string& sql, int64_t expected) {
    for (auto _ : state) {
        const int64_t rows = side.Rows(sql);
        if (rows != expected) {
            state.SkipWithError(
                ("the statement answered " + std::to_string(rows) + " rows, not " + std::to_string(expected))
                    .c_str());
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_StoreChain(benchmark::State& state) {
    RunOptimizerStatement(state, Store(), ChainStatement(static_cast<int>(state.range(0)), false),
                          kChainRows);
}
void BM_SqliteChain(benchmark::State& state) {
    RunOptimizerStatement(state, Sqlite(), ChainStatement(static_cast<int>(state.range(0)), true),
                          kChainRows);
}
void BM_StoreCommaJoin(benchmark::State& state) {
    RunOptimizerStatement(state, Store(), CommaJoinStatement(static_cast<int>(state.range(0))), kJoinRows);
}
void BM_SqliteCommaJoin(benchmark::State& state) {
    RunOptimizerStatement(state, Sqlite(), CommaJoinStatement(static_cast<int>(state.range(0))), kJoinRows);
}

void BM_StoreScalarCommaJoin(benchmark::State& state) {
    RunOptimizerStatement(state, Store(), ScalarCommaJoinStatement(static_cast<int>(state.range(0))), 1);
}
void BM_SqliteScalarCommaJoin(benchmark::State& state) {
    RunOptimizerStatement(state, Sqlite(), ScalarCommaJoinStatement(static_cast<int>(state.range(0))), 1);
}
void BM_StoreOnChain(benchmark::State& state) {
    RunOptimizerStatement(state, Store(), ChainStatement(static_cast<int>(state.range(0)), false, true),
                          kChainRows);
}
void BM_SqliteOnChain(benchmark::State& state) {
    RunOptimizerStatement(state, Sqlite(), ChainStatement(static_cast<int>(state.range(0)), true, true),
                          kChainRows);
}
void BM_StoreOuterDerived(benchmark::State& state) {
    RunOptimizerStatement(state, Store(), kOuterDerivedStatement, kChainRows);
}
void BM_SqliteOuterDerived(benchmark::State& state) {
    RunOptimizerStatement(state, Sqlite(), kOuterDerivedStatement, kChainRows);
}

void BM_StoreTopNested(benchmark::State& state) {
    RunOptimizerStatement(state, Store(), TopNestedStatement(true), 3);
}
void BM_SqliteTopNested(benchmark::State& state) {
    RunOptimizerStatement(state, Sqlite(), TopNestedStatement(false), 3);
}
void BM_StoreNestedFull(benchmark::State& state) {
    RunOptimizerStatement(state, Store(), NestedFullStatement(static_cast<int>(state.range(0))), kJoinRows);
}
void BM_SqliteNestedFull(benchmark::State& state) {
    RunOptimizerStatement(state, Sqlite(), NestedFullStatement(static_cast<int>(state.range(0))), kJoinRows);
}

BENCHMARK(BM_StoreChain)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->Apply(OrvexBench::FixedIterations);
BENCHMARK(BM_SqliteChain)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->Apply(OrvexBench::FixedIterations);
BENCHMARK(BM_StoreCommaJoin)
    ->Arg(30)
    ->Arg(kMostJoinTables)
    ->Unit(benchmark::kMillisecond)
    ->Apply(OrvexBench::FixedIterations);
BENCHMARK(BM_SqliteCommaJoin)
    ->Arg(30)
    ->Arg(kMostJoinTables)
    ->Unit(benchmark::kMillisecond)
    ->Apply(OrvexBench::FixedIterations);

BENCHMARK(BM_StoreScalarCommaJoin)
    ->Arg(10)
    ->Arg(30)
    ->Arg(kMostSqliteJoinTables)
    ->Arg(kJoinTables)
    ->Unit(benchmark::kMillisecond)
    ->Apply(OrvexBench::FixedIterations);
BENCHMARK(BM_SqliteScalarCommaJoin)
    ->Arg(10)
    ->Arg(30)
    ->Arg(kMostSqliteJoinTables)
    ->Unit(benchmark::kMillisecond)
    ->Apply(OrvexBench::FixedIterations);
BENCHMARK(BM_StoreOnChain)->Arg(4000)->Unit(benchmark::kMillisecond)->Apply(OrvexBench::FixedIterations);
BENCHMARK(BM_SqliteOnChain)->Arg(4000)->Unit(benchmark::kMillisecond)->Apply(OrvexBench::FixedIterations);
BENCHMARK(BM_StoreOuterDerived)->Unit(benchmark::kMillisecond)->Apply(OrvexBench::FixedIterations);
BENCHMARK(BM_SqliteOuterDerived)->Unit(benchmark::kMillisecond)->Apply(OrvexBench::FixedIterations);

BENCHMARK(BM_StoreTopNested)->Unit(benchmark::kMillisecond)->Apply(OrvexBench::FixedIterations);
BENCHMARK(BM_SqliteTopNested)->Unit(benchmark::kMillisecond)->Apply(OrvexBench::FixedIterations);
BENCHMARK(BM_StoreNestedFull)
    ->Arg(4)
    ->Arg(6)
    ->Arg(13)
    ->Unit(benchmark::kMillisecond)
    ->Apply(OrvexBench::FixedIterations);
BENCHMARK(BM_SqliteNestedFull)
    ->Arg(4)
    ->Arg(6)
    ->Arg(13)
    ->Unit(benchmark::kMillisecond)
    ->Apply(OrvexBench::FixedIterations);

}  // namespace
