// Through the unixODBC Driver Manager into the engine-backed store: under a small memory budget a sort
// and a duplicate search swap and still give every row in order.
#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/EndToEnd/DriverManagerSession.h"
#include "tests/EndToEnd/StatementSteps.h"
#include "tests/EngineTestStore/Tests/EngineStoreSwapSupport.h"

namespace Orvex::EngineTestStore::Testing {
namespace {

using EndToEnd::DriverManagerConnection;
using EndToEnd::DriverManagerStatement;
using EndToEnd::ExecDirectStep;

// The sort reads a table that must leave it part of the budget.
constexpr SQLINTEGER kSwapStoreSwappedRows = 200000;
constexpr SQLULEN kSwapStoreFetchBatch = 4096;

// Every row of a two-integer result, fetched in blocks.
std::vector<std::pair<SQLINTEGER, SQLINTEGER>> FetchSwapStorePairs(DriverManagerStatement& statement) {
    std::vector<SQLINTEGER> first(kSwapStoreFetchBatch);
    std::vector<SQLINTEGER> second(kSwapStoreFetchBatch);
    SQLULEN fetched = 0;
    SQLSetStmtAttr(statement.Handle(), SQL_ATTR_ROW_ARRAY_SIZE,
                   reinterpret_cast<SQLPOINTER>(kSwapStoreFetchBatch), 0);
    SQLSetStmtAttr(statement.Handle(), SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
    SQLBindCol(statement.Handle(), 1, SQL_C_SLONG, first.data(), 0, nullptr);
    SQLBindCol(statement.Handle(), 2, SQL_C_SLONG, second.data(), 0, nullptr);
    std::vector<std::pair<SQLINTEGER, SQLINTEGER>> rows;
    SQLRETURN rc = SQL_SUCCESS;
    while (SQL_SUCCEEDED(rc = SQLFetch(statement.Handle()))) {
        for (SQLULEN i = 0; i < fetched; ++i) {
            rows.emplace_back(first[i], second[i]);
        }
    }
    EXPECT_EQ(rc, SQL_NO_DATA) << statement.Error();
    SQLFreeStmt(statement.Handle(), SQL_UNBIND);
    SQLSetStmtAttr(statement.Handle(), SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(1), 0);
    SQLSetStmtAttr(statement.Handle(), SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
    return rows;
}

// Under a budget of a few megabytes a sort and a duplicate search write to swap while their cursor is
// open, give every row in order, and take their files away when it closes.
TEST(EngineStoreSwap, ASortAndADuplicateSearchSwapAndKeepEveryRowInOrder) {
    SwapStoreFolder();
    DriverManagerConnection connection(kSwapStoreNoPort, "");
    ASSERT_TRUE(connection.Connected()) << connection.Error();
    DriverManagerStatement statement(connection);
    FillSwapStoreTable(statement, "big", kSwapStoreSwappedRows);
    const std::set<std::string> before = SwapStoreFiles();

    ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, "SELECT b, a FROM big ORDER BY b")))
        << statement.Error();
    const std::vector<std::pair<SQLINTEGER, SQLINTEGER>> sorted = FetchSwapStorePairs(statement);
    EXPECT_GT(SwapStoreFiles().size(), before.size());
    SQLFreeStmt(statement.Handle(), SQL_CLOSE);
    EXPECT_EQ(SwapStoreFiles(), before);
    ASSERT_EQ(sorted.size(), static_cast<size_t>(kSwapStoreSwappedRows));
    for (SQLINTEGER i = 0; i < kSwapStoreSwappedRows; ++i) {
        ASSERT_EQ(sorted[i].first, i);
        ASSERT_EQ(static_cast<int64_t>(sorted[i].second) * kBigTableStride % kSwapStoreSwappedRows, i);
    }

    ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, "SELECT DISTINCT c, c * 2 FROM big ORDER BY c")))
        << statement.Error();
    const std::vector<std::pair<SQLINTEGER, SQLINTEGER>> distinct = FetchSwapStorePairs(statement);
    EXPECT_GT(SwapStoreFiles().size(), before.size());
    SQLFreeStmt(statement.Handle(), SQL_CLOSE);
    EXPECT_EQ(SwapStoreFiles(), before);
    ASSERT_EQ(distinct.size(), static_cast<size_t>(kBigTableGroups));
    for (SQLINTEGER i = 0; i < kBigTableGroups; ++i) {
        ASSERT_EQ(distinct[i], std::make_pair(i, i * 2));
    }
}

}  // namespace
}  // namespace Orvex::EngineTestStore::Testing
