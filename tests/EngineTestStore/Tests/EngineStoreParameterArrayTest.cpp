// Parameter arrays and parameter descriptions through the unixODBC Driver Manager into the
// engine-backed store, as applications bind them: column-wise and row-wise arrays with status and
// processed pointers and an operation array, narrow and wide, a procedure that returns rows per set,
// and SQLDescribeParam with the descriptor fields behind it.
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
using ArrayRows = std::vector<std::vector<std::string>>;

constexpr SQLULEN kSets = 5;

SQLCHAR* ArrayText(const char* sql) {
    return reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql));
}

SQLRETURN RunArraySql(DriverManagerStatement& statement, const char* sql) {
    return SQLExecDirect(statement.Handle(), ArrayText(sql), SQL_NTS);
}

// The status array, the processed count and the rows of one array execution.
struct ArrayOutcome {
    SQLRETURN code;
    std::vector<SQLUSMALLINT> statuses;
    SQLULEN processed;
    ArrayRows rows;
};

class EngineStoreParameterArray : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        m_connection.reset(new DriverManagerConnection(0, ""));
        ASSERT_TRUE(m_connection->Connected()) << m_connection->Error();
        DriverManagerStatement statement(*m_connection);
        ASSERT_TRUE(SQL_SUCCEEDED(RunArraySql(statement, "CREATE TABLE pa (id INTEGER, s VARCHAR(4))")))
            << statement.Error();
    }

    // INSERT INTO pa VALUES (?, ?) over five sets, bound column-wise or (GetParam) row-wise; the
    // operation array ignores the sets named.
    ArrayOutcome Insert(const std::vector<SQLINTEGER>& ids, const std::vector<std::string>& texts,
                        const std::vector<SQLULEN>& ignored) {
        DriverManagerStatement statement(*m_connection);
        ArrayOutcome outcome{SQL_ERROR, std::vector<SQLUSMALLINT>(kSets, 99), 99, {}};
        std::vector<SQLUSMALLINT> operations(kSets, SQL_PARAM_PROCEED);
        for (SQLULEN set : ignored) {
            operations[set - 1] = SQL_PARAM_IGNORE;
        }
        SQLHSTMT handle = statement.Handle();
        SQLSetStmtAttr(handle, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(kSets), 0);
        SQLSetStmtAttr(handle, SQL_ATTR_PARAM_STATUS_PTR, outcome.statuses.data(), 0);
        SQLSetStmtAttr(handle, SQL_ATTR_PARAMS_PROCESSED_PTR, &outcome.processed, 0);
        SQLSetStmtAttr(handle, SQL_ATTR_PARAM_OPERATION_PTR, operations.data(), 0);
        struct Row {
            SQLINTEGER id;
            SQLLEN idLength;
            char text[16];
            SQLLEN textLength;
        };
        std::vector<Row> rows(kSets);
        for (size_t i = 0; i < kSets; ++i) {
            rows[i] = Row{ids[i], 0, {}, SQL_NTS};
            texts[i].copy(rows[i].text, sizeof rows[i].text - 1);
        }
        std::vector<SQLINTEGER> idColumn(ids);
        std::vector<char> textColumn(kSets * 16, '\0');
        std::vector<SQLLEN> textLengths(kSets, SQL_NTS);
        for (size_t i = 0; i < kSets; ++i) {
            texts[i].copy(&textColumn[i * 16], 15);
        }
        if (GetParam()) {
            SQLSetStmtAttr(handle, SQL_ATTR_PARAM_BIND_TYPE, reinterpret_cast<SQLPOINTER>(sizeof(Row)), 0);
            SQLBindParameter(handle, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &rows[0].id, 0,
                             &rows[0].idLength);
            SQLBindParameter(handle, 2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 15, 0, rows[0].text, 16,
                             &rows[0].textLength);
        } else {
            SQLBindParameter(handle, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, idColumn.data(), 0,
                             nullptr);
            SQLBindParameter(handle, 2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 15, 0, textColumn.data(),
                             16, textLengths.data());
        }
        outcome.code = RunArraySql(statement, "INSERT INTO pa VALUES (?, ?)");
        DriverManagerStatement select(*m_connection);
        EXPECT_TRUE(SQL_SUCCEEDED(RunArraySql(select, "SELECT id, s FROM pa"))) << select.Error();
        outcome.rows = select.Rows();
        DriverManagerStatement clear(*m_connection);
        EXPECT_TRUE(SQL_SUCCEEDED(RunArraySql(clear, "DELETE FROM pa")) ||
                    RunArraySql(clear, "DELETE FROM pa") == SQL_NO_DATA);
        return outcome;
    }

    std::unique_ptr<DriverManagerConnection> m_connection;
};

