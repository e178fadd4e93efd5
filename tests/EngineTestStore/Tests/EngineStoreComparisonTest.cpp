// Comparisons as applications meet them through the unixODBC Driver Manager: a conversion inside a
// predicate leaves no warning on the fetch of the row's columns (a wide application such as pyodbc
// takes a warning on a string for a cut string), and a DOUBLE parameter or a NaN selects the same rows
// whether the comparison is evaluated row by row, sought in an index or joined through one.
#include <sql.h>
#include <sqlext.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/EndToEnd/DriverManagerSession.h"

namespace Orvex::EngineTestStore::Testing {
namespace {

using EndToEnd::DriverManagerConnection;
using EndToEnd::DriverManagerStatement;
using ComparisonRows = std::vector<std::vector<std::string>>;

SQLCHAR* ComparisonSql(const std::string& sql) {
    return reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str()));
}

class EngineStoreComparison : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        m_connection.reset(new DriverManagerConnection(0, GetParam()));
        ASSERT_TRUE(m_connection->Connected()) << m_connection->Error();
        for (const char* sql : {
                 "CREATE TABLE t (id INTEGER, m DECIMAL(12,3), dt DATE, v VARCHAR(20), a INTEGER, d DOUBLE)",
                 "INSERT INTO t VALUES (1, 1.5, '2020-01-01', '2020-01-01 10:00:00', 1, 1e308), "
                 "(2, 0.5, '2020-01-02', '2020-01-02', 2, 2.5), (3, NULL, NULL, NULL, 3, -1e308), "
                 "(4, 2.25, '2020-01-03', '2020-01-03 00:00:01', 4, 0)",
                 "CREATE TABLE n (id INTEGER, x DOUBLE)",
                 // The store has no NaN literal; the text converts to one.
                 "INSERT INTO n VALUES (1, 'NaN'), (3, 'NaN')",
                 "INSERT INTO n SELECT id, d FROM t WHERE id IN (2, 4)",
                 "CREATE INDEX ta ON t (a)",
                 "CREATE INDEX nx ON n (x)",
             }) {
            Run(sql);
        }
    }

    void Run(const char* sql) {
        DriverManagerStatement statement(*m_connection);
        ASSERT_TRUE(SQL_SUCCEEDED(SQLExecDirect(statement.Handle(), ComparisonSql(sql), SQL_NTS)))
            << sql << ": " << statement.Error();
    }

    ComparisonRows Query(const std::string& sql) {
        DriverManagerStatement statement(*m_connection);
        if (!SQL_SUCCEEDED(SQLExecDirect(statement.Handle(), ComparisonSql(sql), SQL_NTS))) {
            return {{statement.Error()}};
        }
        return statement.Rows();
    }

    std::unique_ptr<DriverManagerConnection> m_connection;
};

// Each row's text read whole, through the wide call, into a buffer that holds it with its terminator:
// every call must answer SQL_SUCCESS, as a cut value would say SQL_SUCCESS_WITH_INFO.
TEST_P(EngineStoreComparison, ConversionsInAPredicatePostNoFetchWarning) {
    struct Case {
        const char* sql;
        std::vector<std::u16string> texts;
    };
    const Case cases[] = {
        {"SELECT id, CASE WHEN (m + 0) > 1 THEN 'abcdef' ELSE 'uvwxyz' END FROM t ORDER BY id",
         {u"abcdef", u"uvwxyz", u"uvwxyz", u"abcdef"}},
        // A cast inside the WHEN keeps the whole part for the condition alone (0.5 is 0, 1.5 is 1);
        // without a sort the conversion comes as the string column is read.
        {"SELECT id, CASE WHEN CAST(m AS SQL_INTEGER) = 1 THEN 'abcdef' ELSE 'uvwxyz' END FROM t",
         {u"abcdef", u"uvwxyz", u"uvwxyz", u"uvwxyz"}},
        // The text column read as a date for the comparison.
        {"SELECT id, CASE WHEN dt = v THEN 'abcdef' ELSE 'uvwxyz' END FROM t ORDER BY id",
         {u"uvwxyz", u"abcdef", u"uvwxyz", u"uvwxyz"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        DriverManagerStatement statement(*m_connection);
        std::u16string wide(c.sql, c.sql + std::char_traits<char>::length(c.sql));
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLExecDirectW(statement.Handle(), reinterpret_cast<SQLWCHAR*>(wide.data()), SQL_NTS)))
            << statement.Error();
        std::vector<std::u16string> texts;
        while (SQL_SUCCEEDED(SQLFetch(statement.Handle()))) {
            SQLINTEGER id = 0;
            SQLLEN idLength = 0;
            EXPECT_EQ(SQLGetData(statement.Handle(), 1, SQL_C_SLONG, &id, 0, &idLength), SQL_SUCCESS);
            char16_t text[7] = {};
            SQLLEN length = 0;
            EXPECT_EQ(SQLGetData(statement.Handle(), 2, SQL_C_WCHAR, text, sizeof text, &length), SQL_SUCCESS)
                << statement.Error();
            texts.emplace_back(text);
        }
        EXPECT_EQ(texts, c.texts);
    }
}

