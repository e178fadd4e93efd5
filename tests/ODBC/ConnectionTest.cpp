// The connection handle: its states before and after connecting, its attributes, its information
// values, transactions and cursor names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DSI/DSIConnection.h"
#include "DSI/IConnection.h"
#include "ODBC/AppDescriptor.h"
#include "ODBC/ConnectionPropertyMap.h"
#include "ODBC/HandleFixture.h"
#include "ODBC/Statement.h"

namespace Orvex::ODBC::Testing {
namespace {

std::vector<SQLWCHAR> Wide(const char* text) {
    std::vector<SQLWCHAR> wide(text, text + std::strlen(text));
    wide.push_back(0);
    return wide;
}

class ConnectionTest : public HandleFixture {
protected:
    void SetUp() override {
        HandleFixture::SetUp();
        SetODBCVersion(SQL_OV_ODBC3);
    }

    Statement& AllocateStatement(Connection& connection, SQLHANDLE* handleOut = nullptr) {
        SQLHANDLE handle = nullptr;
        EXPECT_EQ(SQL_SUCCESS, connection.SQLAllocHandle(SQL_HANDLE_STMT, nullptr, &handle));
        if (handleOut != nullptr) {
            *handleOut = handle;
        }
        return *Driver::GetInstance().GetStatement(handle);
    }

    // A connected connection of a transactional source, with autocommit off.
    Connection& ConnectManualCommit() {
        m_journal.transactional = true;
        m_journal.readOnly = false;
        Connection& connection = Allocate();
        EXPECT_EQ(SQL_SUCCESS, Connect(connection));
        EXPECT_EQ(SQL_SUCCESS,
                  connection.SQLSetConnectAttr(SQL_ATTR_AUTOCOMMIT, IntValue(SQL_AUTOCOMMIT_OFF), 0));
        return connection;
    }

    // A catalog function opens a cursor without preparing a statement text.
    static SQLRETURN ListTables(Statement& statement) {
        const Support::orvex_wstring none;
        return statement.SQLTables(none, none, none, none);
    }

