// Parameters described by the application with SQLBindParameter before SQLPrepare keep that
// description when the driver describes the prepared statement's parameters itself; parameters the
// application left undescribed get the driver's description, one that the values an application binds
// there fit.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/DescribedParameter.h"
#include "EndToEnd/StatementSteps.h"

namespace Orvex::EndToEnd {
namespace {

using ParameterDescription = StepSuite;

DescribedParameter DescribeParameter(SQLHSTMT h, SQLUSMALLINT number) {
    DescribedParameter described;
    SQLSMALLINT digits = 0;
    SQLSMALLINT nullable = 0;
    EXPECT_TRUE(
        SQL_SUCCEEDED(SQLDescribeParam(h, number, &described.type, &described.size, &digits, &nullable)));
    return described;
}

TEST_F(ParameterDescription, ApplicationDescriptionOutlivesThePrepare) {
    auto connection = Connect();
    DriverManagerStatement statement(*connection);
    SQLHSTMT h = statement.Handle();
    MakeServerTable("described_parameters", "CREATE TABLE described_parameters (id INT, tag VARCHAR(10))");
    // Wider than the column the engine would describe the parameter from.
    std::string tag(300, 'x');
    SQLLEN tagLength = SQL_NTS;
    SQLINTEGER id = 7;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(h, 2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1000, 0,
                                               tag.data(), 0, &tagLength)));
    ASSERT_EQ(PrepareStep(statement, "INSERT INTO described_parameters (id, tag) VALUES (?, ?)"), SQL_SUCCESS)
        << statement.Error();
    const DescribedParameter tagParameter = DescribeParameter(h, 2);
    EXPECT_EQ(tagParameter.type, SQL_VARCHAR);
    EXPECT_EQ(tagParameter.size, 1000u);
    // The parameter left undescribed is described by the driver.
    EXPECT_EQ(DescribeParameter(h, 1).type, SQL_INTEGER);
    ASSERT_TRUE(SQL_SUCCEEDED(
        SQLBindParameter(h, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &id, 0, nullptr)));
    ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(h))) << statement.Error();

    DriverManagerStatement check(*connection);
    ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(check, "SELECT id, length(tag) FROM described_parameters")));
    EXPECT_EQ(FetchSteps(check), (std::vector<StepRow>{{"7", "300"}}));

    // Once the application lets go of its parameters, the next prepare describes them all.
    ASSERT_TRUE(SQL_SUCCEEDED(SQLFreeStmt(h, SQL_RESET_PARAMS)));
    ASSERT_EQ(PrepareStep(statement, "INSERT INTO described_parameters (id, tag) VALUES (?, ?)"), SQL_SUCCESS)
        << statement.Error();
    EXPECT_EQ(DescribeParameter(h, 2).size, 10u);
}

// What clients that bind the described type (size and digits too) do with a value given as text,
// through narrow or wide calls: the rows, sorted, or none after a failure reported.
std::vector<StepRow> RowsBindingTheDescription(const DriverManagerConnection& connection,
                                               const std::string& sql, const std::string& value, bool wide,
                                               DescribedParameter& out_described) {
    DriverManagerStatement statement(connection);
    if (!ExecuteAsDescribed(statement, sql, value, wide, out_described)) {
        return {};
    }
    std::vector<StepRow> rows = FetchSteps(statement);
    std::sort(rows.begin(), rows.end());
    return rows;
}

