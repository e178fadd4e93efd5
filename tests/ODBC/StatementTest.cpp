// Statements over the test data store: the call frame, cursor names, the attribute store, and the
// state tables of allocated, prepared, executed and cursor statements.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ODBC/AppDescriptor.h"
#include "ODBC/ImplParamDescriptor.h"
#include "ODBC/StatementTestSupport.h"

namespace Orvex::ODBC::StatementTesting {
namespace {

using StatementTest = StatementFixture;

struct RefusalCase {
    const char* name;
    std::function<SQLRETURN(Statement&)> call;
    SQLRETURN expected;
    const char* sqlState;  // "" when the call must post nothing
};

// Runs each case on the statement and checks its code and first diagnostic.
void ExpectRefusals(Statement& statement, const std::vector<RefusalCase>& cases) {
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(statement), c.expected);
        EXPECT_EQ(FirstSQLState(statement.GetDiagManager()), c.sqlState);
    }
}

SQLRETURN StatementExecDirect(Statement& statement, const char16_t* sql) {
    return statement.SQLExecDirectW(Wide(sql), SQL_NTS);
}

SQLRETURN Prepare(Statement& statement, const char16_t* sql) {
    return statement.SQLPrepareW(Wide(sql), SQL_NTS);
}

std::u16string CursorName(Statement& statement) {
    SQLWCHAR name[64] = {};
    SQLSMALLINT length = 0;
    EXPECT_EQ(statement.SQLGetCursorNameW(name, 64, &length), SQL_SUCCESS);
    return std::u16string(reinterpret_cast<char16_t*>(name), length);
}

SQLULEN UnsignedAttribute(Statement& statement, SQLINTEGER attribute) {
    SQLULEN value = 12345;
    EXPECT_EQ(statement.SQLGetStmtAttrW(attribute, &value, 0, nullptr), SQL_SUCCESS);
    return value;
}

SQLHANDLE DescriptorAttribute(Statement& statement, SQLINTEGER attribute) {
    SQLHANDLE value = nullptr;
    EXPECT_EQ(statement.SQLGetStmtAttrW(attribute, &value, 0, nullptr), SQL_SUCCESS);
    return value;
}

SQLRETURN SetAttribute(Statement& statement, SQLINTEGER attribute, SQLULEN value) {
    return statement.SQLSetStmtAttrW(attribute, reinterpret_cast<SQLPOINTER>(value), 0);
}

TEST_F(StatementTest, GeneratedCursorNameAndReservedPrefixes) {
    Statement& statement = NewStatement();
    const std::u16string generated = u"SQL_CUR" + [&] {
        const std::string digits = std::to_string(statement.GetHandle());
        return std::u16string(digits.begin(), digits.end());
    }();
    EXPECT_EQ(CursorName(statement), generated);

    struct Case {
        const char16_t* name;
        SQLRETURN expected;
    };
    // The prefix check is case-sensitive: only the reserved spellings are refused.
    const Case cases[] = {{u"SQLCUR1", SQL_ERROR}, {u"SQL_CURx", SQL_ERROR}, {u"sqlcur1", SQL_SUCCESS}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)));
        const std::u16string before = CursorName(statement);
        EXPECT_EQ(statement.SQLSetCursorNameW(Wide(c.name), SQL_NTS), c.expected);
        if (c.expected == SQL_ERROR) {
            EXPECT_EQ(FirstSQLState(statement.GetDiagManager()), "34000");
            EXPECT_EQ(CursorName(statement), before);
        } else {
            EXPECT_EQ(CursorName(statement), c.name);
        }
    }
}

