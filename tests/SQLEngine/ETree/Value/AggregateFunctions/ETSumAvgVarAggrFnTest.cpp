#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETAvgAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETAvgIntervalSecondAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETStdDevAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETStdDevExactNumAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETSumAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETSumIntervalSecondAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETVarAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETVarExactNumAggrFn.h"
#include "Support/SupportException.h"
#include "Support/TypedDataWrapper/TDWDayHourInterval.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"
#include "tests/SQLEngine/DSIExt/ErrorExpectations.h"
#include "tests/SQLEngine/ETree/Value/AggregateFunctions/AggregateTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::TDWDayHourInterval;
using Support::TDWDaySecondInterval;
using Support::TDWExactNumericType;
using Support::TDWMinuteSecondInterval;
using Support::TDWSecondInterval;
using Support::TDWSingleFieldInterval;
using Support::TDWYearMonthInterval;
using Testing::Cell;
using Testing::Cells;
using Testing::Fixture;
using Testing::ResultReader;
namespace AggrSql = Testing::AggrSql;

// An interval type description with a leading and a fractional-seconds precision.
Support::AutoPtr<Support::SqlTypeMetadata> IntervalType(int16_t sqlType, uint64_t leading, int16_t fraction) {
    Support::AutoPtr<Support::SqlTypeMetadata> type = Testing::MakeOperandType(sqlType);
    type->SetLengthOrIntervalPrecision(leading);
    if (fraction > 0) {
        type->SetPrecision(fraction);
    }
    return type;
}

// One group through aggregate A over T; the argument type is also the result type.
template <class A, class T>
std::optional<T> RunGroup(Support::SqlTypeMetadata& type, const std::vector<std::optional<T>>& values) {
    Fixture fixture(type.GetSqlType(), type.IsUnsigned());
    A aggregate(fixture.operand, &type);
    fixture.Feed(aggregate, Cells(values));
    ResultReader reader(&type);
    return reader.Read<T>(aggregate);
}

template <class A, class T, class... Extra>
std::optional<double> RunDouble(int16_t sqlType, bool isUnsigned, const std::vector<std::optional<T>>& values,
                                Extra... extra) {
    Fixture fixture(sqlType, isUnsigned);
    A aggregate(fixture.operand, fixture.type.get(), extra...);
    fixture.Feed(aggregate, Cells(values));
    ResultReader reader(AggrSql::kDouble);
    return reader.Read<double>(aggregate);
}

TEST(ETSumAggrFn, DoubleTotalsFollowIeeeAndTheArgumentsSignedness) {
    EXPECT_EQ((RunDouble<ETSumAggrFn<double, int>, int>(AggrSql::kInteger, false, {1, std::nullopt, 2})),
              3.0);
    EXPECT_EQ((RunDouble<ETSumAggrFn<double, unsigned char>, unsigned char>(AggrSql::kBit, false, {1, 0, 1})),
              2.0);
    const uint64_t top = std::numeric_limits<uint64_t>::max();
    EXPECT_EQ((RunDouble<ETSumAggrFn<double, unsigned long long>, unsigned long long>(AggrSql::kBigInt, true,
                                                                                      {top, 1})),
              18446744073709551616.0);
    const long long past53 = (1LL << 53) + 1;
    EXPECT_EQ((RunDouble<ETSumAggrFn<double, long long>, long long>(AggrSql::kBigInt, false, {past53})),
              9007199254740992.0);
    // Finite values: an overflowing sum is an error, while the mean of the same values is found; an
    // infinite value is summed as IEEE sums it.
    EXPECT_THROW((RunDouble<ETSumAggrFn<double, double>, double>(AggrSql::kDouble, false, {1e308, 1e308})),
                 SESqlErrorException);
    EXPECT_EQ((RunDouble<ETAvgAggrFn<double, double>, double>(AggrSql::kDouble, false, {1e308, 1e308})),
              1e308);
    EXPECT_EQ((RunDouble<ETSumAggrFn<double, double>, double>(
                  AggrSql::kDouble, false, {std::numeric_limits<double>::infinity(), 1.0})),
              std::numeric_limits<double>::infinity());
    EXPECT_EQ((RunDouble<ETAvgAggrFn<double, int>, int>(AggrSql::kInteger, false, {1, 2})), 1.5);
    EXPECT_EQ((RunDouble<ETAvgAggrFn<double, int>, int>(AggrSql::kInteger, false, {1, 1, 4})), 2.0);
}

