#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/DSIExt/DSIExtCollatorFactory.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETExtremeBinaryAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETExtremeCharAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETMaxAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETMinAggrFn.h"
#include "Support/TypedDataWrapper/TDWDayHourInterval.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "tests/SQLEngine/ETree/Value/AggregateFunctions/AggregateTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::SharedPtr;
using Testing::Cell;
using Testing::Cells;
using Testing::Fixture;
using Testing::ResultReader;
using namespace Testing::AggrSql;

// MIN and MAX of one group, each read through its own node over the same rows.
template <class T>
std::pair<std::optional<T>, std::optional<T>> Extremes(int16_t sqlType, bool isUnsigned,
                                                       const std::vector<std::optional<T>>& values) {
    Fixture fixture(sqlType, isUnsigned);
    ETMinAggrFn<T> min(fixture.operand, fixture.type.get());
    ETMaxAggrFn<T> max(fixture.operand, fixture.type.get());
    fixture.Feed(min, Cells(values));
    fixture.Feed(max, Cells(values));
    ResultReader reader(sqlType, isUnsigned);
    std::optional<T> low = reader.Read<T>(min);
    return {low, reader.Read<T>(max)};
}

TEST(ETExtremeAggrFn, IntegersCompareWithTheirOwnSignedness) {
    using Pair8 = std::pair<std::optional<int8_t>, std::optional<int8_t>>;
    EXPECT_EQ((Extremes<int8_t>(kTinyInt, false, {3, -5})), (Pair8{-5, 3}));
    using PairU8 = std::pair<std::optional<uint8_t>, std::optional<uint8_t>>;
    EXPECT_EQ((Extremes<uint8_t>(kTinyInt, true, {250, 3})), (PairU8{3, 250}));
    EXPECT_EQ((Extremes<uint8_t>(kBit, false, {1, 0, 1})), (PairU8{0, 1}));
    const uint64_t top = std::numeric_limits<uint64_t>::max();
    using PairU64 = std::pair<std::optional<uint64_t>, std::optional<uint64_t>>;
    EXPECT_EQ((Extremes<uint64_t>(kBigInt, true, {1, top, std::nullopt})), (PairU64{1, top}));
}

TEST(ETExtremeAggrFn, NaNSortsAboveEveryNumberWhateverTheRowOrder) {
    const double nan = std::nan("");
    const std::vector<std::vector<std::optional<double>>> orders = {
        {2.0, nan, 1.0}, {2.0, 1.0, nan}, {nan, 2.0, 1.0}};
    for (const auto& rows : orders) {
        auto [low, high] = Extremes<double>(kDouble, false, rows);
        EXPECT_EQ(low, 1.0);
        ASSERT_TRUE(high.has_value());
        EXPECT_TRUE(std::isnan(*high));
    }
    auto [zeroLow, zeroHigh] = Extremes<double>(kDouble, false, {-0.0, 0.0});
    EXPECT_EQ(zeroLow, 0.0);
    EXPECT_EQ(zeroHigh, 0.0);
}

TEST(ETExtremeAggrFn, EqualExactNumbersKeepTheLaterExponent) {
    const Support::TDWExactNumericType wide("1.50", true);
    const Support::TDWExactNumericType narrow("1.5", true);
    auto [low, high] = Extremes<Support::TDWExactNumericType>(kDecimal, false, {wide, narrow});
    ASSERT_TRUE(low && high);
    EXPECT_EQ(low->ToString(true), "1.5");
    EXPECT_EQ(high->ToString(true), "1.5");
}

TEST(ETExtremeAggrFn, IntervalsCompareSigned) {
    const Support::TDWDayHourInterval positive(0u, 5u, false);
    const Support::TDWDayHourInterval negative(1u, 0u, true);
    auto [low, high] = Extremes<Support::TDWDayHourInterval>(kDayToHour, false, {positive, negative});
    ASSERT_TRUE(low && high);
    EXPECT_EQ(low->ToString(), negative.ToString());
    EXPECT_EQ(high->ToString(), positive.ToString());
}

