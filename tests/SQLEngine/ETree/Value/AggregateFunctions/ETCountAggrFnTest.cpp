#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/ETree/Value/AggregateFunctions/ETCountAggrFn.h"
#include "tests/SQLEngine/ETree/Value/AggregateFunctions/AggregateTestSupport.h"
#include "tests/SQLEngine/Parser/ParseTreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Testing::Cell;
using Testing::Fixture;
using Testing::ResultReader;
namespace AggrSql = Testing::AggrSql;

TEST(ETCountAggrFn, CountsNonNullRowsAndIsZeroForEmptyGroups) {
    Fixture fixture(AggrSql::kLongVarChar, false, true);
    ETCountAggrFn count(fixture.operand, fixture.type.get());
    ResultReader reader(AggrSql::kBigInt, true);
    // A NULL result in the request before must not survive into a count.
    reader.GetRequest().GetSqlData()->SetNull(true);
    fixture.Feed(count, {});
    EXPECT_EQ(reader.Read<uint64_t>(count), 0u);
    const std::string longValue(1000, 'x');
    fixture.Feed(count, {std::string("1"), std::string("1"), longValue, Cell()});
    EXPECT_EQ(reader.Read<uint64_t>(count), 3u);
    EXPECT_EQ(reader.Read<uint64_t>(count), 3u);
    // A long operand is fetched no further than a row keeps of it.
    EXPECT_EQ(fixture.operand->GetLastMaxSize(), 256);
    fixture.Feed(count, {Cell(), Cell()});
    EXPECT_EQ(reader.Read<uint64_t>(count), 0u);
    EXPECT_EQ(count.GetAggrFunctionID(), static_cast<uint32_t>(AGGR_COUNT));
    EXPECT_EQ(count.GetLogString(), u"ETCountAggrFn");
}

TEST(ETCountAggrFn, OpensAndClosesItsOperandAndCloseEmptiesTheGroup) {
    Fixture fixture(4);
    ETCountAggrFn count(fixture.operand, fixture.type.get());
    count.Open();
    EXPECT_TRUE(count.IsOpen());
    fixture.Feed(count, {Testing::Bytes<int32_t>(1)});
    count.Close();
    EXPECT_FALSE(count.IsOpen());
    ResultReader reader(AggrSql::kBigInt, true);
    EXPECT_EQ(reader.Read<uint64_t>(count), 0u);
}

TEST(ETCountAggrFn, RefusesMissingOperandOrType) {
    Fixture fixture(4);
    Testing::ExpectInvalidArgument(
        [&] { ETCountAggrFn(Support::SharedPtr<ETValueExpr>(), fixture.type.get()); });
    Testing::ExpectInvalidArgument([&] { ETCountAggrFn(fixture.operand, nullptr); });
}

}  // namespace
}  // namespace Orvex::SQLEngine