TEST_F(StatementTest, AllocatedStatementRefusesWhatNeedsAQuery) {
    Statement& statement = NewStatement();
    SQLSMALLINT count = 0;
    SQLLEN rows = 0;
    SQLULEN value = 0;
    SQLPOINTER token = nullptr;
    ExpectRefusals(
        statement,
        {
            {"SQLFetch", [](Statement& s) { return s.SQLFetch(); }, SQL_ERROR, "HY010"},
            {"SQLFetchScroll", [](Statement& s) { return s.SQLFetchScroll(SQL_FETCH_NEXT, 0); }, SQL_ERROR,
             "HY010"},
            {"SQLExtendedFetch",
             [](Statement& s) { return s.SQLExtendedFetch(SQL_FETCH_NEXT, 0, nullptr, nullptr); }, SQL_ERROR,
             "HY010"},
            {"SQLExecute", [](Statement& s) { return s.SQLExecute(); }, SQL_ERROR, "HY010"},
            {"SQLNumResultCols", [&](Statement& s) { return s.SQLNumResultCols(&count); }, SQL_ERROR,
             "HY010"},
            {"SQLRowCount", [&](Statement& s) { return s.SQLRowCount(&rows); }, SQL_ERROR, "HY010"},
            {"SQLParamData", [&](Statement& s) { return s.SQLParamData(&token); }, SQL_ERROR, "HY010"},
            {"SQLPutData", [](Statement& s) { return s.SQLPutData(nullptr, 0); }, SQL_ERROR, "HY010"},
            {"SQLDescribeParam",
             [](Statement& s) { return s.SQLDescribeParam(1, nullptr, nullptr, nullptr, nullptr); },
             SQL_ERROR, "HY010"},
            {"SQLSetPos", [](Statement& s) { return s.SQLSetPos(1, SQL_POSITION, SQL_LOCK_NO_CHANGE); },
             SQL_ERROR, "HY010"},
            {"SQLCloseCursor", [](Statement& s) { return s.SQLCloseCursor(); }, SQL_ERROR, "24000"},
            {"row number",
             [&](Statement& s) { return s.SQLGetStmtAttrW(SQL_ATTR_ROW_NUMBER, &value, 0, nullptr); },
             SQL_ERROR, "24000"},
            {"SQLFreeStmt 4", [](Statement& s) { return s.SQLFreeStmt(4); }, SQL_ERROR, "HY092"},
            {"SQLMoreResults", [](Statement& s) { return s.SQLMoreResults(); }, SQL_NO_DATA, ""},
            {"SQLFreeStmt close", [](Statement& s) { return s.SQLFreeStmt(SQL_CLOSE); }, SQL_SUCCESS, ""},
            {"SQLCancel", [](Statement& s) { return s.SQLCancel(); }, SQL_SUCCESS, ""},
            {"EndTransaction", [](Statement& s) { return s.EndTransaction(SQL_COMMIT, false); }, SQL_SUCCESS,
             ""},
        });
}

TEST_F(StatementTest, EndTransactionKeepsTheDiagnosticsOfTheCallBefore) {
    Statement& statement = NewStatement();
    ASSERT_EQ(statement.SQLFetch(), SQL_ERROR);
    EXPECT_EQ(statement.EndTransaction(SQL_COMMIT, false), SQL_SUCCESS);
    EXPECT_EQ(FirstSQLState(statement.GetDiagManager()), "HY010");
}

TEST_F(StatementTest, AttributeValuesTheDriverCannotGive) {
    Statement& statement = NewStatement();
    struct Case {
        const char* name;
        SQLINTEGER attribute;
        SQLULEN value;
        SQLRETURN expected;
        const char* sqlState;
    };
    const Case cases[] = {
        {"static cursor becomes forward-only", SQL_ATTR_CURSOR_TYPE, SQL_CURSOR_STATIC, SQL_SUCCESS_WITH_INFO,
         "01S02"},
        {"locking concurrency", SQL_ATTR_CONCURRENCY, SQL_CONCUR_LOCK, SQL_ERROR, "HY024"},
        {"read-only concurrency", SQL_ATTR_CONCURRENCY, SQL_CONCUR_READ_ONLY, SQL_SUCCESS, ""},
        {"asynchronous execution on", SQL_ATTR_ASYNC_ENABLE, SQL_ASYNC_ENABLE_ON, SQL_ERROR, "HYC00"},
        {"asynchronous execution off", SQL_ATTR_ASYNC_ENABLE, SQL_ASYNC_ENABLE_OFF, SQL_SUCCESS, ""},
        {"implementation descriptor", SQL_ATTR_IMP_ROW_DESC, 0, SQL_ERROR, "HY017"},
        {"row number", SQL_ATTR_ROW_NUMBER, 1, SQL_ERROR, "HY092"},
        {"unknown attribute", 99999, 1, SQL_ERROR, "HY092"},
        {"query timeout", SQL_ATTR_QUERY_TIMEOUT, 30, SQL_SUCCESS, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SetAttribute(statement, c.attribute, c.value), c.expected);
        EXPECT_EQ(FirstSQLState(statement.GetDiagManager()), c.sqlState);
    }
    EXPECT_EQ(UnsignedAttribute(statement, SQL_ATTR_CURSOR_TYPE), SQL_CURSOR_FORWARD_ONLY);
    EXPECT_EQ(UnsignedAttribute(statement, SQL_ATTR_QUERY_TIMEOUT), 30u);
    EXPECT_EQ(UnsignedAttribute(statement, SQL_ROWSET_SIZE), 1u);
}