    // SQL_ATTR_TXN_ISOLATION is refused with HY011 only while a transaction or cursor is open, which
    // tells the connected states apart from outside.
    static bool IsInTransactionState(Connection& connection) {
        const SQLRETURN result =
            connection.SQLSetConnectAttr(SQL_ATTR_TXN_ISOLATION, IntValue(SQL_TXN_READ_COMMITTED), 0);
        return result == SQL_ERROR && FirstSQLState(connection.GetDiagManager()) == "HY011";
    }
};

TEST_F(ConnectionTest, CallsBeforeConnecting) {
    Connection& connection = Allocate();
    struct Case {
        const char* name;
        SQLRETURN (*call)(Connection&);
        SQLRETURN result;
        const char* sqlState;
    };
    const Case cases[] = {
        {"functions",
         [](Connection& c) {
             SQLUSMALLINT s = 0;
             return c.SQLGetFunctions(SQL_API_SQLFETCH, &s);
         },
         SQL_ERROR, "HY010"},
        {"native sql",
         [](Connection& c) {
             SQLWCHAR in[] = {'x', 0};
             return c.SQLNativeSqlW(in, SQL_NTS, nullptr, 0, nullptr);
         },
         SQL_ERROR, "08003"},
        {"disconnect", [](Connection& c) { return c.SQLDisconnect(nullptr); }, SQL_ERROR, "08003"},
        {"statement",
         [](Connection& c) {
             SQLHANDLE h = nullptr;
             return c.SQLAllocHandle(SQL_HANDLE_STMT, nullptr, &h);
         },
         SQL_ERROR, "08003"},
        {"descriptor",
         [](Connection& c) {
             SQLHANDLE h = nullptr;
             return c.SQLAllocHandle(SQL_HANDLE_DESC, nullptr, &h);
         },
         SQL_ERROR, "08003"},
        {"translate library",
         [](Connection& c) { return c.SQLSetConnectAttr(SQL_ATTR_TRANSLATE_LIB, nullptr, 0); }, SQL_ERROR,
         "08003"},
        {"packet size",
         [](Connection& c) { return c.SQLSetConnectAttr(SQL_ATTR_PACKET_SIZE, IntValue(4096), 0); },
         SQL_SUCCESS, ""},
        {"end transaction", [](Connection& c) { return c.SQLEndTran(SQL_HANDLE_DBC, nullptr, SQL_COMMIT); },
         SQL_SUCCESS, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result, c.call(connection));
        EXPECT_EQ(c.sqlState, FirstSQLState(connection.GetDiagManager()));
    }

    struct Read {
        SQLINTEGER attribute;
        SQLRETURN result;
    };
    const Read reads[] = {
        {SQL_ATTR_ACCESS_MODE, SQL_SUCCESS},
        {SQL_ATTR_METADATA_ID, SQL_SUCCESS},
        {1234567, SQL_ERROR},
    };
    for (const Read& r : reads) {
        SCOPED_TRACE(r.attribute);
        SQLULEN value = 0;
        EXPECT_EQ(r.result, connection.SQLGetConnectAttr(r.attribute, &value, sizeof(value), nullptr));
    }
}

TEST_F(ConnectionTest, ConnectedWithoutStatements) {
    Connection& connection = Allocate();
    ASSERT_EQ(SQL_SUCCESS, Connect(connection));
    EXPECT_TRUE(connection.IsConnected());
    // A statement of another connection stands in: no statement of this one can exist yet.
    Connection& other = Allocate();
    ASSERT_EQ(SQL_SUCCESS, Connect(other));
    Statement& foreign = AllocateStatement(other);
    struct Case {
        const char* name;
        SQLRETURN result;
        const char* sqlState;
    };
    const Case cases[] = {
        {"connect again", Connect(connection), "08002"},
        {"browse", connection.SQLBrowseConnectW(Wide("DRIVER=T;").data(), SQL_NTS, nullptr, 0, nullptr),
         "08002"},
        {"packet size", connection.SQLSetConnectAttr(SQL_ATTR_PACKET_SIZE, IntValue(4096), 0), "HY011"},
        {"statement call", connection.SQLMoreResults(foreign), ""},
        {"unknown info", connection.SQLGetInfoW(9999, nullptr, 0, nullptr), "HY096"},
    };
    const SQLRETURN expected[] = {SQL_ERROR, SQL_ERROR, SQL_ERROR, SQL_INVALID_HANDLE, SQL_ERROR};
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(expected[i], cases[i].result);
    }

