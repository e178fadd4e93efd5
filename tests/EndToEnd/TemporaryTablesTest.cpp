// "#" tables through the Driver Manager: the driver makes them, fills them from INSERT ... VALUES and
// reads them back, and a server too old for temporary tables refuses INSERT into its own tables.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/StatementSteps.h"

namespace Orvex::EndToEnd {
namespace {

using TemporaryTables = StepSuite;

SQLRETURN TempStep(DriverManagerStatement& statement, const std::string& sql) {
    return ExecDirectStep(statement, sql);
}

TEST_F(TemporaryTables, MadeFilledReadAndDropped) {
    auto connection = Connect();
    DriverManagerStatement statement(*connection);
    ASSERT_TRUE(SQL_SUCCEEDED(TempStep(statement, "CREATE TABLE `#made` (a INT, b VARCHAR(20))")))
        << statement.Error();
    EXPECT_EQ(TempStep(statement, "CREATE TABLE `#made` (a INT, b VARCHAR(20))"), SQL_ERROR);
    EXPECT_EQ(FirstState(statement), "42S01") << statement.Error();
    ASSERT_TRUE(SQL_SUCCEEDED(TempStep(statement, "INSERT INTO `#made` VALUES (1, 'one'), (2, NULL)")))
        << statement.Error();
    ASSERT_TRUE(SQL_SUCCEEDED(TempStep(statement, "INSERT INTO `#made` (b) VALUES ('only b')")))
        << statement.Error();
    EXPECT_EQ(QueryRowsStep(statement, "SELECT a, b FROM `#made`"),
              (std::vector<StepRow>{{"1", "one"}, {"2", "<NULL>"}, {"<NULL>", "only b"}}));
    ASSERT_TRUE(SQL_SUCCEEDED(TempStep(statement, "INSERT INTO `#made` VALUES (DEFAULT, 'defaulted')")))
        << statement.Error();
    EXPECT_EQ(QueryRowsStep(statement, "SELECT a, b FROM `#made` WHERE b = 'defaulted'"),
              (std::vector<StepRow>{{"<NULL>", "defaulted"}}));
    ASSERT_TRUE(SQL_SUCCEEDED(TempStep(statement, "DROP TABLE `#made`"))) << statement.Error();
    EXPECT_EQ(TempStep(statement, "DROP TABLE `#made`"), SQL_ERROR);
    EXPECT_EQ(FirstState(statement), "42S02") << statement.Error();
}

// Bound values reach the table as the application gave them: text with TAB, LF and backslash, NULL and
// pieces sent at execution; in an array, a failing set is reported and not written, and an ignored set is not
// sent.
TEST_F(TemporaryTables, ParametersArraysAndPiecesRoundTrip) {
    auto connection = Connect();
    DriverManagerStatement statement(*connection);
    ASSERT_TRUE(SQL_SUCCEEDED(TempStep(statement, "CREATE TABLE `#bound` (a INT, b VARCHAR(40))")))
        << statement.Error();
    ASSERT_EQ(PrepareStep(statement, "INSERT INTO `#bound` (a, b) VALUES (?, ?)"), SQL_SUCCESS)
        << statement.Error();
    constexpr SQLULEN kSets = 4;
    char numbers[kSets][8] = {"1", "2", "x", "4"};
    SQLLEN numberLengths[kSets] = {SQL_NTS, SQL_NTS, SQL_NTS, SQL_NTS};
    char texts[kSets][40] = {"tab\there, line\nfeed, back\\slash", "ignored", "never", "null"};
    SQLLEN textLengths[kSets] = {SQL_NTS, SQL_NTS, SQL_NTS, SQL_NULL_DATA};
    SQLUSMALLINT statuses[kSets] = {};
    SQLUSMALLINT operations[kSets] = {SQL_PARAM_PROCEED, SQL_PARAM_IGNORE, SQL_PARAM_PROCEED,
                                      SQL_PARAM_PROCEED};
    SQLULEN processed = 0;
    ASSERT_TRUE(SQL_SUCCEEDED(
        SQLSetStmtAttr(statement.Handle(), SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(kSets), 0)));
    ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(statement.Handle(), SQL_ATTR_PARAM_STATUS_PTR, statuses, 0)));
    ASSERT_TRUE(
        SQL_SUCCEEDED(SQLSetStmtAttr(statement.Handle(), SQL_ATTR_PARAM_OPERATION_PTR, operations, 0)));
    ASSERT_TRUE(
        SQL_SUCCEEDED(SQLSetStmtAttr(statement.Handle(), SQL_ATTR_PARAMS_PROCESSED_PTR, &processed, 0)));
    ASSERT_TRUE(
        SQL_SUCCEEDED(SQLBindParameter(statement.Handle(), 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_INTEGER, 0, 0,
                                       numbers, sizeof numbers[0], numberLengths)));
    ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(statement.Handle(), 2, SQL_PARAM_INPUT, SQL_C_CHAR,
                                               SQL_VARCHAR, 40, 0, texts, sizeof texts[0], textLengths)));
    const SQLRETURN rc = SQLExecute(statement.Handle());
    EXPECT_EQ(rc, SQL_SUCCESS_WITH_INFO) << statement.Error();
    EXPECT_EQ(FirstState(statement), "22018") << statement.Error();
    EXPECT_EQ(processed, kSets);
    EXPECT_EQ(statuses[0], SQL_PARAM_SUCCESS);
    EXPECT_EQ(statuses[1], SQL_PARAM_UNUSED);
    EXPECT_EQ(statuses[2], SQL_PARAM_ERROR);
    EXPECT_EQ(statuses[3], SQL_PARAM_SUCCESS);
    SQLFreeStmt(statement.Handle(), SQL_RESET_PARAMS);
    ASSERT_TRUE(SQL_SUCCEEDED(
        SQLSetStmtAttr(statement.Handle(), SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(1), 0)));

    // One value in two pieces at execution.
    ASSERT_EQ(PrepareStep(statement, "INSERT INTO `#bound` VALUES (5, ?)"), SQL_SUCCESS) << statement.Error();
    SQLLEN atExecution = SQL_LEN_DATA_AT_EXEC(0);
    ASSERT_TRUE(
        SQL_SUCCEEDED(SQLBindParameter(statement.Handle(), 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 40, 0,
                                       reinterpret_cast<SQLPOINTER>(1), 0, &atExecution)));
    ASSERT_EQ(SQLExecute(statement.Handle()), SQL_NEED_DATA) << statement.Error();
    SQLPOINTER token = nullptr;
    ASSERT_EQ(SQLParamData(statement.Handle(), &token), SQL_NEED_DATA) << statement.Error();
    ASSERT_TRUE(SQL_SUCCEEDED(SQLPutData(statement.Handle(), const_cast<char*>("first "), 6)));
    ASSERT_TRUE(SQL_SUCCEEDED(SQLPutData(statement.Handle(), const_cast<char*>("second"), 6)));
    ASSERT_TRUE(SQL_SUCCEEDED(SQLParamData(statement.Handle(), &token))) << statement.Error();
    SQLFreeStmt(statement.Handle(), SQL_RESET_PARAMS);

    EXPECT_EQ(QueryRowsStep(statement, "SELECT a, b FROM `#bound` ORDER BY a"),
              (std::vector<StepRow>{
                  {"1", "tab\there, line\nfeed, back\\slash"}, {"4", "<NULL>"}, {"5", "first second"}}));
    ASSERT_TRUE(SQL_SUCCEEDED(TempStep(statement, "DROP TABLE `#bound`"))) << statement.Error();
}