TEST_F(StatementTest, DescriptorFieldAttributesLiveInTheDescriptors) {
    Statement& statement = NewStatement();
    EXPECT_EQ(SetAttribute(statement, SQL_ATTR_ROW_ARRAY_SIZE, 20), SQL_SUCCESS);
    EXPECT_EQ(UnsignedAttribute(statement, SQL_ATTR_ROW_ARRAY_SIZE), 20u);
    EXPECT_EQ(statement.GetCurrentARD().GetHeader().arraySize, 20u);
    SQLUSMALLINT statuses[4] = {};
    EXPECT_EQ(statement.SQLSetStmtAttrW(SQL_ATTR_PARAM_STATUS_PTR, statuses, 0), SQL_SUCCESS);
    EXPECT_EQ(statement.GetIPD().GetHeader().arrayStatusPtr, statuses);
}

TEST_F(StatementTest, ConnectionValuesReachStatements) {
    ASSERT_EQ(m_connection->SQLSetConnectAttr(SQL_ATTR_CURSOR_SENSITIVITY,
                                              reinterpret_cast<SQLPOINTER>(SQL_INSENSITIVE), 0),
              SQL_SUCCESS);
    Statement& statement = NewStatement();
    EXPECT_EQ(UnsignedAttribute(statement, SQL_ATTR_CURSOR_SENSITIVITY),
              static_cast<SQLULEN>(SQL_INSENSITIVE));
    EXPECT_EQ(UnsignedAttribute(NewStatement(), SQL_ATTR_ROW_ARRAY_SIZE), 1u);

    // A later change of a statement attribute on the connection reaches the statements that exist;
    // the row array size is not one the statement follows.
    ASSERT_EQ(m_connection->SQLSetConnectAttr(SQL_ATTR_MAX_ROWS, reinterpret_cast<SQLPOINTER>(7), 0),
              SQL_SUCCESS);
    EXPECT_EQ(UnsignedAttribute(statement, SQL_ATTR_MAX_ROWS), 7u);
    m_connection->SQLSetConnectAttr(SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(9), 0);
    EXPECT_EQ(UnsignedAttribute(statement, SQL_ATTR_ROW_ARRAY_SIZE), 1u);
}

TEST_F(StatementTest, ApplicationDescriptorHandles) {
    Statement& statement = NewStatement();
    const SQLHANDLE implicitARD = DescriptorAttribute(statement, SQL_ATTR_APP_ROW_DESC);
    const SQLHANDLE implicitAPD = DescriptorAttribute(statement, SQL_ATTR_APP_PARAM_DESC);

    // Another statement's, or its own of the other kind: refused, nothing changes.
    EXPECT_EQ(statement.SQLSetStmtAttrW(SQL_ATTR_APP_ROW_DESC, implicitAPD, 0), SQL_ERROR);
    EXPECT_EQ(FirstSQLState(statement.GetDiagManager()), "HY017");
    EXPECT_EQ(statement.SQLSetStmtAttrW(SQL_ATTR_APP_ROW_DESC, reinterpret_cast<SQLPOINTER>(999999), 0),
              SQL_ERROR);
    EXPECT_EQ(FirstSQLState(statement.GetDiagManager()), "HY024");
    EXPECT_EQ(DescriptorAttribute(statement, SQL_ATTR_APP_ROW_DESC), implicitARD);

    Connection* other = Connect();
    ASSERT_NE(other, nullptr);
    SQLHANDLE foreign = nullptr;
    ASSERT_EQ(other->SQLAllocHandle(SQL_HANDLE_DESC, nullptr, &foreign), SQL_SUCCESS);
    EXPECT_EQ(statement.SQLSetStmtAttrW(SQL_ATTR_APP_PARAM_DESC, foreign, 0), SQL_ERROR);
    EXPECT_EQ(FirstSQLState(statement.GetDiagManager()), "HY024");

    const SQLHANDLE explicitDescriptor = NewDescriptor();
    ASSERT_EQ(statement.SQLSetStmtAttrW(SQL_ATTR_APP_ROW_DESC, explicitDescriptor, 0), SQL_SUCCESS);
    EXPECT_EQ(DescriptorAttribute(statement, SQL_ATTR_APP_ROW_DESC), explicitDescriptor);
    EXPECT_EQ(statement.SQLSetStmtAttrW(SQL_ATTR_APP_ROW_DESC, SQL_NULL_HDESC, 0), SQL_SUCCESS);
    EXPECT_EQ(DescriptorAttribute(statement, SQL_ATTR_APP_ROW_DESC), implicitARD);
}

