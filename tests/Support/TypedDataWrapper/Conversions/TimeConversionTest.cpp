#include <string>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include "DatetimeTestCells.h"
#include "Support/NumberConversionException.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeTextSwitches.h"
#include "Support/TypedDataWrapper/Conversions/TimeToCTimeCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimeToCTimestampCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimeToTextCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimeToTimeCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimeToTimestampCvt.h"
#include "Support/TypedDataWrapper/LocalClock.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

namespace Orvex::Support::DatetimeTesting {
namespace {

constexpr const char* kTimeConversionModule = "TypedDataWrapper\\Conversions\\TimeCvt";

TestCell TimeCell(int16_t in_precision, uint16_t in_hour, uint16_t in_minute, uint16_t in_second,
                  uint32_t in_fraction) {
    TestCell cell = MakeCell(SQL_TYPE_TIME, in_precision);
    TDWTime& time = CellValue<TDWTime>(cell);
    time = TDWTime();
    time.Hour = in_hour;
    time.Minute = in_minute;
    time.Second = in_second;
    time.Fraction = in_fraction;
    return cell;
}

class TimeConversionSwitchScope {
public:
    explicit TimeConversionSwitchScope(bool in_isOn) { SetTimeZeroFractionWritten(in_isOn); }
    ~TimeConversionSwitchScope() { SetTimeZeroFractionWritten(false); }
};

class ClockScope {
public:
    ClockScope(int16_t in_year, uint16_t in_month, uint16_t in_day) {
        LocalClock::FixLocalDate(in_year, in_month, in_day);
    }
    ~ClockScope() { LocalClock::ReleaseLocalDate(); }
};

struct TimeConversionTextCase {
    const char* name;
    int16_t precision;
    uint32_t fraction;
    bool zeroFractionWritten;
    size_t room;
    const char* text;  // null: NumericValOutOfRange 2, nothing written
    int32_t result;    // -1: none
    int64_t convertedLength;
};

constexpr TimeConversionTextCase kTimeConversionTextCases[] = {
    {"ZeroFractionOmitted", 3, 0, false, 64, "13:05:09", -1, 8},
    {"ZeroFractionWrittenBySwitch", 3, 0, true, 64, "13:05:09.000", -1, 12},
    {"NineDigits", 9, 123456789, false, 64, "13:05:09.123456789", -1, 18},
    {"ThreeDigitsExact", 3, 123000000, false, 64, "13:05:09.123", -1, 12},
    {"DigitsBeyondPrecisionCut", 3, 123456789, false, 64, "13:05:09.123", CONV_STRING_RIGHT_TRUNCATED, 12},
    {"ShortRoomDropsOnlyZeros", 6, 120000000, false, 15, "13:05:09.12000", -1, 15},
    {"ShortRoomDropsDigits", 6, 123456000, false, 13, "13:05:09.123", CONV_STRING_RIGHT_TRUNCATED, 15},
    {"NoDigitLeftDropsPoint", 6, 120000000, false, 10, "13:05:09", CONV_STRING_RIGHT_TRUNCATED, 15},
    {"BelowTextWithPoint", 6, 120000000, false, 9, nullptr, CONV_NUMERIC_OUT_OF_RANGE, 15},
    {"PrecisionZeroIgnoresFraction", 0, 999999999, false, 9, "13:05:09", -1, 8},
    {"PrecisionZeroNoTerminatorRoom", 0, 5, false, 8, nullptr, CONV_NUMERIC_OUT_OF_RANGE, 8},
};

TEST(TimeToTextCvt, ShortensOnlyTheFractionToFitTheRoom) {
    TimeToTextCvt<false> converter;
    for (const TimeConversionTextCase& c : kTimeConversionTextCases) {
        SCOPED_TRACE(c.name);
        TimeConversionSwitchScope zeroFraction(c.zeroFractionWritten);
        TestCell source = TimeCell(c.precision, 13, 5, 9, c.fraction);
        TestBuffer target(SQL_C_CHAR, c.room);
        AutoPtr<ConversionResult> result = converter.Convert(*source.data, target.value);
        if (c.result < 0) {
            ExpectNoResult(result);
        } else {
            ExpectResult(result, c.result);
        }
        EXPECT_EQ(target.value.GetConvertedLength(), c.convertedLength);
        if (c.text == nullptr) {
            EXPECT_EQ(target.Text(c.room), std::string(c.room, 'x'));
        } else {
            const std::string expected = std::string(c.text) + '\0';
            EXPECT_EQ(target.Text(expected.size()), expected);
            EXPECT_EQ(target.value.GetLength(), static_cast<int64_t>(expected.size()));
        }
    }
}

TEST(TimeToTextCvt, WideningShortensByCharactersNotBytes) {
    WideEncodingScope wide;
    TimeToTextCvt<true> converter;
    TestCell source = TimeCell(6, 13, 5, 9, 120000000);
    TestBuffer target(SQL_C_WCHAR, 31);  // 15 characters and half a code unit
    ExpectNoResult(converter.Convert(*source.data, target.value));
    EXPECT_EQ(target.value.GetConvertedLength(), 30);
    EXPECT_EQ(target.value.GetLength(), 30);
    EXPECT_EQ(target.Text(30), Utf16("13:05:09.12000") + std::string(2, '\0'));
}

TEST(TimeToTextCvt, ChecksApplicationTimesAndTheirPrecision) {
    TimeToTextCvt<false> converter;
    TestCell column = MakeCell(SQL_VARCHAR);
    for (const SQL_TIME_STRUCT& bad :
         {SQL_TIME_STRUCT{24, 0, 0}, SQL_TIME_STRUCT{10, 60, 0}, SQL_TIME_STRUCT{10, 0, 62}}) {
        TestParameter parameter(SQL_C_TYPE_TIME, bad);
        ExpectResult(converter.Convert(parameter.value, *column.data), CONV_DATETIME_FIELD_OVERFLOW);
    }
    TestParameter leap(SQL_C_TYPE_TIME, SQL_TIME_STRUCT{23, 59, 61});
    ExpectNoResult(converter.Convert(leap.value, *column.data));
    EXPECT_EQ(CellBytes(column), "23:59:61");

    // A descriptor precision outside 0 to 9 names no digits to write.
    for (int16_t precision : {-1, 10, 32767}) {
        SCOPED_TRACE(precision);
        leap.value.GetMetadata().SetPrecision(precision);
        AutoPtr<ConversionResult> result = converter.Convert(leap.value, *column.data);
        ExpectResult(result, CONV_CUSTOM_SQLSTATE);
        EXPECT_STREQ(result->GetSQLState().GetText(), "HY104");
    }
}

TEST(TimeToTextCvt, UncheckedFieldTooWideForItsPlacesThrows) {
    TestCell source = TimeCell(0, 100, 0, 0, 0);
    TestBuffer target(SQL_C_CHAR, 64);
    EXPECT_THROW(TimeToTextCvt<false>().Convert(*source.data, target.value), NumberConversionException);
    EXPECT_EQ(target.Text(64), std::string(64, 'x'));
}

TEST(TimeToTimeCvt, CutsFractionToTargetPrecision) {
    TimeToTimeCvt converter;
    TestCell source = TimeCell(9, 10, 0, 0, 123456789);
    TestCell target = MakeCell(SQL_TYPE_TIME, 3);
    ExpectResult(converter.Convert(*source.data, *target.data), CONV_FRACTIONAL_TRUNCATED,
                 CONV_TRUNCATED_FROM_NON_NEGATIVE);
    EXPECT_EQ(CellValue<TDWTime>(target).Fraction, 123000000u);
    EXPECT_EQ(target.data->GetFullLength(), 12u);

    TestCell exact = TimeCell(9, 10, 0, 0, 123000000);
    ExpectNoResult(converter.Convert(*exact.data, *target.data));

    TestParameter parameter(SQL_C_TYPE_TIME, SQL_TIME_STRUCT{24, 0, 0});
    ExpectResult(converter.Convert(parameter.value, *target.data), CONV_DATETIME_FIELD_OVERFLOW);
    EXPECT_EQ(CellValue<TDWTime>(target).Hour, 10);

    TestBuffer buffer(SQL_C_TYPE_TIME, 6);
    ExpectUnsupported([&] { converter.Convert(*source.data, buffer.value); }, kTimeConversionModule);
}

TEST(TimeToCTimeCvt, DropsTheFractionWithAWarning) {
    TimeToCTimeCvt converter;
    TestCell source = TimeCell(9, 1, 2, 3, 500000000);
    TestBuffer buffer(SQL_C_TYPE_TIME, 6);
    ExpectResult(converter.Convert(*source.data, buffer.value), CONV_FRACTIONAL_TRUNCATED,
                 CONV_TRUNCATED_FROM_NON_NEGATIVE);
    const auto time = buffer.As<SQL_TIME_STRUCT>();
    EXPECT_EQ(time.hour, 1);
    EXPECT_EQ(time.minute, 2);
    EXPECT_EQ(time.second, 3);
    EXPECT_EQ(buffer.value.GetConvertedLength(), 6);

    CellValue<TDWTime>(source).Fraction = 0;
    ExpectNoResult(converter.Convert(*source.data, buffer.value));

    TestCell target = MakeCell(SQL_TYPE_TIME);
    ExpectUnsupported([&] { converter.Convert(*source.data, *target.data); }, kTimeConversionModule);
}

TEST(TimeToTimestampCvt, TakesTodayFromTheClock) {
    ClockScope clock(2024, 2, 29);
    TimeToTimestampCvt converter;
    TestCell source = TimeCell(9, 10, 0, 0, 123456789);
    TestCell target = MakeCell(SQL_TYPE_TIMESTAMP, 3);
    ExpectResult(converter.Convert(*source.data, *target.data), CONV_FRACTIONAL_TRUNCATED,
                 CONV_TRUNCATED_FROM_NON_NEGATIVE);
    EXPECT_EQ(CellValue<TDWTimestamp>(target), TDWTimestamp(2024, 2, 29, 10, 0, 0, 123000000));

    // An application's time has no fraction, whatever the target's precision.
    TestParameter parameter(SQL_C_TYPE_TIME, SQL_TIME_STRUCT{23, 59, 59});
    ExpectNoResult(converter.Convert(parameter.value, *target.data));
    EXPECT_EQ(CellValue<TDWTimestamp>(target), TDWTimestamp(2024, 2, 29, 23, 59, 59, 0));
    EXPECT_EQ(target.data->GetFullLength(), 16u);

    ClockScope nextDay(2024, 3, 1);
    ExpectNoResult(converter.Convert(parameter.value, *target.data));
    EXPECT_EQ(CellValue<TDWTimestamp>(target).Month, 3);
}

TEST(TimeToCTimestampCvt, CutsToTheDescriptorPrecision) {
    ClockScope clock(1999, 12, 31);
    TimeToCTimestampCvt converter;
    TestCell source = TimeCell(9, 10, 0, 0, 123456789);
    TestBuffer buffer(SQL_C_TYPE_TIMESTAMP, 16, 6);
    ExpectResult(converter.Convert(*source.data, buffer.value), CONV_FRACTIONAL_TRUNCATED);
    const auto value = buffer.As<SQL_TIMESTAMP_STRUCT>();
    EXPECT_EQ(value.year, 1999);
    EXPECT_EQ(value.month, 12);
    EXPECT_EQ(value.day, 31);
    EXPECT_EQ(value.fraction, 123456000u);

    TestBuffer unchecked(SQL_C_TYPE_TIMESTAMP, 16, 12);
    ExpectResult(converter.Convert(*source.data, unchecked.value), CONV_CUSTOM_SQLSTATE);
    EXPECT_EQ(unchecked.Text(16), std::string(16, 'x'));
}

}  // namespace
}  // namespace Orvex::Support::DatetimeTesting