    EXPECT_EQ(SQL_SUCCESS, connection.SQLDisconnect(nullptr));
    EXPECT_FALSE(connection.IsConnected());
}

TEST_F(ConnectionTest, BrowseConnectDialogue) {
    m_journal.needsUserName = true;
    Connection& connection = Allocate();
    SQLWCHAR out[64] = {};
    SQLSMALLINT length = 0;
    auto browse = [&](const char* input) {
        return connection.SQLBrowseConnectW(Wide(input).data(), SQL_NTS, out, 64, &length);
    };
    ASSERT_EQ(SQL_NEED_DATA, browse("DRIVER=T;"));
    EXPECT_EQ(u"UID:User=?;", std::u16string(out, out + length));
    // Leaving the dialogue returns the handle to the unconnected state.
    EXPECT_EQ(SQL_SUCCESS, connection.SQLDisconnect(nullptr));
    EXPECT_FALSE(connection.IsConnected());
    EXPECT_EQ(SQL_ERROR, connection.SQLDisconnect(nullptr));
    EXPECT_EQ("08003", FirstSQLState(connection.GetDiagManager()));

    ASSERT_EQ(SQL_NEED_DATA, browse("DRIVER=T;"));
    // Calls other than the dialogue's are out of sequence meanwhile.
    SQLULEN value = 0;
    EXPECT_EQ(SQL_ERROR, connection.SQLGetConnectAttr(SQL_ATTR_METADATA_ID, &value, 0, nullptr));
    EXPECT_EQ("HY010", FirstSQLState(connection.GetDiagManager()));
    // A setting that was not offered leaves the request as it was.
    EXPECT_EQ(SQL_NEED_DATA, browse("DATABASE=x;"));
    EXPECT_EQ(u"UID:User=?;", std::u16string(out, out + length));
    EXPECT_EQ(SQL_SUCCESS, browse("UID=ann;"));
    EXPECT_TRUE(connection.IsConnected());
    EXPECT_EQ(SQL_ERROR, browse("UID=ann;"));
    EXPECT_EQ("08002", FirstSQLState(connection.GetDiagManager()));
}

TEST_F(ConnectionTest, SupportedFunctions) {
    Connection& connection = Allocate();
    ASSERT_EQ(SQL_SUCCESS, Connect(connection));

    SQLUSMALLINT words[SQL_API_ODBC3_ALL_FUNCTIONS_SIZE];
    std::fill(std::begin(words), std::end(words), 0xFFFF);
    ASSERT_EQ(SQL_SUCCESS, connection.SQLGetFunctions(SQL_API_ODBC3_ALL_FUNCTIONS, words));
    for (int i = 0; i < SQL_API_ODBC3_ALL_FUNCTIONS_SIZE; ++i) {
        SCOPED_TRACE(i);
        const SQLUSMALLINT expected = i == 0    ? 0x3BF0
                                      : i == 1  ? 0x003F
                                      : i == 2  ? 0xBB00
                                      : i == 3  ? 0xFFF3
                                      : i == 4  ? 0x01CE
                                      : i == 62 ? 0xFA00
                                      : i == 63 ? 0x3F5F
                                                : 0;
        EXPECT_EQ(expected, words[i]);
    }
    EXPECT_TRUE(SQL_FUNC_EXISTS(words, SQL_API_SQLALLOCHANDLE));
    EXPECT_TRUE(SQL_FUNC_EXISTS(words, SQL_API_SQLFETCHSCROLL));
    EXPECT_FALSE(SQL_FUNC_EXISTS(words, SQL_API_SQLALLOCCONNECT));
    EXPECT_FALSE(SQL_FUNC_EXISTS(words, SQL_API_SQLBINDPARAM));

    SQLUSMALLINT entries[100];
    ASSERT_EQ(SQL_SUCCESS, connection.SQLGetFunctions(SQL_API_ALL_FUNCTIONS, entries));
    for (int id = 0; id < 100; ++id) {
        SCOPED_TRACE(id);
        const bool listed = (id >= 1 && id <= 23) || (id >= 40 && id <= 67) || (id >= 70 && id <= 72);
        EXPECT_EQ(listed ? SQL_TRUE : SQL_FALSE, entries[id]);
    }

    // An ODBC 2 function counts only for an ODBC 2 application.
    SQLUSMALLINT supported = 7;
    EXPECT_EQ(SQL_SUCCESS, connection.SQLGetFunctions(SQL_API_SQLALLOCCONNECT, &supported));
    EXPECT_EQ(SQL_FALSE, supported);
}

TEST_F(ConnectionTest, InformationValues) {
    Connection& connection = Allocate();
    ASSERT_EQ(SQL_SUCCESS, Connect(connection));

    // SQL_GETDATA_EXTENSIONS is the restricted set unless the driver says otherwise.
    SQLUINTEGER extensions = 0;
    EXPECT_EQ(SQL_SUCCESS, connection.SQLGetInfoW(SQL_GETDATA_EXTENSIONS, &extensions, 0, nullptr));
    EXPECT_EQ(static_cast<SQLUINTEGER>(SQL_GD_BLOCK), extensions);

    // Cursor sensitivity is written in exactly four bytes.
    unsigned char sensitivity[8];
    std::memset(sensitivity, 0xAB, sizeof(sensitivity));
    SQLSMALLINT length = 0;
    EXPECT_EQ(SQL_SUCCESS, connection.SQLGetInfoW(SQL_CURSOR_SENSITIVITY, sensitivity, 8, &length));
    EXPECT_EQ(4, length);
    EXPECT_EQ(0xAB, sensitivity[4]);

    // The data source name is answered once connected, though no property table has it.
    SQLWCHAR name[32] = {};
    EXPECT_EQ(SQL_SUCCESS, connection.SQLGetInfoW(SQL_DATA_SOURCE_NAME, name, sizeof(name), &length));

    // The database name is the current catalog.
    SQLWCHAR catalog[] = {'s', 'a', 'l', 'e', 's', 0};
    ASSERT_EQ(SQL_SUCCESS, connection.SQLSetConnectAttr(SQL_ATTR_CURRENT_CATALOG, catalog, SQL_NTS));
    SQLWCHAR database[32] = {};
    EXPECT_EQ(SQL_SUCCESS, connection.SQLGetInfoW(SQL_DATABASE_NAME, database, sizeof(database), &length));
    EXPECT_EQ(u"sales", std::u16string(database, database + length / 2));

    // A cut text reports its whole length and a truncation warning.
    SQLWCHAR small[3] = {};
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO,
              connection.SQLGetInfoW(SQL_DATABASE_NAME, small, sizeof(small), &length));
    EXPECT_EQ(10, length);
    EXPECT_EQ("01004", FirstSQLState(connection.GetDiagManager()));
}