TEST_F(StatementTest, FreeingAnExplicitDescriptorFallsBackToTheImplicitOnes) {
    Statement& statement = NewStatement();
    const SQLHANDLE implicitARD = DescriptorAttribute(statement, SQL_ATTR_APP_ROW_DESC);
    const SQLHANDLE implicitAPD = DescriptorAttribute(statement, SQL_ATTR_APP_PARAM_DESC);

    const SQLHANDLE rows = NewDescriptor();
    ASSERT_EQ(statement.SQLSetStmtAttrW(SQL_ATTR_APP_ROW_DESC, rows, 0), SQL_SUCCESS);
    ASSERT_EQ(m_connection->SQLFreeHandle(SQL_HANDLE_DESC, rows), SQL_SUCCESS);
    EXPECT_EQ(DescriptorAttribute(statement, SQL_ATTR_APP_ROW_DESC), implicitARD);

    // One descriptor in both roles keeps its listener until it has left both: freeing it after it
    // left only one must still release the other role.
    const SQLHANDLE both = NewDescriptor();
    ASSERT_EQ(statement.SQLSetStmtAttrW(SQL_ATTR_APP_ROW_DESC, both, 0), SQL_SUCCESS);
    ASSERT_EQ(statement.SQLSetStmtAttrW(SQL_ATTR_APP_PARAM_DESC, both, 0), SQL_SUCCESS);
    ASSERT_EQ(statement.SQLSetStmtAttrW(SQL_ATTR_APP_ROW_DESC, SQL_NULL_HDESC, 0), SQL_SUCCESS);
    ASSERT_EQ(m_connection->SQLFreeHandle(SQL_HANDLE_DESC, both), SQL_SUCCESS);
    EXPECT_EQ(DescriptorAttribute(statement, SQL_ATTR_APP_PARAM_DESC), implicitAPD);
    EXPECT_EQ(statement.SQLFreeStmt(SQL_RESET_PARAMS), SQL_SUCCESS);
}

