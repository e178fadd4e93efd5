// The SQL engine's execution through the unixODBC Driver Manager, on the engine-backed test store's
// library, beside SQLite in process on the same rows. Each iteration is one whole statement over
// StoreBenchRowCount() rows: scripts/bench-instructions, run with ORVEX_BENCH_LOW_ITERATIONS=1,
// ORVEX_BENCH_HIGH_ITERATIONS=2 and ORVEX_BENCH_ITEMS set to that count, gives instructions per row
// with the tables' loading, which happens once per program, cancelled out.
//
// - Insert: CREATE TABLE (INTEGER, VARCHAR(20), DOUBLE), every row by one parameter array, DROP TABLE;
//   SQLite prepares one INSERT and steps it for every row inside one transaction.
// - Scan: every row at rowset 1000 into bound columns; SQLite reads every column of every row.
// - The query shapes (comparisons under AND/OR, arithmetic in the select list, aggregates, GROUP BY,
//   DISTINCT, ORDER BY, a join on a key, string functions) over a table of the same rows with a
//   1,000-value key; each side's bare scan of that table is their baseline.
#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "bench/FixedIterations.h"

namespace {

// The rows of every table: 100,000, or ORVEX_STORE_BENCH_ROWS to measure at a second size.
int32_t StoreBenchRowCount() {
    static const int32_t s_rows = [] {
        const char* text = std::getenv("ORVEX_STORE_BENCH_ROWS");
        const long rows = text == nullptr ? 0 : std::strtol(text, nullptr, 10);
        return rows > 0 ? static_cast<int32_t>(rows) : 100000;
    }();
    return s_rows;
}
constexpr SQLULEN kStoreBenchRowset = 1000;
constexpr int32_t kStoreBenchKeys = 1000;
constexpr SQLLEN kStoreBenchTextRoom = 64;

// Row g (0-based) of every table: the identifiers are a permutation of 0..rows-1 (for a row count
// prime to 7919 and 31, as powers of ten are), so that sorting and joining on them does real work, and
// the text follows another permutation.
int32_t StoreBenchId(int32_t g) {
    return static_cast<int32_t>((static_cast<int64_t>(g) * 7919) % StoreBenchRowCount());
}
std::string StoreBenchText(int32_t g) {
    char text[24];
    std::snprintf(text, sizeof text, "row-%08d-x",
                  static_cast<int>((static_cast<int64_t>(g) * 31) % StoreBenchRowCount()));
    return text;
}
double StoreBenchDouble(int32_t g) {
    return g / 7.0;
}

// ---- The engine-backed store through the Driver Manager ----

std::string StoreDiagnostics(SQLSMALLINT type, SQLHANDLE handle) {
    SQLCHAR state[6] = {};
    SQLCHAR text[1024] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    SQLGetDiagRec(type, handle, 1, state, &native, text, sizeof text, &length);
    return std::string(reinterpret_cast<char*>(state)) + " " + reinterpret_cast<char*>(text);
}

void StoreCheck(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle, const std::string& what) {
    if (!SQL_SUCCEEDED(rc)) {
        throw std::runtime_error(what + ": " + StoreDiagnostics(type, handle));
    }
}

// One connection for the whole program: connecting is not what is measured.
class StoreBenchConnection {
public:
    StoreBenchConnection() {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env);
        SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc);
        // Joins on a key seek an index over their second input, as SQLite's automatic index does.
        std::string text = std::string("DRIVER=") + ORVEX_ENGINE_STORE_LIBRARY + ";IndexedJoins=Y;";
        StoreCheck(SQLDriverConnect(m_dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS, nullptr,
                                    0, nullptr, SQL_DRIVER_NOPROMPT),
                   SQL_HANDLE_DBC, m_dbc, "SQLDriverConnect");
    }
    ~StoreBenchConnection() {
        SQLDisconnect(m_dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, m_env);
    }
    StoreBenchConnection(const StoreBenchConnection&) = delete;
    StoreBenchConnection& operator=(const StoreBenchConnection&) = delete;

    SQLHDBC Get() const { return m_dbc; }

private:
    SQLHENV m_env = SQL_NULL_HENV;
    SQLHDBC m_dbc = SQL_NULL_HDBC;
};

StoreBenchConnection& StoreConnection() {
    static StoreBenchConnection s_connection;
    return s_connection;
}

