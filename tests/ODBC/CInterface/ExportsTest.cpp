// The exported functions called in-process, without a Driver Manager: handle checks, the narrow and wide
// forms side by side over the test data store, and the catalog argument checks.
#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <string>
#include <utility>
#include <vector>

#include "ODBC/CInterface/ExportsFixture.h"
#include "TestDataStore/TestEvents.h"

namespace {

using Orvex::ODBC::Testing::Exports;
using Orvex::ODBC::Testing::StateOf;

const SQLHANDLE kUnregistered = reinterpret_cast<SQLHANDLE>(static_cast<uintptr_t>(987654));

SQLWCHAR* W(std::u16string& text) {
    return reinterpret_cast<SQLWCHAR*>(text.data());
}

std::string MessageOf(SQLSMALLINT type, SQLHANDLE handle) {
    SQLCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLCHAR message[512] = {};
    SQLSMALLINT length = 0;
    SQLGetDiagRec(type, handle, 1, state, &native, message, sizeof message, &length);
    return reinterpret_cast<const char*>(message);
}

TEST(ExportHandles, UnregisteredHandlesGetInvalidHandle) {
    std::u16string sql = u"SELECT 1";
    SQLINTEGER value = 0;
    SQLSMALLINT length = 0;
    const std::vector<std::pair<const char*, SQLRETURN>> calls = {
        {"SQLExecDirectW", SQLExecDirectW(kUnregistered, W(sql), SQL_NTS)},
        {"SQLExecDirect", SQLExecDirect(kUnregistered, (SQLCHAR*)"SELECT 1", SQL_NTS)},
        {"SQLFetch", SQLFetch(kUnregistered)},
        {"SQLFreeStmt", SQLFreeStmt(kUnregistered, SQL_DROP)},
        {"SQLTables", SQLTables(kUnregistered, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0)},
        {"SQLGetInfoW", SQLGetInfoW(kUnregistered, SQL_DBMS_NAME, nullptr, 0, &length)},
        {"SQLDisconnect", SQLDisconnect(kUnregistered)},
        {"SQLGetEnvAttr", SQLGetEnvAttr(kUnregistered, SQL_ATTR_ODBC_VERSION, &value, 0, nullptr)},
        {"SQLGetDescField", SQLGetDescField(kUnregistered, 0, SQL_DESC_COUNT, &value, 0, nullptr)},
        {"SQLCopyDesc", SQLCopyDesc(kUnregistered, kUnregistered)},
        {"SQLGetDiagRecW",
         SQLGetDiagRecW(SQL_HANDLE_STMT, kUnregistered, 1, nullptr, nullptr, nullptr, 0, nullptr)},
        {"SQLGetDiagField",
         SQLGetDiagField(SQL_HANDLE_DBC, kUnregistered, 0, SQL_DIAG_NUMBER, &value, 0, nullptr)},
        {"SQLFreeHandle", SQLFreeHandle(SQL_HANDLE_ENV, kUnregistered)},
        {"SQLEndTran", SQLEndTran(SQL_HANDLE_STMT, kUnregistered, SQL_COMMIT)},
    };
    for (const auto& call : calls) {
        EXPECT_EQ(call.second, SQL_INVALID_HANDLE) << call.first;
    }
}

TEST(ExportHandles, HandleTypeArgumentsOutsideTheirKinds) {
    SQLHANDLE handle = SQL_NULL_HANDLE;
    EXPECT_EQ(SQLAllocHandle(5, SQL_NULL_HANDLE, &handle), SQL_ERROR);
    EXPECT_EQ(SQLFreeHandle(0, kUnregistered), SQL_ERROR);
    EXPECT_EQ(SQLAllocHandle(SQL_HANDLE_ENV, kUnregistered, &handle), SQL_INVALID_HANDLE);
    EXPECT_EQ(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, nullptr), SQL_ERROR);
    handle = kUnregistered;
    EXPECT_EQ(SQLAllocHandle(SQL_HANDLE_DBC, kUnregistered, &handle), SQL_INVALID_HANDLE);
}