TEST_F(StatementTest, DirectExecutionOpensACursorOnlyForResultSets) {
    Statement& statement = NewStatement();
    ASSERT_EQ(StatementExecDirect(statement, u"SELECT * FROM people"), SQL_SUCCESS);
    ExpectRefusals(
        statement,
        {
            {"SQLExecute of a direct statement", [](Statement& s) { return s.SQLExecute(); }, SQL_ERROR,
             "HY010"},
            {"SQLExecDirect with a cursor",
             [](Statement& s) { return StatementExecDirect(s, u"SELECT * FROM people"); }, SQL_ERROR,
             "24000"},
            {"SQLPrepare with a cursor", [](Statement& s) { return Prepare(s, u"SELECT * FROM people"); },
             SQL_ERROR, "24000"},
            {"SQLGetData before a fetch",
             [](Statement& s) { return s.SQLGetData(1, SQL_C_CHAR, nullptr, 0, nullptr); }, SQL_ERROR,
             "24000"},
            {"cursor type",
             [](Statement& s) { return SetAttribute(s, SQL_ATTR_CURSOR_TYPE, SQL_CURSOR_FORWARD_ONLY); },
             SQL_ERROR, "24000"},
            {"max rows", [](Statement& s) { return SetAttribute(s, SQL_ATTR_MAX_ROWS, 3); }, SQL_SUCCESS, ""},
            {"SQLSetPos before a fetch",
             [](Statement& s) { return s.SQLSetPos(1, SQL_POSITION, SQL_LOCK_NO_CHANGE); }, SQL_ERROR,
             "24000"},
            {"SQLFetch", [](Statement& s) { return s.SQLFetch(); }, SQL_SUCCESS, ""},
            {"SQLExtendedFetch after SQLFetch",
             [](Statement& s) { return s.SQLExtendedFetch(SQL_FETCH_NEXT, 0, nullptr, nullptr); }, SQL_ERROR,
             "HY010"},
            {"SQLSetPos on a row",
             [](Statement& s) { return s.SQLSetPos(1, SQL_POSITION, SQL_LOCK_NO_CHANGE); }, SQL_ERROR,
             "HY109"},
            {"SQLMoreResults", [](Statement& s) { return s.SQLMoreResults(); }, SQL_NO_DATA, ""},
            // The single result is done, and a direct statement keeps nothing prepared.
            {"SQLExecute afterwards", [](Statement& s) { return s.SQLExecute(); }, SQL_ERROR, "HY010"},
        });

    ASSERT_EQ(StatementExecDirect(statement, u"UPDATE people SET x = 1"), SQL_SUCCESS);
    SQLLEN rows = 0;
    EXPECT_EQ(statement.SQLRowCount(&rows), SQL_SUCCESS);
    EXPECT_EQ(rows, 2);
    ExpectRefusals(
        statement,
        {
            {"SQLFetch without a cursor", [](Statement& s) { return s.SQLFetch(); }, SQL_ERROR, "24000"},
            {"SQLDescribeCol",
             [](Statement& s) {
                 return s.SQLDescribeColW(1, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr);
             },
             SQL_ERROR, "24000"},
            {"SQLExecute of a direct statement", [](Statement& s) { return s.SQLExecute(); }, SQL_ERROR,
             "HY010"},
            {"SQLFreeStmt close", [](Statement& s) { return s.SQLFreeStmt(SQL_CLOSE); }, SQL_SUCCESS, ""},
            {"back in S1", [](Statement& s) { return s.SQLRowCount(nullptr); }, SQL_ERROR, "HY010"},
        });
}

TEST_F(StatementTest, PreparedStatementsRunAgainAfterTheirCursorCloses) {
    Statement& statement = NewStatement();
    ASSERT_EQ(Prepare(statement, u"SELECT * FROM people"), SQL_SUCCESS);
    SQLSMALLINT columns = 0;
    EXPECT_EQ(statement.SQLNumResultCols(&columns), SQL_SUCCESS);
    EXPECT_GT(columns, 0);
    ExpectRefusals(
        statement,
        {
            {"SQLFetch before SQLExecute", [](Statement& s) { return s.SQLFetch(); }, SQL_ERROR, "HY010"},
            {"cursor type once prepared",
             [](Statement& s) { return SetAttribute(s, SQL_ATTR_CURSOR_TYPE, SQL_CURSOR_FORWARD_ONLY); },
             SQL_ERROR, "HY011"},
            {"query timeout once prepared",
             [](Statement& s) { return SetAttribute(s, SQL_ATTR_QUERY_TIMEOUT, 5); }, SQL_SUCCESS, ""},
            {"SQLMoreResults", [](Statement& s) { return s.SQLMoreResults(); }, SQL_NO_DATA, ""},
            {"SQLExecute", [](Statement& s) { return s.SQLExecute(); }, SQL_SUCCESS, ""},
            {"SQLExecute with its cursor open", [](Statement& s) { return s.SQLExecute(); }, SQL_ERROR,
             "24000"},
            {"SQLCloseCursor", [](Statement& s) { return s.SQLCloseCursor(); }, SQL_SUCCESS, ""},
            {"SQLExecute again", [](Statement& s) { return s.SQLExecute(); }, SQL_SUCCESS, ""},
            {"SQLFetch", [](Statement& s) { return s.SQLFetch(); }, SQL_SUCCESS, ""},
        });
}