class StoreBenchStatement {
public:
    StoreBenchStatement() {
        StoreCheck(SQLAllocHandle(SQL_HANDLE_STMT, StoreConnection().Get(), &m_statement), SQL_HANDLE_DBC,
                   StoreConnection().Get(), "SQLAllocHandle");
    }
    ~StoreBenchStatement() { SQLFreeHandle(SQL_HANDLE_STMT, m_statement); }
    StoreBenchStatement(const StoreBenchStatement&) = delete;
    StoreBenchStatement& operator=(const StoreBenchStatement&) = delete;

    SQLHSTMT Get() const { return m_statement; }
    void Check(SQLRETURN rc, const std::string& what) const {
        StoreCheck(rc, SQL_HANDLE_STMT, m_statement, what);
    }
    void Direct(const std::string& sql) const {
        Check(SQLExecDirect(m_statement, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS),
              sql);
    }

private:
    SQLHSTMT m_statement = SQL_NULL_HSTMT;
};

// The columns of the bench rows, one array per column as a parameter array binds them.
struct StoreBenchColumns {
    StoreBenchColumns()
        : ids(StoreBenchRowCount()),
          keys(StoreBenchRowCount()),
          doubles(StoreBenchRowCount()),
          texts(static_cast<size_t>(StoreBenchRowCount()) * 21),
          textLengths(StoreBenchRowCount()) {
        for (int32_t g = 0; g < StoreBenchRowCount(); ++g) {
            ids[g] = StoreBenchId(g);
            keys[g] = g % kStoreBenchKeys;
            doubles[g] = StoreBenchDouble(g);
            const std::string text = StoreBenchText(g);
            text.copy(reinterpret_cast<char*>(&texts[static_cast<size_t>(g) * 21]), 20);
            textLengths[g] = static_cast<SQLLEN>(text.size());
        }
    }
    std::vector<SQLINTEGER> ids;
    std::vector<SQLINTEGER> keys;
    std::vector<double> doubles;
    std::vector<SQLCHAR> texts;
    std::vector<SQLLEN> textLengths;
};

const StoreBenchColumns& BenchColumns() {
    static const StoreBenchColumns s_columns;
    return s_columns;
}

// Every row of the bench columns by one parameter array; with the key column when withKey.
void StoreInsertRows(const std::string& table, bool withKey) {
    const StoreBenchColumns& columns = BenchColumns();
    StoreBenchStatement statement;
    const SQLHSTMT h = statement.Get();
    SQLUSMALLINT number = 1;
    statement.Check(
        SQLSetStmtAttr(h, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(StoreBenchRowCount()), 0),
        "SQL_ATTR_PARAMSET_SIZE");
    statement.Check(SQLBindParameter(h, number++, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0,
                                     const_cast<SQLINTEGER*>(columns.ids.data()), 0, nullptr),
                    "bind id");
    if (withKey) {
        statement.Check(SQLBindParameter(h, number++, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0,
                                         const_cast<SQLINTEGER*>(columns.keys.data()), 0, nullptr),
                        "bind k");
    }
    statement.Check(SQLBindParameter(h, number++, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 20, 0,
                                     const_cast<SQLCHAR*>(columns.texts.data()), 21,
                                     const_cast<SQLLEN*>(columns.textLengths.data())),
                    "bind s");
    statement.Check(SQLBindParameter(h, number++, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0,
                                     const_cast<double*>(columns.doubles.data()), 0, nullptr),
                    "bind d");
    SQLULEN processed = 0;
    statement.Check(SQLSetStmtAttr(h, SQL_ATTR_PARAMS_PROCESSED_PTR, &processed, 0),
                    "SQL_ATTR_PARAMS_PROCESSED_PTR");
    statement.Direct("INSERT INTO " + table + (withKey ? " VALUES (?, ?, ?, ?)" : " VALUES (?, ?, ?)"));
    if (processed != static_cast<SQLULEN>(StoreBenchRowCount())) {
        throw std::runtime_error("the store wrote " + std::to_string(processed) + " parameter sets");
    }
}

// The query table q (id, k, s, d) and the join partner j (id, s, d), loaded once per program.
void StoreQueryTables() {
    static const bool s_loaded = [] {
        StoreBenchStatement statement;
        statement.Direct("CREATE TABLE q (id INTEGER, k INTEGER, s VARCHAR(20), d DOUBLE)");
        statement.Direct("CREATE TABLE j (id INTEGER, s VARCHAR(20), d DOUBLE)");
        StoreInsertRows("q", true);
        StoreInsertRows("j", false);
        return true;
    }();
    benchmark::DoNotOptimize(s_loaded);
}

