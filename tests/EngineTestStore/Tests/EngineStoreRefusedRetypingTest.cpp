// A prepared statement whose later binding the engine refuses (42000: a binary value in arithmetic)
// still describes the result of the last execution that worked, read through SQLDescribeCol and
// SQLColAttribute, and runs again as before, whether the value is bound or sent at execution. The
// sanitizers of the test build catch a description read from the results a refused execution released.
#include <sql.h>
#include <sqlext.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineTestStore/Tests/EngineStoreSettings.h"
#include "tests/EndToEnd/DriverManagerSession.h"

namespace Orvex::EngineTestStore::Testing {
namespace {

using EndToEnd::DriverManagerConnection;
using EndToEnd::DriverManagerStatement;

// Every place that reads a parameter the binding retypes: arithmetic, an aggregate, a range, a derived
// table, a scalar subquery, a UNION's columns, and the parameter as a column of its own.
const char* const kRefusedForms[] = {
    "SELECT id, ? * 2 + i FROM t ORDER BY id",
    "SELECT id, i - ? * d52 FROM t ORDER BY id",
    "SELECT MAX(? * 2 + i) FROM t",
    "SELECT id, i FROM t WHERE i BETWEEN -? AND ? ORDER BY id",
    "SELECT x + 1, y FROM (SELECT ? * 2 + i AS x, id AS y FROM t) d ORDER BY y",
    "SELECT id, (SELECT MAX(? * 2 + i) FROM t) FROM t ORDER BY id",
    "SELECT ? * 2 + i FROM t UNION SELECT d52 FROM t",
    "SELECT ?, ? * 2 + i FROM t ORDER BY id",
};

// What SQLDescribeCol and SQLColAttribute tell of each column.
std::vector<std::string> Described(SQLHSTMT statement) {
    SQLSMALLINT columns = -1;
    std::vector<std::string> described;
    if (!SQL_SUCCEEDED(SQLNumResultCols(statement, &columns))) {
        return {"SQLNumResultCols failed"};
    }
    for (SQLUSMALLINT column = 1; column <= columns; ++column) {
        SQLCHAR name[64] = {};
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT type = 0;
        SQLULEN size = 0;
        SQLSMALLINT digits = 0;
        SQLSMALLINT nullable = 0;
        const SQLRETURN describedRc = SQLDescribeCol(statement, column, name, sizeof name, &nameLength, &type,
                                                     &size, &digits, &nullable);
        SQLLEN verbose = 0;
        const SQLRETURN attributeRc =
            SQLColAttribute(statement, column, SQL_DESC_TYPE, nullptr, 0, nullptr, &verbose);
        described.push_back(std::to_string(describedRc) + " " + reinterpret_cast<char*>(name) + " " +
                            std::to_string(type) + " " + std::to_string(size) + " " + std::to_string(digits) +
                            " " + std::to_string(nullable) + " " + std::to_string(attributeRc) + " " +
                            std::to_string(verbose));
    }
    return described;
}

class EngineStoreRefusedRetyping : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        m_connection.reset(new DriverManagerConnection(0, GetParam()));
        ASSERT_TRUE(m_connection->Connected()) << m_connection->Error();
        for (const char* sql : {"CREATE TABLE t (id INTEGER, i INTEGER, d52 DECIMAL(5,2))",
                                "INSERT INTO t VALUES (1, 1, 1.25), (2, 2, -2.5), (3, -3, 999.99)"}) {
            DriverManagerStatement statement(*m_connection);
            ASSERT_TRUE(SQL_SUCCEEDED(SQLExecDirect(statement.Handle(), Text(sql), SQL_NTS)))
                << sql << ": " << statement.Error();
        }
    }