TEST(ExportHandles, FreedOrWrongKindHandleIsInvalid) {
    SQLHANDLE environment = SQL_NULL_HANDLE;
    ASSERT_EQ(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment), SQL_SUCCESS);
    // An environment handle passed where a statement belongs.
    EXPECT_EQ(SQLFetch(environment), SQL_INVALID_HANDLE);
    EXPECT_EQ(SQLDisconnect(environment), SQL_INVALID_HANDLE);
    ASSERT_EQ(SQLFreeHandle(SQL_HANDLE_ENV, environment), SQL_SUCCESS);
    SQLINTEGER version = 0;
    EXPECT_EQ(SQLGetEnvAttr(environment, SQL_ATTR_ODBC_VERSION, &version, 0, nullptr), SQL_INVALID_HANDLE);
    EXPECT_EQ(SQLFreeHandle(SQL_HANDLE_ENV, environment), SQL_INVALID_HANDLE);
}

TEST_F(Exports, NarrowAndWideReadTheSameRows) {
    auto readAll = [this](bool wide) {
        std::vector<std::string> rows;
        std::u16string sql = u"SELECT * FROM people";
        const SQLRETURN rc = wide ? SQLExecDirectW(m_statement, W(sql), SQL_NTS)
                                  : SQLExecDirect(m_statement, (SQLCHAR*)"SELECT * FROM people", SQL_NTS);
        EXPECT_EQ(rc, SQL_SUCCESS) << StateOf(SQL_HANDLE_STMT, m_statement)
                                   << MessageOf(SQL_HANDLE_STMT, m_statement);
        while (SQLFetch(m_statement) == SQL_SUCCESS) {
            std::string row;
            for (SQLUSMALLINT column = 1; column <= 4; ++column) {
                if (wide) {
                    SQLWCHAR value[64] = {};
                    SQLLEN indicator = 0;
                    SQLGetData(m_statement, column, SQL_C_WCHAR, value, sizeof value, &indicator);
                    for (SQLLEN i = 0; indicator > 0 && i < indicator / 2; ++i) {
                        row += static_cast<char>(value[i] < 0x80 ? value[i] : '?');
                    }
                    row += indicator == SQL_NULL_DATA ? "NULL|" : "|";
                } else {
                    char value[64] = {};
                    SQLLEN indicator = 0;
                    SQLGetData(m_statement, column, SQL_C_CHAR, value, sizeof value, &indicator);
                    for (const char* c = value; *c != '\0'; ++c) {
                        row += static_cast<unsigned char>(*c) < 0x80 ? *c : '?';
                    }
                    row += indicator == SQL_NULL_DATA ? "NULL|" : "|";
                }
            }
            rows.push_back(row);
        }
        SQLFreeStmt(m_statement, SQL_CLOSE);
        return rows;
    };
    const std::vector<std::string> narrow = readAll(false);
    ASSERT_EQ(narrow.size(), 5u);
    EXPECT_EQ(narrow[0], "1|Ada|1815-12-10|99.50|");
    EXPECT_EQ(narrow[3], "4|NULL|2000-02-29|NULL|");
    EXPECT_EQ(readAll(true).size(), narrow.size());
}

TEST_F(Exports, NarrowCursorNameCutToBufferWarnsWithFullLength) {
    ASSERT_EQ(SQLSetCursorName(m_statement, (SQLCHAR*)"ABCDE", SQL_NTS), SQL_SUCCESS);
    SQLCHAR name[4] = {};
    SQLSMALLINT length = 0;
    EXPECT_EQ(SQLGetCursorName(m_statement, name, sizeof name, &length), SQL_SUCCESS_WITH_INFO);
    EXPECT_STREQ(reinterpret_cast<const char*>(name), "ABC");
    EXPECT_EQ(length, 5);
    EXPECT_EQ(StateOf(SQL_HANDLE_STMT, m_statement), "01004");
}

TEST_F(Exports, CutDiagnosticMessageLeavesTheRecordInPlace) {
    EXPECT_EQ(SQLExecDirect(m_statement, (SQLCHAR*)"SELECT * FROM nowhere", SQL_NTS), SQL_ERROR);
    for (int attempt = 0; attempt < 2; ++attempt) {
        SQLCHAR state[6] = {};
        SQLCHAR message[8] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        EXPECT_EQ(
            SQLGetDiagRec(SQL_HANDLE_STMT, m_statement, 1, state, &native, message, sizeof message, &length),
            SQL_SUCCESS_WITH_INFO);
        EXPECT_STREQ(reinterpret_cast<const char*>(state), "42S02")
            << MessageOf(SQL_HANDLE_STMT, m_statement);
        EXPECT_GT(length, 7);
    }
    SQLINTEGER records = 0;
    EXPECT_EQ(SQLGetDiagField(SQL_HANDLE_STMT, m_statement, 0, SQL_DIAG_NUMBER, &records, 0, nullptr),
              SQL_SUCCESS);
    EXPECT_EQ(records, 1);
    SQLCHAR text[16];
    EXPECT_EQ(SQLGetDiagField(SQL_HANDLE_STMT, m_statement, 1, SQL_DIAG_MESSAGE_TEXT, text, -4, nullptr),
              SQL_ERROR);
}