TEST(ETSumAggrFn, ExactTotalsAreExactAndRefuseToWrap) {
    Support::AutoPtr<Support::SqlTypeMetadata> type = Testing::MakeOperandType(AggrSql::kDecimal);
    const TDWExactNumericType big("999.99", true);
    EXPECT_EQ((RunGroup<ETSumAggrFn<TDWExactNumericType, TDWExactNumericType>, TDWExactNumericType>(
                   *type, {big, big}))
                  ->ToString(true),
              "1999.98");
    // The largest magnitude sixteen words hold, twice.
    TDWExactNumericType largest;
    largest.WordCount = TDWExactNumericType::MAX_WORDS;
    for (uint16_t i = 0; i + 1 < TDWExactNumericType::MAX_WORDS; ++i) {
        largest.Words[i] = 0xFFFF;
    }
    largest.Words[TDWExactNumericType::MAX_WORDS - 1] = 0;
    Testing::ExpectError<Support::SupportException>(
        [&] {
            RunGroup<ETSumAggrFn<TDWExactNumericType, TDWExactNumericType>, TDWExactNumericType>(
                *type, {largest, largest});
        },
        "TDWNumericArithmeticError", {"+"});
}

TEST(ETSumAggrFn, IntervalTotalsAreHeldAgainstTheLeadingPrecision) {
    Support::AutoPtr<Support::SqlTypeMetadata> day2 = IntervalType(AggrSql::kDay, 2, 0);
    using DaySum = ETSumAggrFn<TDWSingleFieldInterval, TDWSingleFieldInterval>;
    Testing::ExpectError<SESqlErrorException>(
        [&] {
            RunGroup<DaySum, TDWSingleFieldInterval>(
                *day2, {TDWSingleFieldInterval(60u, false), TDWSingleFieldInterval(50u, false)});
        },
        "LeadingPrecisionExceeded", {"2"});
    EXPECT_EQ((RunGroup<DaySum, TDWSingleFieldInterval>(
                   *day2, {TDWSingleFieldInterval(60u, false), TDWSingleFieldInterval(39u, false)}))
                  ->Value,
              99u);

    Support::AutoPtr<Support::SqlTypeMetadata> dayHour = IntervalType(AggrSql::kDayToHour, 9, 0);
    const std::optional<TDWDayHourInterval> zero =
        RunGroup<ETSumAggrFn<TDWDayHourInterval, TDWDayHourInterval>, TDWDayHourInterval>(
            *dayHour, {TDWDayHourInterval(1u, 2u, true), TDWDayHourInterval(1u, 2u, false)});
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->Day + zero->Hour, 0u);
    EXPECT_FALSE(zero->IsNegative);

    Support::AutoPtr<Support::SqlTypeMetadata> minuteSecond = IntervalType(AggrSql::kMinuteToSecond, 2, 3);
    const std::optional<TDWMinuteSecondInterval> carried =
        RunGroup<ETSumIntervalSecondAggrFn<TDWMinuteSecondInterval, TDWMinuteSecondInterval>,
                 TDWMinuteSecondInterval>(*minuteSecond, {TDWMinuteSecondInterval(0u, 59u, 600u, false),
                                                          TDWMinuteSecondInterval(0u, 0u, 500u, false)});
    ASSERT_TRUE(carried);
    EXPECT_EQ(carried->ToString(3), TDWMinuteSecondInterval(1u, 0u, 100u, false).ToString(3));
}

// 50,000 days is 4.32e9 seconds: totals of the smallest unit pass 2^32 and must not wrap.
TEST(ETSumAggrFn, IntervalTotalsPastThirtyTwoBitsStayExact) {
    Support::AutoPtr<Support::SqlTypeMetadata> type = IntervalType(AggrSql::kDayToSecond, 9, 9);
    const TDWDaySecondInterval half(50000u, 0u, 0u, 1u, 0u, false);
    const TDWDaySecondInterval rest(10000u, 23u, 59u, 58u, 999999999u, false);
    const std::optional<TDWDaySecondInterval> sum =
        RunGroup<ETSumIntervalSecondAggrFn<TDWDaySecondInterval, TDWDaySecondInterval>, TDWDaySecondInterval>(
            *type, {half, rest});
    ASSERT_TRUE(sum);
    EXPECT_EQ(sum->ToString(9), TDWDaySecondInterval(60000u, 23u, 59u, 59u, 999999999u, false).ToString(9));
    // Half of 5,184,086,399.999999999 seconds; the fraction's remainder term passes 32 bits as well.
    const std::optional<TDWDaySecondInterval> avg =
        RunGroup<ETAvgIntervalSecondAggrFn<TDWDaySecondInterval, TDWDaySecondInterval>, TDWDaySecondInterval>(
            *type, {half, rest});
    ASSERT_TRUE(avg);
    EXPECT_EQ(avg->ToString(9), TDWDaySecondInterval(30000u, 11u, 59u, 59u, 999999999u, false).ToString(9));
}

