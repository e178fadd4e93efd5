// The nine interval value types share one design; these tests run its rules over all of them.
#include <string>

#include <gtest/gtest.h>

#include "ErrorExpectations.h"
#include "Support/SupportException.h"
#include "Support/TypedDataWrapper/TDWDayHourInterval.h"
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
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
using TDWIntervalS = TDWSecondInterval;
using SF = TDWSingleFieldInterval;

struct ParseCase {
    const char* text;
    // Throwing mode: the expected text of the value, or the key and parameter of the failure.
    const char* result;
    const char* param;
};

// result "!key": the parse fails with that key and param; otherwise result is ToString of the value.
template <class T>
void CheckParses(const char* in_type, std::initializer_list<ParseCase> in_cases) {
    for (const ParseCase& c : in_cases) {
        SCOPED_TRACE(std::string(in_type) + " '" + c.text + "'");
        const std::string result = c.result;
        if (result[0] == '!') {
            ExpectThrows<SupportException>([&] { T value(c.text, true); }, result.c_str() + 1, {c.param});
            // Without the throw flag nothing is thrown and the value is not valid: the invalid marker,
            // or the fields as written when only a range was exceeded.
            EXPECT_FALSE(T(c.text, false).IsValid());
        } else {
            T value(c.text, true);
            EXPECT_TRUE(value.IsValid());
            EXPECT_EQ(value.ToString(), result);
            T quiet(std::string(c.text), false);
            EXPECT_TRUE(quiet == value);
        }
    }
}

TEST(TDWInterval, ParsesAndWritesEveryType) {
    CheckParses<YM>("year-month", {
                                      {"1-01", "1-01", ""},
                                      {"+1-02", "1-02", ""},
                                      {"-0-00", "0-00", ""},
                                      {"-12-11", "-12-11", ""},
                                      {"007-3", "7-03", ""},
                                      {"999999999-11", "999999999-11", ""},
                                      {"1-2-3", "!InvalidYearMonthIntervalValue", "1-2-3"},
                                      {"1", "!InvalidYearMonthIntervalValue", "1"},
                                      {"-1-x", "!InvalidYearMonthIntervalValue", "1-x"},
                                      {"1--2", "!InvalidYearMonthIntervalValue", "1--2"},
                                      {" 1-2", "!InvalidYearMonthIntervalValue", " 1-2"},
                                      {"1-12", "!InvalidYearMonthIntervalValue", "1-12"},
                                      {"1000000000-0", "!LeadingPrecisionExceeded", "9"},
                                      {"4294967296-0", "!InvalidYearMonthIntervalValue", "4294967296-0"},
                                  });
    CheckParses<DH>("day-hour", {
                                    {"1 01", "1 01", ""},
                                    {"3 +4", "3 04", ""},
                                    {"1 24", "!InvalidDayHourIntervalValue", "1 24"},
                                    {"1:01", "!InvalidDayHourIntervalValue", "1:01"},
                                });
    CheckParses<DM>("day-minute", {
                                      {"1 01:01", "1 01:01", ""},
                                      {"-2 3:4", "-2 03:04", ""},
                                      {"1 01", "!InvalidDayMinuteIntervalValue", "1 01"},
                                      {"1 01:60", "!InvalidDayMinuteIntervalValue", "1 01:60"},
                                  });
    CheckParses<DS>("day-second", {
                                      {"1 01:01:01.1", "1 01:01:01.1", ""},
                                      {"1 02:03:04", "1 02:03:04", ""},
                                      {"1 02:03:04.5", "1 02:03:04.5", ""},
                                      {"1 02:03:04.000250", "1 02:03:04.250", ""},
                                      {"1 02:03", "!InvalidDaySecondIntervalValue", "1 02:03"},
                                      {"1 02:03:04.5.6", "!InvalidDaySecondIntervalValue", "1 02:03:04.5.6"},
                                      {"1 02:03:04.", "!InvalidDaySecondIntervalValue", "1 02:03:04."},
                                      {"1 02:03:60", "!InvalidDaySecondIntervalValue", "1 02:03:60"},
                                  });
    CheckParses<HM>("hour-minute", {
                                       {"12:30", "12:30", ""},
                                       {"25:00", "25:00", ""},
                                       {"12 30", "!InvalidHourMinuteIntervalValue", "12 30"},
                                   });
    CheckParses<HS>("hour-second", {
                                       {"1:01:01.1", "1:01:01.1", ""},
                                       {"100:59:59", "100:59:59", ""},
                                       {"1:01", "!InvalidHourSecondIntervalValue", "1:01"},
                                   });
    CheckParses<MS>("minute-second", {
                                         {"1:01.1", "1:01.1", ""},
                                         {"61:01", "61:01", ""},
                                         {"1:60", "!InvalidMinuteSecondIntervalValue", "1:60"},
                                     });
    CheckParses<TDWIntervalS>("second", {
                                            {"7", "7", ""},
                                            {"1.1", "1.1", ""},
                                            {"-7.25", "-7.25", ""},
                                            {"7:1", "!InvalidSecondIntervalValue", "7:1"},
                                        });
    CheckParses<SF>("single field", {
                                        {"1", "1", ""},
                                        {"-5", "-5", ""},
                                        {"-0", "0", ""},
                                        {"5.", "!InvalidSingleFieldIntervalValue", "5."},
                                        {"1000000000", "!LeadingPrecisionExceeded", "9"},
                                    });
}

