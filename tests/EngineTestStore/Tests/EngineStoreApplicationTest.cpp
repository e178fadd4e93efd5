// Queries of the engine-backed test store as an application makes them through the unixODBC Driver
// Manager: parameters in WHERE, one prepared statement executed with other values, the description of
// a join's columns, and a result read in rowsets.
#include <sql.h>
#include <sqlext.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/EndToEnd/DriverManagerSession.h"
#include "tests/EndToEnd/StatementSteps.h"

namespace Orvex::EngineTestStore::Testing {
namespace {

using EndToEnd::DescribeColumnStep;
using EndToEnd::DescribedColumnStep;
using EndToEnd::DriverManagerConnection;
using EndToEnd::DriverManagerStatement;

class EngineStoreApplication : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        m_connection.reset(new DriverManagerConnection(0, GetParam()));
        ASSERT_TRUE(m_connection->Connected()) << m_connection->Error();
        for (const char* sql :
             {"CREATE TABLE parts (id INTEGER, name VARCHAR(20), kind INTEGER)",
              "CREATE TABLE kinds (kind INTEGER, label VARCHAR(12))",
              "INSERT INTO parts VALUES (1, 'bolt', 1), (2, 'nut', 1), (3, 'gear', 2), (4, 'cam', NULL), "
              "(5, 'axle', 3), (6, 'pin', 1), (7, 'shim', 2)",
              "INSERT INTO kinds VALUES (1, 'fastener'), (2, 'drive'), (9, 'unused')"}) {
            Run(sql);
        }
    }

    void Run(const char* sql) {
        DriverManagerStatement statement(*m_connection);
        ASSERT_TRUE(SQL_SUCCEEDED(SQLExecDirect(statement.Handle(), Text(sql), SQL_NTS)))
            << sql << ": " << statement.Error();
    }

    static SQLCHAR* Text(const char* sql) { return reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql)); }

    std::unique_ptr<DriverManagerConnection> m_connection;
};

TEST_P(EngineStoreApplication, ParametersInWhereSelectTheRows) {
    DriverManagerStatement statement(*m_connection);
    SQLINTEGER kind = 1;
    char name[21] = "gear";
    SQLLEN nameLength = SQL_NTS;
    SQLLEN kindLength = 0;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(statement.Handle(), 1, SQL_PARAM_INPUT, SQL_C_SLONG,
                                               SQL_INTEGER, 0, 0, &kind, 0, &kindLength)));
    ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(statement.Handle(), 2, SQL_PARAM_INPUT, SQL_C_CHAR,
                                               SQL_VARCHAR, 20, 0, name, sizeof name, &nameLength)));
    const char* sql =
        "SELECT p.id, k.label FROM parts p LEFT JOIN kinds k ON p.kind = k.kind "
        "WHERE p.kind = ? OR p.name = ? ORDER BY p.id";
    ASSERT_TRUE(SQL_SUCCEEDED(SQLExecDirect(statement.Handle(), Text(sql), SQL_NTS))) << statement.Error();
    EXPECT_EQ(statement.Rows(),
              (std::vector<std::vector<std::string>>{
                  {"1", "fastener"}, {"2", "fastener"}, {"3", "drive"}, {"6", "fastener"}}));

    // A NULL parameter matches nothing: the comparison is unknown, the other term still counts.
    kindLength = SQL_NULL_DATA;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLExecDirect(statement.Handle(), Text(sql), SQL_NTS))) << statement.Error();
    EXPECT_EQ(statement.Rows(), (std::vector<std::vector<std::string>>{{"3", "drive"}}));
}

TEST_P(EngineStoreApplication, PreparedQueryRunsAgainWithOtherValues) {
    DriverManagerStatement statement(*m_connection);
    const char* sql =
        "SELECT name FROM parts WHERE id > ? AND EXISTS (SELECT * FROM kinds WHERE kinds.kind = "
        "parts.kind AND kinds.label <> ?) ORDER BY name";
    ASSERT_TRUE(SQL_SUCCEEDED(SQLPrepare(statement.Handle(), Text(sql), SQL_NTS))) << statement.Error();
    SQLINTEGER least = 0;
    char label[13] = "";
    SQLLEN labelLength = SQL_NTS;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(statement.Handle(), 1, SQL_PARAM_INPUT, SQL_C_SLONG,
                                               SQL_INTEGER, 0, 0, &least, 0, nullptr)));
    ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(statement.Handle(), 2, SQL_PARAM_INPUT, SQL_C_CHAR,
                                               SQL_VARCHAR, 12, 0, label, sizeof label, &labelLength)));
    struct Execution {
        SQLINTEGER least;
        const char* label;
        std::vector<std::vector<std::string>> rows;
    };
    const Execution executions[] = {
        {0, "drive", {{"bolt"}, {"nut"}, {"pin"}}},
        {2, "fastener", {{"gear"}, {"shim"}}},
        {7, "none", {}},
        {0, "none", {{"bolt"}, {"gear"}, {"nut"}, {"pin"}, {"shim"}}},
    };
    for (const Execution& execution : executions) {
        SCOPED_TRACE(std::to_string(execution.least) + " " + execution.label);
        least = execution.least;
        std::snprintf(label, sizeof label, "%s", execution.label);
        ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(statement.Handle()))) << statement.Error();
        EXPECT_EQ(statement.Rows(), execution.rows);
    }
}

