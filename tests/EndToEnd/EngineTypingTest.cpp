// How the SQL engine types what an application prepares, as SQLDescribeCol shows it. The fall-back to
// the original text and the server's probe of the columns are switched off, so that the engine's own
// description is the one seen.
#include <string>

#include <gtest/gtest.h>

#include "EndToEnd/StatementSteps.h"

namespace Orvex::EndToEnd {
namespace {

using EngineTyping = StepSuite;

constexpr const char* kEngineOnly = "DisableTranslatedToOriginalQueryFallback=1;DisableLimitZero=1";

struct DescribedColumn {
    SQLSMALLINT type = 0;
    SQLULEN size = 0;
    SQLSMALLINT digits = 0;
    SQLSMALLINT nullable = -1;
};

DescribedColumn DescribeFirstColumn(DriverManagerStatement& statement) {
    SQLCHAR name[256] = {};
    SQLSMALLINT nameLength = 0;
    DescribedColumn out;
    EXPECT_TRUE(SQL_SUCCEEDED(SQLDescribeCol(statement.Handle(), 1, name, sizeof name, &nameLength, &out.type,
                                             &out.size, &out.digits, &out.nullable)))
        << statement.Error();
    return out;
}

// A value that can be NULL says so, though the operands it is made of cannot be; COUNT and a COALESCE
// with a value that is never NULL cannot be. An aggregate reports its own type's size, not its
// operand's. A type or size of 0 is not checked.
TEST_F(EngineTyping, DerivedColumnsReportTheirOwnNullabilityAndSize) {
    struct DerivedCase {
        const char* sql;
        SQLSMALLINT nullable;
        SQLSMALLINT type;
        SQLULEN size;
        SQLSMALLINT digits;
    };
    const DerivedCase cases[] = {
        {"SELECT CASE WHEN id > 1 THEN 'a' END FROM small", SQL_NULLABLE, 0, 0, 0},
        {"SELECT CASE id WHEN 1 THEN 'a' END FROM small", SQL_NULLABLE, 0, 0, 0},
        {"SELECT CASE WHEN id > 1 THEN NULL ELSE 'a' END FROM small", SQL_NULLABLE, 0, 0, 0},
        {"SELECT CASE id WHEN 1 THEN 'a' WHEN 2 THEN NULL ELSE 'b' END FROM small", SQL_NULLABLE, 0, 0, 0},
        {"SELECT NULLIF(5, id) FROM small", SQL_NULLABLE, 0, 0, 0},
        {"SELECT COALESCE(id, id + 1) FROM small", SQL_NULLABLE, 0, 0, 0},
        {"SELECT COALESCE(NULL, NULL) FROM small", SQL_NULLABLE, 0, 0, 0},
        {"SELECT COALESCE(id, 5) FROM small", SQL_NO_NULLS, 0, 0, 0},
        {"SELECT COALESCE(NULL, 'x', name) FROM small", SQL_NO_NULLS, 0, 0, 0},
        {"SELECT SUM(5) FROM small", SQL_NULLABLE, 0, 0, 0},
        {"SELECT MIN('a') FROM small", SQL_NULLABLE, 0, 0, 0},
        {"SELECT MAX(5) FROM small WHERE id > 10", SQL_NULLABLE, 0, 0, 0},
        {"SELECT COUNT(id) FROM small", SQL_NO_NULLS, 0, 0, 0},
        {"SELECT AVG(c_decimal) FROM all_types", SQL_NULLABLE, SQL_DECIMAL, 38, 15},
        {"SELECT SUM(c_decimal) FROM all_types", SQL_NULLABLE, SQL_DECIMAL, 38, 4},
    };
    auto connection = Connect(kEngineOnly);
    for (const DerivedCase& c : cases) {
        SCOPED_TRACE(c.sql);
        ExpectEngineWrites(*connection, c.sql);
        DriverManagerStatement statement(*connection);
        ASSERT_EQ(PrepareStep(statement, c.sql), SQL_SUCCESS) << statement.Error();
        const DescribedColumn column = DescribeFirstColumn(statement);
        EXPECT_EQ(column.nullable, c.nullable);
        if (c.type != 0) {
            EXPECT_EQ(column.type, c.type);
            EXPECT_EQ(column.size, c.size);
            EXPECT_EQ(column.digits, c.digits);
        }
    }
}

}  // namespace
}  // namespace Orvex::EndToEnd