TEST_F(ConnectionTest, AttributeStore) {
    Connection& connection = Allocate();
    ASSERT_EQ(SQL_SUCCESS, Connect(connection));
    struct Case {
        const char* name;
        SQLINTEGER attribute;
        SQLULEN value;
        SQLRETURN result;
        const char* sqlState;
    };
    const Case sets[] = {
        {"async off", SQL_ATTR_ASYNC_ENABLE, SQL_ASYNC_ENABLE_OFF, SQL_SUCCESS, ""},
        {"async on", SQL_ATTR_ASYNC_ENABLE, SQL_ASYNC_ENABLE_ON, SQL_ERROR, "HYC00"},
        {"auto ipd", SQL_ATTR_AUTO_IPD, SQL_TRUE, SQL_ERROR, "HY092"},
        {"connection dead", SQL_ATTR_CONNECTION_DEAD, SQL_CD_TRUE, SQL_ERROR, "HY092"},
        {"static cursor", SQL_ATTR_CURSOR_TYPE, SQL_CURSOR_STATIC, SQL_SUCCESS_WITH_INFO, "01S02"},
        {"locking", SQL_ATTR_CONCURRENCY, SQL_CONCUR_LOCK, SQL_ERROR, "HY024"},
        {"read only", SQL_ATTR_CONCURRENCY, SQL_CONCUR_READ_ONLY, SQL_SUCCESS, ""},
        {"row number", SQL_ATTR_ROW_NUMBER, 1, SQL_ERROR, "HY092"},
        {"unknown", 1234567, 1, SQL_ERROR, "HY092"},
    };
    for (const Case& c : sets) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result, connection.SQLSetConnectAttr(c.attribute, IntValue(c.value), 0));
        EXPECT_EQ(c.sqlState, FirstSQLState(connection.GetDiagManager()));
    }

    SQLULEN value = 99;
    EXPECT_EQ(SQL_SUCCESS, connection.SQLGetConnectAttr(SQL_ATTR_ASYNC_ENABLE, &value, 0, nullptr));
    EXPECT_EQ(SQL_ASYNC_ENABLE_OFF, value);
    SQLUINTEGER metadataId = 99;
    EXPECT_EQ(SQL_SUCCESS, connection.SQLGetConnectAttr(SQL_ATTR_METADATA_ID, &metadataId, 0, nullptr));
    EXPECT_EQ(static_cast<SQLUINTEGER>(SQL_FALSE), metadataId);
    // The refused cursor type was dropped, and a statement attribute never set reads as unknown.
    EXPECT_EQ(SQL_ERROR, connection.SQLGetConnectAttr(SQL_ATTR_CURSOR_TYPE, &value, 0, nullptr));
    EXPECT_EQ("HY092", FirstSQLState(connection.GetDiagManager()));
    EXPECT_EQ(SQL_ERROR, connection.SQLGetConnectAttr(SQL_ATTR_ANSI_APP, &value, 0, nullptr));
    EXPECT_EQ(SQL_ERROR, connection.SQLGetConnectAttr(SQL_ATTR_ROW_BIND_TYPE, &value, 0, nullptr));
    ASSERT_EQ(SQL_SUCCESS, connection.SQLSetConnectAttr(SQL_ATTR_ROW_BIND_TYPE, IntValue(24), 0));
    EXPECT_EQ(SQL_SUCCESS, connection.SQLGetConnectAttr(SQL_ATTR_ROW_BIND_TYPE, &value, 0, nullptr));
    EXPECT_EQ(24u, value);
}

