// Date and timestamp arithmetic nodes against C++20's civil calendar for every day from 0001-01-01 to
// 9999-12-31, and the calendar's edges: the missing year 0, the bounds, counts of every width and
// signedness, and the mixed differences of a date and a timestamp.
#include <sqlext.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "tests/SQLEngine/ETree/Value/ArithmeticTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using ArithmeticTesting::BinaryFixture;
using ArithmeticTesting::ExpectValueTypeError;
using ArithmeticTesting::MakeArithmeticType;
using Support::TDWDate;
using Support::TDWTimestamp;

TDWDate DateOf(std::chrono::year_month_day day) {
    TDWDate date;
    date.Year = static_cast<int16_t>(static_cast<int>(day.year()));
    date.Month = static_cast<uint16_t>(static_cast<unsigned>(day.month()));
    date.Day = static_cast<uint16_t>(static_cast<unsigned>(day.day()));
    return date;
}

// A DATE and a count of the given type, or two datetimes, in their own types as the factory receives them.
struct DatetimeFixture : BinaryFixture {
    DatetimeFixture(ETArithmeticOperation operation, int16_t resultType, int16_t leftType, int16_t rightType,
                    bool rightUnsigned = false, bool leftUnsigned = false)
        : BinaryFixture(operation, MakeArithmeticType(resultType).get(),
                        MakeArithmeticType(leftType, leftUnsigned).get(),
                        MakeArithmeticType(rightType, rightUnsigned).get()) {}
};

TEST(ETDatetimeArithmetic, EveryDayAgreesWithTheCivilCalendar) {
    using std::chrono::days;
    using std::chrono::sys_days;
    using std::chrono::year_month_day;
    const sys_days first = year_month_day(std::chrono::year(1), std::chrono::January, std::chrono::day(1));
    const sys_days last =
        year_month_day(std::chrono::year(9999), std::chrono::December, std::chrono::day(31));
    const sys_days reference =
        year_month_day(std::chrono::year(2000), std::chrono::March, std::chrono::day(1));
    // Steps that cross month ends, leap days, centuries and most of the range.
    const int32_t counts[] = {1, -1, 59, -366, 1461, -36524, 146097, 2000000, -3000000};

    DatetimeFixture sum(ET_ARITHMETIC_ADD, SQL_TYPE_DATE, SQL_TYPE_DATE, SQL_INTEGER);
    DatetimeFixture difference(ET_ARITHMETIC_SUBTRACT, SQL_DOUBLE, SQL_TYPE_DATE, SQL_TYPE_DATE);
    // The operands read these two variables at every row, so the loop only changes them.
    TDWDate date;
    int32_t count = 0;
    for (ArithmeticTesting::ScriptedOperand* operand :
         {sum.left, sum.right, difference.left, difference.right}) {
        operand->Quiet();
    }
    sum.left->ServeFrom(&date);
    sum.right->ServeFrom(&count);
    difference.left->ServeFrom(&date);
    difference.right->Serve(DateOf(year_month_day(reference)));
    size_t checked = 0;
    for (sys_days day = first; day <= last; day += days(1)) {
        date = DateOf(year_month_day(day));
        const double got = difference.Value<double>();
        if (got != static_cast<double>((day - reference).count())) {
            ADD_FAILURE() << date.ToString() << " - 2000-03-01 gave " << got;
            break;
        }
        count = counts[checked++ % std::size(counts)];
        const sys_days moved = day + days(count);
        if (moved < first || moved > last) {
            continue;
        }
        const TDWDate result = sum.Value<TDWDate>();
        if (result != DateOf(year_month_day(moved))) {
            ADD_FAILURE() << date.ToString() << " + " << count << " gave " << result.ToString();
            break;
        }
    }
    EXPECT_EQ(checked, static_cast<size_t>((last - first).count() + 1));
}

TEST(ETDatetimeArithmetic, CountsOfEveryWidthKeepTheirSignedness) {
    struct CountCase {
        const char* name;
        int16_t sqlType;
        bool isUnsigned;
        std::function<void(ArithmeticTesting::ScriptedOperand&)> serve;
        const char* expected;
    };
    using Operand = ArithmeticTesting::ScriptedOperand;
    const CountCase cases[] = {
        {"TinyIntMinusOne", SQL_TINYINT, false, [](Operand& o) { o.Serve(int8_t{-1}); }, "2020-02-29"},
        {"UnsignedTinyInt200", SQL_TINYINT, true, [](Operand& o) { o.Serve(uint8_t{200}); }, "2020-09-17"},
        {"UnsignedSmallInt40000", SQL_SMALLINT, true, [](Operand& o) { o.Serve(uint16_t{40000}); },
         "2129-09-06"},
        {"SmallIntMinusOne", SQL_SMALLINT, false, [](Operand& o) { o.Serve(int16_t{-1}); }, "2020-02-29"},
        {"UnsignedInteger", SQL_INTEGER, true, [](Operand& o) { o.Serve(uint32_t{1}); }, "2020-03-02"},
        {"BigInt", SQL_BIGINT, false, [](Operand& o) { o.Serve(int64_t{-60}); }, "2020-01-01"},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        DatetimeFixture dateFirst(ET_ARITHMETIC_ADD, SQL_TYPE_DATE, SQL_TYPE_DATE, c.sqlType, c.isUnsigned);
        dateFirst.left->Serve(TDWDate("2020-03-01", true));
        c.serve(*dateFirst.right);
        EXPECT_EQ(dateFirst.Value<TDWDate>().ToString(), c.expected);
        // A count written before the date makes the same node with the date as its left operand.
        DatetimeFixture countFirst(ET_ARITHMETIC_ADD, SQL_TYPE_DATE, c.sqlType, SQL_TYPE_DATE, false,
                                   c.isUnsigned);
        EXPECT_EQ(countFirst.node->GetChild(0), countFirst.right);
        countFirst.right->Serve(TDWDate("2020-03-01", true));
        c.serve(*countFirst.left);
        EXPECT_EQ(countFirst.Value<TDWDate>().ToString(), c.expected);
    }
}