// Bound column-wise at rowset 1000: integers as SQL_C_SBIGINT, floating values as SQL_C_DOUBLE, the
// rest as text.
struct StoreBoundColumn {
    SQLSMALLINT cType = SQL_C_CHAR;
    std::vector<char> data;
    std::vector<SQLLEN> lengths;
};

// Runs a query and fetches every row; answers the number of rows.
int64_t StoreFetchAll(const std::string& sql) {
    StoreBenchStatement statement;
    const SQLHSTMT h = statement.Get();
    SQLULEN fetched = 0;
    statement.Check(
        SQLSetStmtAttr(h, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(kStoreBenchRowset), 0),
        "SQL_ATTR_ROW_ARRAY_SIZE");
    statement.Check(SQLSetStmtAttr(h, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0), "SQL_ATTR_ROWS_FETCHED_PTR");
    statement.Direct(sql);
    SQLSMALLINT count = 0;
    statement.Check(SQLNumResultCols(h, &count), "SQLNumResultCols");
    std::vector<StoreBoundColumn> columns(static_cast<size_t>(count));
    for (SQLUSMALLINT i = 1; i <= count; ++i) {
        SQLLEN concise = 0;
        statement.Check(SQLColAttribute(h, i, SQL_DESC_CONCISE_TYPE, nullptr, 0, nullptr, &concise), "type");
        const auto type = static_cast<SQLSMALLINT>(concise);
        StoreBoundColumn& column = columns[i - 1];
        SQLLEN width = kStoreBenchTextRoom;
        if (type == SQL_INTEGER || type == SQL_SMALLINT || type == SQL_TINYINT || type == SQL_BIGINT) {
            column.cType = SQL_C_SBIGINT;
            width = sizeof(SQLBIGINT);
        } else if (type == SQL_DOUBLE || type == SQL_FLOAT || type == SQL_REAL) {
            column.cType = SQL_C_DOUBLE;
            width = sizeof(double);
        }
        column.data.resize(static_cast<size_t>(width) * kStoreBenchRowset);
        column.lengths.resize(kStoreBenchRowset);
        statement.Check(SQLBindCol(h, i, column.cType, column.data.data(), width, column.lengths.data()),
                        "SQLBindCol");
    }
    int64_t rows = 0;
    SQLRETURN rc = SQL_SUCCESS;
    while ((rc = SQLFetch(h)) != SQL_NO_DATA) {
        statement.Check(rc, "SQLFetch");
        rows += static_cast<int64_t>(fetched);
    }
    for (const StoreBoundColumn& column : columns) {
        benchmark::DoNotOptimize(column.data.data());
    }
    return rows;
}

// ---- SQLite in process ----

void SqliteCheck(sqlite3* db, int rc, const std::string& what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        throw std::runtime_error(what + ": " + sqlite3_errmsg(db));
    }
}

sqlite3* SqliteDatabase() {
    static sqlite3* s_db = [] {
        sqlite3* db = nullptr;
        SqliteCheck(db, sqlite3_open(":memory:", &db), "sqlite3_open");
        return db;
    }();
    return s_db;
}

void SqliteExec(const std::string& sql) {
    SqliteCheck(SqliteDatabase(), sqlite3_exec(SqliteDatabase(), sql.c_str(), nullptr, nullptr, nullptr),
                sql);
}

void SqliteInsertRows(const std::string& table, bool withKey) {
    sqlite3* db = SqliteDatabase();
    const StoreBenchColumns& columns = BenchColumns();
    sqlite3_stmt* insert = nullptr;
    const std::string sql = "INSERT INTO " + table + (withKey ? " VALUES (?, ?, ?, ?)" : " VALUES (?, ?, ?)");
    SqliteCheck(db, sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr), sql);
    SqliteExec("BEGIN");
    for (int32_t g = 0; g < StoreBenchRowCount(); ++g) {
        int number = 1;
        sqlite3_bind_int(insert, number++, columns.ids[g]);
        if (withKey) {
            sqlite3_bind_int(insert, number++, columns.keys[g]);
        }
        sqlite3_bind_text(insert, number++,
                          reinterpret_cast<const char*>(&columns.texts[static_cast<size_t>(g) * 21]),
                          static_cast<int>(columns.textLengths[g]), SQLITE_STATIC);
        sqlite3_bind_double(insert, number++, columns.doubles[g]);
        SqliteCheck(db, sqlite3_step(insert), "insert");
        sqlite3_reset(insert);
    }
    SqliteExec("COMMIT");
    sqlite3_finalize(insert);
}

