// A date or timestamp has no negative: negating one (a column, a literal, a bound value, under further
// arithmetic or in a condition or an UPDATE) is refused as negating a BIT or text is, under every
// setting through the unixODBC Driver Manager, and leaves the table as it was. Date arithmetic and the
// negation of numbers go on as before.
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
using NegationRows = std::vector<std::vector<std::string>>;

SQLCHAR* NegationSql(const std::string& sql) {
    return reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str()));
}

// The SQLSTATE and native error of a failure, or the rows.
NegationRows Outcome(DriverManagerStatement& statement, SQLRETURN rc) {
    if (SQL_SUCCEEDED(rc)) {
        return statement.Rows();
    }
    SQLCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLGetDiagRec(SQL_HANDLE_STMT, statement.Handle(), 1, state, &native, nullptr, 0, nullptr);
    return {{reinterpret_cast<const char*>(state), std::to_string(native)}};
}

class EngineStoreDateNegation : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        m_connection.reset(new DriverManagerConnection(0, GetParam()));
        ASSERT_TRUE(m_connection->Connected()) << m_connection->Error();
        for (const char* sql :
             {"CREATE TABLE t (id INTEGER, dt DATE, ts TIMESTAMP, b BIT, v VARCHAR(10), i INTEGER)",
              "INSERT INTO t VALUES (1, '2024-01-02', '2024-01-02 03:04:05', 1, 'x', 3)"}) {
            ASSERT_EQ(Direct(sql), NegationRows{});
        }
    }

    NegationRows Direct(const std::string& sql) {
        DriverManagerStatement statement(*m_connection);
        return Outcome(statement, SQLExecDirect(statement.Handle(), NegationSql(sql), SQL_NTS));
    }

    std::unique_ptr<DriverManagerConnection> m_connection;
};

TEST_P(EngineStoreDateNegation, IsRefusedAsForBitAndText) {
    const NegationRows refused = Direct("SELECT -b FROM t");
    ASSERT_EQ(refused, (NegationRows{{"42000", "4059"}}));
    EXPECT_EQ(Direct("SELECT -v FROM t"), refused);
    for (const char* sql :
         {"SELECT -dt FROM t", "SELECT -ts FROM t", "SELECT -DATE '2024-01-02' FROM t",
          "SELECT -{d '2024-01-02'} FROM t", "SELECT -{ts '2024-01-02 03:04:05'} FROM t",
          "SELECT -dt + 1 FROM t", "SELECT 1 + -(dt + 1) FROM t", "SELECT id FROM t WHERE -dt IS NULL",
          "UPDATE t SET dt = -dt", "UPDATE t SET ts = -ts + 1"}) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(Direct(sql), refused);
    }
    EXPECT_EQ(Direct("SELECT dt, ts FROM t"), (NegationRows{{"2024-01-02", "2024-01-02 03:04:05"}}));
    EXPECT_EQ(Direct("SELECT -(dt - {d '2024-01-01'}), dt - 1, dt + 1, -i FROM t"),
              (NegationRows{{"-1", "2024-01-01", "2024-01-03", "-3"}}));
}

// A marker under a minus, bound as a number and then as a date or a timestamp to the same prepared
// statement, is refused at each execution with the date.
TEST_P(EngineStoreDateNegation, RefusesABoundDateOrTimestamp) {
    const struct {
        const char* sql;
        const char* negated;
    } cases[] = {{"SELECT -? FROM t", "-5"}, {"SELECT -? + 1 FROM t", "-4"}};
    for (const auto& [sql, negated] : cases) {
        SCOPED_TRACE(sql);
        DriverManagerStatement statement(*m_connection);
        ASSERT_TRUE(SQL_SUCCEEDED(SQLPrepare(statement.Handle(), NegationSql(sql), SQL_NTS)))
            << statement.Error();
        SQL_DATE_STRUCT date{2024, 1, 2};
        SQL_TIMESTAMP_STRUCT timestamp{2024, 1, 2, 3, 4, 5, 0};
        SQLINTEGER number = 5;
        SQLLEN length = 0;
        const auto execute = [&](SQLSMALLINT cType, SQLSMALLINT sqlType, SQLULEN size, void* value) {
            SQLFreeStmt(statement.Handle(), SQL_RESET_PARAMS);
            EXPECT_TRUE(SQL_SUCCEEDED(SQLBindParameter(statement.Handle(), 1, SQL_PARAM_INPUT, cType, sqlType,
                                                       size, 0, value, 0, &length)))
                << statement.Error();
            return Outcome(statement, SQLExecute(statement.Handle()));
        };
        EXPECT_EQ(execute(SQL_C_SLONG, SQL_INTEGER, 0, &number), (NegationRows{{negated}}));
        EXPECT_EQ(execute(SQL_C_TYPE_DATE, SQL_TYPE_DATE, 10, &date), (NegationRows{{"42000", "4059"}}));
        EXPECT_EQ(execute(SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 19, &timestamp),
                  (NegationRows{{"42000", "4059"}}));
    }
}

INSTANTIATE_TEST_SUITE_P(EngineSwitches, EngineStoreDateNegation,
                         ::testing::ValuesIn(EveryEngineSetting(true)));

}  // namespace
}  // namespace Orvex::EngineTestStore::Testing