TEST_F(ConnectionTest, AutocommitOffNeedsTransactions) {
    // A read-only source without transactions keeps autocommit on and says nothing.
    Connection& readOnly = Allocate();
    ASSERT_EQ(SQL_SUCCESS, Connect(readOnly));
    EXPECT_EQ(SQL_SUCCESS, readOnly.SQLSetConnectAttr(SQL_ATTR_AUTOCOMMIT, IntValue(SQL_AUTOCOMMIT_OFF), 0));
    EXPECT_TRUE(readOnly.IsAutoCommit());

    m_journal.readOnly = false;
    Connection& writable = Allocate();
    ASSERT_EQ(SQL_SUCCESS, Connect(writable));
    EXPECT_EQ(SQL_ERROR, writable.SQLSetConnectAttr(SQL_ATTR_AUTOCOMMIT, IntValue(SQL_AUTOCOMMIT_OFF), 0));
    EXPECT_EQ("HYC00", FirstSQLState(writable.GetDiagManager()));
    EXPECT_TRUE(writable.IsAutoCommit());
}

TEST_F(ConnectionTest, AutocommitOffAskedBeforeConnectingIsAppliedByTheConnect) {
    m_journal.readOnly = false;
    Connection& connection = Allocate();
    // The source reports transactions only once connected.
    EXPECT_EQ(SQL_ERROR, connection.SQLSetConnectAttr(SQL_ATTR_AUTOCOMMIT, IntValue(SQL_AUTOCOMMIT_OFF), 0));
    EXPECT_EQ("HYC00", FirstSQLState(connection.GetDiagManager()));
    static_cast<DSI::DSIConnection&>(connection.GetDataStoreConnection()).SetTransactionCapable(SQL_TC_ALL);
    ASSERT_EQ(SQL_SUCCESS, Connect(connection));
    EXPECT_FALSE(connection.IsAutoCommit());

    // Applied once: switched back on, a later connect on the handle leaves it on.
    ASSERT_EQ(SQL_SUCCESS, connection.SQLSetConnectAttr(SQL_ATTR_AUTOCOMMIT, IntValue(SQL_AUTOCOMMIT_ON), 0));
    ASSERT_EQ(SQL_SUCCESS, connection.SQLDisconnect(nullptr));
    ASSERT_EQ(SQL_SUCCESS, Connect(connection));
    EXPECT_TRUE(connection.IsAutoCommit());
}