void SqliteQueryTables() {
    static const bool s_loaded = [] {
        SqliteExec("CREATE TABLE q (id INTEGER, k INTEGER, s VARCHAR(20), d DOUBLE)");
        SqliteExec("CREATE TABLE j (id INTEGER, s VARCHAR(20), d DOUBLE)");
        SqliteInsertRows("q", true);
        SqliteInsertRows("j", false);
        return true;
    }();
    benchmark::DoNotOptimize(s_loaded);
}

// Runs a query and reads every column of every row in its own type; answers the number of rows.
int64_t SqliteFetchAll(const std::string& sql) {
    sqlite3* db = SqliteDatabase();
    sqlite3_stmt* query = nullptr;
    SqliteCheck(db, sqlite3_prepare_v2(db, sql.c_str(), -1, &query, nullptr), sql);
    const int count = sqlite3_column_count(query);
    int64_t rows = 0;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(query)) == SQLITE_ROW) {
        for (int i = 0; i < count; ++i) {
            switch (sqlite3_column_type(query, i)) {
            case SQLITE_INTEGER:
                benchmark::DoNotOptimize(sqlite3_column_int64(query, i));
                break;
            case SQLITE_FLOAT:
                benchmark::DoNotOptimize(sqlite3_column_double(query, i));
                break;
            default:
                benchmark::DoNotOptimize(sqlite3_column_text(query, i));
                benchmark::DoNotOptimize(sqlite3_column_bytes(query, i));
                break;
            }
        }
        ++rows;
    }
    SqliteCheck(db, rc, sql);
    sqlite3_finalize(query);
    return rows;
}

// ---- The benchmarks ----

void StoreBenchExpectRows(benchmark::State& state, int64_t rows, int64_t expected) {
    if (rows != expected) {
        state.SkipWithError(
            ("the query returned " + std::to_string(rows) + " rows, not " + std::to_string(expected))
                .c_str());
    }
}

void BM_StoreInsert(benchmark::State& state) {
    for (auto _ : state) {
        StoreBenchStatement statement;
        statement.Direct("CREATE TABLE t (id INTEGER, s VARCHAR(20), d DOUBLE)");
        StoreInsertRows("t", false);
        statement.Direct("DROP TABLE t");
    }
    state.SetItemsProcessed(state.iterations() * StoreBenchRowCount());
}
BENCHMARK(BM_StoreInsert)->Unit(benchmark::kMillisecond)->Apply(OrvexBench::FixedIterations);

void BM_SqliteInsert(benchmark::State& state) {
    for (auto _ : state) {
        SqliteExec("CREATE TABLE t (id INTEGER, s VARCHAR(20), d DOUBLE)");
        SqliteInsertRows("t", false);
        SqliteExec("DROP TABLE t");
    }
    state.SetItemsProcessed(state.iterations() * StoreBenchRowCount());
}
BENCHMARK(BM_SqliteInsert)->Unit(benchmark::kMillisecond)->Apply(OrvexBench::FixedIterations);

// One query shape on both sides: its text for the store and for SQLite, and the rows it answers.
struct StoreBenchQuery {
    const char* store;
    const char* sqlite;
    int64_t rows;
};

void RunStoreQuery(benchmark::State& state, const StoreBenchQuery& query) {
    StoreQueryTables();
    for (auto _ : state) {
        StoreBenchExpectRows(state, StoreFetchAll(query.store), query.rows);
    }
    state.SetItemsProcessed(state.iterations() * StoreBenchRowCount());
}

void RunSqliteQuery(benchmark::State& state, const StoreBenchQuery& query) {
    SqliteQueryTables();
    for (auto _ : state) {
        StoreBenchExpectRows(state, SqliteFetchAll(query.sqlite), query.rows);
    }
    state.SetItemsProcessed(state.iterations() * StoreBenchRowCount());
}

// The rows the comparisons below keep: an identifier below 40,000 and a value above 1,000, or one text
// (row 1's), or a key no row has.
int64_t StoreBenchWhereRows() {
    int64_t rows = 0;
    for (int32_t g = 0; g < StoreBenchRowCount(); ++g) {
        rows += (StoreBenchId(g) < 40000 && StoreBenchDouble(g) > 1000.0) || g == 1 ? 1 : 0;
    }
    return rows;
}

// The bare scans: the three-column table as inserted, and the four-column query table.
const StoreBenchQuery kTableScanQuery{"SELECT id, s, d FROM j", "SELECT id, s, d FROM j",
                                      StoreBenchRowCount()};
