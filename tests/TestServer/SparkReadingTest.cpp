// The test server reads HiveQL as Spark SQL does where SQLite alone would read it otherwise: each case
// runs through the statement runner on real SQLite data and is checked by the value and the type a
// Spark server gives.
#include <memory>
#include <string>
#include <vector>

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

// With Spark's typing a result column has the type a Spark server describes it with, and its first row
// a value of that type: a DECIMAL's text at its scale (rounded half up), NULL where the value needs more
// digits than the precision holds, whole numbers wrapped as Spark's INT arithmetic wraps.
class SparkTyping : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* sql : {"CREATE TABLE t (i INT, b BIGINT, d DECIMAL(10,2), x DOUBLE, c STRING, "
                                "w DECIMAL(38,10))",
                                "INSERT INTO t VALUES (7, 5000000000, 12.34, 2.5, 'abc', 1)"}) {
            m_runner.Run(sql, m_session);
        }
    }

    Database m_database;
    StatementRunner m_runner{m_database, kDefaultHiveVersion, false, true};
    SessionContext m_session;
};

struct TypedCase {
    const char* item;
    const char* type;
    const char* value;
};

TEST_F(SparkTyping, SelectItemsHaveSparksTypesAndValuesThatFitThem) {
    const TypedCase cases[] = {
        // Literals: a decimal has its own digits, a whole number is an INT below 2^31.
        {"1.5", "decimal(2,1)", "1.5"},
        {"10.25 AS y", "decimal(4,2)", "10.25"},
        {"-0.5", "decimal(1,1)", "-0.5"},
        {"0.05", "decimal(2,2)", "0.05"},
        {"1.50", "decimal(3,2)", "1.50"},
        {"5", "int", "5"},
        {"-2147483648", "int", "-2147483648"},
        {"2147483648", "bigint", "2147483648"},
        {"12345678901234567890", "decimal(20,0)", "12345678901234567168"},  // SQLite holds it as a double
        {"1.5e0", "double", "1.5"},
        {"'7.25'", "string", "7.25"},
        // Decimal arithmetic: an INT column is DECIMAL(10,0) beside a decimal, a BIGINT DECIMAL(20,0), an
        // integer literal a decimal of its own digits.
        {"d * 1.5", "decimal(13,3)", "18.510"},
        {"i * 1.5", "decimal(13,1)", "10.5"},
        {"b * 1.5", "decimal(23,1)", "7500000000.0"},
        {"d * 2", "decimal(12,2)", "24.68"},
        {"d * i", "decimal(21,2)", "86.38"},
        {"d + 0.001", "decimal(12,3)", "12.341"},
        {"`i` + 0.001", "decimal(14,3)", "7.001"},
        {"d - i", "decimal(13,2)", "5.34"},
        {"0.1 + 0.2", "decimal(2,1)", "0.3"},
        {"d / 3", "decimal(14,6)", "4.113333"},
        {"1.0 / 128", "decimal(7,6)", "0.007813"},
        {"d / i", "decimal(21,13)", "1.7628571428571"},
        // Past 38 digits the scale gives way, to no fewer than 6 places.
        {"w * w", "decimal(38,6)", "1.000000"},
        {"w / 3", "decimal(38,10)", "0.3333333333"},
        {"d * d * d * d * d", "decimal(38,6)", "286138.172105"},
        // Floating operands make a DOUBLE, and so does any quotient of whole numbers.
        {"x * 1.5", "double", "3.75"},
        {"d + x", "double", "14.84"},
        {"i / 2", "double", "3.5"},
        {"c + 1", "double", nullptr},
        // Whole numbers keep the wider type, and INT arithmetic wraps at 32 bits.
        {"i + 1", "int", "8"},
        {"i * b", "bigint", "35000000000"},
        {"i % 4", "int", "3"},
        {"2147483647 + i", "int", "-2147483642"},
        {"-i", "int", "-7"},
        // Comparisons and the other predicates are BOOLEANs.
        {"d > 5", "boolean", "1"},
        {"i BETWEEN 1 AND 5", "boolean", "0"},
        {"c NOT LIKE 'a%' OR i IS NULL", "boolean", "0"},
        {"NOT (i IN (1, 7))", "boolean", "0"},
        // CASE and COALESCE take the wider type of their branches.
        {"CASE WHEN i > 1 THEN 1.5 ELSE d END", "decimal(10,2)", "1.50"},
        {"CASE i WHEN 7 THEN 1 ELSE NULL END", "int", "1"},
        {"COALESCE(1.50, i)", "decimal(12,2)", "1.50"},
        {"COALESCE(NULL, d, 1.5)", "decimal(10,2)", "12.34"},
        {"COALESCE(d, x)", "double", "12.34"},
        {"CASE WHEN i > 1 THEN 'a' ELSE 1 END", "string", "a"},
        // A cast is its type, and a value past its precision NULL.
        {"CAST(d AS DECIMAL(5,1))", "decimal(5,1)", "12.3"},
        {"CAST(1234.5 AS DECIMAL(4,2))", "decimal(4,2)", "NULL"},
        {"CAST(i AS DOUBLE) / 2", "double", "3.5"},
        // What is not typed keeps the type its values give.
        {"ABS(d) * 1.5", "double", "18.509999999999998"},
    };
    for (const TypedCase& c : cases) {
        const std::string sql = std::string("SELECT ") + c.item + " FROM t";
        SCOPED_TRACE(sql);
        const std::unique_ptr<ResultSet> rows = m_runner.Run(sql, m_session);
        ASSERT_TRUE(rows != nullptr && rows->HasRow());
        EXPECT_EQ(rows->Columns()[0].type.Name(), c.type);
        if (c.value != nullptr) {
            EXPECT_EQ(rows->IsNull(0) ? "NULL" : std::string(rows->GetText(0)), c.value);
        }
    }
}

