// Markers the engine runs itself, described through the unixODBC Driver Manager as what they stand for
// (inside CAST or CONVERT the conversion's type, beside a literal a type that holds any value of the
// literal's kind, beside a column the column's type) and bound as described, narrow and wide: the
// rows are SQLite's for the statement with the value written in.
#include <sqlite3.h>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/EndToEnd/DescribedParameter.h"
#include "tests/EndToEnd/DriverManagerSession.h"

namespace Orvex::EngineTestStore::Testing {
namespace {

using EndToEnd::DescribedParameter;
using EndToEnd::DriverManagerConnection;
using EndToEnd::DriverManagerStatement;
using MarkerRows = std::vector<std::vector<std::string>>;

constexpr const char* kMarkerTables[] = {
    "CREATE TABLE md (id INTEGER, i INTEGER, b BIGINT, d DOUBLE, e DECIMAL(18,4), s VARCHAR(20))",
    "INSERT INTO md VALUES (1, 3, 4, 2.25, 1234.5678, 'one')",
    "INSERT INTO md VALUES (2, -2147483648, -9223372036854775808, -1.5, -99.5, 'two')",
    "INSERT INTO md VALUES (3, 2147483647, 9223372036854775807, 1e300, 0.0001, 'three')",
};

MarkerRows SqliteRows(const std::string& sql) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    for (const char* statement : kMarkerTables) {
        EXPECT_EQ(sqlite3_exec(db, statement, nullptr, nullptr, nullptr), SQLITE_OK) << statement;
    }
    MarkerRows rows;
    sqlite3_stmt* query = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &query, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    while (query != nullptr && sqlite3_step(query) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(query, 0);
        rows.push_back({text != nullptr ? reinterpret_cast<const char*>(text) : "NULL"});
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Runs the statement with its marker bound as described: the rows sorted, or none after a failure
// reported.
MarkerRows RunAsDescribed(const DriverManagerConnection& connection, const std::string& sql,
                          const std::string& value, bool wide, DescribedParameter& out_described) {
    DriverManagerStatement statement(connection);
    if (!EndToEnd::ExecuteAsDescribed(statement, sql, value, wide, out_described)) {
        return {};
    }
    MarkerRows rows = statement.Rows();
    std::sort(rows.begin(), rows.end());
    return rows;
}

TEST(EngineStoreMarkerDescription, MarkersTakeTheTypeOfWhatTheyStandFor) {
    struct MarkerCase {
        const char* sql;
        const char* value;
        SQLSMALLINT type;
        SQLULEN size;
        const char* reference;
    };
    const MarkerCase cases[] = {
        {"SELECT id FROM md WHERE d = CAST(? AS DOUBLE)", "2.25", SQL_DOUBLE, 15,
         "SELECT id FROM md WHERE d = 2.25"},
        {"SELECT id FROM md WHERE i = CAST(? AS INTEGER)", "2147483647", SQL_INTEGER, 10,
         "SELECT id FROM md WHERE i = 2147483647"},
        {"SELECT id FROM md WHERE i = {fn CONVERT(?, SQL_INTEGER)}", "-2147483648", SQL_INTEGER, 10,
         "SELECT id FROM md WHERE i = -2147483648"},
        {"SELECT id FROM md WHERE s = CAST(? AS VARCHAR)", "three", SQL_VARCHAR, 256,
         "SELECT id FROM md WHERE s = 'three'"},
        {"SELECT id FROM md WHERE i + 1 = ? + 1", "2147483647", SQL_BIGINT, 19,
         "SELECT id FROM md WHERE i + 1 = 2147483647 + 1"},
        {"SELECT id FROM md WHERE b = -? - 1", "9223372036854775807", SQL_BIGINT, 19,
         "SELECT id FROM md WHERE b = -9223372036854775807 - 1"},
        {"SELECT id FROM md WHERE {fn TIMESTAMPADD(SQL_TSI_DAY, 1, ?)} IS NOT NULL AND id = 1",
         "2024-02-29 12:34:56.123456789", SQL_TYPE_TIMESTAMP, 29, "SELECT id FROM md WHERE id = 1"},
        {"SELECT id FROM md WHERE ? > 1.5", "1234.5678", SQL_DOUBLE, 15,
         "SELECT id FROM md WHERE 1234.5678 > 1.5"},
        {"SELECT id FROM md WHERE ? = 'x'", "a value longer than the literal", SQL_VARCHAR, 256,
         "SELECT id FROM md WHERE 'a value longer than the literal' = 'x'"},
        {"SELECT COALESCE(?, 0) FROM md WHERE id = 1", "2147483648", SQL_BIGINT, 19,
         "SELECT COALESCE(2147483648, 0) FROM md WHERE id = 1"},
        // Beside a column, the column's type, as before.
        {"SELECT id FROM md WHERE i = ?", "2147483647", SQL_INTEGER, 10,
         "SELECT id FROM md WHERE i = 2147483647"},
        {"SELECT id FROM md WHERE ? < d", "2.0", SQL_DOUBLE, 15, "SELECT id FROM md WHERE 2.0 < d"},
        {"SELECT id FROM md WHERE s = ?", "two", SQL_VARCHAR, 20, "SELECT id FROM md WHERE s = 'two'"},
        {"SELECT id FROM md WHERE i IN (?, 3)", "-2147483648", SQL_INTEGER, 10,
         "SELECT id FROM md WHERE i IN (-2147483648, 3)"},
        {"SELECT id FROM md WHERE s IN ('x', ?)", "two", SQL_VARCHAR, 20,
         "SELECT id FROM md WHERE s IN ('x', 'two')"},
        {"SELECT id FROM md WHERE e = ?", "1234.5678", SQL_DECIMAL, 18,
         "SELECT id FROM md WHERE e = 1234.5678"},
    };
    DriverManagerConnection connection(0, "");
    ASSERT_TRUE(connection.Connected()) << connection.Error();
    for (const char* statement : kMarkerTables) {
        DriverManagerStatement setup(connection);
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLExecDirect(setup.Handle(), reinterpret_cast<SQLCHAR*>(const_cast<char*>(statement)), SQL_NTS)))
            << setup.Error();
    }
    for (const MarkerCase& c : cases) {
        const MarkerRows expected = SqliteRows(c.reference);
        for (const bool wide : {false, true}) {
            SCOPED_TRACE(std::string(c.sql) + (wide ? ", wide" : ", narrow"));
            DescribedParameter described;
            EXPECT_EQ(RunAsDescribed(connection, c.sql, c.value, wide, described), expected);
            EXPECT_EQ(described.type, c.type);
            EXPECT_EQ(described.size, c.size);
        }
    }
}

}  // namespace
}  // namespace Orvex::EngineTestStore::Testing
