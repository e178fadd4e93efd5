// The environment handle: its attributes, its two states and the transactions of its connections.
#include <gtest/gtest.h>

#include "DSI/IConnection.h"
#include "ODBC/ConnectionPropertyMap.h"
#include "ODBC/HandleFixture.h"

namespace Orvex::ODBC::Testing {
namespace {

using EnvironmentTest = HandleFixture;

TEST_F(EnvironmentTest, OnlyTheVersionIsReachableBeforeItIsSet) {
    SQLINTEGER value = 0;
    EXPECT_EQ(SQL_SUCCESS, Env().SQLGetEnvAttr(SQL_ATTR_ODBC_VERSION, &value, 0, nullptr));
    EXPECT_EQ(SQL_OV_ODBC3, value);

    // Until the application names its version, the environment answers in ODBC 2 SQLSTATEs.
    EXPECT_EQ(SQL_ERROR, Env().SQLGetEnvAttr(SQL_ATTR_OUTPUT_NTS, &value, 0, nullptr));
    EXPECT_EQ("S1010", FirstSQLState(Env().GetDiagManager()));
    EXPECT_EQ(SQL_ERROR, Env().SQLSetEnvAttr(SQL_ATTR_CONNECTION_POOLING, IntValue(SQL_CP_OFF), 0));
    EXPECT_EQ("S1010", FirstSQLState(Env().GetDiagManager()));
}

TEST_F(EnvironmentTest, AttributesAfterTheVersion) {
    SetODBCVersion(SQL_OV_ODBC3);
    struct Case {
        const char* name;
        SQLINTEGER attribute;
        SQLRETURN result;
        SQLINTEGER value;  // when the read succeeds
    };
    const Case reads[] = {
        {"version", SQL_ATTR_ODBC_VERSION, SQL_SUCCESS, SQL_OV_ODBC3},
        {"output nts", SQL_ATTR_OUTPUT_NTS, SQL_SUCCESS, SQL_TRUE},
        {"pooling default", SQL_ATTR_CONNECTION_POOLING, SQL_SUCCESS, SQL_CP_OFF},
        {"match default", SQL_ATTR_CP_MATCH, SQL_SUCCESS, SQL_CP_STRICT_MATCH},
        {"unicode type of UTF-16", 1065, SQL_SUCCESS, 1},
        {"unknown attribute", 4242, SQL_NO_DATA, 0},
    };
    for (const Case& c : reads) {
        SCOPED_TRACE(c.name);
        SQLINTEGER value = -1;
        EXPECT_EQ(c.result, Env().SQLGetEnvAttr(c.attribute, &value, 0, nullptr));
        EXPECT_EQ(0, Env().GetDiagManager().GetRecordCount());
        if (c.result == SQL_SUCCESS) {
            EXPECT_EQ(c.value, value);
        }
    }

    struct Refusal {
        const char* name;
        SQLINTEGER attribute;
        SQLULEN value;
        const char* sqlState;
    };
    const Refusal refusals[] = {
        {"output nts off", SQL_ATTR_OUTPUT_NTS, SQL_FALSE, "HYC00"},
        {"unicode type", 1065, 2, "HY000"},
        {"unknown attribute", 4242, 0, "HY000"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(SQL_ERROR, Env().SQLSetEnvAttr(r.attribute, IntValue(r.value), 0));
        EXPECT_EQ(r.sqlState, FirstSQLState(Env().GetDiagManager()));
    }
    SQLINTEGER value = 0;
    EXPECT_EQ(SQL_SUCCESS, Env().SQLGetEnvAttr(SQL_ATTR_OUTPUT_NTS, &value, 0, nullptr));
    EXPECT_EQ(SQL_TRUE, value);
}

TEST_F(EnvironmentTest, VersionTwoSwitchesTheStatesOfNewConnectionsToo) {
    SetODBCVersion(SQL_OV_ODBC2);
    EXPECT_TRUE(Env().GetDiagManager().IsODBC2Behavior());
    SQLHANDLE handle = nullptr;
    Connection& connection = Allocate(&handle);
    EXPECT_TRUE(connection.GetDiagManager().IsODBC2Behavior());
    EXPECT_EQ(SQL_SUCCESS, Env().SQLFreeHandle(SQL_HANDLE_DBC, handle));

    SetODBCVersion(SQL_OV_ODBC3);
    EXPECT_FALSE(Env().GetDiagManager().IsODBC2Behavior());
    EXPECT_FALSE(Allocate().GetDiagManager().IsODBC2Behavior());
}

TEST_F(EnvironmentTest, StatesFollowTheConnections) {
    SetODBCVersion(SQL_OV_ODBC3);
    // No connection: nothing to end, and nothing to free.
    EXPECT_EQ(SQL_ERROR, Env().SQLEndTran(SQL_HANDLE_ENV, nullptr, SQL_COMMIT));
    EXPECT_EQ(0, Env().GetDiagManager().GetRecordCount());
    EXPECT_EQ(SQL_ERROR, Env().SQLFreeHandle(SQL_HANDLE_DBC, nullptr));
    EXPECT_EQ("HY000", FirstSQLState(Env().GetDiagManager()));
    SQLHANDLE handle = nullptr;
    EXPECT_EQ(SQL_ERROR, Env().SQLAllocHandle(SQL_HANDLE_STMT, nullptr, &handle));
    EXPECT_EQ(SQL_ERROR, Env().SQLAllocHandle(SQL_HANDLE_DBC, nullptr, nullptr));
    EXPECT_EQ("HY009", FirstSQLState(Env().GetDiagManager()));
    EXPECT_EQ(0, Env().GetConnectionCount());

    SQLHANDLE first = nullptr;
    SQLHANDLE second = nullptr;
    Allocate(&first);
    Allocate(&second);
    EXPECT_EQ(SQL_ERROR, Env().SQLSetEnvAttr(SQL_ATTR_ODBC_VERSION, IntValue(SQL_OV_ODBC3), 0));
    EXPECT_EQ("HY010", FirstSQLState(Env().GetDiagManager()));
    EXPECT_EQ(SQL_ERROR, Env().SQLEndTran(SQL_HANDLE_ENV, nullptr, 2));
    EXPECT_EQ("HY012", FirstSQLState(Env().GetDiagManager()));
    EXPECT_EQ(SQL_SUCCESS, Env().SQLEndTran(SQL_HANDLE_ENV, nullptr, SQL_COMMIT));

    EXPECT_EQ(SQL_SUCCESS, Env().SQLFreeHandle(SQL_HANDLE_DBC, first));
    EXPECT_EQ(nullptr, Driver::GetInstance().GetConnection(first));
    EXPECT_EQ(SQL_ERROR, Env().SQLFreeHandle(SQL_HANDLE_DBC, first));
    EXPECT_EQ("HY000", FirstSQLState(Env().GetDiagManager()));
    EXPECT_EQ(SQL_ERROR, Env().SQLSetEnvAttr(SQL_ATTR_ODBC_VERSION, IntValue(SQL_OV_ODBC3), 0));

    EXPECT_EQ(SQL_SUCCESS, Env().SQLFreeHandle(SQL_HANDLE_DBC, second));
    EXPECT_EQ(SQL_SUCCESS, Env().SQLSetEnvAttr(SQL_ATTR_ODBC_VERSION, IntValue(SQL_OV_ODBC3), 0));
    EXPECT_EQ(SQL_ERROR, Env().SQLEndTran(SQL_HANDLE_ENV, nullptr, SQL_COMMIT));
}

TEST_F(EnvironmentTest, FreedEnvironmentTakesItsConnectionHandlesAlong) {
    SetODBCVersion(SQL_OV_ODBC3);
    SQLHANDLE handle = nullptr;
    Allocate(&handle);
    m_environment.reset();
    EXPECT_EQ(nullptr, Driver::GetInstance().GetConnection(handle));
}

TEST_F(EnvironmentTest, OneOpenTransactionAtATimeWhenTheDataSourceSaysSo) {
    m_journal.transactional = true;
    SetODBCVersion(SQL_OV_ODBC3);
    Connection& first = Allocate();
    Connection& second = Allocate();
    for (Connection* connection : {&first, &second}) {
        ASSERT_EQ(SQL_SUCCESS, Connect(*connection));
        ASSERT_EQ(SQL_SUCCESS,
                  connection->SQLSetConnectAttr(SQL_ATTR_AUTOCOMMIT, IntValue(SQL_AUTOCOMMIT_OFF), 0));
    }
    int32_t key = 0;
    ASSERT_TRUE(ConnectionPropertyMap::FindInfoProperty(SQL_MULTIPLE_ACTIVE_TXN, key));
    second.GetDataStoreConnection().SetProperty(
        key, Support::AttributeData::MakeNewWString(Support::orvex_wstring(u"N")));
    // A statement takes the first connection to the state in which transactions are ended.
    SQLHANDLE statement = nullptr;
    ASSERT_EQ(SQL_SUCCESS, first.SQLAllocHandle(SQL_HANDLE_STMT, nullptr, &statement));

    EXPECT_TRUE(first.BeginTransaction(nullptr));
    EXPECT_EQ(1, Env().GetOpenTransactionCount());
    EXPECT_FALSE(second.BeginTransaction(nullptr));
    EXPECT_EQ("HY000", FirstSQLState(second.GetDiagManager()));
    EXPECT_FALSE(second.IsInTransaction());
    EXPECT_EQ(1, Env().GetOpenTransactionCount());
    EXPECT_EQ(1, m_journal.begins);

    // The environment ends only the connections that have a transaction.
    EXPECT_EQ(SQL_SUCCESS, Env().SQLEndTran(SQL_HANDLE_ENV, nullptr, SQL_ROLLBACK));
    EXPECT_EQ(1, m_journal.rollbacks);
    EXPECT_EQ(0, Env().GetOpenTransactionCount());
    EXPECT_FALSE(first.IsInTransaction());
}

}  // namespace
}  // namespace Orvex::ODBC::Testing