TEST_F(StatementTest, PreparedStatementWithoutResultSet) {
    Statement& statement = NewStatement();
    ASSERT_EQ(Prepare(statement, u"UPDATE people SET x = 1"), SQL_SUCCESS);
    SQLLEN count = -1;
    SQLSMALLINT length = 0;
    EXPECT_EQ(statement.SQLColAttributeW(1, SQL_DESC_COUNT, nullptr, 0, &length, &count), SQL_SUCCESS);
    EXPECT_EQ(count, 0);
    ExpectRefusals(
        statement,
        {
            {"SQLDescribeCol",
             [](Statement& s) {
                 return s.SQLDescribeColW(1, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr);
             },
             SQL_ERROR, "07005"},
            {"SQLColAttribute name",
             [](Statement& s) { return s.SQLColAttributeW(1, SQL_DESC_NAME, nullptr, 0, nullptr, nullptr); },
             SQL_ERROR, "07005"},
            {"SQLExecute", [](Statement& s) { return s.SQLExecute(); }, SQL_SUCCESS, ""},
            {"SQLExecute stays executed", [](Statement& s) { return s.SQLExecute(); }, SQL_SUCCESS, ""},
            {"SQLFetch without a cursor", [](Statement& s) { return s.SQLFetch(); }, SQL_ERROR, "24000"},
            {"SQLMoreResults", [](Statement& s) { return s.SQLMoreResults(); }, SQL_NO_DATA, ""},
            // Back in S2: prepared, not executed.
            {"SQLRowCount", [](Statement& s) { return s.SQLRowCount(nullptr); }, SQL_ERROR, "HY010"},
            {"SQLExecute from S2", [](Statement& s) { return s.SQLExecute(); }, SQL_SUCCESS, ""},
            {"SQLFreeStmt close", [](Statement& s) { return s.SQLFreeStmt(SQL_CLOSE); }, SQL_SUCCESS, ""},
            {"SQLExecute after close", [](Statement& s) { return s.SQLExecute(); }, SQL_SUCCESS, ""},
        });
}

TEST_F(StatementTest, FailedCallsNeverLeaveAPreparedStateWithoutItsStatement) {
    Statement& statement = NewStatement();
    ASSERT_EQ(Prepare(statement, u"UPDATE people SET x = 1"), SQL_SUCCESS);

    // Refused for its arguments before anything is dropped: the old statement still runs.
    EXPECT_EQ(statement.SQLPrepareW(nullptr, SQL_NTS), SQL_ERROR);
    EXPECT_EQ(FirstSQLState(statement.GetDiagManager()), "HY009");
    EXPECT_EQ(statement.SQLPrepareW(Wide(u"SELECT 1"), -7), SQL_ERROR);
    EXPECT_EQ(FirstSQLState(statement.GetDiagManager()), "HY090");
    EXPECT_EQ(statement.SQLExecute(), SQL_SUCCESS);

    // A prepare the data store refuses replaces the statement by nothing: back to S1.
    ASSERT_EQ(Prepare(statement, u"UPDATE people SET x = 1"), SQL_SUCCESS);
    EXPECT_EQ(Prepare(statement, u"SELECT * FROM nowhere"), SQL_ERROR);
    EXPECT_EQ(statement.GetDiagManager().GetRecordCount(), 1);
    EXPECT_EQ(statement.SQLExecute(), SQL_ERROR);
    EXPECT_EQ(FirstSQLState(statement.GetDiagManager()), "HY010");

    // So does a failing direct execution in a prepared state, with its diagnostic posted once.
    ASSERT_EQ(Prepare(statement, u"UPDATE people SET x = 1"), SQL_SUCCESS);
    EXPECT_EQ(StatementExecDirect(statement, u"SELECT * FROM nowhere"), SQL_ERROR);
    EXPECT_EQ(statement.GetDiagManager().GetRecordCount(), 1);
    EXPECT_EQ(statement.SQLExecute(), SQL_ERROR);
    EXPECT_EQ(FirstSQLState(statement.GetDiagManager()), "HY010");
}