// Below Hive 0.14 the server takes no INSERT ... VALUES: into one of its own tables the engine refuses it,
// and the table keeps its rows.
TEST(TemporaryTablesOldHive, InsertIntoAServerTableIsRefused) {
    TestServerProcess server({"--hive-version", "0.13"});
    DriverManagerConnection connection(server.Hs2Port(), "");
    ASSERT_TRUE(connection.Connected()) << connection.Error();
    DriverManagerStatement statement(connection);
    EXPECT_EQ(ExecDirectStep(statement, "INSERT INTO small VALUES (4, 'four')"), SQL_ERROR);
    EXPECT_NE(statement.Error().find("cannot be inserted into the server table"), std::string::npos)
        << statement.Error();
    EXPECT_EQ(QueryRowsStep(statement, "SELECT COUNT(*) FROM small"), (std::vector<StepRow>{{"3"}}));
    for (const char* ddl : {"CREATE TABLE old_made (a INT)", "DROP TABLE old_made"}) {
        SCOPED_TRACE(ddl);
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, ddl))) << statement.Error();
        EXPECT_EQ(RowCountStep(statement), -1);
    }
}

// The shipped library offers no "#" tables below Hive 0.14, whatever the connection asks: such a name is
// an ordinary server table there, which takes no INSERT from the engine.
TEST(TemporaryTablesOldHive, TheShippedLibraryKeepsNoHashTables) {
    TestServerProcess server({"--hive-version", "0.13", "--webhdfs-port", "0"});
    DriverManagerConnection connection(
        server.Hs2Port(),
        "EnableTempTable=1;WebHDFSHost=127.0.0.1;WebHDFSPort=" + std::to_string(server.WebHdfsPort()) + ";");
    ASSERT_TRUE(connection.Connected()) << connection.Error();
    DriverManagerStatement statement(connection);
    ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, "CREATE TABLE `#shipped` (a INT)")))
        << statement.Error();
    EXPECT_EQ(ExecDirectStep(statement, "INSERT INTO `#shipped` VALUES (1)"), SQL_ERROR);
    EXPECT_NE(statement.Error().find("cannot be inserted into the server table"), std::string::npos)
        << statement.Error();
    EXPECT_EQ(QueryRowsStep(statement, "SELECT COUNT(*) FROM `#shipped`"), (std::vector<StepRow>{{"0"}}));
    ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, "DROP TABLE `#shipped`"))) << statement.Error();
}

}  // namespace
}  // namespace Orvex::EndToEnd