TEST_F(ConnectionTest, OpenCursorsInAutocommitMode) {
    Connection& connection = Allocate();
    ASSERT_EQ(SQL_SUCCESS, Connect(connection));
    Statement& statement = AllocateStatement(connection);
    EXPECT_FALSE(IsInTransactionState(connection));

    // A catalog result opens a cursor, and in autocommit mode leaves the state as it was.
    ASSERT_EQ(SQL_SUCCESS, ListTables(statement));
    EXPECT_TRUE(connection.HasOpenCursors());
    EXPECT_FALSE(IsInTransactionState(connection));
    // Changing the catalog under an open cursor is refused.
    SQLWCHAR catalog[] = {'x', 0};
    EXPECT_EQ(SQL_ERROR, connection.SQLSetConnectAttr(SQL_ATTR_CURRENT_CATALOG, catalog, SQL_NTS));
    EXPECT_EQ("24000", FirstSQLState(connection.GetDiagManager()));

    EXPECT_EQ(SQL_SUCCESS, connection.SQLCloseCursor(statement));
    EXPECT_EQ(SQL_SUCCESS, connection.SQLSetConnectAttr(SQL_ATTR_CURRENT_CATALOG, catalog, SQL_NTS));

    // Disconnecting in autocommit mode closes the open cursors first.
    ASSERT_EQ(SQL_SUCCESS, ListTables(statement));
    EXPECT_EQ(SQL_SUCCESS, connection.SQLDisconnect(nullptr));
    EXPECT_FALSE(connection.IsConnected());
}

TEST_F(ConnectionTest, ManualCommitTransactions) {
    Connection& connection = ConnectManualCommit();
    SQLHANDLE handle = nullptr;
    Statement& statement = AllocateStatement(connection, &handle);

    ASSERT_EQ(SQL_SUCCESS, ListTables(statement));
    EXPECT_TRUE(connection.IsInTransaction());
    EXPECT_TRUE(IsInTransactionState(connection));
    EXPECT_EQ(1, m_journal.begins);
    EXPECT_EQ(1, Env().GetOpenTransactionCount());

    EXPECT_EQ(SQL_ERROR, connection.SQLDisconnect(nullptr));
    EXPECT_EQ("25000", FirstSQLState(connection.GetDiagManager()));
    EXPECT_TRUE(connection.IsConnected());
    EXPECT_EQ(SQL_ERROR, connection.SQLEndTran(SQL_HANDLE_DBC, nullptr, 2));
    EXPECT_EQ("HY012", FirstSQLState(connection.GetDiagManager()));
    EXPECT_TRUE(connection.IsInTransaction());

    EXPECT_EQ(SQL_SUCCESS, connection.SQLEndTran(SQL_HANDLE_DBC, nullptr, SQL_COMMIT));
    EXPECT_EQ(1, m_journal.commits);
    EXPECT_FALSE(connection.IsInTransaction());
    EXPECT_EQ(0, Env().GetOpenTransactionCount());
    EXPECT_EQ(SQL_SUCCESS, connection.SQLEndTran(SQL_HANDLE_DBC, nullptr, SQL_COMMIT));
    EXPECT_EQ(1, m_journal.commits);

    // Freeing the last statement keeps the transaction state; the environment's end then leaves the
    // connection without statements.
    ASSERT_EQ(SQL_SUCCESS, connection.SQLFreeStmt(statement, SQL_CLOSE));
    ASSERT_EQ(SQL_SUCCESS, ListTables(statement));
    EXPECT_EQ(SQL_SUCCESS, connection.SQLFreeHandle(SQL_HANDLE_STMT, handle));
    EXPECT_EQ(nullptr, Driver::GetInstance().GetStatement(handle));
    EXPECT_TRUE(IsInTransactionState(connection));
    EXPECT_EQ(SQL_SUCCESS, Env().SQLEndTran(SQL_HANDLE_ENV, nullptr, SQL_ROLLBACK));
    EXPECT_EQ(1, m_journal.rollbacks);
    EXPECT_EQ(SQL_SUCCESS, connection.SQLDisconnect(nullptr));
}

TEST_F(ConnectionTest, FailedBeginLeavesNoTransaction) {
    m_journal.failBegin = true;
    Connection& connection = ConnectManualCommit();
    Statement& statement = AllocateStatement(connection);

    EXPECT_EQ(SQL_ERROR, ListTables(statement));
    EXPECT_EQ("HY000", FirstSQLState(statement.GetDiagManager()));
    EXPECT_FALSE(connection.IsInTransaction());
    EXPECT_EQ(0, Env().GetOpenTransactionCount());
    EXPECT_FALSE(IsInTransactionState(connection));
}

