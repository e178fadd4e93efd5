// SQL_ATTR_MAX_ROWS, set on the statement or taken over from the connection, limits the rows the
// application reads on every road: HiveQL written by the engine, the text as written, and the tables the
// driver keeps itself.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/StatementSteps.h"

namespace Orvex::EndToEnd {
namespace {

using MaxRows = StepSuite;

struct MaxRowsRoad {
    const char* name;
    const char* keys;
    const char* sql;
};

const MaxRowsRoad kMaxRowsRoads[] = {
    {"HiveQL", "DisableTranslatedToOriginalQueryFallback=1;", "SELECT id FROM small ORDER BY id"},
    {"AsWritten", "UseNativeQuery=1;", "SELECT id FROM small ORDER BY id"},
    {"DriverTable", "", "SELECT envkey FROM spark_system.spark_system"},
};

// The rows one fetch of a rowset of five gives, and what the next fetch returns.
std::pair<SQLULEN, SQLRETURN> FetchFive(DriverManagerStatement& statement) {
    SQLHSTMT h = statement.Handle();
    SQLINTEGER ids[5] = {};
    SQLULEN fetched = 0;
    EXPECT_TRUE(
        SQL_SUCCEEDED(SQLSetStmtAttr(h, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(5), 0)));
    EXPECT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(h, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0)));
    EXPECT_TRUE(SQL_SUCCEEDED(SQLBindCol(h, 1, SQL_C_BINARY, ids, sizeof ids[0], nullptr)));
    EXPECT_TRUE(SQL_SUCCEEDED(SQLFetch(h))) << statement.Error();
    const SQLULEN first = fetched;
    return {first, SQLFetch(h)};
}

TEST_F(MaxRows, TheStatementsLimitHoldsOnEveryRoad) {
    for (const MaxRowsRoad& road : kMaxRowsRoads) {
        SCOPED_TRACE(road.name);
        auto connection = Connect(road.keys);
        DriverManagerStatement all(*connection);
        const size_t total = QueryRowsStep(all, road.sql).size();
        ASSERT_GE(total, 3u);
        for (const SQLULEN limit : {SQLULEN{1}, SQLULEN{2}}) {
            DriverManagerStatement statement(*connection);
            ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(statement.Handle(), SQL_ATTR_MAX_ROWS,
                                                     reinterpret_cast<SQLPOINTER>(limit), 0)));
            EXPECT_EQ(QueryRowsStep(statement, road.sql).size(), limit);
            // A rowset larger than the limit is cut at the limit, and the result then ends.
            ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, road.sql))) << statement.Error();
            EXPECT_EQ(FetchFive(statement), std::make_pair(limit, SQLRETURN{SQL_NO_DATA}));
        }
        // No limit: every row.
        DriverManagerStatement unlimited(*connection);
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLSetStmtAttr(unlimited.Handle(), SQL_ATTR_MAX_ROWS, reinterpret_cast<SQLPOINTER>(0), 0)));
        EXPECT_EQ(QueryRowsStep(unlimited, road.sql).size(), total);
    }
}

// A statement allocated after the connection was given the limit takes it over.
TEST_F(MaxRows, AStatementTakesTheConnectionsLimit) {
    for (const MaxRowsRoad& road : kMaxRowsRoads) {
        SCOPED_TRACE(road.name);
        auto connection = Connect(road.keys);
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLSetConnectAttr(connection->Handle(), SQL_ATTR_MAX_ROWS, reinterpret_cast<SQLPOINTER>(1), 0)))
            << Diagnostics(SQL_HANDLE_DBC, connection->Handle());
        DriverManagerStatement statement(*connection);
        EXPECT_EQ(QueryRowsStep(statement, road.sql).size(), 1u);
    }
}

}  // namespace
}  // namespace Orvex::EndToEnd