TEST(ETAvgAggrFn, IntervalAveragesDropWhatTheSmallestUnitCannotHold) {
    Support::AutoPtr<Support::SqlTypeMetadata> dayHour = IntervalType(AggrSql::kDayToHour, 9, 0);
    EXPECT_EQ((RunGroup<ETAvgAggrFn<TDWDayHourInterval, TDWDayHourInterval>, TDWDayHourInterval>(
                   *dayHour, {TDWDayHourInterval(1u, 12u, false), TDWDayHourInterval(0u, 12u, false)}))
                  ->ToString(),
              TDWDayHourInterval(1u, 0u, false).ToString());
    Support::AutoPtr<Support::SqlTypeMetadata> yearMonth = IntervalType(AggrSql::kYearToMonth, 9, 0);
    EXPECT_EQ((RunGroup<ETAvgAggrFn<TDWYearMonthInterval, TDWYearMonthInterval>, TDWYearMonthInterval>(
                   *yearMonth, {TDWYearMonthInterval(1u, 6u, false), TDWYearMonthInterval(0u, 6u, false)}))
                  ->ToString(),
              TDWYearMonthInterval(1u, 0u, false).ToString());
    Support::AutoPtr<Support::SqlTypeMetadata> daySecond = IntervalType(AggrSql::kDayToSecond, 9, 0);
    EXPECT_EQ((RunGroup<ETAvgIntervalSecondAggrFn<TDWDaySecondInterval, TDWDaySecondInterval>,
                        TDWDaySecondInterval>(*daySecond, {TDWDaySecondInterval(2u, 0u, 0u, 0u, 0u, false),
                                                           TDWDaySecondInterval(0u, 0u, 0u, 1u, 0u, false)}))
                  ->ToString(0),
              TDWDaySecondInterval(1u, 0u, 0u, 0u, 0u, false).ToString(0));
    Support::AutoPtr<Support::SqlTypeMetadata> second = IntervalType(AggrSql::kSecond, 9, 3);
    EXPECT_EQ((RunGroup<ETAvgIntervalSecondAggrFn<TDWSecondInterval, TDWSecondInterval>, TDWSecondInterval>(
                   *second, {TDWSecondInterval(1u, 0u, false), TDWSecondInterval(2u, 0u, false)}))
                  ->ToString(3),
              TDWSecondInterval(1u, 500u, false).ToString(3));
    Support::AutoPtr<Support::SqlTypeMetadata> day = IntervalType(AggrSql::kDay, 9, 0);
    EXPECT_EQ((RunGroup<ETAvgAggrFn<TDWSingleFieldInterval, TDWSingleFieldInterval>, TDWSingleFieldInterval>(
                   *day, {TDWSingleFieldInterval(1u, false), TDWSingleFieldInterval(2u, false)}))
                  ->Value,
              1u);
}

TEST(ETAvgAggrFn, ExactAveragesTruncateThenRoundToTheResultScale) {
    Fixture fixture(AggrSql::kDecimal);
    ETAvgAggrFn<TDWExactNumericType, TDWExactNumericType> avg(fixture.operand, fixture.type.get());
    Support::AutoPtr<Support::SqlTypeMetadata> result = Testing::MakeOperandType(AggrSql::kDecimal);
    result->SetPrecision(38);
    result->SetScale(11);
    ResultReader reader(result.get());
    fixture.Feed(avg,
                 Cells<TDWExactNumericType>({TDWExactNumericType("2", true), TDWExactNumericType("0", true),
                                             TDWExactNumericType("0", true)}));
    EXPECT_EQ(reader.Read<TDWExactNumericType>(avg)->ToString(true), "0.66666666667");
}

