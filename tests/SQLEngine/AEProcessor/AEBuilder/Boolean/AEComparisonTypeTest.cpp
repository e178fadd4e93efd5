// Comparisons of a date or time with a number, however the condition spells them, are refused as
// incompatible types; dates, times and text still compare.
#include <gtest/gtest.h>

#include "tests/SQLEngine/AEProcessor/AEBuilder/BuilderTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

TEST(ComparisonTypes, DatesAndTimesDoNotCompareWithNumbers) {
    Testing::BuilderEngine engine;
    engine.AddTable(u"t", {{u"a"},
                           {u"ts", DSI::Testing::kTypeTimestamp},
                           {u"d", DSI::Testing::kTypeDate},
                           {u"tm", DSI::Testing::kTypeTime},
                           {u"s", DSI::Testing::kVarChar}});
    struct ComparisonCase {
        const char* condition;
        const char* expected;
    };
    const ComparisonCase cases[] = {
        {"ts = 1.5", "IncompatibleBinaryOperandTypes | SQL_TYPE_TIMESTAMP | SQL_DECIMAL | boolean operation"},
        {"ts > 5", "IncompatibleBinaryOperandTypes | SQL_TYPE_TIMESTAMP | SQL_SMALLINT | boolean operation"},
        {"a <= ts", "IncompatibleBinaryOperandTypes | SQL_INTEGER | SQL_TYPE_TIMESTAMP | boolean operation"},
        {"ts BETWEEN 1 AND 2",
         "IncompatibleBinaryOperandTypes | SQL_TYPE_TIMESTAMP | SQL_SMALLINT | boolean operation"},
        {"ts IN (1, 2)",
         "IncompatibleBinaryOperandTypes | SQL_TYPE_TIMESTAMP | SQL_SMALLINT | boolean operation"},
        {"d <> 1E3", "IncompatibleBinaryOperandTypes | SQL_TYPE_DATE | SQL_DECIMAL | boolean operation"},
        {"tm = 2.25", "IncompatibleBinaryOperandTypes | SQL_TYPE_TIME | SQL_DECIMAL | boolean operation"},
        {"ts > d", "no error"},
        {"ts = s", "no error"},
        {"ts > '2024-02-29 00:00:00'", "no error"},
        {"ts > {ts '2024-02-29 00:00:00.5'}", "no error"},
    };
    for (const ComparisonCase& c : cases) {
        SCOPED_TRACE(c.condition);
        const std::string sql = std::string("SELECT a FROM t WHERE ") + c.condition;
        EXPECT_EQ(Testing::ErrorTextOf([&] { engine.Prepare(sql); }), c.expected);
    }
}

}  // namespace
}  // namespace Orvex::SQLEngine