TEST_F(StatementTest, CancelWithoutARunningCallLeavesTheCursorOpen) {
    Statement& statement = NewStatement();
    ASSERT_EQ(StatementExecDirect(statement, u"SELECT * FROM people"), SQL_SUCCESS);
    ASSERT_EQ(statement.SQLFetch(), SQL_SUCCESS);
    EXPECT_EQ(statement.SQLCancel(), SQL_SUCCESS);
    EXPECT_EQ(statement.GetDiagManager().GetRecordCount(), 0);
    EXPECT_TRUE(statement.HasOpenCursor());
    EXPECT_EQ(statement.SQLFetch(), SQL_SUCCESS);
}

TEST_F(StatementTest, DataAtExecutionSequence) {
    Statement& statement = NewStatement();
    char token[] = "name";
    SQLLEN indicator = SQL_DATA_AT_EXEC;
    // Preparing describes the parameters afresh, so the binding comes after it.
    ASSERT_EQ(Prepare(statement, u"INSERT INTO people VALUES (?)"), SQL_SUCCESS);
    ASSERT_EQ(
        statement.SQLBindParameter(1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 20, 0, token, 0, &indicator),
        SQL_SUCCESS);
    ScriptedExecutor::m_pushedPieces = 0;
    ASSERT_EQ(statement.SQLExecute(), SQL_NEED_DATA);

    SQLULEN value = 0;
    // Waiting for data, everything but the data exchange is refused and the statement keeps waiting.
    ExpectRefusals(
        statement,
        {
            {"SQLFreeStmt close", [](Statement& s) { return s.SQLFreeStmt(SQL_CLOSE); }, SQL_ERROR, "HY010"},
            {"SQLExecDirect", [](Statement& s) { return StatementExecDirect(s, u"UPDATE people SET x = 1"); },
             SQL_ERROR, "HY010"},
            {"SQLFetch", [](Statement& s) { return s.SQLFetch(); }, SQL_ERROR, "HY010"},
            {"commit", [](Statement& s) { return s.EndTransaction(SQL_COMMIT, false); }, SQL_ERROR, "HY010"},
            {"concurrency",
             [](Statement& s) { return SetAttribute(s, SQL_ATTR_CONCURRENCY, SQL_CONCUR_READ_ONLY); },
             SQL_ERROR, "HY011"},
            {"query timeout", [](Statement& s) { return SetAttribute(s, SQL_ATTR_QUERY_TIMEOUT, 5); },
             SQL_ERROR, "HY010"},
            {"reading an attribute",
             [&](Statement& s) { return s.SQLGetStmtAttrW(SQL_ATTR_MAX_ROWS, &value, 0, nullptr); },
             SQL_ERROR, "HY010"},
            {"SQLPutData before SQLParamData",
             [](Statement& s) { return s.SQLPutData(const_cast<char*>("x"), 1); }, SQL_ERROR, "HY010"},
        });

    SQLPOINTER named = nullptr;
    EXPECT_EQ(statement.SQLParamData(&named), SQL_NEED_DATA);
    EXPECT_EQ(named, token);
    EXPECT_EQ(statement.SQLParamData(&named), SQL_ERROR);
    EXPECT_EQ(FirstSQLState(statement.GetDiagManager()), "HY010");
    EXPECT_EQ(statement.SQLPutData(const_cast<char*>("Ada "), 4), SQL_SUCCESS);
    EXPECT_EQ(statement.SQLPutData(const_cast<char*>("Lovelace"), SQL_NTS), SQL_SUCCESS);
    EXPECT_EQ(statement.SQLParamData(nullptr), SQL_SUCCESS);
    EXPECT_GT(ScriptedExecutor::m_pushedPieces, 0);
    SQLLEN rows = 0;
    EXPECT_EQ(statement.SQLRowCount(&rows), SQL_SUCCESS);
    EXPECT_EQ(rows, 2);

    // A cancel returns a prepared statement to where it was; the next execution starts over.
    ASSERT_EQ(statement.SQLExecute(), SQL_NEED_DATA);
    ASSERT_EQ(statement.SQLParamData(&named), SQL_NEED_DATA);
    EXPECT_EQ(statement.SQLCancel(), SQL_SUCCESS);
    EXPECT_EQ(statement.SQLRowCount(nullptr), SQL_ERROR);
    EXPECT_EQ(FirstSQLState(statement.GetDiagManager()), "HY010");
    EXPECT_EQ(statement.SQLExecute(), SQL_NEED_DATA);
    EXPECT_EQ(statement.SQLParamData(&named), SQL_NEED_DATA);
    EXPECT_EQ(named, token);
}

