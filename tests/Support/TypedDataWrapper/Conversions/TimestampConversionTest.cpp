#include <string>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include "DatetimeTestCells.h"
#include "Support/NumberConversionException.h"
#include "Support/TypedDataWrapper/Conversions/DatetimeTextSwitches.h"
#include "Support/TypedDataWrapper/Conversions/TimestampToCDateCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimestampToCTimeCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimestampToCTimestampCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimestampToDateCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimestampToTextCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimestampToTimeCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimestampToTimestampCvt.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

namespace Orvex::Support::DatetimeTesting {
namespace {

constexpr const char* kTimestampConversionModule = "TypedDataWrapper\\Conversions\\TimestampCvt";

// Built field by field: sources from a data source are not checked, so tests need invalid ones too.
TDWTimestamp Stamp(int16_t in_year, uint16_t in_month, uint16_t in_day, uint16_t in_hour, uint16_t in_minute,
                   uint16_t in_second, uint32_t in_fraction) {
    TDWTimestamp value;
    value.Year = in_year;
    value.Month = in_month;
    value.Day = in_day;
    value.Hour = in_hour;
    value.Minute = in_minute;
    value.Second = in_second;
    value.Fraction = in_fraction;
    return value;
}

TestCell StampCell(int16_t in_precision, const TDWTimestamp& in_value) {
    TestCell cell = MakeCell(SQL_TYPE_TIMESTAMP, in_precision);
    CellValue<TDWTimestamp>(cell) = in_value;
    return cell;
}

class TimestampConversionSwitchScope {
public:
    explicit TimestampConversionSwitchScope(bool in_isOn) { SetTimestampZeroFractionWritten(in_isOn); }
    ~TimestampConversionSwitchScope() { SetTimestampZeroFractionWritten(false); }
};

struct TimestampConversionTextCase {
    const char* name;
    int16_t precision;
    int16_t year;
    uint32_t fraction;
    bool zeroFractionWritten;
    size_t room;
    const char* text;  // null: NumericValOutOfRange 2, nothing written
    int32_t result;    // -1: none
    int64_t convertedLength;
};

constexpr TimestampConversionTextCase kTimestampConversionTextCases[] = {
    {"ZeroFractionOmitted", 3, 2014, 0, false, 64, "2014-03-05 13:05:09", -1, 19},
    {"ZeroFractionBySwitch", 3, 2014, 0, true, 64, "2014-03-05 13:05:09.000", -1, 23},
    {"CutDigits", 3, 2014, 123456789, false, 64, "2014-03-05 13:05:09.123", CONV_STRING_RIGHT_TRUNCATED, 23},
    {"NegativeYear", 0, -44, 0, false, 21, "-0044-03-05 13:05:09", -1, 20},
    {"NegativeYearNoRoom", 0, -44, 0, false, 20, nullptr, CONV_NUMERIC_OUT_OF_RANGE, 20},
    {"ShortRoomKeepsZeroDigits", 6, 2014, 120000000, false, 24, "2014-03-05 13:05:09.120", -1, 26},
    {"NoDigitLeft", 6, 2014, 120000000, false, 21, "2014-03-05 13:05:09", CONV_STRING_RIGHT_TRUNCATED, 26},
    {"BelowTextWithPoint", 6, 2014, 120000000, false, 20, nullptr, CONV_NUMERIC_OUT_OF_RANGE, 26},
    {"NegativeYearShortened", 6, -44, 120000000, false, 23, "-0044-03-05 13:05:09.1",
     CONV_STRING_RIGHT_TRUNCATED, 27},
};

TEST(TimestampToTextCvt, ShortensOnlyTheFractionToFitTheRoom) {
    TimestampToTextCvt<false> converter;
    for (const TimestampConversionTextCase& c : kTimestampConversionTextCases) {
        SCOPED_TRACE(c.name);
        TimestampConversionSwitchScope zeroFraction(c.zeroFractionWritten);
        TestCell source = StampCell(c.precision, Stamp(c.year, 3, 5, 13, 5, 9, c.fraction));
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

TEST(TimestampToTextCvt, ApplicationDigitsLostAreAnError) {
    TimestampToTextCvt<false> converter;
    TestParameter parameter(SQL_C_TYPE_TIMESTAMP, Stamp(2014, 3, 5, 13, 5, 9, 123456789));
    parameter.value.GetMetadata().SetPrecision(3);
    TestCell column = MakeCell(SQL_VARCHAR);
    ExpectResult(converter.Convert(parameter.value, *column.data), CONV_STRING_RIGHT_TRUNCATION_ERROR);
    EXPECT_EQ(CellBytes(column), "2014-03-05 13:05:09.123");

    TestParameter invalid(SQL_C_TYPE_TIMESTAMP, Stamp(2014, 2, 30, 0, 0, 0, 0));
    ExpectResult(converter.Convert(invalid.value, *column.data), CONV_DATETIME_FIELD_OVERFLOW);
}

TEST(TimestampToTextCvt, WideningIntoWideColumnAndBuffer) {
    WideEncodingScope wide;
    TimestampToTextCvt<true> converter;
    TestCell source = StampCell(6, Stamp(2014, 3, 5, 13, 5, 9, 120000000));
    TestBuffer buffer(SQL_C_WCHAR, 48);
    ExpectNoResult(converter.Convert(*source.data, buffer.value));
    EXPECT_EQ(buffer.value.GetConvertedLength(), 52);
    EXPECT_EQ(buffer.Text(48), Utf16("2014-03-05 13:05:09.120") + std::string(2, '\0'));

    TestCell column = MakeCell(SQL_WVARCHAR);
    ExpectNoResult(converter.Convert(*source.data, *column.data));
    EXPECT_EQ(CellBytes(column), Utf16("2014-03-05 13:05:09.120000"));
}

TEST(TimestampToTextCvt, RefusesWhatCannotBeWritten) {
    TimestampToTextCvt<false> converter;
    TestBuffer target(SQL_C_CHAR, 64);
    TestCell wideYear = StampCell(0, Stamp(-10000, 1, 1, 0, 0, 0, 0));
    EXPECT_THROW(converter.Convert(*wideYear.data, target.value), NumberConversionException);
    TestCell wideFraction = StampCell(9, Stamp(2014, 1, 1, 0, 0, 0, 1000000000));
    EXPECT_THROW(converter.Convert(*wideFraction.data, target.value), NumberConversionException);
    EXPECT_EQ(target.Text(64), std::string(64, 'x'));

    TestParameter parameter(SQL_C_TYPE_TIMESTAMP, Stamp(2014, 3, 5, 13, 5, 9, 1));
    parameter.value.GetMetadata().SetPrecision(-3);
    TestCell column = MakeCell(SQL_VARCHAR);
    ExpectResult(converter.Convert(parameter.value, *column.data), CONV_CUSTOM_SQLSTATE);
}

TEST(TimestampToDateCvt, TimePartDecidesTheResult) {
    TimestampToDateCvt converter;
    TestCell target = MakeCell(SQL_TYPE_DATE);

    TestParameter midnight(SQL_C_TYPE_TIMESTAMP, Stamp(2014, 3, 5, 0, 0, 0, 0));
    ExpectNoResult(converter.Convert(midnight.value, *target.data));
    EXPECT_EQ(CellValue<TDWDate>(target), TDWDate(2014, 3, 5));
    EXPECT_EQ(target.data->GetFullLength(), 6u);

    TestParameter second(SQL_C_TYPE_TIMESTAMP, Stamp(2014, 3, 6, 0, 0, 1, 0));
    ExpectResult(converter.Convert(second.value, *target.data), CONV_DATETIME_FIELD_OVERFLOW);
    TestParameter invalid(SQL_C_TYPE_TIMESTAMP, Stamp(2014, 2, 30, 0, 0, 0, 0));
    ExpectResult(converter.Convert(invalid.value, *target.data), CONV_INVALID_DATETIME_VALUE);
    EXPECT_EQ(CellValue<TDWDate>(target), TDWDate(2014, 3, 5));

    TestCell source = StampCell(9, Stamp(2014, 3, 7, 10, 0, 0, 500000000));
    ExpectResult(converter.Convert(*source.data, *target.data), CONV_FRACTIONAL_TRUNCATED,
                 CONV_TRUNCATED_FROM_NON_NEGATIVE);
    EXPECT_EQ(CellValue<TDWDate>(target), TDWDate(2014, 3, 7));

    TestBuffer buffer(SQL_C_TYPE_DATE, 6);
    ExpectUnsupported([&] { converter.Convert(*source.data, buffer.value); }, kTimestampConversionModule);
    ExpectResult(TimestampToCDateCvt().Convert(*source.data, buffer.value), CONV_FRACTIONAL_TRUNCATED);
    const auto date = buffer.As<SQL_DATE_STRUCT>();
    EXPECT_EQ(date.year, 2014);
    EXPECT_EQ(date.day, 7);
    ExpectUnsupported([&] { TimestampToCDateCvt().Convert(*source.data, *target.data); },
                      kTimestampConversionModule);
}

TEST(TimestampToTimeCvt, FractionRulesPerDirection) {
    TimestampToTimeCvt converter;
    TestCell target = MakeCell(SQL_TYPE_TIME, 0);
    TestCell source = StampCell(9, Stamp(2014, 3, 5, 10, 0, 0, 5));
    ExpectResult(converter.Convert(*source.data, *target.data), CONV_FRACTIONAL_TRUNCATED);
    EXPECT_EQ(CellValue<TDWTime>(target).Fraction, 0u);
    EXPECT_EQ(CellValue<TDWTime>(target).Hour, 10);

    TestParameter excess(SQL_C_TYPE_TIMESTAMP, Stamp(2014, 3, 5, 11, 0, 0, 5));
    ExpectResult(converter.Convert(excess.value, *target.data), CONV_DATETIME_FIELD_OVERFLOW);
    TestParameter month13(SQL_C_TYPE_TIMESTAMP, Stamp(2014, 13, 5, 11, 0, 0, 0));
    ExpectResult(converter.Convert(month13.value, *target.data), CONV_INVALID_DATETIME_VALUE);
    EXPECT_EQ(CellValue<TDWTime>(target).Hour, 10);

    TestBuffer buffer(SQL_C_TYPE_TIME, 6);
    ExpectResult(TimestampToCTimeCvt().Convert(*source.data, buffer.value), CONV_FRACTIONAL_TRUNCATED);
    EXPECT_EQ(buffer.As<SQL_TIME_STRUCT>().hour, 10);
    EXPECT_EQ(buffer.value.GetConvertedLength(), 6);
}

TEST(TimestampToTimestampCvt, StrictForParametersLenientOtherwise) {
    TimestampToTimestampCvt converter;
    TestCell target = MakeCell(SQL_TYPE_TIMESTAMP, 3);

    TestParameter excess(SQL_C_TYPE_TIMESTAMP, Stamp(2014, 3, 5, 1, 2, 3, 123456789));
    ExpectResult(converter.Convert(excess.value, *target.data), CONV_DATETIME_FIELD_OVERFLOW);
    EXPECT_EQ(CellValue<TDWTimestamp>(target).Fraction, 123456789u);

    TestParameter fits(SQL_C_TYPE_TIMESTAMP, Stamp(2014, 3, 5, 1, 2, 3, 123000000));
    ExpectNoResult(converter.Convert(fits.value, *target.data));

    // A month 13 would otherwise be stored and sent on.
    TestParameter month13(SQL_C_TYPE_TIMESTAMP, Stamp(2014, 13, 5, 0, 0, 0, 0));
    ExpectResult(converter.Convert(month13.value, *target.data), CONV_INVALID_DATETIME_VALUE);
    EXPECT_EQ(CellValue<TDWTimestamp>(target).Month, 3);

    TestCell source = StampCell(9, Stamp(2014, 3, 5, 1, 2, 3, 123456789));
    ExpectResult(converter.Convert(*source.data, *target.data), CONV_FRACTIONAL_TRUNCATED);
    EXPECT_EQ(CellValue<TDWTimestamp>(target), TDWTimestamp(2014, 3, 5, 1, 2, 3, 123000000));

    TestBuffer buffer(SQL_C_TYPE_TIMESTAMP, 16, 0);
    ExpectResult(TimestampToCTimestampCvt().Convert(*source.data, buffer.value), CONV_FRACTIONAL_TRUNCATED);
    EXPECT_EQ(buffer.As<SQL_TIMESTAMP_STRUCT>().fraction, 0u);
    EXPECT_EQ(buffer.As<SQL_TIMESTAMP_STRUCT>().second, 3);
    ExpectUnsupported([&] { converter.Convert(*source.data, buffer.value); }, kTimestampConversionModule);
    ExpectUnsupported([&] { TimestampToCTimestampCvt().Convert(fits.value, *target.data); },
                      kTimestampConversionModule);
}

}  // namespace
}  // namespace Orvex::Support::DatetimeTesting