// A marker is described as what it stands for: inside CAST or CONVERT the conversion's type, beside
// a literal a type that holds any value of the literal's kind, beside a column that column's type.
// Bound as described, the application's value gives the rows SQLite gives with the value written in,
// over both protocols.
TEST_F(ParameterDescription, MarkersAreDescribedAsTheValuesBoundThere) {
    struct MarkerCase {
        const char* sql;
        const char* value;
        SQLSMALLINT type;
        SQLULEN size;
        // Described as this query's one column instead, when set.
        const char* column;
        const char* reference;
    };
    const MarkerCase cases[] = {
        {"SELECT id FROM all_types WHERE c_decimal = CAST(? AS DOUBLE)", "1234.5678", SQL_DOUBLE, 15, nullptr,
         "SELECT id FROM all_types WHERE CAST(c_decimal AS DOUBLE) = 1234.5678"},
        {"SELECT id FROM all_types WHERE c_int = CAST(? AS INT)", "2147483647", SQL_INTEGER, 10, nullptr,
         "SELECT id FROM all_types WHERE c_int = 2147483647"},
        {"SELECT id FROM all_types WHERE c_int = CAST(? AS INTEGER)", "-2147483648", SQL_INTEGER, 10, nullptr,
         "SELECT id FROM all_types WHERE c_int = -2147483648"},
        {"SELECT id FROM all_types WHERE c_int + 1 = ? + 1", "2147483647", SQL_BIGINT, 19, nullptr,
         "SELECT id FROM all_types WHERE c_int + 1 = 2147483647 + 1"},
        {"SELECT id FROM all_types WHERE c_bigint = -? - 1", "9223372036854775807", SQL_BIGINT, 19, nullptr,
         "SELECT id FROM all_types WHERE c_bigint = -9223372036854775807 - 1"},
        {"SELECT COALESCE(?, 0) FROM small WHERE id = 1", "2147483648", SQL_BIGINT, 19, nullptr,
         "SELECT 2147483648"},
        {"SELECT id FROM small WHERE ? > 1.5", "1234.5678", SQL_DOUBLE, 15, nullptr,
         "SELECT id FROM small WHERE 1234.5678 > 1.5"},
        {"SELECT id FROM small WHERE ? = 'x'", "a value longer than the literal", SQL_VARCHAR, 256, nullptr,
         "SELECT id FROM small WHERE 'a value longer than the literal' = 'x'"},
        {"SELECT id FROM small WHERE name = CAST(? AS VARCHAR)", "three", SQL_VARCHAR, 256, nullptr,
         "SELECT id FROM small WHERE name = 'three'"},
        {"SELECT id FROM small WHERE name = {fn CONVERT(?, SQL_VARCHAR)}", "two", SQL_VARCHAR, 256, nullptr,
         "SELECT id FROM small WHERE name = 'two'"},
        {"SELECT id FROM small WHERE name < CAST(? AS CHAR)", "three", SQL_CHAR, 256, nullptr,
         "SELECT id FROM small WHERE name < 'three'"},
        // Beside a column, the column's type, as before.
        {"SELECT id FROM all_types WHERE c_int = ?", "2147483647", 0, 0, "SELECT c_int FROM all_types",
         "SELECT id FROM all_types WHERE c_int = 2147483647"},
        {"SELECT id FROM all_types WHERE ? < c_double", "2.0", 0, 0, "SELECT c_double FROM all_types",
         "SELECT id FROM all_types WHERE 2.0 < c_double"},
        {"SELECT id FROM all_types WHERE c_varchar = ?", "varchar", 0, 0, "SELECT c_varchar FROM all_types",
         "SELECT id FROM all_types WHERE c_varchar = 'varchar'"},
        {"SELECT id FROM all_types WHERE c_int IN (?, 3)", "-2147483648", 0, 0, "SELECT c_int FROM all_types",
         "SELECT id FROM all_types WHERE c_int IN (-2147483648, 3)"},
        {"SELECT id FROM all_types WHERE c_bigint + ? > 0", "1", 0, 0, "SELECT c_bigint FROM all_types",
         "SELECT id FROM all_types WHERE c_bigint + 1 > 0"},
    };
    auto native = Connect("UseNativeQuery=1;");
    for (const bool hs1 : {false, true}) {
        auto connection = ConnectTo(hs1, "DisableTranslatedToOriginalQueryFallback=1;");
        for (const MarkerCase& c : cases) {
            DriverManagerStatement reference(*native);
            std::vector<StepRow> expected = QueryRowsStep(reference, c.reference);
            std::sort(expected.begin(), expected.end());
            DescribedParameter column;
            if (c.column != nullptr) {
                DriverManagerStatement described(*connection);
                ASSERT_EQ(PrepareStep(described, c.column), SQL_SUCCESS) << described.Error();
                SQLSMALLINT digits = 0;
                SQLSMALLINT nullable = 0;
                ASSERT_TRUE(SQL_SUCCEEDED(SQLDescribeCol(described.Handle(), 1, nullptr, 0, nullptr,
                                                         &column.type, &column.size, &digits, &nullable)));
            }
            for (const bool wide : {false, true}) {
                SCOPED_TRACE(std::string(c.sql) + (wide ? ", wide" : ", narrow") +
                             (hs1 ? ", HiveServer1" : ""));
                ExpectEngineWrites(*connection, c.sql);
                DescribedParameter described;
                EXPECT_EQ(RowsBindingTheDescription(*connection, c.sql, c.value, wide, described), expected);
                EXPECT_EQ(described.type, c.column != nullptr ? column.type : c.type);
                EXPECT_EQ(described.size, c.column != nullptr ? column.size : c.size);
            }
        }
    }
}

}  // namespace
}  // namespace Orvex::EndToEnd
