// Arithmetic of the nine interval value types: carries and borrows, the eleven kinds of factor and
// divisor, overflow at every leading field, zero signs, and a random check against exact totals.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "ErrorExpectations.h"
#include "Support/InvalidArgumentException.h"
#include "Support/SupportException.h"
#include "Support/TypedDataWrapper/TDWDayHourInterval.h"
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"

namespace Orvex::Support {
namespace {

using YM = TDWYearMonthInterval;
using DH = TDWDayHourInterval;
using DM = TDWDayMinuteInterval;
using DS = TDWDaySecondInterval;
using HM = TDWHourMinuteInterval;
using HS = TDWHourSecondInterval;
using MS = TDWMinuteSecondInterval;
using TDWIntervalArithmeticS = TDWSecondInterval;
using SF = TDWSingleFieldInterval;
using Fields = std::vector<uint32_t>;

// A literal 0 as the first argument would also be a null text pointer.
constexpr uint32_t kZero = 0;

// The test's own description of each type: fields (Fraction last), how many of the smallest whole unit
// each holds, the type's key, and the text of the largest value plus one unit (at precision 3).
template <class T>
struct KindTraits;

template <>
struct KindTraits<YM> {
    static constexpr bool kFraction = false;
    static inline const std::vector<uint64_t> kUnits = {12, 1};
    static constexpr const char* kKey = "InvalidYearMonthIntervalValue";
    static constexpr const char* kPastMax = "1000000000-00";
    static Fields Get(const YM& v) { return {v.Year, v.Month}; }
    static void Set(YM& v, const Fields& f) { v.Year = f[0], v.Month = f[1]; }
};

template <>
struct KindTraits<DH> {
    static constexpr bool kFraction = false;
    static inline const std::vector<uint64_t> kUnits = {24, 1};
    static constexpr const char* kKey = "InvalidDayHourIntervalValue";
    static constexpr const char* kPastMax = "1000000000 00";
    static Fields Get(const DH& v) { return {v.Day, v.Hour}; }
    static void Set(DH& v, const Fields& f) { v.Day = f[0], v.Hour = f[1]; }
};

template <>
struct KindTraits<DM> {
    static constexpr bool kFraction = false;
    static inline const std::vector<uint64_t> kUnits = {1440, 60, 1};
    static constexpr const char* kKey = "InvalidDayMinuteIntervalValue";
    static constexpr const char* kPastMax = "1000000000 00:00";
    static Fields Get(const DM& v) { return {v.Day, v.Hour, v.Minute}; }
    static void Set(DM& v, const Fields& f) { v.Day = f[0], v.Hour = f[1], v.Minute = f[2]; }
};

template <>
struct KindTraits<HM> {
    static constexpr bool kFraction = false;
    static inline const std::vector<uint64_t> kUnits = {60, 1};
    static constexpr const char* kKey = "InvalidHourMinuteIntervalValue";
    static constexpr const char* kPastMax = "1000000000:00";
    static Fields Get(const HM& v) { return {v.Hour, v.Minute}; }
    static void Set(HM& v, const Fields& f) { v.Hour = f[0], v.Minute = f[1]; }
};

template <>
struct KindTraits<SF> {
    static constexpr bool kFraction = false;
    static inline const std::vector<uint64_t> kUnits = {1};
    static constexpr const char* kKey = "InvalidSingleFieldIntervalValue";
    static constexpr const char* kPastMax = "1000000000";
    static Fields Get(const SF& v) { return {v.Value}; }
    static void Set(SF& v, const Fields& f) { v.Value = f[0]; }
};

template <>
struct KindTraits<DS> {
    static constexpr bool kFraction = true;
    static inline const std::vector<uint64_t> kUnits = {86400, 3600, 60, 1};
    static constexpr const char* kKey = "InvalidDaySecondIntervalValue";
    static constexpr const char* kPastMax = "1000000000 00:00:00";
    static Fields Get(const DS& v) { return {v.Day, v.Hour, v.Minute, v.Second, v.Fraction}; }
    static void Set(DS& v, const Fields& f) {
        v.Day = f[0], v.Hour = f[1], v.Minute = f[2], v.Second = f[3], v.Fraction = f[4];
    }
};

template <>
struct KindTraits<HS> {
    static constexpr bool kFraction = true;
    static inline const std::vector<uint64_t> kUnits = {3600, 60, 1};
    static constexpr const char* kKey = "InvalidHourSecondIntervalValue";
    static constexpr const char* kPastMax = "1000000000:00:00";
    static Fields Get(const HS& v) { return {v.Hour, v.Minute, v.Second, v.Fraction}; }
    static void Set(HS& v, const Fields& f) {
        v.Hour = f[0], v.Minute = f[1], v.Second = f[2], v.Fraction = f[3];
    }
};

template <>
struct KindTraits<MS> {
    static constexpr bool kFraction = true;
    static inline const std::vector<uint64_t> kUnits = {60, 1};
    static constexpr const char* kKey = "InvalidMinuteSecondIntervalValue";
    static constexpr const char* kPastMax = "1000000000:00";
    static Fields Get(const MS& v) { return {v.Minute, v.Second, v.Fraction}; }
    static void Set(MS& v, const Fields& f) { v.Minute = f[0], v.Second = f[1], v.Fraction = f[2]; }
};

template <>
struct KindTraits<TDWIntervalArithmeticS> {
    static constexpr bool kFraction = true;
    static inline const std::vector<uint64_t> kUnits = {1};
    static constexpr const char* kKey = "InvalidSecondIntervalValue";
    static constexpr const char* kPastMax = "1000000000";
    static Fields Get(const TDWIntervalArithmeticS& v) { return {v.Second, v.Fraction}; }
    static void Set(TDWIntervalArithmeticS& v, const Fields& f) { v.Second = f[0], v.Fraction = f[1]; }
};

// The two spellings of each operation: operators for whole types, named members taking the
// fractional precision for the types with seconds.
template <class T>
T Plus(const T& a, const T& b, int32_t p) {
    if constexpr (KindTraits<T>::kFraction) {
        return a.Add(b, p);
    } else {
        return a + b;
    }
}

template <class T>
T Minus(const T& a, const T& b, int32_t p) {
    if constexpr (KindTraits<T>::kFraction) {
        return a.Subtract(b, p);
    } else {
        return a - b;
    }
}

template <class T, class N>
T Times(const T& a, const N& n, int32_t p) {
    if constexpr (KindTraits<T>::kFraction) {
        return a.Multiply(n, p);
    } else {
        return a * n;
    }
}

template <class T, class N>
T Over(const T& a, const N& n, int32_t p) {
    if constexpr (KindTraits<T>::kFraction) {
        return a.Divide(n, p);
    } else {
        return a / n;
    }
}

TDWExactNumericType TDWIntervalArithmeticExact(const char* in_text) {
    return TDWExactNumericType(in_text, true);
}

template <class T>
std::string Text(const T& in_value, uint16_t in_precision) {
    if constexpr (KindTraits<T>::kFraction) {
        return in_value.ToString(in_precision);
    } else {
        return in_value.ToString();
    }
}

// The text shows no sign for a zero, so a zero result is also checked for a clear sign flag.
template <class T>
void ExpectValue(const T& in_value, const std::string& in_text, uint16_t in_precision = 3) {
    EXPECT_EQ(Text(in_value, in_precision), in_text);
    if (in_text == Text(T(), in_precision)) {
        EXPECT_FALSE(in_value.IsNegative) << "a zero keeps a negative sign";
    }
}

void ExpectOverflow(const std::function<void()>& in_action, const char* in_operator) {
    ExpectThrows<SupportException>(in_action, "IntervalArithOverflow", {in_operator});
}

void ExpectInvalidArgument(const std::function<void()>& in_action, const char* in_name) {
    try {
        in_action();
        ADD_FAILURE() << "expected an invalid " << in_name;
    } catch (const InvalidArgumentException& e) {
        ExpectErrorPrefix(e, "InvalidArgumentParam", {in_name});
    }
}

TEST(TDWIntervalArithmetic, SecondsCarryAndBorrowAtPrecisionsThreeAndSix) {
    struct Case {
        int32_t precision;
        DS left;
        DS right;
        bool subtract;
        const char* expected;
    };
    const Case cases[] = {
        {3, DS(kZero, 0, 0, 1, 999, false), DS(kZero, 0, 0, 0, 2, false), false, "0 00:00:02.001"},
        {3, DS(kZero, 0, 0, 1, 0, false), DS(kZero, 0, 0, 0, 1, false), true, "0 00:00:00.999"},
        {3, DS(kZero, 0, 0, 0, 1, false), DS(kZero, 0, 0, 1, 0, false), true, "-0 00:00:00.999"},
        {3, DS(kZero, 23, 59, 59, 999, false), DS(kZero, 0, 0, 0, 1, false), false, "1 00:00:00"},
        {3, DS(2, 0, 0, 0, 0, false), DS(kZero, 0, 0, 0, 1, false), true, "1 23:59:59.999"},
        {3, DS(kZero, 0, 0, 0, 500, true), DS(kZero, 0, 0, 1, 0, false), false, "0 00:00:00.500"},
        {3, DS(kZero, 0, 0, 3, 250, true), DS(kZero, 0, 0, 3, 750, false), false, "0 00:00:00.500"},
        {3, DS(kZero, 0, 0, 3, 750, true), DS(kZero, 0, 0, 3, 250, false), false, "-0 00:00:00.500"},
        {6, DS(kZero, 0, 0, 1, 999999, false), DS(kZero, 0, 0, 0, 2, false), false, "0 00:00:02.000001"},
        {6, DS(kZero, 0, 0, 1, 0, false), DS(kZero, 0, 0, 0, 1, false), true, "0 00:00:00.999999"},
        {6, DS(kZero, 0, 0, 0, 1, false), DS(kZero, 0, 0, 1, 0, false), true, "-0 00:00:00.999999"},
        {6, DS(1, 0, 0, 0, 0, false), DS(kZero, 0, 0, 0, 1, false), true, "0 23:59:59.999999"},
        {6, DS(kZero, 0, 0, 0, 1, true), DS(kZero, 0, 0, 0, 999999, true), false, "-0 00:00:01"},
        // A fraction stored at a finer precision than the one given still carries whole seconds.
        {3, DS(kZero, 0, 0, 0, 1500, false), DS(kZero, 0, 0, 0, 600, false), false, "0 00:00:02.100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.left, 6) + (c.subtract ? " - " : " + ") + Text(c.right, 6));
        const DS left = c.left;
        ExpectValue(c.subtract ? c.left.Subtract(c.right, c.precision) : c.left.Add(c.right, c.precision),
                    c.expected, static_cast<uint16_t>(c.precision));
        EXPECT_TRUE(c.left == left);
    }
    ExpectValue(TDWIntervalArithmeticS(1, 999, false).Add(TDWIntervalArithmeticS(kZero, 2, false), 3),
                "2.001");
    ExpectValue(MS(kZero, 59, 999, false).Add(MS(kZero, 0, 1, false), 3), "1:00");
    ExpectValue(HS(kZero, 0, 0, 1, true).Subtract(HS(kZero, 59, 59, 999, false), 3), "-1:00:00");
}

TEST(TDWIntervalArithmetic, WholeFieldSumsCarryAndTakeTheLargerSign) {
    ExpectValue(YM(1, 2, false) + YM(1, 2, true), "0-00");
    ExpectValue(YM(kZero, 5, false) - YM(1, 0, false), "-0-07");
    ExpectValue(YM(kZero, 11, false) + YM(kZero, 1, false), "1-00");
    ExpectValue(DH(1, 23, false) + DH(kZero, 1, false), "2 00");
    ExpectValue(DM(kZero, 23, 59, true) - DM(kZero, 0, 1, false), "-1 00:00");
    ExpectValue(HM(1, 0, false) - HM(kZero, 1, false), "0:59");
    ExpectValue(SF(5, false) + SF(7, true), "-2");
    ExpectValue(SF(5, false) - SF(7, true), "12");

    YM sum(1, 2, false);
    sum += YM(1, 2, true);
    ExpectValue(sum, "0-00");
    EXPECT_TRUE(sum == YM());
    SF running(3, true);
    running += SF(3, false);
    ExpectValue(running, "0");
}

TEST(TDWIntervalArithmetic, ProductsAndQuotients) {
    ExpectValue(DS(1, 0, 0, 0, 0, false).Divide(7, 6), "0 03:25:42.857142", 6);
    ExpectValue(HM(10, 0, false) * -2, "-20:00");
    ExpectValue(HM(10, 0, true) * 0, "0:00");
    ExpectValue(TDWIntervalArithmeticS(1, 500, false).Multiply(3, 3), "4.500");
    ExpectValue(TDWIntervalArithmeticS(1, 500, false).Divide(2, 3), "0.750");
    ExpectValue(YM(100000000, 0, false) * 9, "900000000-00");
    ExpectOverflow([] { YM(300000000, 0, false) * 4; }, "*");
    ExpectOverflow([] { SF(600000000, false) * 2; }, "*");
    ExpectValue(DH(3, 0, true) / -2, "1 12");
    ExpectValue(YM(kZero, 1, true) / 2, "0-00");
    // A fraction times a large factor passes 64 bits and still makes a valid day count.
    ExpectValue(DS(kZero, 0, 0, 0, 999999999, false).Multiply(uint64_t{20000000000}, 9), "231481 11:33:00",
                9);
    // A divisor below 1 makes the fraction reach a whole second: it carries.
    ExpectValue(TDWIntervalArithmeticS(1, 500, false).Divide(0.5, 3), "3");
    // Whole and fraction come from one quotient: 0.1 lies a little above a tenth, and taking the
    // remainder apart from the quotient gave 10.999.
    ExpectValue(TDWIntervalArithmeticS(1, 0, false).Divide(0.1, 3), "10");
    ExpectValue(TDWIntervalArithmeticS(3, 0, false).Divide(0.3, 3), "10");
    ExpectValue(TDWIntervalArithmeticS(1, 0, true).Divide(-0.1, 6), "10");
    ExpectValue(TDWIntervalArithmeticS(7, 0, false).Divide(2.0, 3), "3.500");
    ExpectValue(TDWIntervalArithmeticS(1, 250, false).Divide(0.5, 3), "2.500");
    ExpectValue(TDWIntervalArithmeticS(1, 600, false).Divide(TDWIntervalArithmeticExact("1.5"), 3), "1.066");
    // Precision outside 0..9 is taken into that range by products and quotients.
    EXPECT_TRUE(TDWIntervalArithmeticS(1, 5, false).Multiply(3, 12) ==
                TDWIntervalArithmeticS(1, 5, false).Multiply(3, 9));
    EXPECT_TRUE(TDWIntervalArithmeticS(1, 0, false).Divide(3, -4) == TDWIntervalArithmeticS(kZero, 0, false));
}

// Each narrower kind gives the result of the wider one; signed kinds carry the sign.
template <class N>
void CheckKind(const char* in_kind, N in_number, const char* in_hsTimes, const char* in_hsOver,
               const char* in_ymTimes, const char* in_ymOver, const char* in_sfTimes) {
    SCOPED_TRACE(in_kind);
    const HS hs(1, 0, 0, 500, false);
    const YM ym(2, 6, false);
    ExpectValue(hs.Multiply(in_number, 3), in_hsTimes);
    ExpectValue(hs.Divide(in_number, 3), in_hsOver);
    ExpectValue(ym * in_number, in_ymTimes);
    ExpectValue(ym / in_number, in_ymOver);
    ExpectValue(SF(30, false) * in_number, in_sfTimes);
}

TEST(TDWIntervalArithmetic, EveryKindOfFactorAndDivisor) {
    CheckKind("int8", int8_t{-3}, "-3:00:01.500", "-0:20:00.166", "-7-06", "-0-10", "-90");
    CheckKind("uint8", uint8_t{3}, "3:00:01.500", "0:20:00.166", "7-06", "0-10", "90");
    CheckKind("int16", int16_t{-3}, "-3:00:01.500", "-0:20:00.166", "-7-06", "-0-10", "-90");
    CheckKind("uint16", uint16_t{3}, "3:00:01.500", "0:20:00.166", "7-06", "0-10", "90");
    CheckKind("int32", int32_t{-3}, "-3:00:01.500", "-0:20:00.166", "-7-06", "-0-10", "-90");
    CheckKind("uint32", uint32_t{3}, "3:00:01.500", "0:20:00.166", "7-06", "0-10", "90");
    CheckKind("int64", int64_t{-3}, "-3:00:01.500", "-0:20:00.166", "-7-06", "-0-10", "-90");
    CheckKind("uint64", uint64_t{3}, "3:00:01.500", "0:20:00.166", "7-06", "0-10", "90");
    CheckKind("float", -2.5f, "-2:30:01.250", "-0:24:00.200", "-6-03", "-1-00", "-75");
    CheckKind("double", 2.5, "2:30:01.250", "0:24:00.200", "6-03", "1-00", "75");
    CheckKind("exact", TDWIntervalArithmeticExact("-2.5"), "-2:30:01.250", "-0:24:00.200", "-6-03", "-1-00",
              "-75");

    // The single-field type divides by the four widest kinds only.
    ExpectValue(SF(30, false) / int64_t{-4}, "-7");
    ExpectValue(SF(30, false) / uint64_t{4}, "7");
    ExpectValue(SF(30, false) / -0.4, "-75");
    ExpectValue(SF(30, false) / TDWIntervalArithmeticExact("0.4"), "75");

    // The magnitude of INT64_MIN has no signed form.
    ExpectOverflow([] { YM(kZero, 1, false) * std::numeric_limits<int64_t>::min(); }, "*");
    ExpectValue(YM(999999999, 0, false) / std::numeric_limits<int64_t>::min(), "0-00");
    ExpectValue(HS(1, 0, 0, 500, true).Divide(std::numeric_limits<int64_t>::min(), 3), "0:00:00");
}

TEST(TDWIntervalArithmetic, NonFiniteNumbersAndZeroDivisorsAreRejected) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double x : {nan, inf, -inf}) {
        SCOPED_TRACE(x);
        ExpectInvalidArgument([&] { YM(1, 0, false) * x; }, "in_factor");
        ExpectInvalidArgument([&] { YM() * static_cast<float>(x); }, "in_factor");
        ExpectInvalidArgument([&] { DS(kZero, 0, 0, 1, 0, false).Multiply(x, 3); }, "in_factor");
        ExpectInvalidArgument([&] { SF(1, false) * x; }, "in_factor");
        ExpectInvalidArgument([&] { YM(1, 0, false) / x; }, "in_divisor");
        ExpectInvalidArgument([&] { DS(kZero, 0, 0, 1, 0, false).Divide(static_cast<float>(x), 3); },
                              "in_divisor");
        ExpectInvalidArgument([&] { SF(1, false) / x; }, "in_divisor");
    }
    ExpectInvalidArgument([] { YM(1, 0, false) / int8_t{0}; }, "in_divisor");
    ExpectInvalidArgument([] { YM(1, 0, false) / uint64_t{0}; }, "in_divisor");
    ExpectInvalidArgument([] { YM(1, 0, false) / -0.0; }, "in_divisor");
    ExpectInvalidArgument([] { YM(1, 0, false) / TDWIntervalArithmeticExact("0.000"); }, "in_divisor");
    ExpectInvalidArgument([] { SF(1, false) / int64_t{0}; }, "in_divisor");
    ExpectInvalidArgument([] { TDWIntervalArithmeticS(1, 0, false).Divide(0, 3); }, "in_divisor");
    ExpectInvalidArgument([] { TDWIntervalArithmeticS(1, 0, false).Divide(0.0f, 3); }, "in_divisor");
    ExpectInvalidArgument(
        [] { TDWIntervalArithmeticS(1, 0, false).Divide(TDWIntervalArithmeticExact("0"), 3); }, "in_divisor");
    // Sums index a table of ten powers with the precision: it must be 0 to 9.
    ExpectInvalidArgument(
        [] { TDWIntervalArithmeticS(1, 0, false).Add(TDWIntervalArithmeticS(1, 0, false), -1); },
        "in_fractionalPrecision");
    ExpectInvalidArgument(
        [] { TDWIntervalArithmeticS(1, 0, false).Subtract(TDWIntervalArithmeticS(1, 0, false), 10); },
        "in_fractionalPrecision");
    // An invalid exact number's own error passes through.
    TDWExactNumericType invalid;
    invalid.SetInvalid();
    ExpectThrows<SupportException>([&] { YM(1, 0, false) * invalid; }, "TDWNumericArithmeticError", {"*"});
}

TEST(TDWIntervalArithmetic, ZeroResultsArePositive) {
    const auto checkZero = [](const auto& in_value) {
        using T = std::decay_t<decltype(in_value)>;
        EXPECT_FALSE(in_value.IsNegative);
        EXPECT_TRUE(in_value == T());
        EXPECT_FALSE(in_value < T());
    };
    YM sum(1, 2, false);
    sum += YM(1, 2, true);
    checkZero(sum);
    checkZero(YM(1, 2, true) + YM(1, 2, false));
    checkZero(YM(1, 2, true) * 0);
    checkZero(YM(1, 2, true) * 0.0);
    checkZero(YM(kZero, 1, false) * -0.5);
    checkZero(YM(kZero, 1, false) * TDWIntervalArithmeticExact("-0.1"));
    checkZero(YM(kZero, 1, true) / 2);
    checkZero(YM(kZero, 1, true) / TDWIntervalArithmeticExact("13"));
    checkZero(YM().Negate());
    checkZero(DS(kZero, 0, 0, 0, 1, true).Divide(2, 3));
    checkZero(DS(kZero, 0, 0, 0, 1, false).Multiply(TDWIntervalArithmeticExact("-0.1"), 3));
    checkZero(DS(kZero, 0, 0, 5, 250, true).Add(DS(kZero, 0, 0, 5, 250, false), 3));
    checkZero(TDWIntervalArithmeticS(kZero, 1, true).Multiply(-0.1, 3));
    checkZero(SF(4, true) + SF(4, false));
    SF running(4, false);
    running += SF(4, true);
    checkZero(running);
    checkZero(SF(1, true) / 3.0);

    YM negated(1, 0, false);
    ExpectValue(negated.Negate(), "-1-00");
    ExpectValue(negated.Negate(), "1-00");
}

template <class T>
class TDWIntervalArithmeticTyped : public ::testing::Test {};

using IntervalTypes = ::testing::Types<YM, DH, DM, HM, SF, DS, HS, MS, TDWIntervalArithmeticS>;
TYPED_TEST_SUITE(TDWIntervalArithmeticTyped, IntervalTypes);

// The largest value at precision 3, and one smallest unit (a thousandth of a second with seconds).
template <class T>
T Largest(bool in_negative) {
    const std::vector<uint64_t>& units = KindTraits<T>::kUnits;
    Fields fields = {999999999};
    for (size_t i = 1; i < units.size(); ++i) {
        fields.push_back(static_cast<uint32_t>(units[i - 1] / units[i] - 1));
    }
    if (KindTraits<T>::kFraction) {
        fields.push_back(999);
    }
    T value;
    KindTraits<T>::Set(value, fields);
    value.IsNegative = in_negative;
    return value;
}

template <class T>
T OneUnit(bool in_negative) {
    Fields fields(KindTraits<T>::Get(T()).size(), 0);
    fields.back() = 1;
    T value;
    KindTraits<T>::Set(value, fields);
    value.IsNegative = in_negative;
    return value;
}

TYPED_TEST(TDWIntervalArithmeticTyped, OverflowOfTheLeadingField) {
    using T = TypeParam;
    const T max = Largest<T>(false);
    const T unit = OneUnit<T>(false);
    const std::string past = KindTraits<T>::kPastMax;
    ExpectThrows<SupportException>([&] { Plus(max, unit, 3); }, KindTraits<T>::kKey, {past});
    ExpectThrows<SupportException>([&] { Plus(Largest<T>(true), OneUnit<T>(true), 3); }, KindTraits<T>::kKey,
                                   {"-" + past});
    ExpectThrows<SupportException>([&] { Minus(max, OneUnit<T>(true), 3); }, KindTraits<T>::kKey, {past});
    EXPECT_TRUE(Minus(Plus(max, T(), 3), unit, 3) < max);
    if constexpr (!KindTraits<T>::kFraction) {
        T sum = max;
        ExpectThrows<SupportException>([&] { sum += unit; }, KindTraits<T>::kKey, {past});
        EXPECT_TRUE(sum == max) << "a failed += changed its value";
    }

    EXPECT_TRUE(Times(max, 1, 3) == max);
    EXPECT_TRUE(Times(max, -1, 3) == Largest<T>(true));
    EXPECT_TRUE(Times(max, 1.0, 3) == max);
    EXPECT_TRUE(Times(max, TDWIntervalArithmeticExact("1.000"), 3) == max);
    ExpectOverflow([&] { Times(max, 2, 3); }, "*");
    ExpectOverflow([&] { Times(max, 1.5f, 3); }, "*");
    ExpectOverflow([&] { Times(max, TDWIntervalArithmeticExact("-1.01"), 3); }, "*");
    ExpectOverflow([&] { Times(unit, std::numeric_limits<uint64_t>::max(), 3); }, "*");
    ExpectOverflow([&] { Times(unit, 1e300, 3); }, "*");

    // A divisor below 1 in magnitude makes the quotient grow: it is checked like a product.
    EXPECT_TRUE(Over(max, int64_t{1}, 3) == max);
    EXPECT_TRUE(Over(max, -1.0, 3) == Largest<T>(true));
    EXPECT_TRUE(Over(unit, 0.5, 3) == Plus(unit, unit, 3));
    ExpectOverflow([&] { Over(max, 0.5, 3); }, "/");
    ExpectOverflow([&] { Over(max, TDWIntervalArithmeticExact("0.001"), 3); }, "/");
    ExpectOverflow([&] { Over(unit, 1e-300, 3); }, "/");
}

// The slow reference: a value as a signed count of its smallest unit (10^-p second with seconds).
template <class T>
__int128 ToUnits(const T& in_value, uint64_t in_fractionUnit) {
    const Fields fields = KindTraits<T>::Get(in_value);
    const std::vector<uint64_t>& units = KindTraits<T>::kUnits;
    __int128 total = 0;
    for (size_t i = 0; i < units.size(); ++i) {
        total += static_cast<__int128>(fields[i]) * units[i];
    }
    if (KindTraits<T>::kFraction) {
        total = total * in_fractionUnit + fields.back();
    }
    return in_value.IsNegative ? -total : total;
}

// Nothing when the leading field would pass 999999999.
template <class T>
std::optional<T> FromUnits(__int128 in_units, uint64_t in_fractionUnit) {
    const std::vector<uint64_t>& units = KindTraits<T>::kUnits;
    unsigned __int128 rest = in_units < 0 ? -static_cast<unsigned __int128>(in_units) : in_units;
    Fields fields;
    uint32_t fraction = 0;
    if (KindTraits<T>::kFraction) {
        fraction = static_cast<uint32_t>(rest % in_fractionUnit);
        rest /= in_fractionUnit;
    }
    if (rest / units[0] > 999999999) {
        return std::nullopt;
    }
    for (uint64_t unit : units) {
        fields.push_back(static_cast<uint32_t>(rest / unit));
        rest %= unit;
    }
    if (KindTraits<T>::kFraction) {
        fields.push_back(fraction);
    }
    T value;
    KindTraits<T>::Set(value, fields);
    value.IsNegative = in_units < 0;
    return value;
}

template <class T>
T RandomValue(std::mt19937_64& io_random, uint64_t in_fractionUnit) {
    const std::vector<uint64_t>& units = KindTraits<T>::kUnits;
    uint64_t leadingLimit = 1;
    for (uint64_t digits = io_random() % 10; digits > 0; --digits) {
        leadingLimit *= 10;
    }
    Fields fields = {static_cast<uint32_t>(io_random() % leadingLimit)};
    for (size_t i = 1; i < units.size(); ++i) {
        fields.push_back(static_cast<uint32_t>(io_random() % (units[i - 1] / units[i])));
    }
    if (KindTraits<T>::kFraction) {
        fields.push_back(static_cast<uint32_t>(io_random() % in_fractionUnit));
    }
    T value;
    KindTraits<T>::Set(value, fields);
    value.IsNegative = (io_random() & 1) != 0 && ToUnits(value, in_fractionUnit) != 0;
    return value;
}

// A signed integer of 0 to 12 digits.
int64_t RandomInteger(std::mt19937_64& io_random) {
    int64_t limit = 1;
    for (uint64_t digits = io_random() % 13; digits > 0; --digits) {
        limit *= 10;
    }
    const int64_t magnitude = static_cast<int64_t>(io_random() % static_cast<uint64_t>(limit));
    return (io_random() & 1) != 0 ? -magnitude : magnitude;
}

template <class T>
void ExpectSame(const std::optional<T>& in_expected, const std::function<T()>& in_action,
                const char* in_overflowKey) {
    if (!in_expected) {
        try {
            in_action();
            ADD_FAILURE() << "expected " << in_overflowKey;
        } catch (const SupportException& e) {
            EXPECT_EQ(Narrow(e.GetMessageKeyOrText()), in_overflowKey);
        }
        return;
    }
    const T actual = in_action();
    EXPECT_EQ(KindTraits<T>::Get(actual), KindTraits<T>::Get(*in_expected));
    EXPECT_EQ(actual.IsNegative, in_expected->IsNegative);
}

TYPED_TEST(TDWIntervalArithmeticTyped, AgreesWithExactTotalsOnRandomValues) {
    using T = TypeParam;
    std::mt19937_64 random(20261216);
    const int32_t precisions[] = {0, 3, 6, 9};
    for (int i = 0; i < 400; ++i) {
        const int32_t p = KindTraits<T>::kFraction ? precisions[i % 4] : 0;
        uint64_t fractionUnit = 1;
        for (int32_t d = 0; d < p; ++d) {
            fractionUnit *= 10;
        }
        const T a = RandomValue<T>(random, fractionUnit);
        const T b = RandomValue<T>(random, fractionUnit);
        const __int128 x = ToUnits(a, fractionUnit);
        const __int128 y = ToUnits(b, fractionUnit);
        int64_t k = RandomInteger(random);
        const int16_t scale = static_cast<int16_t>(random() % 7);
        TDWExactNumericType exact;
        exact.SetInteger(static_cast<int16_t>(-scale), k);
        __int128 power = 1;
        for (int16_t d = 0; d < scale; ++d) {
            power *= 10;
        }
        SCOPED_TRACE(Text(a, static_cast<uint16_t>(p)) + " and " + Text(b, static_cast<uint16_t>(p)) +
                     ", k = " + std::to_string(k) + ", scale " + std::to_string(scale) +
                     ", p = " + std::to_string(p));

        ExpectSame<T>(
            FromUnits<T>(x + y, fractionUnit), [&] { return Plus(a, b, p); }, KindTraits<T>::kKey);
        ExpectSame<T>(
            FromUnits<T>(x - y, fractionUnit), [&] { return Minus(a, b, p); }, KindTraits<T>::kKey);
        if constexpr (!KindTraits<T>::kFraction) {
            ExpectSame<T>(
                FromUnits<T>(x + y, fractionUnit),
                [&] {
                    T sum = a;
                    sum += b;
                    return sum;
                },
                KindTraits<T>::kKey);
        }
        ExpectSame<T>(
            FromUnits<T>(x * k, fractionUnit), [&] { return Times(a, k, p); }, "IntervalArithOverflow");
        ExpectSame<T>(
            FromUnits<T>(x * k / power, fractionUnit), [&] { return Times(a, exact, p); },
            "IntervalArithOverflow");
        if (k != 0) {
            ExpectSame<T>(
                FromUnits<T>(x / k, fractionUnit), [&] { return Over(a, k, p); }, "IntervalArithOverflow");
            ExpectSame<T>(
                FromUnits<T>(x * power / k, fractionUnit), [&] { return Over(a, exact, p); },
                "IntervalArithOverflow");
        }
    }
}

}  // namespace
}  // namespace Orvex::Support
