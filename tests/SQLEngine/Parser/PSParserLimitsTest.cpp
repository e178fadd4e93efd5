// The connection's SQL limits as the grammar applies them: counters over the whole statement, and the
// length checks of qualified names.
#include <gtest/gtest.h>

#include "tests/SQLEngine/Parser/ParserTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Testing::LimitProperties;
using Testing::ParseToText;

struct PSParserLimitsLimitCase {
    int32_t property;
    uint16_t limit;
    const char* sql;
    // The error, or "" when the statement passes.
    const char* error;
};

constexpr PSParserLimitsLimitCase kPSParserLimitsCases[] = {
    {72, 2, "SELECT a, b FROM t", ""},
    {72, 2, "SELECT a, b, c FROM t", "MaxColumnsInSelectExceeded | 2"},
    {72, 2, "SELECT *, t.* FROM t", ""},
    {72, 2, "SELECT a, b FROM t WHERE a IN (SELECT c FROM u)", "MaxColumnsInSelectExceeded | 2"},
    {72, 2, "SELECT a FROM t UNION SELECT b, c FROM u", "MaxColumnsInSelectExceeded | 2"},
    {69, 1, "SELECT a FROM t GROUP BY a", ""},
    {69, 1, "SELECT a FROM t GROUP BY a, b", "MaxColumnsInGroupByExceeded | 1"},
    {71, 1, "SELECT a FROM t ORDER BY a", ""},
    {71, 1, "SELECT a FROM t ORDER BY a, b", "MaxColumnsInOrderByExceeded | 1"},
    {84, 1, "SELECT a FROM t, (SELECT 1) AS s", ""},
    {84, 1, "SELECT a FROM t JOIN u ON 1 = 1", "MaxTablesInSelectExceeded | 1"},
    {84, 1, "SELECT a FROM t, u", "MaxTablesInSelectExceeded | 1"},
    {78, 4, "{call abcd}", ""},
    {78, 4, "{call abcde}", "MaxProcedureNameLenExceeded | abcde | 4"},
    {78, 4, "{call c.s.abcde(1)}", "MaxProcedureNameLenExceeded | abcde | 4"},
    {68, 3, "SELECT abc AS xyz FROM t", ""},
    {68, 3, "SELECT t.abcd FROM t", "MaxColumnNameLenExceeded | abcd | 3"},
    {68, 3, "UPDATE t SET abcd = 1", "MaxColumnNameLenExceeded | abcd | 3"},
    {83, 3, "SELECT abc.x FROM abc", ""},
    {83, 3, "SELECT a FROM s.abcd", "MaxTableNameLenExceeded | abcd | 3"},
    {83, 3, "SELECT abcd.* FROM t", "MaxTableNameLenExceeded | abcd | 3"},
    {81, 3, "SELECT a FROM abcd.t", "MaxSchemaNameLenExceeded | abcd | 3"},
    {81, 3, "SELECT abcd.t.x FROM t", "MaxSchemaNameLenExceeded | abcd | 3"},
    {66, 3, "SELECT a FROM abcd..t", "MaxCatalogNameLenExceeded | abcd | 3"},
    {66, 3, "SELECT abcd.s.t.* FROM t", "MaxCatalogNameLenExceeded | abcd | 3"},
    {66, 3, "{call abcd..p}", "MaxCatalogNameLenExceeded | abcd | 3"},
};

TEST(PSParserLimits, GrammarCountsAndChecksNames) {
    for (const PSParserLimitsLimitCase& c : kPSParserLimitsCases) {
        SCOPED_TRACE(c.sql);
        LimitProperties properties;
        properties.Set(c.property, c.limit);
        const std::string result = ParseToText(c.sql, properties);
        if (*c.error == 0) {
            EXPECT_EQ(result.find("Exceeded"), std::string::npos) << result;
        } else {
            EXPECT_EQ(result, c.error);
        }
        // A disabled checker counts and checks nothing but identifier lengths.
        EXPECT_EQ(ParseToText(c.sql, properties, true).find("Exceeded"), std::string::npos);
    }
}

}  // namespace
}  // namespace Orvex::SQLEngine