TEST_F(ConnectionTest, DisconnectForgetsTheStatementHandles) {
    Connection& connection = Allocate();
    ASSERT_EQ(SQL_SUCCESS, Connect(connection));
    SQLHANDLE first = nullptr;
    SQLHANDLE second = nullptr;
    AllocateStatement(connection, &first);
    AllocateStatement(connection, &second);
    EXPECT_EQ(SQL_SUCCESS, connection.SQLDisconnect(nullptr));
    EXPECT_EQ(nullptr, Driver::GetInstance().GetStatement(first));
    EXPECT_EQ(nullptr, Driver::GetInstance().GetStatement(second));
    EXPECT_FALSE(connection.HasStatements());
}

TEST_F(ConnectionTest, CursorNames) {
    Connection& connection = Allocate();
    Connection& other = Allocate();
    ASSERT_EQ(SQL_SUCCESS, Connect(connection));
    ASSERT_EQ(SQL_SUCCESS, Connect(other));
    Statement& first = AllocateStatement(connection);
    Statement& second = AllocateStatement(connection);
    Statement& elsewhere = AllocateStatement(other);

    connection.SetCursorNameForStatement(u"orders", first);
    connection.SetCursorNameForStatement(u"orders", first);
    connection.SetCursorNameForStatement(u"ORDERS", second);
    other.SetCursorNameForStatement(u"orders", elsewhere);
    try {
        connection.SetCursorNameForStatement(u"orders", second);
        ADD_FAILURE() << "a second statement took the name";
    } catch (Support::ErrorException& exception) {
        EXPECT_EQ(49, exception.GetDiagState());
    }
    EXPECT_EQ(Support::orvex_wstring(u"ORDERS"), second.GetCursorName());

    // A limit of 0 means none; a non-zero limit counts characters.
    int32_t key = 0;
    ASSERT_TRUE(ConnectionPropertyMap::FindInfoProperty(SQL_MAX_CURSOR_NAME_LEN, key));
    connection.SetCursorNameForStatement(Support::orvex_wstring(u"a_rather_long_cursor_name_indeed"), second);
    connection.GetDataStoreConnection().SetProperty(key, Support::AttributeData::MakeNewUInt16(4));
    connection.SetCursorNameForStatement(u"abcd", second);
    try {
        connection.SetCursorNameForStatement(u"abcde", second);
        ADD_FAILURE() << "a name above the limit was taken";
    } catch (Support::ErrorException& exception) {
        EXPECT_EQ(48, exception.GetDiagState());
    }
}

TEST_F(ConnectionTest, ExplicitDescriptors) {
    Connection& connection = Allocate();
    ASSERT_EQ(SQL_SUCCESS, Connect(connection));
    SQLHANDLE descriptor = nullptr;
    ASSERT_EQ(SQL_SUCCESS, connection.SQLAllocHandle(SQL_HANDLE_DESC, nullptr, &descriptor));
    EXPECT_NE(nullptr, Driver::GetInstance().GetAppDescriptor(descriptor));
    EXPECT_EQ(SQL_SUCCESS, connection.SQLFreeHandle(SQL_HANDLE_DESC, descriptor));
    EXPECT_EQ(nullptr, Driver::GetInstance().GetAppDescriptor(descriptor));
    EXPECT_EQ(SQL_ERROR, connection.SQLFreeHandle(SQL_HANDLE_DESC, descriptor));

    Statement& statement = AllocateStatement(connection);
    const SQLHANDLE implicit =
        reinterpret_cast<SQLHANDLE>(static_cast<uintptr_t>(statement.GetImplicitARD().GetHandle()));
    EXPECT_EQ(SQL_ERROR, connection.SQLFreeHandle(SQL_HANDLE_DESC, implicit));
    EXPECT_EQ("HY017", FirstSQLState(connection.GetDiagManager()));
}

}  // namespace
}  // namespace Orvex::ODBC::Testing