TEST_P(EngineStoreParameterArray, StatusesNameEachSetItsOwnOutcome) {
    const std::vector<SQLINTEGER> ids = {1, 2, 3, 4, 5};
    const std::vector<std::string> fit = {"a", "b", "c", "d", "e"};
    {
        SCOPED_TRACE("set 3 ignored");
        const ArrayOutcome outcome = Insert(ids, fit, {3});
        EXPECT_EQ(outcome.code, SQL_SUCCESS);
        EXPECT_EQ(outcome.statuses,
                  (std::vector<SQLUSMALLINT>{SQL_PARAM_SUCCESS, SQL_PARAM_SUCCESS, SQL_PARAM_UNUSED,
                                             SQL_PARAM_SUCCESS, SQL_PARAM_SUCCESS}));
        EXPECT_EQ(outcome.processed, 5u);
        EXPECT_EQ(outcome.rows, (ArrayRows{{"1", "a"}, {"2", "b"}, {"4", "d"}, {"5", "e"}}));
    }
    {
        // Set 4's text does not fit: the engine refuses it, the sets before it stay and none after it
        // runs.
        SCOPED_TRACE("set 3 ignored, set 4 failing");
        const ArrayOutcome outcome = Insert(ids, {"a", "b", "c", "dddddd", "e"}, {3});
        EXPECT_EQ(outcome.code, SQL_SUCCESS_WITH_INFO);
        EXPECT_EQ(outcome.statuses,
                  (std::vector<SQLUSMALLINT>{SQL_PARAM_SUCCESS, SQL_PARAM_SUCCESS, SQL_PARAM_UNUSED,
                                             SQL_PARAM_ERROR, SQL_PARAM_UNUSED}));
        EXPECT_EQ(outcome.processed, 4u);
        EXPECT_EQ(outcome.rows, (ArrayRows{{"1", "a"}, {"2", "b"}}));
    }
    {
        // Set 3's text is out of its parameter's INTEGER range: set 2 was written, set 3 fails.
        SCOPED_TRACE("set 3 out of range");
        DriverManagerStatement statement(*m_connection);
        SQLHSTMT handle = statement.Handle();
        std::vector<SQLUSMALLINT> statuses(kSets, 99);
        SQLULEN processed = 99;
        char numbers[kSets][16] = {"1", "2", "99999999999", "4", "5"};
        std::vector<SQLLEN> lengths(kSets, SQL_NTS);
        SQLSetStmtAttr(handle, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(kSets), 0);
        SQLSetStmtAttr(handle, SQL_ATTR_PARAM_STATUS_PTR, statuses.data(), 0);
        SQLSetStmtAttr(handle, SQL_ATTR_PARAMS_PROCESSED_PTR, &processed, 0);
        SQLBindParameter(handle, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_INTEGER, 0, 0, numbers, 16,
                         lengths.data());
        EXPECT_EQ(RunArraySql(statement, "INSERT INTO pa (id) VALUES (?)"), SQL_SUCCESS_WITH_INFO);
        EXPECT_EQ(statuses, (std::vector<SQLUSMALLINT>{SQL_PARAM_SUCCESS, SQL_PARAM_SUCCESS, SQL_PARAM_ERROR,
                                                       SQL_PARAM_UNUSED, SQL_PARAM_UNUSED}));
        EXPECT_EQ(processed, 3u);
        // The warning names the set as its row, its message filled in.
        SQLCHAR state[6] = {};
        SQLCHAR text[512] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLGetDiagRec(SQL_HANDLE_STMT, handle, 1, state, &native, text, sizeof text, &length)));
        const std::string message(reinterpret_cast<char*>(text));
        EXPECT_EQ(message.find('%'), std::string::npos) << message;
        SQLLEN row = 0;
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLGetDiagField(SQL_HANDLE_STMT, handle, 1, SQL_DIAG_ROW_NUMBER, &row, 0, nullptr)));
        EXPECT_EQ(row, 3);
        DriverManagerStatement select(*m_connection);
        ASSERT_TRUE(SQL_SUCCEEDED(RunArraySql(select, "SELECT id FROM pa"))) << select.Error();
        EXPECT_EQ(select.Rows(), (ArrayRows{{"1"}, {"2"}}));
    }
}

INSTANTIATE_TEST_SUITE_P(Binding, EngineStoreParameterArray, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "RowWise" : "ColumnWise";
                         });