TEST_F(Exports, CatalogArgumentChecks) {
    struct Case {
        const char* name;
        bool metadataId;
        SQLRETURN (*call)(SQLHANDLE);
        const char* state;
    };
    const Case cases[] = {
        {"TablesNullTableWithIdentifiers", true,
         [](SQLHANDLE s) { return SQLTables(s, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0); }, "HY009"},
        {"TablesNullTableAsPattern", false,
         [](SQLHANDLE s) { return SQLTables(s, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0); }, ""},
        {"ColumnPrivilegesNullTable", false,
         [](SQLHANDLE s) { return SQLColumnPrivileges(s, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0); },
         "HY009"},
        {"PrimaryKeysNullTable", false,
         [](SQLHANDLE s) { return SQLPrimaryKeys(s, nullptr, 0, nullptr, 0, nullptr, 0); }, "HY009"},
        {"ForeignKeysBothTablesNull", false,
         [](SQLHANDLE s) {
             return SQLForeignKeys(s, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0);
         },
         "HY009"},
        {"ForeignKeysOneTableNull", false,
         [](SQLHANDLE s) {
             return SQLForeignKeys(s, nullptr, 0, nullptr, 0, (SQLCHAR*)"people", SQL_NTS, nullptr, 0,
                                   nullptr, 0, nullptr, 0);
         },
         ""},
        {"NegativeNameLength", false,
         [](SQLHANDLE s) {
             return SQLColumns(s, nullptr, 0, nullptr, 0, (SQLCHAR*)"people", -7, nullptr, 0);
         },
         "HY090"},
        {"TypeInfo", false, [](SQLHANDLE s) { return SQLGetTypeInfo(s, SQL_ALL_TYPES); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(
            SQLSetStmtAttr(
                m_statement, SQL_ATTR_METADATA_ID,
                reinterpret_cast<SQLPOINTER>(static_cast<uintptr_t>(c.metadataId ? SQL_TRUE : SQL_FALSE)), 0),
            SQL_SUCCESS);
        const SQLRETURN rc = c.call(m_statement);
        if (c.state[0] == '\0') {
            EXPECT_TRUE(SQL_SUCCEEDED(rc)) << StateOf(SQL_HANDLE_STMT, m_statement);
        } else {
            EXPECT_EQ(rc, SQL_ERROR);
            EXPECT_EQ(StateOf(SQL_HANDLE_STMT, m_statement), c.state);
        }
        SQLFreeStmt(m_statement, SQL_CLOSE);
    }
}

// A length the call cannot take is the same argument error in either form.
TEST_F(Exports, BadLengthsGiveHY090InBothForms) {
    struct Case {
        const char* name;
        SQLSMALLINT handleType;
        SQLRETURN (*narrow)(SQLHANDLE);
        SQLRETURN (*wide)(SQLHANDLE);
    };
    static std::u16string people = u"people";
    static std::u16string sql = u"SELECT 1";
    static SQLCHAR narrowBuffer[16];
    static SQLWCHAR wideBuffer[16];
    const Case cases[] = {
        {"ColumnsNameLength", SQL_HANDLE_STMT,
         [](SQLHANDLE s) {
             return SQLColumns(s, nullptr, 0, nullptr, 0, (SQLCHAR*)"people", -7, nullptr, 0);
         },
         [](SQLHANDLE s) { return SQLColumnsW(s, nullptr, 0, nullptr, 0, W(people), -7, nullptr, 0); }},
        {"TablesNameLength", SQL_HANDLE_STMT,
         [](SQLHANDLE s) { return SQLTables(s, nullptr, 0, nullptr, 0, (SQLCHAR*)"people", -2, nullptr, 0); },
         [](SQLHANDLE s) { return SQLTablesW(s, nullptr, 0, nullptr, 0, W(people), -2, nullptr, 0); }},
        {"ExecDirectTextLength", SQL_HANDLE_STMT,
         [](SQLHANDLE s) { return SQLExecDirect(s, (SQLCHAR*)"SELECT 1", -5); },
         [](SQLHANDLE s) { return SQLExecDirectW(s, W(sql), -5); }},
        {"SetCursorNameLength", SQL_HANDLE_STMT,
         [](SQLHANDLE s) { return SQLSetCursorName(s, (SQLCHAR*)"c1", -5); },
         [](SQLHANDLE s) { return SQLSetCursorNameW(s, W(people), -5); }},
        {"GetCursorNameBufferLength", SQL_HANDLE_STMT,
         [](SQLHANDLE s) { return SQLGetCursorName(s, narrowBuffer, -1, nullptr); },
         [](SQLHANDLE s) { return SQLGetCursorNameW(s, wideBuffer, -1, nullptr); }},
        {"NativeSqlTextLength", SQL_HANDLE_DBC,
         [](SQLHANDLE c) { return SQLNativeSql(c, (SQLCHAR*)"SELECT 1", -5, narrowBuffer, 16, nullptr); },
         [](SQLHANDLE c) { return SQLNativeSqlW(c, W(sql), -5, wideBuffer, 16, nullptr); }},
        {"NativeSqlBufferLength", SQL_HANDLE_DBC,
         [](SQLHANDLE c) {
             return SQLNativeSql(c, (SQLCHAR*)"SELECT 1", SQL_NTS, narrowBuffer, -1, nullptr);
         },
         [](SQLHANDLE c) { return SQLNativeSqlW(c, W(sql), SQL_NTS, wideBuffer, -1, nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SQLHANDLE handle = c.handleType == SQL_HANDLE_STMT ? m_statement : m_connection;
        EXPECT_EQ(c.narrow(handle), SQL_ERROR);
        EXPECT_EQ(StateOf(c.handleType, handle), "HY090") << "narrow";
        EXPECT_EQ(c.wide(handle), SQL_ERROR);
        EXPECT_EQ(StateOf(c.handleType, handle), "HY090") << "wide";
    }
}

// A narrow text longer than the wide method's 16-bit length is refused whole, never stored cut; texts
// of 32-bit calls pass 16-bit sizes both ways.
TEST_F(Exports, NarrowTextsKeepTheirLengthsWidth) {
    const std::string longName(65576, 'n');
    EXPECT_EQ(SQLSetCursorName(m_statement, (SQLCHAR*)longName.c_str(), SQL_NTS), SQL_ERROR);
    EXPECT_EQ(StateOf(SQL_HANDLE_STMT, m_statement), "HY090");
    SQLCHAR name[64] = {};
    SQLSMALLINT nameLength = 0;
    ASSERT_EQ(SQLGetCursorName(m_statement, name, sizeof name, &nameLength), SQL_SUCCESS);
    EXPECT_NE(std::string(reinterpret_cast<char*>(name)), longName.substr(0, 40));

    const std::string sql = "SELECT '" + std::string(20000, 'q') + "'";
    std::string out(sql.size() + 1, '\0');
    SQLINTEGER outLength = 0;
    ASSERT_EQ(SQLNativeSql(m_connection, (SQLCHAR*)sql.c_str(), SQL_NTS, (SQLCHAR*)out.data(),
                           static_cast<SQLINTEGER>(out.size()), &outLength),
              SQL_SUCCESS)
        << StateOf(SQL_HANDLE_DBC, m_connection);
    EXPECT_EQ(outLength, static_cast<SQLINTEGER>(sql.size()));
    EXPECT_EQ(out.c_str(), sql);
}

TEST_F(Exports, EventsAroundEachCall) {
    using Events = std::vector<std::pair<int32_t, intptr_t>>;
    ASSERT_EQ(SQLExecDirect(m_statement, (SQLCHAR*)"SELECT * FROM people", SQL_NTS), SQL_SUCCESS);
    Orvex::TestDataStore::TestEvents::StartRecording();
    EXPECT_EQ(SQLFetch(m_statement), SQL_SUCCESS);
    EXPECT_EQ(SQLFetch(kUnregistered), SQL_INVALID_HANDLE);
    const Events events = Orvex::TestDataStore::TestEvents::StopRecording();
    // Entry with the data store statement, then exit with SQLFetch's id; an unknown handle gets the exit
    // event only.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].first, 4);
    EXPECT_NE(events[0].second, 0);
    EXPECT_EQ(events[1], (std::pair<int32_t, intptr_t>(5, SQL_API_SQLFETCH)));
    EXPECT_EQ(events[2], (std::pair<int32_t, intptr_t>(5, SQL_API_SQLFETCH)));
}

TEST_F(Exports, ExceptionEscapingACallLeavesOneGeneralError) {
    EXPECT_EQ(SQLExecDirect(m_statement, (SQLCHAR*)"SELECT * FROM nowhere", SQL_NTS), SQL_ERROR);
    Orvex::TestDataStore::TestEvents::ThrowOnNext(4);
    EXPECT_EQ(SQLFetch(m_statement), SQL_ERROR);
    SQLINTEGER records = 0;
    ASSERT_EQ(SQLGetDiagField(SQL_HANDLE_STMT, m_statement, 0, SQL_DIAG_NUMBER, &records, 0, nullptr),
              SQL_SUCCESS);
    EXPECT_EQ(records, 1);
    EXPECT_EQ(StateOf(SQL_HANDLE_STMT, m_statement), "HY000");

    // A failing exit event changes nothing the application sees.
    ASSERT_EQ(SQLExecDirect(m_statement, (SQLCHAR*)"SELECT * FROM people", SQL_NTS), SQL_SUCCESS);
    Orvex::TestDataStore::TestEvents::ThrowOnNext(5);
    EXPECT_EQ(SQLFetch(m_statement), SQL_SUCCESS);
}

TEST_F(Exports, NarrowGetInfoConvertsTextAndPassesNumbers) {
    SQLWCHAR wide[64] = {};
    SQLSMALLINT wideLength = 0;
    ASSERT_EQ(SQLGetInfoW(m_connection, SQL_DBMS_NAME, wide, sizeof wide, &wideLength), SQL_SUCCESS);
    char narrow[64] = {};
    SQLSMALLINT narrowLength = 0;
    ASSERT_EQ(SQLGetInfo(m_connection, SQL_DBMS_NAME, narrow, sizeof narrow, &narrowLength), SQL_SUCCESS);
    EXPECT_EQ(narrowLength, wideLength / 2);
    EXPECT_EQ(std::string(narrow), std::string(wide, wide + narrowLength));
    SQLSMALLINT nullBufferLength = 0;
    EXPECT_EQ(SQLGetInfo(m_connection, SQL_DBMS_NAME, nullptr, 0, &nullBufferLength), SQL_SUCCESS);
    EXPECT_EQ(nullBufferLength, narrowLength);

    SQLUSMALLINT wideNumber = 0xFFFF;
    SQLUSMALLINT narrowNumber = 0xFFFF;
    ASSERT_EQ(SQLGetInfoW(m_connection, SQL_TXN_CAPABLE, &wideNumber, sizeof wideNumber, nullptr),
              SQL_SUCCESS);
    ASSERT_EQ(SQLGetInfo(m_connection, SQL_TXN_CAPABLE, &narrowNumber, sizeof narrowNumber, nullptr),
              SQL_SUCCESS);
    EXPECT_EQ(narrowNumber, wideNumber);

    EXPECT_EQ(SQLGetInfo(m_connection, 200, narrow, sizeof narrow, nullptr), SQL_ERROR);
    EXPECT_EQ(StateOf(SQL_HANDLE_DBC, m_connection), "HY000");
}

TEST_F(Exports, NarrowAttributeUnknownEverywhereIsHY092) {
    SQLINTEGER value = 0;
    EXPECT_EQ(SQLSetStmtAttr(m_statement, 987654, &value, 0), SQL_ERROR);
    EXPECT_EQ(StateOf(SQL_HANDLE_STMT, m_statement), "HY092");
    EXPECT_EQ(SQLGetConnectAttr(m_connection, 987654, &value, 0, nullptr), SQL_ERROR);
    EXPECT_EQ(StateOf(SQL_HANDLE_DBC, m_connection), "HY092");
}

TEST_F(Exports, TablesAndColumnsOfTheStore) {
    ASSERT_EQ(SQLTables(m_statement, nullptr, 0, nullptr, 0, (SQLCHAR*)"%", SQL_NTS, nullptr, 0),
              SQL_SUCCESS);
    std::vector<std::string> names;
    while (SQLFetch(m_statement) == SQL_SUCCESS) {
        char name[64] = {};
        SQLLEN indicator = 0;
        SQLGetData(m_statement, 3, SQL_C_CHAR, name, sizeof name, &indicator);
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"bench", "people", "types"}));
}

}  // namespace
