// Statement attributes set on a connection through the Driver Manager, as a narrow application sets
// them: what statements allocated afterwards start from, and switching asynchronous execution off.
#include <string>

#include <gtest/gtest.h>

#include "EndToEnd/StatementSteps.h"

namespace Orvex::EndToEnd {
namespace {

using ConnectionLevelAttributes = StepSuite;

SQLPOINTER AsPointer(SQLULEN value) {
    return reinterpret_cast<SQLPOINTER>(value);
}

std::string ConnectionState(const DriverManagerConnection& connection) {
    SQLCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    SQLGetDiagRec(SQL_HANDLE_DBC, connection.Handle(), 1, state, &native, nullptr, 0, &length);
    return reinterpret_cast<const char*>(state);
}

TEST_F(ConnectionLevelAttributes, NewStatementsStartFromTheConnectionsValues) {
    struct AttributeCase {
        const char* name;
        SQLINTEGER attribute;
        SQLULEN value;
    };
    const AttributeCase cases[] = {
        {"QueryTimeout", SQL_ATTR_QUERY_TIMEOUT, 30}, {"MaxRows", SQL_ATTR_MAX_ROWS, 2},
        {"MaxLength", SQL_ATTR_MAX_LENGTH, 4096},     {"RetrieveData", SQL_ATTR_RETRIEVE_DATA, SQL_RD_OFF},
        {"NoScan", SQL_ATTR_NOSCAN, SQL_NOSCAN_ON},
    };
    // Asynchronous execution, under which the query time-out holds.
    auto connection = Connect("EnableAsyncExec=1;");
    for (const AttributeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SQLSetConnectAttr(connection->Handle(), c.attribute, AsPointer(c.value), 0), SQL_SUCCESS)
            << ConnectionState(*connection);
    }
    DriverManagerStatement statement(*connection);
    for (const AttributeCase& c : cases) {
        SCOPED_TRACE(c.name);
        SQLULEN value = 12345;
        EXPECT_EQ(SQLGetStmtAttr(statement.Handle(), c.attribute, &value, 0, nullptr), SQL_SUCCESS)
            << statement.Error();
        EXPECT_EQ(value, c.value);
    }
}

// Only switching on is refused; switching off is allowed whether or not statements exist.
TEST_F(ConnectionLevelAttributes, AsynchronousExecutionCanAlwaysBeSwitchedOff) {
    auto connection = Connect();
    DriverManagerStatement statement(*connection);
    EXPECT_EQ(
        SQLSetConnectAttr(connection->Handle(), SQL_ATTR_ASYNC_ENABLE, AsPointer(SQL_ASYNC_ENABLE_OFF), 0),
        SQL_SUCCESS)
        << ConnectionState(*connection);
    EXPECT_EQ(SQLSetStmtAttr(statement.Handle(), SQL_ATTR_ASYNC_ENABLE, AsPointer(SQL_ASYNC_ENABLE_OFF), 0),
              SQL_SUCCESS)
        << statement.Error();
    SQLULEN value = 12345;
    EXPECT_EQ(SQLGetStmtAttr(statement.Handle(), SQL_ATTR_ASYNC_ENABLE, &value, 0, nullptr), SQL_SUCCESS);
    EXPECT_EQ(value, SQL_ASYNC_ENABLE_OFF);

    EXPECT_EQ(
        SQLSetConnectAttr(connection->Handle(), SQL_ATTR_ASYNC_ENABLE, AsPointer(SQL_ASYNC_ENABLE_ON), 0),
        SQL_ERROR);
    EXPECT_EQ(ConnectionState(*connection), "HYC00");
    EXPECT_EQ(SQLSetStmtAttr(statement.Handle(), SQL_ATTR_ASYNC_ENABLE, AsPointer(SQL_ASYNC_ENABLE_ON), 0),
              SQL_ERROR);
    EXPECT_EQ(FirstState(statement), "HYC00");
}

}  // namespace
}  // namespace Orvex::EndToEnd
