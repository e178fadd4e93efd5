// Each road a statement takes from the application to the server, seen through the Driver Manager: the
// text as written (native), the engine's road with its fallback, and statements without rows.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/StatementSteps.h"

namespace Orvex::EndToEnd {
namespace {

using DataEngineRoads = StepSuite;

TEST_F(DataEngineRoads, QueriesReachTheServerAndTheirRowsComeBack) {
    struct RoadCase {
        const char* name;
        const char* keys;
        const char* sql;
        std::vector<StepRow> rows;
    };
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
        auto connection = Connect(c.keys);
        DriverManagerStatement statement(*connection);
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, c.sql))) << statement.Error();
        EXPECT_EQ(FetchSteps(statement), c.rows);
        EXPECT_EQ(RowCountStep(statement), -1);
    }
}

// The engine does not judge text it cannot read: the server does, when the statement runs. A lower-case
// catalog is a name like any other.
TEST_F(DataEngineRoads, ServerErrorsReachTheApplicationAtExecution) {
    auto connection = Connect();
    DriverManagerStatement statement(*connection);
    ASSERT_EQ(PrepareStep(statement, "SELEC id FROM small"), SQL_SUCCESS) << statement.Error();
    EXPECT_EQ(SQLExecute(statement.Handle()), SQL_ERROR);
    EXPECT_NE(statement.Error().find("The server rejected the statement"), std::string::npos)
        << statement.Error();
    EXPECT_EQ(ExecDirectStep(statement, "SELECT name FROM hive.default.small"), SQL_ERROR);
    EXPECT_NE(statement.Error().find("The server rejected the statement"), std::string::npos)
        << statement.Error();
}

// Text sent as written reaches the server with any markers it holds: no value takes a marker's place
// there, so the server refuses the text, as Hive does, rather than reading the marker as NULL.
TEST_F(DataEngineRoads, MarkersSentAsWrittenAreRefusedByTheServer) {
    auto connection = Connect("UseNativeQuery=1;");
    for (const char* sql : {"SELECT id FROM small WHERE id = ? OR ? IS NULL", "SELECT :name FROM small"}) {
        SCOPED_TRACE(sql);
        DriverManagerStatement statement(*connection);
        EXPECT_EQ(ExecDirectStep(statement, sql), SQL_ERROR);
        EXPECT_NE(statement.Error().find("cannot recognize input"), std::string::npos) << statement.Error();
    }
}

// CREATE and DROP TABLE stay with the engine's own execution, which makes and drops the table on the
// server, and count nothing; a second DROP finds no table.
TEST_F(DataEngineRoads, StatementsWithoutRowsRunAndCountNothing) {
    {
        auto native = Connect("UseNativeQuery=1;");
        DriverManagerStatement drop(*native);
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(drop, "DROP TABLE IF EXISTS roads_made"))) << drop.Error();
    }
    auto connection = Connect();
    DriverManagerStatement statement(*connection);
    ASSERT_EQ(PrepareStep(statement, "CREATE TABLE roads_made (a INT)"), SQL_SUCCESS) << statement.Error();
    ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(statement.Handle()))) << statement.Error();
    EXPECT_EQ(ColumnCountStep(statement), 0);
    EXPECT_EQ(RowCountStep(statement), -1);
    ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, "SELECT a FROM roads_made"))) << statement.Error();
    EXPECT_TRUE(FetchSteps(statement).empty());
    ASSERT_TRUE(SQL_SUCCEEDED(SQLFreeStmt(statement.Handle(), SQL_CLOSE)));
    ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, "DROP TABLE roads_made"))) << statement.Error();
    EXPECT_EQ(RowCountStep(statement), -1);
    EXPECT_EQ(ExecDirectStep(statement, "SELECT a FROM roads_made"), SQL_ERROR);
    EXPECT_EQ(ExecDirectStep(statement, "DROP TABLE roads_made"), SQL_ERROR);
    EXPECT_EQ(FirstState(statement), "42S02") << statement.Error();
}

// Which statements have rows is read from their text: a SET that assigns has none, a SET listing and SHOW
// have rows, and a USE changes the database the next statements name tables in.
TEST_F(DataEngineRoads, SetShowAndUseStatements) {
    auto connection = Connect("UseNativeQuery=1;");
    DriverManagerStatement statement(*connection);
    ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, "set roads.test=1"))) << statement.Error();
    EXPECT_EQ(ColumnCountStep(statement), 0);
    for (const char* listing : {"set -v", "SHOW TABLES"}) {
        SCOPED_TRACE(listing);
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, listing))) << statement.Error();
        EXPECT_GT(ColumnCountStep(statement), 0);
        EXPECT_FALSE(FetchSteps(statement).empty());
        ASSERT_TRUE(SQL_SUCCEEDED(SQLFreeStmt(statement.Handle(), SQL_CLOSE)));
    }
    ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, "use default"))) << statement.Error();
    EXPECT_EQ(ColumnCountStep(statement), 0);
    ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, "SELECT name FROM small WHERE id = 1")))
        << statement.Error();
    EXPECT_EQ(FetchSteps(statement), (std::vector<StepRow>{{"one"}}));
}

// A prepared query runs again on every SQLExecute after its rows were read, partly or wholly.
TEST_F(DataEngineRoads, ReExecutionAfterAPartialFetchStartsOver) {
    auto connection = Connect("RowsFetchedPerBlock=1;");
    DriverManagerStatement statement(*connection);
    ASSERT_EQ(PrepareStep(statement, "SELECT id FROM small ORDER BY id"), SQL_SUCCESS);
    EXPECT_EQ(ColumnCountStep(statement), 1);
    ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(statement.Handle()))) << statement.Error();
    StepRow row;
    ASSERT_TRUE(SQL_SUCCEEDED(FetchStep(statement, row)));
    EXPECT_EQ(row, StepRow{"1"});
    ASSERT_TRUE(SQL_SUCCEEDED(SQLFreeStmt(statement.Handle(), SQL_CLOSE)));
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(statement.Handle()))) << statement.Error();
        EXPECT_EQ(FetchSteps(statement), (std::vector<StepRow>{{"1"}, {"2"}, {"3"}}));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLFreeStmt(statement.Handle(), SQL_CLOSE)));
    }
}

}  // namespace
}  // namespace Orvex::EndToEnd
