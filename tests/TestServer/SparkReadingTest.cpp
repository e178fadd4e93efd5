// The test server reads HiveQL as Spark SQL does where SQLite alone would read it otherwise: each case
// runs through the statement runner on real SQLite data and is checked by the value and the type a
// Spark server gives.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "TestServer/Database.h"
#include "TestServer/StatementRunner.h"

namespace Orvex::TestServer {
namespace {

class SparkReading : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* sql : {"CREATE TABLE n (k INT, x INT, d DOUBLE)",
                                "INSERT INTO n VALUES (1, 5, 2.5E0), (2, -7, -0.5E0), (3, 9, 1.0E0)",
                                "CREATE TABLE m (k INT, y INT)", "INSERT INTO m VALUES (2, 4), (3, -6)",
                                "CREATE TABLE s (c STRING)", "INSERT INTO s VALUES ('hello'), ('c')"}) {
            m_runner.Run(sql, m_session);
        }
    }

    // The first row's first column as text ("NULL" for NULL), and its type's name.
    std::pair<std::string, std::string> First(const std::string& sql) {
        const std::unique_ptr<ResultSet> rows = m_runner.Run(sql, m_session);
        EXPECT_TRUE(rows != nullptr && rows->HasRow()) << sql;
        if (rows == nullptr || !rows->HasRow()) {
            return {};
        }
        return {rows->IsNull(0) ? "NULL" : std::string(rows->GetText(0)), rows->Columns()[0].type.Name()};
    }

    Database m_database;
    StatementRunner m_runner{m_database};
    SessionContext m_session;
};

struct SparkValueCase {
    const char* sql;
    const char* value;
    const char* type;  // null where only the value is checked
};

TEST_F(SparkReading, ValuesAndTypesAsSparkGivesThem) {
    const SparkValueCase cases[] = {
        // Double-quoted text is a string, never a name; a column of that name does not count.
        {R"(SELECT COUNT(*) FROM s WHERE "c" = 'hello')", "0", nullptr},
        {R"(SELECT COUNT(*) FROM s WHERE c = "hello")", "1", nullptr},
        {R"(SELECT "it\"s", "a'b")", "it\"s", "string"},
        // A date cast keeps the date (SQLite's affinity would make it the number 2024).
        {"SELECT CAST('2024-01-01' AS DATE)", "2024-01-01", nullptr},
        {"SELECT CAST('2024-2-9 10:11:12' AS DATE)", "2024-02-09", nullptr},
        {"SELECT CAST('2023-02-29' AS DATE)", "NULL", nullptr},
        {"SELECT CAST('soon' AS DATE)", "NULL", nullptr},
        // Interval literals added to and taken from dates and timestamps.
        {"SELECT CAST('2024-01-01' AS DATE) + INTERVAL '1' DAY", "2024-01-02", nullptr},
        {"SELECT DATE '2024-03-01' - INTERVAL 1 DAY", "2024-02-29", nullptr},
        {"SELECT DATE '2024-01-31' + INTERVAL '1' MONTH", "2024-02-29", nullptr},
        {"SELECT DATE '2024-01-31' + INTERVAL '1-2' YEAR TO MONTH", "2025-03-31", nullptr},
        {"SELECT DATE '2024-01-01' + INTERVAL 2 DAYS + INTERVAL '3' HOUR", "2024-01-03 03:00:00", nullptr},
        {"SELECT TIMESTAMP '2024-01-01 23:30:00' + INTERVAL '1 01:02:03.5' DAY TO SECOND",
         "2024-01-03 00:32:03.5", nullptr},
        {"SELECT TIMESTAMP '2024-01-01 00:00:00' - INTERVAL '-90' MINUTE", "2024-01-01 01:30:00", nullptr},
        {"SELECT INTERVAL '1' DAY", "1 00:00:00.000000000", nullptr},
        {"SELECT INTERVAL '1-2' YEAR TO MONTH", "1-2", nullptr},
        // LIKE is case-sensitive, "_" is one character, and a backslash escapes without an ESCAPE clause.
        {"SELECT COUNT(*) FROM s WHERE c LIKE 'H%'", "0", nullptr},
        {R"(SELECT '100%' LIKE '100\\%')", "1", nullptr},
        {R"(SELECT '100x' LIKE '100\\%')", "0", nullptr},
        {R"(SELECT 'a\\b' LIKE '%\\\\%')", "1", nullptr},
        {"SELECT 'é' LIKE '_'", "1", nullptr},
        {"SELECT 'a%' LIKE 'a!%' ESCAPE '!'", "1", nullptr},
        {"SELECT 'ab' LIKE 'a!%' ESCAPE '!'", "0", nullptr},
        {"SELECT 'abcbd' LIKE 'a%b_'", "1", nullptr},
        // Aggregates over numbers keep a number's type when the first rows hold NULL: through an outer
        // join's inner side, or a derived table.
        {"SELECT MIN(m.y) AS lo FROM n LEFT JOIN m ON n.k = m.k GROUP BY n.k ORDER BY n.k", "NULL", "bigint"},
        {"SELECT ABS(m.y) FROM n LEFT JOIN m ON n.k = m.k ORDER BY n.k", "NULL", "bigint"},
        {"SELECT SUM(q.d) FROM (SELECT n.k, m.y, n.d FROM n LEFT JOIN m ON n.k = m.k) q GROUP BY q.y "
         "ORDER BY q.y",
         "2.5", "double"},
        {"SELECT t.lo FROM (SELECT n.k, MIN(m.y) AS lo FROM n LEFT JOIN m ON n.k = m.k GROUP BY n.k) t "
         "ORDER BY t.k",
         "NULL", "bigint"},
    };
    for (const SparkValueCase& c : cases) {
        SCOPED_TRACE(c.sql);
        const auto [value, type] = First(c.sql);
        EXPECT_EQ(value, c.value);
        if (c.type != nullptr) {
            EXPECT_EQ(type, c.type);
        }
    }
}

// With Spark's literal types a decimal literal is a DECIMAL of its own digits, and an expression over it
// and integers one with 11 more digits of precision; other columns keep the types their values give.
TEST(SparkLiteralTypes, ColumnsComputedFromDecimalLiteralsAreDecimalsOfTheirDigits) {
    Database database;
    StatementRunner runner(database, kDefaultHiveVersion, false, true);
    SessionContext session;
    runner.Run("CREATE TABLE n (k INT, d DOUBLE)", session);
    runner.Run("INSERT INTO n VALUES (3, 2.5)", session);
    const std::unique_ptr<ResultSet> rows = runner.Run(
        "SELECT 1.5, 10.25 AS x, -0.5, k * 1.5, COALESCE(1.50, k), k, d, k * 2, "
        "CAST(0.125 AS FLOAT), '7.25', 1.5e0, `k` + 0.001 FROM n",
        session);
    ASSERT_TRUE(rows != nullptr);
    const char* const expected[] = {"decimal(2,1)",  "decimal(4,2)", "decimal(1,1)", "decimal(13,1)",
                                    "decimal(14,2)", "int",          "double",       "bigint",
                                    "double",        "string",       "double",       "decimal(14,3)"};
    ASSERT_EQ(rows->Columns().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(rows->Columns()[i].type.Name(), expected[i]) << "column " << i + 1;
    }
}

}  // namespace
}  // namespace Orvex::TestServer