// A DOUBLE parameter is compared with the INTEGER column as the number it is, sought or not.
TEST_P(EngineStoreComparison, DoubleParameterAgainstIntegerSelectsByValue) {
    struct Case {
        const char* sql;
        double value;
        ComparisonRows rows;
    };
    const Case cases[] = {
        {"SELECT id FROM t WHERE a = ? ORDER BY id", 2.5, {}},
        {"SELECT id FROM t WHERE a = ? ORDER BY id", 2.0, {{"2"}}},
        {"SELECT id FROM t WHERE a < ? ORDER BY id", 2.5, {{"1"}, {"2"}}},
        {"SELECT id FROM t WHERE a >= ? ORDER BY id", 2.5, {{"3"}, {"4"}}},
        {"SELECT id FROM t WHERE a > ? ORDER BY id", 2.5, {{"3"}, {"4"}}},
        {"SELECT id FROM t WHERE a <= ? ORDER BY id", 1e300, {{"1"}, {"2"}, {"3"}, {"4"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sql) + " with " + std::to_string(c.value));
        DriverManagerStatement statement(*m_connection);
        double value = c.value;
        SQLLEN length = 0;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(statement.Handle(), 1, SQL_PARAM_INPUT, SQL_C_DOUBLE,
                                                   SQL_DOUBLE, 15, 0, &value, 0, &length)));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLExecDirect(statement.Handle(), ComparisonSql(c.sql), SQL_NTS)))
            << statement.Error();
        EXPECT_EQ(statement.Rows(), c.rows);
    }
}

// NaN equals NaN and lies above every number, in a comparison as in the index and the sort.
TEST_P(EngineStoreComparison, NaNIsPlacedAsTheIndexPlacesIt) {
    const struct {
        const char* condition;
        ComparisonRows rows;
    } cases[] = {
        {"x > 1e300", {{"1"}, {"3"}}},       {"x < 1e300", {{"2"}, {"4"}}},
        {"x >= 2.5", {{"1"}, {"2"}, {"3"}}}, {"x = 0", {{"4"}}},
        {"x <> 0", {{"1"}, {"2"}, {"3"}}},   {"NOT (x > 1e300)", {{"2"}, {"4"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        EXPECT_EQ(Query(std::string("SELECT id FROM n WHERE ") + c.condition + " ORDER BY id"), c.rows);
    }
    EXPECT_EQ(Query("SELECT p.id, q.id FROM n p JOIN n q ON p.x = q.x ORDER BY p.id, q.id"),
              (ComparisonRows{{"1", "1"}, {"1", "3"}, {"2", "2"}, {"3", "1"}, {"3", "3"}, {"4", "4"}}));
    EXPECT_EQ(Query("SELECT COUNT(*) FROM n GROUP BY x ORDER BY 1"), (ComparisonRows{{"1"}, {"1"}, {"2"}}));
}

// Every setting that changes the plan of a comparison: row by row, sought, joined through an index.
INSTANTIATE_TEST_SUITE_P(EngineSwitches, EngineStoreComparison,
                         ::testing::Values("IndexedJoins=N;CacheBaseTables=N;IndexSeeks=N;",
                                           "IndexedJoins=N;CacheBaseTables=N;IndexSeeks=Y;",
                                           "IndexedJoins=Y;CacheBaseTables=N;IndexSeeks=N;",
                                           "IndexedJoins=Y;CacheBaseTables=N;IndexSeeks=Y;"));

}  // namespace
}  // namespace Orvex::EngineTestStore::Testing
