// Fetching the test data store's bench table into bound column arrays: the cursor with its writers
// and conversions, beside the bare loop that copies the same values straight out of the store.
#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "ODBC/AppDescriptor.h"
#include "ODBC/DiagManager.h"
#include "ODBC/ForwardOnlyResultCursor.h"
#include "Support/AutoPtr.h"
#include "Support/Platform.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "TestDataStore/TestResult.h"
#include "TestDataStore/TestTables.h"
#include "bench/FixedIterations.h"

namespace {

using namespace Orvex;

constexpr int64_t kRows = 100000;
constexpr SQLLEN kTextLength = 32;

void EnsurePlatform() {
    static Support::AutoPtr<Support::Platform> s_platform = [] {
        Support::orvex_wstring::SetDriverManagerEncoding(Support::ENC_UTF16_LE);
        Support::orvex_wstring::SetDatabaseCharEncoding(Support::ENC_UTF8);
        Support::orvex_wstring::SetDatabaseWCharEncoding(Support::ENC_UTF16_LE);
        Support::AutoPtr<Support::Platform> platform(new Support::Platform(false));
        Support::s_platform = platform.get();
        return platform;
    }();
}

TestDataStore::TestTable& BenchTable() {
    return *TestDataStore::TestTables::GetInstance().Find(Support::orvex_wstring(u"bench"));
}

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
    std::vector<int32_t> id;
    std::vector<int64_t> big;
    std::vector<double> d;
    std::vector<char> s;
    std::vector<SQL_TIMESTAMP_STRUCT> ts;
    std::vector<char> dec;
    std::vector<std::vector<SQLLEN>> lengths;
};

void Bind(ODBC::AppDescriptor& ard, uint16_t column, int16_t cType, void* data, SQLLEN bufferLength,
          SQLLEN* lengths) {
    ard.SetField(column, SQL_DESC_CONCISE_TYPE, &cType, 0);
    ard.SetField(column, SQL_DESC_OCTET_LENGTH, &bufferLength, 0);
    ard.SetField(column, SQL_DESC_INDICATOR_PTR, lengths, 0);
    ard.SetField(column, SQL_DESC_OCTET_LENGTH_PTR, lengths, 0);
    ard.SetField(column, SQL_DESC_DATA_PTR, data, 0);
}

void BM_CursorFetch(benchmark::State& state) {
    EnsurePlatform();
    const auto rowset = static_cast<SQLULEN>(state.range(0));
    Buffers buffers(rowset);
    std::vector<SQLUSMALLINT> status(rowset);
    int64_t rows = 0;
    for (auto _ : state) {
        TestDataStore::TestResult result(BenchTable(), kRows);
        ODBC::AppDescriptor ard(0, nullptr, nullptr, nullptr, true, SQL_DESC_ALLOC_AUTO);
        ODBC::DiagManager diagnostics(nullptr, Support::orvex_wstring(u""), Support::orvex_wstring(u""));
        Bind(ard, 1, SQL_C_SLONG, buffers.id.data(), 4, buffers.lengths[0].data());
        Bind(ard, 2, SQL_C_SBIGINT, buffers.big.data(), 8, buffers.lengths[1].data());
        Bind(ard, 3, SQL_C_DOUBLE, buffers.d.data(), 8, buffers.lengths[2].data());
        Bind(ard, 4, SQL_C_CHAR, buffers.s.data(), kTextLength, buffers.lengths[3].data());
        Bind(ard, 5, SQL_C_TYPE_TIMESTAMP, buffers.ts.data(), sizeof(SQL_TIMESTAMP_STRUCT),
             buffers.lengths[4].data());
        Bind(ard, 6, SQL_C_CHAR, buffers.dec.data(), kTextLength, buffers.lengths[5].data());
        ODBC::ForwardOnlyResultCursor cursor(result, diagnostics, false, true, 0);
        SQLULEN fetched = 0;
        while (cursor.FetchScroll(SQL_FETCH_NEXT, 0, rowset, ard, status.data(), &fetched) != SQL_NO_DATA) {
            rows += static_cast<int64_t>(fetched);
        }
        benchmark::DoNotOptimize(buffers.id.data());
    }
    state.SetItemsProcessed(rows);
}

// The least work that yields the same values: each cell read from the store and copied into the
// arrays, without conversions to text or a cursor.
void BM_DirectCopy(benchmark::State& state) {
    EnsurePlatform();
    const auto rowset = static_cast<size_t>(state.range(0));
    Buffers buffers(rowset);
    int64_t rows = 0;
    for (auto _ : state) {
        TestDataStore::TestResult result(BenchTable(), kRows);
        std::vector<Support::AutoPtr<Support::SqlData>> cells;
        for (uint16_t c = 0; c < 6; ++c) {
            cells.push_back(Support::SqlDataFactory::GetInstance().CreateNewSqlData(
                result.GetSelectColumns()->GetColumn(c)->GetMetadata()));
        }
        void* targets[6] = {buffers.id.data(), buffers.big.data(), buffers.d.data(),
                            buffers.s.data(),  buffers.ts.data(),  buffers.dec.data()};
        const size_t widths[6] = {4, 8, 8, kTextLength, sizeof(SQL_TIMESTAMP_STRUCT), kTextLength};
        bool more = true;
        while (more) {
            for (size_t j = 0; j < rowset; ++j) {
                if (!result.Move(DSI::FETCH_NEXT, 0)) {
                    more = false;
                    break;
                }
                for (uint16_t c = 0; c < 6; ++c) {
                    result.RetrieveData(c, cells[c].get(), 0, -1);
                    const size_t n = std::min<size_t>(cells[c]->GetLength(), widths[c]);
                    std::memcpy(static_cast<char*>(targets[c]) + j * widths[c], cells[c]->GetBuffer(), n);
                    buffers.lengths[c][j] = static_cast<SQLLEN>(n);
                }
                ++rows;
            }
        }
        benchmark::DoNotOptimize(buffers.id.data());
    }
    state.SetItemsProcessed(rows);
}

BENCHMARK(BM_CursorFetch)
    ->Arg(1)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Apply(OrvexBench::FixedIterations);
BENCHMARK(BM_DirectCopy)
    ->Arg(1)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Apply(OrvexBench::FixedIterations);

}  // namespace
