// A long function result read with SQLGetData in pieces, through the unixODBC Driver Manager into the
// engine-backed test store's library, beside the same value read whole in one call (the baseline): a
// value read in pieces costs what reading it whole costs, plus the copies and the calls. Each iteration
// executes the statement, fetches its one row and reads the 6,400-character value; Args are the
// expression (0 the column, 1 UCASE, 2 REPLACE) and the buffer's bytes (0: whole, in one call).
#include <sql.h>
#include <sqlext.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/FixedIterations.h"

namespace {

constexpr int kCharacters = 6400;
constexpr SQLLEN kWholeBytes = 65536;
const char* const kExpressions[] = {"v", "{fn UCASE(v)}", "{fn REPLACE(v, 'a', 'AA')}"};

void Check(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle, const std::string& what) {
    if (SQL_SUCCEEDED(rc)) {
        return;
    }
    SQLCHAR state[6] = {};
    SQLCHAR text[1024] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    SQLGetDiagRec(type, handle, 1, state, &native, text, sizeof text, &length);
    throw std::runtime_error(what + ": " + reinterpret_cast<char*>(state) + " " +
                             reinterpret_cast<char*>(text));
}

// One connection holding the table for the whole program: neither is what is measured.
class PiecesBenchStore {
public:
    PiecesBenchStore() {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env);
        SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc);
        std::string text = std::string("DRIVER=") + ORVEX_ENGINE_STORE_LIBRARY + ";";
        Check(SQLDriverConnect(m_dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS, nullptr, 0,
                               nullptr, SQL_DRIVER_NOPROMPT),
              SQL_HANDLE_DBC, m_dbc, "SQLDriverConnect");
        SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &m_statement);
        std::string value;
        for (int i = 0; i < kCharacters; ++i) {
            value += static_cast<char>('a' + (i * 7) % 26);
        }
        Direct("CREATE TABLE pieces (v VARCHAR(8000))");
        Direct("INSERT INTO pieces VALUES ('" + value + "')");
    }
    ~PiecesBenchStore() {
        SQLFreeHandle(SQL_HANDLE_STMT, m_statement);
        SQLDisconnect(m_dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, m_env);
    }
    PiecesBenchStore(const PiecesBenchStore&) = delete;
    PiecesBenchStore& operator=(const PiecesBenchStore&) = delete;

    void Direct(std::string sql) {
        Check(SQLExecDirect(m_statement, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS), SQL_HANDLE_STMT,
              m_statement, sql);
        SQLCloseCursor(m_statement);
    }

    // The value of the statement's one row in pieces of bufferBytes bytes; its length in bytes.
    size_t Read(std::string& sql, std::vector<char>& buffer, SQLLEN bufferBytes) {
        Check(SQLExecDirect(m_statement, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS), SQL_HANDLE_STMT,
              m_statement, sql);
        Check(SQLFetch(m_statement), SQL_HANDLE_STMT, m_statement, "SQLFetch");
        size_t bytes = 0;
        for (;;) {
            SQLLEN length = 0;
            const SQLRETURN rc = SQLGetData(m_statement, 1, SQL_C_CHAR, buffer.data(), bufferBytes, &length);
            Check(rc, SQL_HANDLE_STMT, m_statement, "SQLGetData");
            if (rc == SQL_SUCCESS) {
                bytes += static_cast<size_t>(length);
                break;
            }
            bytes += static_cast<size_t>(bufferBytes - 1);
        }
        SQLCloseCursor(m_statement);
        return bytes;
    }

private:
    SQLHENV m_env = SQL_NULL_HENV;
    SQLHDBC m_dbc = SQL_NULL_HDBC;
    SQLHSTMT m_statement = SQL_NULL_HSTMT;
};

PiecesBenchStore& Store() {
    static PiecesBenchStore s_store;
    return s_store;
}

void BM_ReadValue(benchmark::State& state) {
    std::string sql = std::string("SELECT ") + kExpressions[state.range(0)] + " FROM pieces";
    const SQLLEN bufferBytes = state.range(1) == 0 ? kWholeBytes : static_cast<SQLLEN>(state.range(1));
    std::vector<char> buffer(static_cast<size_t>(bufferBytes));
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = Store().Read(sql, buffer, bufferBytes);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations() * kCharacters);
    state.counters["bytes"] = static_cast<double>(bytes);
}

}  // namespace

BENCHMARK(BM_ReadValue)
    ->ArgsProduct({{0, 1, 2}, {0, 1000, 61, 4}})
    ->Unit(benchmark::kMillisecond)
    ->Apply(OrvexBench::FixedIterations);
