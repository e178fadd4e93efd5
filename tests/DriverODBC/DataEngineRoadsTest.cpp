// Each road a statement takes from the application to the server, seen from the application: the text
// as written (native), the engine's road with its fallback, and statements without rows.
#include <gtest/gtest.h>

#include "DriverODBCFixture.h"

namespace Orvex::DriverODBCTesting {
namespace {

struct RoadCase {
    const char* name;
    const char* keys;
    const char* sql;
    std::vector<Row> rows;
};

TEST(DataEngineRoads, QueriesReachTheServerAndTheirRowsComeBack) {
    const RoadCase cases[] = {
        {"NativeTextWithTrailingSemicolons",
         "UseNativeQuery=1;",
         "SELECT id FROM small ORDER BY id;; ",
         {{"1"}, {"2"}, {"3"}}},
        {"DefaultRoadKeepsTheRows", "", "SELECT id, name FROM small WHERE id = 2", {{"2", "two"}}},
        {"UpperCaseHiveCatalogRemoved", "", "SELECT name FROM HIVE.default.small WHERE id = 3", {{"three"}}},
        {"QuotedHiveCatalogRemoved",
         "",
         "SELECT name FROM (SELECT * FROM `HIVE`.default.small) s WHERE id = 1",
         {{"one"}}},
        // Repairs of the fallback never touch a literal.
        {"LiteralKeptAsWritten",
         "",
         "SELECT 'see HIVE.x', ' SPARK.DEFAULT.' FROM small WHERE id = 1",
         {{"see HIVE.x", " SPARK.DEFAULT."}}},
        {"LeadingCommentStillHasRows", "", "/* report */ SELECT id FROM small WHERE id = 1", {{"1"}}},
    };
    for (const RoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        DriverConnection connection(c.keys);
        DriverStatement statement(connection);
        ASSERT_TRUE(SQL_SUCCEEDED(statement.ExecDirect(c.sql)))
            << statement.State() << " " << statement.Message();
        EXPECT_EQ(statement.FetchAll(), c.rows);
        EXPECT_EQ(statement.RowCount(), -1);
    }
}

// The engine does not judge text it cannot read: the server does, when the statement runs. A lower-case
// catalog is a name like any other.
TEST(DataEngineRoads, ServerErrorsReachTheApplicationAtExecution) {
    DriverConnection connection;
    DriverStatement statement(connection);
    ASSERT_EQ(statement.Prepare("SELEC id FROM small"), SQL_SUCCESS) << statement.Message();
    EXPECT_EQ(statement.Execute(), SQL_ERROR);
    EXPECT_NE(statement.Message().find("The server rejected the statement"), std::string::npos)
        << statement.Message();
    EXPECT_EQ(statement.ExecDirect("SELECT name FROM hive.default.small"), SQL_ERROR);
    EXPECT_NE(statement.Message().find("The server rejected the statement"), std::string::npos)
        << statement.Message();
}

// CREATE and DROP TABLE stay with the engine's own execution, which is not built yet, so they go to the
// server as written.
TEST(DataEngineRoads, StatementsWithoutRowsRunAndCountNothing) {
    DriverConnection connection;
    DriverStatement statement(connection);
    ASSERT_TRUE(SQL_SUCCEEDED(statement.ExecDirect("CREATE TABLE roads_made (a INT)")))
        << statement.Message();
    EXPECT_EQ(statement.ColumnCount(), 0);
    EXPECT_EQ(statement.RowCount(), -1);
    ASSERT_TRUE(SQL_SUCCEEDED(statement.ExecDirect("INSERT INTO roads_made VALUES (7)")))
        << statement.Message();
    ASSERT_TRUE(SQL_SUCCEEDED(statement.ExecDirect("SELECT a FROM roads_made"))) << statement.Message();
    EXPECT_EQ(statement.FetchAll(), (std::vector<Row>{{"7"}}));
    ASSERT_TRUE(SQL_SUCCEEDED(SQLFreeStmt(statement.Handle(), SQL_CLOSE)));
    ASSERT_TRUE(SQL_SUCCEEDED(statement.ExecDirect("DROP TABLE roads_made"))) << statement.Message();
    EXPECT_EQ(statement.ExecDirect("SELECT a FROM roads_made"), SQL_ERROR);
}

// A prepared query runs again on every SQLExecute after its rows were read, partly or wholly.
TEST(DataEngineRoads, ReExecutionAfterAPartialFetchStartsOver) {
    DriverConnection connection("RowsFetchedPerBlock=1;");
    DriverStatement statement(connection);
    ASSERT_EQ(statement.Prepare("SELECT id FROM small ORDER BY id"), SQL_SUCCESS);
    EXPECT_EQ(statement.ColumnCount(), 1);
    ASSERT_TRUE(SQL_SUCCEEDED(statement.Execute())) << statement.Message();
    Row row;
    ASSERT_TRUE(SQL_SUCCEEDED(statement.Fetch(row)));
    EXPECT_EQ(row, Row{"1"});
    ASSERT_TRUE(SQL_SUCCEEDED(SQLFreeStmt(statement.Handle(), SQL_CLOSE)));
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(SQL_SUCCEEDED(statement.Execute())) << statement.Message();
        EXPECT_EQ(statement.FetchAll(), (std::vector<Row>{{"1"}, {"2"}, {"3"}}));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLFreeStmt(statement.Handle(), SQL_CLOSE)));
    }
}

}  // namespace
}  // namespace Orvex::DriverODBCTesting