// Every family: an empty group, then a group with values, then an all-NULL group, through one
// request, each read twice.
TEST(ETSumAvgVarAggrFn, EmptyGroupsAreNullAndReadsRepeat) {
    Fixture fixture(AggrSql::kInteger);
    Support::SqlTypeMetadata* type = fixture.type.get();
    ETSumAggrFn<double, int> sum(fixture.operand, type);
    ETAvgAggrFn<double, int> avg(fixture.operand, type);
    ETVarAggrFn<double, int> var(fixture.operand, type, false);
    ETStdDevAggrFn<double, int> stdDevPop(fixture.operand, type, true);
    struct Case {
        ETAggregateFn* aggregate;
        double expected;
    };
    const Case cases[] = {{&sum, 10.0}, {&avg, 2.5}, {&var, 5.0 / 3.0}, {&stdDevPop, std::sqrt(1.25)}};
    ResultReader reader(AggrSql::kDouble);
    for (const Case& c : cases) {
        SCOPED_TRACE(Testing::Utf8(c.aggregate->GetLogString()));
        fixture.Feed(*c.aggregate, {});
        EXPECT_EQ(reader.Read<double>(*c.aggregate), std::nullopt);
        fixture.Feed(*c.aggregate, Cells<int>({1, std::nullopt, 2, 3, 4}));
        EXPECT_EQ(reader.Read<double>(*c.aggregate), c.expected);
        EXPECT_EQ(reader.Read<double>(*c.aggregate), c.expected);
        fixture.Feed(*c.aggregate, {Cell()});
        EXPECT_EQ(reader.Read<double>(*c.aggregate), std::nullopt);
    }
}

TEST(ETVarAggrFn, SmallGroupsAndKindCodes) {
    // One value: no sample statistic, a population statistic of 0.
    EXPECT_EQ((RunDouble<ETVarAggrFn<double, int>, int>(AggrSql::kInteger, false, {5}, false)), std::nullopt);
    Fixture fixture(AggrSql::kDouble);
    ETStdDevAggrFn<double, double> stdDevPop(fixture.operand, fixture.type.get(), true);
    fixture.Feed(stdDevPop, Cells<double>({0.1, 0.1}));
    ResultReader reader(AggrSql::kDouble);
    EXPECT_EQ(reader.Read<double>(stdDevPop), 0.0);
    fixture.Feed(stdDevPop, Cells<double>({2, 4, 4, 4, 5, 5, 7, 9}));
    EXPECT_EQ(reader.Read<double>(stdDevPop), 2.0);
    EXPECT_EQ(stdDevPop.GetAggrFunctionID(), static_cast<uint32_t>(AGGR_VAR_POP));
    ETStdDevAggrFn<double, double> stdDev(fixture.operand, fixture.type.get(), false);
    EXPECT_EQ(stdDev.GetAggrFunctionID(), static_cast<uint32_t>(AGGR_VAR));
    EXPECT_EQ(stdDev.GetLogString(), u"ETStdDevtAggrFn - Sample");

    Fixture exact(AggrSql::kDecimal);
    ETVarExactNumAggrFn var(exact.operand, exact.type.get(), false);
    ETStdDevExactNumAggrFn stdDevExact(exact.operand, exact.type.get(), false);
    Support::AutoPtr<Support::SqlTypeMetadata> result = Testing::MakeOperandType(AggrSql::kDecimal);
    result->SetPrecision(38);
    result->SetScale(13);
    ResultReader exactReader(result.get());
    const std::vector<Cell> rows =
        Cells<TDWExactNumericType>({TDWExactNumericType("1.00", true), TDWExactNumericType("2.00", true),
                                    TDWExactNumericType("3.00", true), TDWExactNumericType("4.00", true)});
    exact.Feed(var, rows);
    EXPECT_EQ(exactReader.Read<TDWExactNumericType>(var)->ToString(true), "1.6666666666667");
    exact.Feed(stdDevExact, rows);
    EXPECT_EQ(exactReader.Read<TDWExactNumericType>(stdDevExact)->ToString(true), "1.2909944487358");
    exact.Feed(stdDevExact, {rows[0]});
    EXPECT_EQ(exactReader.Read<TDWExactNumericType>(stdDevExact), std::nullopt);
}

}  // namespace
}  // namespace Orvex::SQLEngine