// Every set of an array over a procedure that returns rows has its own rows, read one result after
// the other; narrow and wide text read them alike.
TEST(EngineStoreProcedureArray, EachSetGivesItsOwnRows) {
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "wide" : "narrow");
        DriverManagerConnection connection(0, "");
        ASSERT_TRUE(connection.Connected()) << connection.Error();
        DriverManagerStatement call(connection);
        SQLHSTMT handle = call.Handle();
        SQLINTEGER counts[3] = {2, 0, 1};
        SQLUSMALLINT statuses[3] = {99, 99, 99};
        SQLSetStmtAttr(handle, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(3), 0);
        SQLSetStmtAttr(handle, SQL_ATTR_PARAM_STATUS_PTR, statuses, 0);
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(handle, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0,
                                                   counts, 0, nullptr)));
        SQLRETURN code = SQL_ERROR;
        if (wide) {
            SQLWCHAR text[] = {'{', 'c', 'a', 'l', 'l', ' ', 'E', 'N', 'G', 'I', 'N',
                               'E', '_', 'R', 'O', 'W', 'S', '(', '?', ')', '}', 0};
            code = SQLExecDirectW(handle, text, SQL_NTS);
        } else {
            code = RunArraySql(call, "{call ENGINE_ROWS(?)}");
        }
        ASSERT_TRUE(SQL_SUCCEEDED(code)) << call.Error();
        std::vector<ArrayRows> sets;
        do {
            ArrayRows& rows = sets.emplace_back();
            while (SQL_SUCCEEDED(SQLFetch(handle))) {
                SQLINTEGER n = 0;
                char label[32] = {};
                SQLLEN indicator = 0;
                SQLGetData(handle, 1, SQL_C_SLONG, &n, 0, &indicator);
                SQLGetData(handle, 2, SQL_C_CHAR, label, sizeof label, &indicator);
                rows.push_back({std::to_string(n), label});
            }
        } while (SQL_SUCCEEDED(SQLMoreResults(handle)));
        EXPECT_EQ(sets, (std::vector<ArrayRows>{{{"1", "row 1"}, {"2", "row 2"}}, {}, {{"1", "row 1"}}}));
        EXPECT_EQ(statuses[0], SQL_PARAM_SUCCESS);
        EXPECT_EQ(statuses[2], SQL_PARAM_SUCCESS);
    }
}

// SQLDescribeParam answers for the statement's markers only, and the descriptor's octet length is
// the bytes a value of the marker's type takes.
TEST(EngineStoreDescribeParam, DescribesMarkersAndRefusesOthers) {
    DriverManagerConnection connection(0, "");
    ASSERT_TRUE(connection.Connected()) << connection.Error();
    DriverManagerStatement statement(connection);
    ASSERT_TRUE(SQL_SUCCEEDED(
        RunArraySql(statement, "CREATE TABLE dp (i INTEGER, v VARCHAR(10), w CHAR(3), d DECIMAL(18,4))")))
        << statement.Error();
    SQLHSTMT handle = statement.Handle();
    ASSERT_TRUE(SQL_SUCCEEDED(SQLPrepare(handle, ArrayText("INSERT INTO dp VALUES (?, ?, ?, ?)"), SQL_NTS)))
        << statement.Error();
    SQLSMALLINT count = 0;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLNumParams(handle, &count)));
    ASSERT_EQ(count, 4);

    for (const SQLUSMALLINT number : {SQLUSMALLINT{0}, SQLUSMALLINT{5}}) {
        SCOPED_TRACE(number);
        SQLSMALLINT type = 0;
        EXPECT_EQ(SQLDescribeParam(handle, number, &type, nullptr, nullptr, nullptr), SQL_ERROR);
        SQLCHAR state[6] = {};
        SQLGetDiagRec(SQL_HANDLE_STMT, handle, 1, state, nullptr, nullptr, 0, nullptr);
        EXPECT_STREQ(reinterpret_cast<char*>(state), "07009");
    }

    SQLHDESC ipd = SQL_NULL_HDESC;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLGetStmtAttr(handle, SQL_ATTR_IMP_PARAM_DESC, &ipd, 0, nullptr)));
    struct Expected {
        SQLSMALLINT type;
        SQLULEN size;
        SQLLEN octetLength;
    };
    const Expected expected[] = {
        {SQL_INTEGER, 10, 4}, {SQL_VARCHAR, 10, 10}, {SQL_CHAR, 3, 3}, {SQL_DECIMAL, 18, 20}};
    for (SQLUSMALLINT number = 1; number <= 4; ++number) {
        SCOPED_TRACE(number);
        SQLSMALLINT type = 0;
        SQLULEN size = 0;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLDescribeParam(handle, number, &type, &size, nullptr, nullptr)))
            << statement.Error();
        EXPECT_EQ(type, expected[number - 1].type);
        EXPECT_EQ(size, expected[number - 1].size);
        SQLLEN octetLength = -1;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLGetDescField(ipd, static_cast<SQLSMALLINT>(number),
                                                  SQL_DESC_OCTET_LENGTH, &octetLength, 0, nullptr)));
        EXPECT_EQ(octetLength, expected[number - 1].octetLength);
    }

    // The catalog says the same of the column: a DECIMAL's text needs its digits, a sign and a point.
    DriverManagerStatement columns(connection);
    ASSERT_TRUE(SQL_SUCCEEDED(SQLColumns(columns.Handle(), nullptr, 0, nullptr, 0, ArrayText("dp"), SQL_NTS,
                                         ArrayText("d"), SQL_NTS)))
        << columns.Error();
    const ArrayRows rows = columns.Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at(7), "20");
}

}  // namespace
}  // namespace Orvex::EngineTestStore::Testing