TEST_P(EngineStoreApplication, JoinColumnsAreDescribed) {
    DriverManagerStatement statement(*m_connection);
    const char* sql =
        "SELECT p.id, p.name, k.label, k.kind AS kind_no FROM parts p RIGHT JOIN kinds k ON "
        "p.kind = k.kind";
    ASSERT_TRUE(SQL_SUCCEEDED(SQLPrepare(statement.Handle(), Text(sql), SQL_NTS))) << statement.Error();
    struct Described {
        std::string name;
        SQLSMALLINT type;
        SQLULEN size;
    };
    const std::vector<Described> expected = {{"id", SQL_INTEGER, 10},
                                             {"name", SQL_VARCHAR, 20},
                                             {"label", SQL_VARCHAR, 12},
                                             {"kind_no", SQL_INTEGER, 10}};
    // Before and after execution alike.
    for (const bool executed : {false, true}) {
        SCOPED_TRACE(executed ? "executed" : "prepared");
        if (executed) {
            ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(statement.Handle()))) << statement.Error();
        }
        SQLSMALLINT columns = 0;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLNumResultCols(statement.Handle(), &columns)));
        ASSERT_EQ(columns, static_cast<SQLSMALLINT>(expected.size()));
        for (SQLUSMALLINT i = 1; i <= columns; ++i) {
            const DescribedColumnStep got = DescribeColumnStep(statement, i);
            const Described& want = expected[i - 1];
            EXPECT_EQ(got.name, want.name);
            EXPECT_EQ(got.type, want.type) << want.name;
            EXPECT_EQ(got.size, want.size) << want.name;
            // The padded side of an outer join is never said to hold no NULLs.
            if (i <= 2) {
                EXPECT_NE(got.nullable, SQL_NO_NULLS) << want.name;
            }
        }
    }
    EXPECT_EQ(statement.Rows().size(), 6u);
}

TEST_P(EngineStoreApplication, ResultIsReadInRowsets) {
    DriverManagerStatement statement(*m_connection);
    constexpr SQLULEN kRowset = 3;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(statement.Handle(), SQL_ATTR_ROW_ARRAY_SIZE,
                                             reinterpret_cast<SQLPOINTER>(kRowset), 0)));
    SQLULEN fetched = 0;
    SQLUSMALLINT status[kRowset] = {};
    ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(statement.Handle(), SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0)));
    ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(statement.Handle(), SQL_ATTR_ROW_STATUS_PTR, status, 0)));
    SQLINTEGER ids[kRowset] = {};
    SQLLEN idLengths[kRowset] = {};
    char labels[kRowset][13] = {};
    SQLLEN labelLengths[kRowset] = {};
    ASSERT_TRUE(SQL_SUCCEEDED(SQLBindCol(statement.Handle(), 1, SQL_C_SLONG, ids, 0, idLengths)));
    ASSERT_TRUE(
        SQL_SUCCEEDED(SQLBindCol(statement.Handle(), 2, SQL_C_CHAR, labels, sizeof labels[0], labelLengths)));
    const char* sql =
        "SELECT p.id, k.label FROM parts p LEFT JOIN kinds k ON p.kind = k.kind ORDER BY p.id DESC";
    ASSERT_TRUE(SQL_SUCCEEDED(SQLExecDirect(statement.Handle(), Text(sql), SQL_NTS))) << statement.Error();
    std::vector<std::string> rows;
    std::vector<SQLULEN> rowsets;
    SQLRETURN rc = SQL_SUCCESS;
    while ((rc = SQLFetch(statement.Handle())) != SQL_NO_DATA) {
        ASSERT_TRUE(SQL_SUCCEEDED(rc)) << statement.Error();
        rowsets.push_back(fetched);
        for (SQLULEN i = 0; i < fetched; ++i) {
            EXPECT_EQ(status[i], SQL_ROW_SUCCESS);
            rows.push_back(std::to_string(ids[i]) + ":" +
                           (labelLengths[i] == SQL_NULL_DATA ? std::string("NULL") : std::string(labels[i])));
        }
    }
    EXPECT_EQ(rowsets, (std::vector<SQLULEN>{3, 3, 1}));
    EXPECT_EQ(rows, (std::vector<std::string>{"7:drive", "6:fastener", "5:NULL", "4:NULL", "3:drive",
                                              "2:fastener", "1:fastener"}));
}

// The plans differ with indexed joins and cached tables; what the application sees must not.
INSTANTIATE_TEST_SUITE_P(EngineSwitches, EngineStoreApplication,
                         ::testing::Values("IndexedJoins=N;CacheBaseTables=N;",
                                           "IndexedJoins=Y;CacheBaseTables=Y;"));

}  // namespace
}  // namespace Orvex::EngineTestStore::Testing