TEST(ETDatetimeArithmetic, TheYearBeforeOneIsMinusOneAndTheBoundsHold) {
    DatetimeFixture sum(ET_ARITHMETIC_ADD, SQL_TYPE_DATE, SQL_TYPE_DATE, SQL_BIGINT);
    sum.left->Serve(TDWDate("-0001-12-31", true));
    sum.right->Serve(int64_t{1});
    EXPECT_EQ(sum.Value<TDWDate>().ToString(), "0001-01-01");
    sum.left->Serve(TDWDate("0001-01-01", true));
    sum.right->Serve(int64_t{-1});
    EXPECT_EQ(sum.Value<TDWDate>().ToString(), "-0001-12-31");

    // Every count that leaves the years -4713 to 9999 fails at once, the extreme ones included.
    const std::pair<const char*, int64_t> refused[] = {{"9999-12-31", 1},
                                                       {"-4713-01-01", -1},
                                                       {"2020-01-01", std::numeric_limits<int64_t>::max()},
                                                       {"2020-01-01", std::numeric_limits<int64_t>::min()}};
    for (const auto& [date, count] : refused) {
        SCOPED_TRACE(date);
        sum.left->Serve(TDWDate(date, true));
        sum.right->Serve(count);
        ExpectValueTypeError([&] { sum.Evaluate(); }, "InvalidDateValue");
    }
    DatetimeFixture back(ET_ARITHMETIC_SUBTRACT, SQL_TYPE_DATE, SQL_TYPE_DATE, SQL_BIGINT, true);
    back.left->Serve(TDWDate("2020-01-01", true));
    back.right->Serve(std::numeric_limits<uint64_t>::max());
    ExpectValueTypeError([&] { back.Evaluate(); }, "InvalidDateValue");

    DatetimeFixture difference(ET_ARITHMETIC_SUBTRACT, SQL_DOUBLE, SQL_TYPE_DATE, SQL_TYPE_DATE);
    difference.left->Serve(TDWDate("0001-01-01", true));
    difference.right->Serve(TDWDate("-0001-12-31", true));
    EXPECT_EQ(difference.Value<double>(), 1.0);
    difference.right->ServeNull();
    EXPECT_TRUE(difference.Evaluate().IsNull());
}

TEST(ETDatetimeArithmetic, TimestampsMoveByDaysAndDifferOnlyByTheirDates) {
    DatetimeFixture sum(ET_ARITHMETIC_ADD, SQL_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, SQL_SMALLINT);
    sum.left->Serve(TDWTimestamp("2020-01-01 23:59:59.5", true));
    sum.right->Serve(int16_t{1});
    EXPECT_EQ(sum.Value<TDWTimestamp>(), TDWTimestamp("2020-01-02 23:59:59.5", true));
    TDWTimestamp impossible("2020-01-01 00:00:00", true);
    impossible.Day = 32;
    sum.left->Serve(impossible);
    ExpectValueTypeError([&] { sum.Evaluate(); }, "InvalidDatetimeValue");

    struct DifferenceCase {
        const char* name;
        int16_t leftType;
        int16_t rightType;
        std::string left;
        std::string right;
        double expected;
    };
    const DifferenceCase cases[] = {
        {"TimestampsAcrossMidnight", SQL_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, "2020-01-02 00:00:00",
         "2020-01-01 23:59:59", 1.0},
        {"TimestampsOnOneDay", SQL_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, "2020-01-01 23:00:00",
         "2020-01-01 01:00:00", 0.0},
        {"DateMinusTimestamp", SQL_TYPE_DATE, SQL_TYPE_TIMESTAMP, "2021-01-01", "2020-01-01 12:00:00", 366.0},
        {"TimestampMinusDate", SQL_TYPE_TIMESTAMP, SQL_TYPE_DATE, "2020-01-01 12:00:00", "2021-01-01",
         -366.0},
    };
    for (const DifferenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        DatetimeFixture f(ET_ARITHMETIC_SUBTRACT, SQL_DOUBLE, c.leftType, c.rightType);
        // Each operand is read in its own type: a DATE cell is never taken for a TIMESTAMP.
        const auto serve = [](ArithmeticTesting::ScriptedOperand& operand, int16_t type,
                              const std::string& text) {
            type == SQL_TYPE_DATE ? operand.Serve(TDWDate(text, true))
                                  : operand.Serve(TDWTimestamp(text, true));
        };
        serve(*f.left, c.leftType, c.left);
        serve(*f.right, c.rightType, c.right);
        EXPECT_EQ(f.Value<double>(), c.expected);
    }
}

}  // namespace
}  // namespace Orvex::SQLEngine