TEST_F(StatementTest, AFailedPieceEndsTheSequence) {
    Statement& statement = NewStatement();
    SQLINTEGER number = 7;
    SQLLEN indicator = SQL_DATA_AT_EXEC;
    ASSERT_EQ(
        statement.SQLBindParameter(1, SQL_PARAM_INPUT, SQL_C_LONG, SQL_INTEGER, 0, 0, &number, 0, &indicator),
        SQL_SUCCESS);
    ASSERT_EQ(StatementExecDirect(statement, u"INSERT INTO people VALUES (?)"), SQL_NEED_DATA);
    ASSERT_EQ(statement.SQLParamData(nullptr), SQL_NEED_DATA);
    ASSERT_EQ(statement.SQLPutData(&number, 0), SQL_SUCCESS);
    // A number cannot be sent in pieces: the sequence ends, and a direct statement is back in S1.
    EXPECT_EQ(statement.SQLPutData(&number, 0), SQL_ERROR);
    EXPECT_EQ(FirstSQLState(statement.GetDiagManager()), "HY019");
    EXPECT_EQ(statement.SQLParamData(nullptr), SQL_ERROR);
    EXPECT_EQ(FirstSQLState(statement.GetDiagManager()), "HY010");
    EXPECT_EQ(statement.SQLExecute(), SQL_ERROR);
    EXPECT_EQ(StatementExecDirect(statement, u"UPDATE people SET x = 1"), SQL_SUCCESS);
}

class StatementODBC2Test : public StatementFixture {
protected:
    StatementODBC2Test() { m_odbcVersion = SQL_OV_ODBC2; }
};

TEST_F(StatementODBC2Test, CancelClosesTheCursorWithAWarning) {
    Statement& statement = NewStatement();
    ASSERT_EQ(StatementExecDirect(statement, u"SELECT * FROM people"), SQL_SUCCESS);
    EXPECT_EQ(statement.SQLCancel(), SQL_SUCCESS_WITH_INFO);
    EXPECT_EQ(FirstSQLState(statement.GetDiagManager()), "01S05");
    EXPECT_FALSE(statement.HasOpenCursor());
    EXPECT_EQ(statement.SQLFetch(), SQL_ERROR);
}

TEST_F(StatementTest, CatalogFunctionsOpenACursorFromAnyStateWithoutOne) {
    Statement& statement = NewStatement();
    const Support::orvex_wstring none;
    ASSERT_EQ(statement.SQLTables(none, none, Support::orvex_wstring(u"people"), none), SQL_SUCCESS);
    EXPECT_TRUE(statement.HasOpenCursor());
    EXPECT_EQ(statement.SQLFetch(), SQL_SUCCESS);
    EXPECT_EQ(statement.SQLTables(none, none, none, none), SQL_ERROR);
    EXPECT_EQ(FirstSQLState(statement.GetDiagManager()), "24000");
    EXPECT_EQ(statement.SQLCloseCursor(), SQL_SUCCESS);

    // From an executed statement the catalog result replaces the row count.
    ASSERT_EQ(StatementExecDirect(statement, u"UPDATE people SET x = 1"), SQL_SUCCESS);
    ASSERT_EQ(statement.SQLTables(none, none, none, none), SQL_SUCCESS);
    EXPECT_EQ(statement.SQLFetch(), SQL_SUCCESS);
    // A catalog cursor is not a prepared statement: closing it leaves nothing to execute.
    EXPECT_EQ(statement.SQLCloseCursor(), SQL_SUCCESS);
    EXPECT_EQ(statement.SQLExecute(), SQL_ERROR);
    EXPECT_EQ(FirstSQLState(statement.GetDiagManager()), "HY010");
}

}  // namespace
}  // namespace Orvex::ODBC::StatementTesting