TEST(TDWInterval, EmptyTextAndLoneSignFailForEveryType) {
    for (const char* text : {"", "-", "+"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(YM(text, true), SupportException);
        EXPECT_THROW(DH(text, true), SupportException);
        EXPECT_THROW(DM(text, true), SupportException);
        EXPECT_THROW(DS(text, true), SupportException);
        EXPECT_THROW(HM(text, true), SupportException);
        EXPECT_THROW(HS(text, true), SupportException);
        EXPECT_THROW(MS(text, true), SupportException);
        EXPECT_THROW(TDWIntervalS(text, true), SupportException);
        EXPECT_THROW(SF(text, true), SupportException);
        EXPECT_FALSE(SF(text, false).IsValid());
        EXPECT_FALSE(TDWIntervalS(text, false).IsValid());
    }
    EXPECT_FALSE(YM(static_cast<const char*>(nullptr), false).IsValid());
}

TEST(TDWInterval, QuietParseKeepsOutOfRangeFieldsButMarksBadTextInvalid) {
    const YM month12("1-12", false);
    EXPECT_EQ(month12.Year, 1u);
    EXPECT_EQ(month12.Month, 12u);
    EXPECT_FALSE(month12.IsValid());

    const YM tooLong("1000000000-0", false);
    EXPECT_EQ(tooLong.Year, 4294967295u);
    EXPECT_EQ(tooLong.Month, 4294967295u);

    // A NUL inside the given length ends the separator search and spoils the last field.
    const YM withNul("1-0\0", 4, false);
    EXPECT_FALSE(withNul.IsValid());
    EXPECT_EQ(YM("1-01\0junk", 4, true).ToString(), "1-01");
}

TEST(TDWInterval, PrecisionChecksAndFractionScaling) {
    DS value;
    value.ParseWithPrecisions("1 02:03:04.5", 12, 2, 3, true);
    EXPECT_EQ(value.Fraction, 500u);
    EXPECT_EQ(value.ToString(3), "1 02:03:04.500");
    ExpectThrows<SupportException>([&] { value.ParseWithPrecisions("1 02:03:04.5678", 15, 2, 3, true); },
                                   "FractionalPrecisionExceeded", {"3"});
    ExpectThrows<SupportException>([&] { value.ParseWithPrecisions("100 02:03:04.5", 14, 2, 6, true); },
                                   "LeadingPrecisionExceeded", {"2"});
    value.ParseWithPrecisions("100 02:03:04.5", 14, 2, 6, false);
    EXPECT_FALSE(value.IsValid());

    // A precision beyond nine digits cannot scale a fraction into 32 bits: it fails, never wraps.
    TDWIntervalS second;
    ExpectThrows<SupportException>([&] { second.ParseWithPrecisions("1.5", 3, 9, 12, true); },
                                   "FractionalPrecisionExceeded", {"12"});
    second.ParseWithPrecisions("1.5", 3, 9, 9, true);
    EXPECT_EQ(second.Fraction, 500000000u);

    const HS wide(orvex_wstring("-1:02:03.4"), 2, 6, true);
    EXPECT_EQ(wide.Fraction, 400000u);
    EXPECT_TRUE(wide.IsNegative);

    const YM zeroPrecision(orvex_wstring("0-01"), 0, true);
    EXPECT_EQ(zeroPrecision.Month, 1u);
    EXPECT_THROW(YM(orvex_wstring("1-01"), 0, true), SupportException);
    EXPECT_EQ(YM(orvex_wstring("1000000000-0"), 10, false).Year, 1000000000u);
}

TEST(TDWInterval, SingleFieldRangeErrorShowsTheValue) {
    SF value;
    ExpectThrows<SupportException>([&] { value.ParseWithLeadingPrecision("-1000000000", 11, 10, true); },
                                   "InvalidSingleFieldIntervalValue", {"-1000000000"});
}

TEST(TDWInterval, FieldConstructorChecksRangesAndMakesZeroPositive) {
    ExpectThrows<SupportException>([] { DH(1u, 24u, false); }, "InvalidDayHourIntervalValue", {"1 24"});
    ExpectThrows<SupportException>([] { DS(1u, 2u, 3u, 60u, 5u, true); }, "InvalidDaySecondIntervalValue",
                                   {"-1 02:03:60.5"});
    EXPECT_NO_THROW(DS(1u, 2u, 3u, 4u, 4000000000u, false)) << "the fraction is not range-checked";
    EXPECT_FALSE(DS(0u, 0u, 0u, 0u, 0u, true).IsNegative);
    EXPECT_TRUE(DS::IsValidValue(999999999u, 23u, 59u, 59u, 999999999u));
    EXPECT_FALSE(DS::IsValidValue(1u, 0u, 0u, 0u, 1000000000u));
    EXPECT_FALSE(YM::IsValidValue(1000000000u, 0u));
    YM invalid;
    invalid.SetInvalid();
    EXPECT_FALSE(invalid.IsValid());
}

TEST(TDWInterval, NegativeZeroEqualsZero) {
    // Arithmetic can leave the sign flag on a zero; it must still group and compare as zero.
    YM negativeZero;
    negativeZero.IsNegative = true;
    const YM zero;
    EXPECT_TRUE(negativeZero == zero);
    EXPECT_FALSE(negativeZero != zero);
    EXPECT_FALSE(negativeZero < zero);
    EXPECT_FALSE(zero < negativeZero);
    EXPECT_TRUE(negativeZero <= zero && negativeZero >= zero);
    EXPECT_TRUE(negativeZero < YM(0u, 1u, false));
    EXPECT_TRUE(negativeZero > YM(0u, 1u, true));
    EXPECT_EQ(negativeZero.ToString(), "0-00");
}

TEST(TDWInterval, NegativeValuesSortBelowWithLargerMagnitudesLower) {
    const DS ordered[] = {
        DS(1u, 2u, 0u, 0u, 0u, true),  DS(1u, 1u, 0u, 0u, 0u, true),  DS(0u, 0u, 0u, 0u, 5u, true), DS(),
        DS(0u, 0u, 0u, 0u, 5u, false), DS(0u, 0u, 0u, 1u, 0u, false), DS(1u, 0u, 0u, 0u, 0u, false)};
    constexpr size_t kCount = sizeof(ordered) / sizeof(ordered[0]);
    for (size_t i = 0; i < kCount; ++i) {
        for (size_t j = 0; j < kCount; ++j) {
            SCOPED_TRACE(ordered[i].ToString() + " vs " + ordered[j].ToString());
            EXPECT_EQ(ordered[i] < ordered[j], i < j);
            EXPECT_EQ(ordered[i] > ordered[j], i > j);
            EXPECT_EQ(ordered[i] <= ordered[j], i <= j);
            EXPECT_EQ(ordered[i] >= ordered[j], i >= j);
            EXPECT_EQ(ordered[i] == ordered[j], i == j);
            EXPECT_EQ(ordered[i] != ordered[j], i != j);
        }
    }
}

TEST(TDWInterval, FractionTextFollowsThePrecision) {
    const DS withFraction(1u, 2u, 3u, 4u, 250u, false);
    EXPECT_EQ(withFraction.ToString(6), "1 02:03:04.000250");
    EXPECT_EQ(withFraction.ToString(3), "1 02:03:04.250");
    EXPECT_EQ(withFraction.ToString(2), "1 02:03:04.25");
    EXPECT_EQ(withFraction.ToString(0), "1 02:03:04");
    EXPECT_EQ(DS(1u, 2u, 3u, 4u, 5u, false).ToString(3), "1 02:03:04.005");
    EXPECT_EQ(DS(1u, 2u, 3u, 4u, 123456u, false).ToString(3), "1 02:03:04.123");
    EXPECT_EQ(DS(1u, 2u, 3u, 4u, 0u, false).ToString(6), "1 02:03:04");
    EXPECT_EQ(MS(1u, 1u, 1u, false).ToString(), "1:01.1");
    EXPECT_EQ(HM(1u, 1u, true).ToString(), "-1:01");
}

}  // namespace
}  // namespace Orvex::Support