// The items of every SELECT of a statement are typed where they stand: beside stars, after a WITH
// clause, through aliases and joins, and over the branches of a UNION, which take the wider type.
TEST_F(SparkTyping, StatementShapesAroundTheSelectList) {
    struct ShapeCase {
        const char* sql;
        std::vector<std::string> types;
    };
    const ShapeCase cases[] = {
        {"SELECT *, i * 1.5 FROM t",
         {"int", "bigint", "decimal(10,2)", "double", "string", "decimal(38,10)", "decimal(13,1)"}},
        {"SELECT d * 1.5, q.* FROM t q",
         {"decimal(13,3)", "int", "bigint", "decimal(10,2)", "double", "string", "decimal(38,10)"}},
        {"WITH q AS (SELECT d, i FROM t) SELECT q.d * 1.5, i + 1 FROM q", {"decimal(13,3)", "int"}},
        {"SELECT a.d * 2 AS twice, b.i * 1.5 FROM t a JOIN t b ON a.i = b.i WHERE a.d > 1 ORDER BY twice",
         {"decimal(12,2)", "decimal(13,1)"}},
        {"SELECT 1.5, i FROM t UNION ALL SELECT 123.25, b FROM t", {"decimal(5,2)", "bigint"}},
        {"SELECT DISTINCT d * 1.5 FROM t GROUP BY d HAVING COUNT(*) > 0", {"decimal(13,3)"}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.sql);
        const std::unique_ptr<ResultSet> rows = m_runner.Run(c.sql, m_session);
        ASSERT_TRUE(rows != nullptr);
        std::vector<std::string> types;
        for (const ResultColumn& column : rows->Columns()) {
            types.push_back(column.type.Name());
        }
        EXPECT_EQ(types, c.types);
    }
    // Every row of a UNION fits the wider type.
    const std::unique_ptr<ResultSet> rows =
        m_runner.Run("SELECT 1.5 FROM t UNION ALL SELECT 123.25 FROM t", m_session);
    ASSERT_TRUE(rows != nullptr && rows->HasRow());
    EXPECT_EQ(rows->GetText(0), "1.50");
    rows->Advance();
    EXPECT_EQ(rows->GetText(0), "123.25");
}

}  // namespace
}  // namespace Orvex::TestServer
