// A long function result read with SQLGetData in pieces, through the unixODBC Driver Manager into the
// engine-backed test store's library, beside the same value read whole in one call (the baseline): a
// value read in pieces costs what reading it whole costs, plus the copies and the calls. Each iteration
// executes the statement, fetches its one row and reads the 6,400-character value; Args are the
// expression (0 the column, 1 UCASE, 2 REPLACE) and the buffer's bytes (0: whole, in one call).
#include <sql.h>
#include <sqlext.h>

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/EndToEnd/StoreBenchSession.h"
#include "bench/FixedIterations.h"

namespace {

constexpr int kCharacters = 6400;
constexpr SQLLEN kWholeBytes = 65536;
const char* const kExpressions[] = {"v", "{fn UCASE(v)}", "{fn REPLACE(v, 'a', 'AA')}"};

// The table, made once for the whole program: making it is not what is measured.
class PiecesBenchStore {
public:
    PiecesBenchStore() {
        std::string value;
        for (int i = 0; i < kCharacters; ++i) {
            value += static_cast<char>('a' + (i * 7) % 26);
        }
        m_session.Direct("CREATE TABLE pieces (v VARCHAR(8000))");
        m_session.Direct("INSERT INTO pieces VALUES ('" + value + "')");
    }

    // The value of the statement's one row in pieces of bufferBytes bytes; its length in bytes.
    size_t Read(const std::string& sql, std::vector<char>& buffer, SQLLEN bufferBytes) {
        const SQLHSTMT statement = m_session.Statement();
        m_session.Direct(sql);
        m_session.Check(SQLFetch(statement), "SQLFetch");
        size_t bytes = 0;
        for (;;) {
            SQLLEN length = 0;
            const SQLRETURN rc = SQLGetData(statement, 1, SQL_C_CHAR, buffer.data(), bufferBytes, &length);
            m_session.Check(rc, "SQLGetData");
            if (rc == SQL_SUCCESS) {
                bytes += static_cast<size_t>(length);
                break;
            }
            bytes += static_cast<size_t>(bufferBytes - 1);
        }
        SQLCloseCursor(statement);
        return bytes;
    }

private:
    OrvexBench::StoreBenchSession m_session;
};

PiecesBenchStore& Store() {
    static PiecesBenchStore s_store;
    return s_store;
}

void BM_ReadValue(benchmark::State& state) {
    const std::string sql = std::string("SELECT ") + kExpressions[state.range(0)] + " FROM pieces";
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