// A NULL group, a value group, an all-NULL group and the same group read twice, through one request.
TEST(ETExtremeAggrFn, GroupsWithoutValuesAreNullAndReadsRepeat) {
    Fixture fixture(kTinyInt);
    ETMinAggrFn<int8_t> min(fixture.operand, fixture.type.get());
    ResultReader reader(kTinyInt);
    fixture.Feed(min, {});
    EXPECT_EQ(reader.Read<int8_t>(min), std::nullopt);
    fixture.Feed(min, Cells<int8_t>({7, std::nullopt, 4}));
    EXPECT_EQ(reader.Read<int8_t>(min), 4);
    EXPECT_EQ(reader.Read<int8_t>(min), 4);
    fixture.Feed(min, {Cell(), Cell()});
    EXPECT_EQ(reader.Read<int8_t>(min), std::nullopt);
    EXPECT_EQ(min.GetAggrFunctionID(), static_cast<uint32_t>(AGGR_MIN));
    EXPECT_EQ(min.GetSetQuantifier(), 0);
    EXPECT_EQ(min.GetNodeType(), 16);
}

TEST(ETExtremeAggrFn, CharacterValuesFollowTheColumnCollation) {
    Fixture fixture(kVarChar, false, true);
    DSI::DSIColumnMetadata column;
    column.m_collation.m_collationKind = 1;
    column.m_collation.m_isCaseSensitive = false;
    DSIExtCollatorFactory collators;
    ETExtremeCharAggrFn<ETMinCharFunctor> min(fixture.operand, fixture.type.get(), column, collators);
    ETExtremeCharAggrFn<ETMaxCharFunctor> max(fixture.operand, fixture.type.get(), column, collators);
    EXPECT_EQ(min.GetAggrFunctionID(), static_cast<uint32_t>(AGGR_MIN));
    EXPECT_EQ(max.GetAggrFunctionID(), static_cast<uint32_t>(AGGR_MAX));
    const std::vector<Cell> rows = {std::string("b"), std::string("A"), Cell(), std::string("a")};
    fixture.Feed(min, rows);
    fixture.Feed(max, rows);
    ResultReader reader(kVarChar);
    // 'A' and 'a' are equal under the collation: the first of them stays.
    EXPECT_EQ(reader.ReadBytes(min), "A");
    EXPECT_EQ(reader.ReadBytes(max), "b");
    // The whole value was asked for, not a prefix.
    EXPECT_EQ(fixture.operand->GetLastMaxSize(), -1);
    fixture.Feed(max, {});
    EXPECT_EQ(reader.ReadBytes(max), std::nullopt);
}

TEST(ETExtremeAggrFn, KeptValuesGrowTheBufferPastTheirLength) {
    Fixture fixture(kVarBinary, false, true);
    ETExtremeBinaryAggrFn<ETMaxBinaryFunctor> max(fixture.operand, fixture.type.get());
    const std::string longValue(600, '\x7f');
    fixture.Feed(max, {std::string("\x01"), longValue, std::string("\x7e")});
    EXPECT_EQ(max.GetKeptCapacity(), 1200u);
    ResultReader reader(kVarBinary);
    EXPECT_EQ(reader.ReadBytes(max), longValue);
    // Read in pieces: each piece from the offset, and whether more follows.
    ETDataRequest& request = reader.GetRequest();
    request.SetOffset(500);
    request.SetMaxSize(64);
    EXPECT_TRUE(max.RetrieveData(request));
    EXPECT_EQ(request.GetSqlData()->GetLength(), 64u);
    request.SetOffset(0);
}

TEST(ETExtremeAggrFn, BinaryValuesOrderByteWiseWithPrefixesFirst) {
    Fixture fixture(kVarBinary, false, true);
    ETExtremeBinaryAggrFn<ETMinBinaryFunctor> min(fixture.operand, fixture.type.get());
    ETExtremeBinaryAggrFn<ETMaxBinaryFunctor> max(fixture.operand, fixture.type.get());
    const std::vector<Cell> rows = {std::string("\x02\x00", 2), std::string("\x02", 1), std::string("\xff"),
                                    std::string("\x01\xff\xff")};
    fixture.Feed(min, rows);
    fixture.Feed(max, rows);
    ResultReader reader(kVarBinary);
    EXPECT_EQ(reader.ReadBytes(min), std::string("\x01\xff\xff"));
    EXPECT_EQ(reader.ReadBytes(max), std::string("\xff"));
    fixture.Feed(min, {std::string("\x02\x00", 2), std::string("\x02", 1)});
    EXPECT_EQ(reader.ReadBytes(min), std::string("\x02", 1));
}

}  // namespace
}  // namespace Orvex::SQLEngine
