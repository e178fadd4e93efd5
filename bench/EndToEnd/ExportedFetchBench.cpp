// SQLFetch of the test data store's bench table through the driver library's exported functions, with
// the column-wise bindings of the outside fetch client: what an application pays per row in the ODBC
// layer, conversions included. The Driver Manager is left out, so the figure is the driver's alone.
// RowFetchBench's BM_DirectCopy is the baseline: the same values copied straight out of the store.
#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/FixedIterations.h"

namespace {

constexpr int64_t kRows = 100000;
constexpr SQLLEN kTextLength = 33;

void Check(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle, const char* what) {
    if (SQL_SUCCEEDED(rc)) {
        return;
    }
    SQLCHAR state[6] = {};
    SQLCHAR message[512] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    SQLGetDiagRec(type, handle, 1, state, &native, message, sizeof message, &length);
    throw std::runtime_error(std::string(what) + ": " + reinterpret_cast<const char*>(state) + " " +
                             reinterpret_cast<const char*>(message));
}

// One connection for the whole program: connecting is not what is measured.
class Connection {
public:
    Connection() {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env);
        SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc);
        SQLCHAR text[] = "DRIVER=OrvexTest;";
        Check(SQLDriverConnect(m_dbc, nullptr, text, SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT),
              SQL_HANDLE_DBC, m_dbc, "SQLDriverConnect");
    }
    ~Connection() {
        SQLDisconnect(m_dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, m_env);
    }
    SQLHDBC Get() const { return m_dbc; }

private:
    SQLHENV m_env = SQL_NULL_HENV;
    SQLHDBC m_dbc = SQL_NULL_HDBC;
};

// Column-wise arrays for one rowset, bound as the fetch client binds them.
struct Buffers {
    explicit Buffers(size_t rows)
        : id(rows),
          big(rows),
          d(rows),
          s(rows * kTextLength),
          ts(rows),
          dec(rows * kTextLength),
          lengths(6, std::vector<SQLLEN>(rows)) {}
    std::vector<SQLINTEGER> id;
    std::vector<SQLBIGINT> big;
    std::vector<double> d;
    std::vector<SQLCHAR> s;
    std::vector<SQL_TIMESTAMP_STRUCT> ts;
    std::vector<SQLCHAR> dec;
    std::vector<std::vector<SQLLEN>> lengths;
};

void BM_ExportedFetch(benchmark::State& state) {
    static Connection s_connection;
    const auto rowset = static_cast<SQLULEN>(state.range(0));
    Buffers buffers(rowset);
    const std::string sql = "SELECT id, big, d, s, ts, dec FROM bench LIMIT " + std::to_string(kRows);
    int64_t rows = 0;
    for (auto _ : state) {
        SQLHSTMT statement = SQL_NULL_HSTMT;
        SQLAllocHandle(SQL_HANDLE_STMT, s_connection.Get(), &statement);
        SQLULEN fetched = 0;
        SQLSetStmtAttr(statement, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(rowset), 0);
        SQLSetStmtAttr(statement, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
        SQLBindCol(statement, 1, SQL_C_SLONG, buffers.id.data(), 0, buffers.lengths[0].data());
        SQLBindCol(statement, 2, SQL_C_SBIGINT, buffers.big.data(), 0, buffers.lengths[1].data());
        SQLBindCol(statement, 3, SQL_C_DOUBLE, buffers.d.data(), 0, buffers.lengths[2].data());
        SQLBindCol(statement, 4, SQL_C_CHAR, buffers.s.data(), kTextLength, buffers.lengths[3].data());
        SQLBindCol(statement, 5, SQL_C_TYPE_TIMESTAMP, buffers.ts.data(), 0, buffers.lengths[4].data());
        SQLBindCol(statement, 6, SQL_C_CHAR, buffers.dec.data(), kTextLength, buffers.lengths[5].data());
        Check(SQLExecDirect(statement, const_cast<SQLCHAR*>(reinterpret_cast<const SQLCHAR*>(sql.c_str())),
                            SQL_NTS),
              SQL_HANDLE_STMT, statement, "SQLExecDirect");
        SQLRETURN rc = SQL_SUCCESS;
        while ((rc = SQLFetch(statement)) != SQL_NO_DATA) {
            Check(rc, SQL_HANDLE_STMT, statement, "SQLFetch");
            rows += static_cast<int64_t>(fetched);
        }
        benchmark::DoNotOptimize(buffers.id.data());
        SQLFreeHandle(SQL_HANDLE_STMT, statement);
    }
    if (rows != kRows * static_cast<int64_t>(state.iterations())) {
        state.SkipWithError("the driver returned the wrong number of rows");
    }
    state.SetItemsProcessed(rows);
}

BENCHMARK(BM_ExportedFetch)
    ->Arg(1)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Apply(OrvexBench::FixedIterations);

}  // namespace
