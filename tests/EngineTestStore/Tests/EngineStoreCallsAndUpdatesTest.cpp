// Procedure calls and UPDATE through the unixODBC Driver Manager into the engine-backed store, whose
// statements run wholly in the engine's execution tree: a procedure's rows, its row count, output and
// return values, and SET clauses that read the row as it was before the update.
#include <sql.h>
#include <sqlext.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/EndToEnd/DriverManagerSession.h"

namespace Orvex::EngineTestStore::Testing {
namespace {

using EndToEnd::DriverManagerConnection;
using EndToEnd::DriverManagerStatement;
using StoreRows = std::vector<std::vector<std::string>>;

constexpr int kCallsStoreNoPort = 0;

SQLRETURN RunStoreSql(DriverManagerStatement& statement, const std::string& sql) {
    return SQLExecDirect(statement.Handle(), reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())),
                         SQL_NTS);
}

TEST(EngineStoreCalls, AProcedureGivesItsRowsForItsArgument) {
    DriverManagerConnection connection(kCallsStoreNoPort, "");
    ASSERT_TRUE(connection.Connected()) << connection.Error();
    DriverManagerStatement call(connection);
    ASSERT_TRUE(SQL_SUCCEEDED(RunStoreSql(call, "{call ENGINE_ROWS(3)}"))) << call.Error();
    EXPECT_EQ(call.Rows(), (StoreRows{{"1", "row 1"}, {"2", "row 2"}, {"3", "row 3"}}));

    // A bound argument, and a second execution that runs the procedure again with its new value.
    SQLINTEGER count = 2;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLPrepare(
        call.Handle(), reinterpret_cast<SQLCHAR*>(const_cast<char*>("{call ENGINE_ROWS(?)}")), SQL_NTS)))
        << call.Error();
    ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(call.Handle(), 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0,
                                               0, &count, 0, nullptr)));
    ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(call.Handle()))) << call.Error();
    EXPECT_EQ(call.Rows(), (StoreRows{{"1", "row 1"}, {"2", "row 2"}}));
    count = 0;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(call.Handle()))) << call.Error();
    EXPECT_EQ(call.Rows(), StoreRows{});
}

TEST(EngineStoreCalls, AProcedureGivesItsRowCountOutputAndReturnValue) {
    DriverManagerConnection connection(kCallsStoreNoPort, "");
    ASSERT_TRUE(connection.Connected()) << connection.Error();
    struct Case {
        SQLINTEGER n;
        SQLINTEGER status;
        SQLBIGINT doubled;
        SQLLEN rowCount;
    };
    const Case cases[] = {{5, 0, 10, 5}, {0, 0, 0, 0}, {-3, -1, 0, 0}};
    DriverManagerStatement call(connection);
    ASSERT_TRUE(SQL_SUCCEEDED(
        SQLPrepare(call.Handle(),
                   reinterpret_cast<SQLCHAR*>(const_cast<char*>("{? = call ENGINE_COUNT(?, ?)}")), SQL_NTS)))
        << call.Error();
    SQLINTEGER status = 99;
    SQLINTEGER n = 0;
    SQLBIGINT doubled = 99;
    SQLLEN statusLength = 0;
    SQLLEN doubledLength = 0;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(call.Handle(), 1, SQL_PARAM_OUTPUT, SQL_C_SLONG, SQL_INTEGER,
                                               0, 0, &status, 0, &statusLength)));
    ASSERT_TRUE(SQL_SUCCEEDED(
        SQLBindParameter(call.Handle(), 2, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &n, 0, nullptr)));
    ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(call.Handle(), 3, SQL_PARAM_OUTPUT, SQL_C_SBIGINT, SQL_BIGINT,
                                               0, 0, &doubled, 0, &doubledLength)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        n = c.n;
        // Nothing counted is SQL_NO_DATA, as for an UPDATE that changed no row; the outputs come all the
        // same.
        EXPECT_EQ(SQLExecute(call.Handle()), c.rowCount == 0 ? SQL_NO_DATA : SQL_SUCCESS) << call.Error();
        SQLLEN rowCount = -2;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLRowCount(call.Handle(), &rowCount)));
        EXPECT_EQ(rowCount, c.rowCount);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(doubled, c.doubled);
        EXPECT_EQ(statusLength, static_cast<SQLLEN>(sizeof(SQLINTEGER)));
        EXPECT_EQ(doubledLength, static_cast<SQLLEN>(sizeof(SQLBIGINT)));
        SQLFreeStmt(call.Handle(), SQL_CLOSE);
    }
}

TEST(EngineStoreUpdates, SetClausesReadTheRowAsItWasBeforeTheUpdate) {
    DriverManagerConnection connection(kCallsStoreNoPort, "");
    ASSERT_TRUE(connection.Connected()) << connection.Error();
    DriverManagerStatement statement(connection);
    ASSERT_TRUE(
        SQL_SUCCEEDED(RunStoreSql(statement, "CREATE TABLE swapped (a INTEGER, b INTEGER, c VARCHAR(8))")))
        << statement.Error();
    ASSERT_TRUE(SQL_SUCCEEDED(
        RunStoreSql(statement, "INSERT INTO swapped VALUES (1, 2, 'x'), (3, 4, NULL), (NULL, 6, 'z')")))
        << statement.Error();

    ASSERT_TRUE(SQL_SUCCEEDED(RunStoreSql(statement, "UPDATE swapped SET a = b, b = a")))
        << statement.Error();
    SQLLEN rowCount = -2;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLRowCount(statement.Handle(), &rowCount)));
    EXPECT_EQ(rowCount, 3);
    ASSERT_TRUE(SQL_SUCCEEDED(RunStoreSql(statement, "SELECT a, b, c FROM swapped"))) << statement.Error();
    EXPECT_EQ(statement.Rows(), (StoreRows{{"2", "1", "x"}, {"4", "3", "<NULL>"}, {"6", "<NULL>", "z"}}));

    // A value computed from the old row, a parameter and NULL.
    SQLINTEGER step = 10;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(statement.Handle(), 1, SQL_PARAM_INPUT, SQL_C_SLONG,
                                               SQL_INTEGER, 0, 0, &step, 0, nullptr)));
    ASSERT_TRUE(SQL_SUCCEEDED(RunStoreSql(statement, "UPDATE swapped SET b = a + ?, a = b, c = NULL")))
        << statement.Error();
    SQLFreeStmt(statement.Handle(), SQL_RESET_PARAMS);
    ASSERT_TRUE(SQL_SUCCEEDED(RunStoreSql(statement, "SELECT a, b, c FROM swapped"))) << statement.Error();
    EXPECT_EQ(statement.Rows(),
              (StoreRows{{"1", "12", "<NULL>"}, {"3", "14", "<NULL>"}, {"<NULL>", "16", "<NULL>"}}));
    ASSERT_TRUE(SQL_SUCCEEDED(RunStoreSql(statement, "DROP TABLE swapped"))) << statement.Error();
}

}  // namespace
}  // namespace Orvex::EngineTestStore::Testing