const StoreBenchQuery kScanQuery{"SELECT id, k, s, d FROM q", "SELECT id, k, s, d FROM q",
                                 StoreBenchRowCount()};
const StoreBenchQuery kWhereQuery{
    "SELECT id, k, s, d FROM q WHERE (id < 40000 AND d > 1000.0) OR s = 'row-00000031-x' OR k = 1000",
    "SELECT id, k, s, d FROM q WHERE (id < 40000 AND d > 1000.0) OR s = 'row-00000031-x' OR k = 1000",
    StoreBenchWhereRows()};
const StoreBenchQuery kArithmeticQuery{"SELECT id + k, id * 3 - k, d * 2.5 + d / 3.0, d - id FROM q",
                                       "SELECT id + k, id * 3 - k, d * 2.5 + d / 3.0, d - id FROM q",
                                       StoreBenchRowCount()};
const StoreBenchQuery kSumsQuery{"SELECT SUM(d), AVG(d), COUNT(d) FROM q",
                                 "SELECT SUM(d), AVG(d), COUNT(d) FROM q", 1};
const StoreBenchQuery kCountDistinctQuery{"SELECT COUNT(DISTINCT id) FROM q",
                                          "SELECT COUNT(DISTINCT id) FROM q", 1};
const StoreBenchQuery kGroupByQuery{"SELECT k, COUNT(*), SUM(d) FROM q GROUP BY k",
                                    "SELECT k, COUNT(*), SUM(d) FROM q GROUP BY k", kStoreBenchKeys};
const StoreBenchQuery kDistinctQuery{"SELECT DISTINCT k FROM q", "SELECT DISTINCT k FROM q", kStoreBenchKeys};
const StoreBenchQuery kOrderByIntegerQuery{"SELECT id, s FROM q ORDER BY id",
                                           "SELECT id, s FROM q ORDER BY id", StoreBenchRowCount()};
const StoreBenchQuery kOrderByTextQuery{"SELECT id, s FROM q ORDER BY s", "SELECT id, s FROM q ORDER BY s",
                                        StoreBenchRowCount()};
const StoreBenchQuery kJoinQuery{"SELECT q.id, q.k, j.s FROM q JOIN j ON q.id = j.id",
                                 "SELECT q.id, q.k, j.s FROM q JOIN j ON q.id = j.id", StoreBenchRowCount()};
const StoreBenchQuery kStringQuery{
    "SELECT {fn UCASE(s)}, {fn SUBSTRING(s, 2, 5)}, {fn LTRIM({fn RTRIM(s)})}, {fn REPLACE(s, 'row', 'r')}, "
    "{fn LENGTH(s)} FROM q",
    "SELECT upper(s), substr(s, 2, 5), ltrim(rtrim(s)), replace(s, 'row', 'r'), length(rtrim(s)) FROM q",
    StoreBenchRowCount()};

#define ORVEX_STORE_BENCH_QUERY(name, query)                                                      \
    void BM_Store##name(benchmark::State& state) {                                                \
        RunStoreQuery(state, query);                                                              \
    }                                                                                             \
    BENCHMARK(BM_Store##name)->Unit(benchmark::kMillisecond)->Apply(OrvexBench::FixedIterations); \
    void BM_Sqlite##name(benchmark::State& state) {                                               \
        RunSqliteQuery(state, query);                                                             \
    }                                                                                             \
    BENCHMARK(BM_Sqlite##name)->Unit(benchmark::kMillisecond)->Apply(OrvexBench::FixedIterations)

ORVEX_STORE_BENCH_QUERY(TableScan, kTableScanQuery);
ORVEX_STORE_BENCH_QUERY(Scan, kScanQuery);
ORVEX_STORE_BENCH_QUERY(Where, kWhereQuery);
ORVEX_STORE_BENCH_QUERY(Arithmetic, kArithmeticQuery);
ORVEX_STORE_BENCH_QUERY(Sums, kSumsQuery);
ORVEX_STORE_BENCH_QUERY(CountDistinct, kCountDistinctQuery);
ORVEX_STORE_BENCH_QUERY(GroupBy, kGroupByQuery);
ORVEX_STORE_BENCH_QUERY(Distinct, kDistinctQuery);
ORVEX_STORE_BENCH_QUERY(OrderByInteger, kOrderByIntegerQuery);
ORVEX_STORE_BENCH_QUERY(OrderByText, kOrderByTextQuery);
ORVEX_STORE_BENCH_QUERY(Join, kJoinQuery);
ORVEX_STORE_BENCH_QUERY(Strings, kStringQuery);

}  // namespace