    static SQLCHAR* Text(const char* sql) { return reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql)); }

    static SQLSMALLINT Markers(SQLHSTMT statement) {
        SQLSMALLINT markers = 0;
        SQLNumParams(statement, &markers);
        return markers;
    }

    void BindInteger(SQLHSTMT statement) {
        for (SQLUSMALLINT marker = 1; marker <= Markers(statement); ++marker) {
            ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(statement, marker, SQL_PARAM_INPUT, SQL_C_SLONG,
                                                       SQL_INTEGER, 0, 0, &m_integer, 0, &m_integerLength)));
        }
    }

    // Bytes the engine cannot compute with, given whole or, with atExecution, through SQLPutData.
    void BindBinary(SQLHSTMT statement, bool atExecution) {
        m_binaryLength = atExecution ? SQL_DATA_AT_EXEC : sizeof m_binary;
        for (SQLUSMALLINT marker = 1; marker <= Markers(statement); ++marker) {
            ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(statement, marker, SQL_PARAM_INPUT, SQL_C_BINARY,
                                                       SQL_VARBINARY, sizeof m_binary, 0, m_binary,
                                                       sizeof m_binary, &m_binaryLength)));
        }
    }

    // The refused execution's SQLSTATE; at execution every value is sent in one piece.
    static std::string ExecuteRefused(DriverManagerStatement& statement, bool atExecution) {
        SQLRETURN rc = SQLExecute(statement.Handle());
        SQLPOINTER token = nullptr;
        while (atExecution && rc == SQL_NEED_DATA) {
            rc = SQLParamData(statement.Handle(), &token);
            if (rc == SQL_NEED_DATA) {
                static unsigned char piece[] = {1, 2, 3};
                SQLPutData(statement.Handle(), piece, sizeof piece);
            }
        }
        return rc == SQL_ERROR ? statement.Error().substr(0, 5) : "returned " + std::to_string(rc);
    }

    std::unique_ptr<DriverManagerConnection> m_connection;
    SQLINTEGER m_integer = 3;
    SQLLEN m_integerLength = 0;
    unsigned char m_binary[3] = {1, 2, 3};
    SQLLEN m_binaryLength = 0;
};

TEST_P(EngineStoreRefusedRetyping, DescriptionStaysTheLastGoodOne) {
    for (const bool atExecution : {false, true}) {
        for (const char* sql : kRefusedForms) {
            SCOPED_TRACE(std::string(sql) + (atExecution ? " with data at execution" : ""));
            DriverManagerStatement statement(*m_connection);
            ASSERT_TRUE(SQL_SUCCEEDED(SQLPrepare(statement.Handle(), Text(sql), SQL_NTS)))
                << statement.Error();
            BindInteger(statement.Handle());
            ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(statement.Handle()))) << statement.Error();
            const std::vector<std::string> good = Described(statement.Handle());
            const auto rows = statement.Rows();

            BindBinary(statement.Handle(), atExecution);
            EXPECT_EQ(ExecuteRefused(statement, atExecution), "42000");
            EXPECT_EQ(Described(statement.Handle()), good);

            BindInteger(statement.Handle());
            ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(statement.Handle()))) << statement.Error();
            EXPECT_EQ(Described(statement.Handle()), good);
            EXPECT_EQ(statement.Rows(), rows);
        }
    }
}

// Refused on its first execution, a prepared query describes what it was prepared as.
TEST_P(EngineStoreRefusedRetyping, RefusedFirstExecutionDescribesThePreparedColumns) {
    for (const char* sql : kRefusedForms) {
        SCOPED_TRACE(sql);
        DriverManagerStatement statement(*m_connection);
        ASSERT_TRUE(SQL_SUCCEEDED(SQLPrepare(statement.Handle(), Text(sql), SQL_NTS))) << statement.Error();
        const std::vector<std::string> prepared = Described(statement.Handle());
        BindBinary(statement.Handle(), false);
        EXPECT_EQ(ExecuteRefused(statement, false), "42000");
        EXPECT_EQ(Described(statement.Handle()), prepared);
    }
}

INSTANTIATE_TEST_SUITE_P(EngineSwitches, EngineStoreRefusedRetyping,
                         ::testing::ValuesIn(EveryEngineSetting(true)));

}  // namespace
}  // namespace Orvex::EngineTestStore::Testing
