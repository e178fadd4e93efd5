#include <string>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include "DatetimeTestCells.h"
#include "Support/InvalidOperationException.h"
#include "Support/TypedDataWrapper/Conversions/DateToCTimestampCvt.h"
#include "Support/TypedDataWrapper/Conversions/DateToTextCvt.h"
#include "Support/TypedDataWrapper/Conversions/DateToTimestampCvt.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

namespace Orvex::Support::DatetimeTesting {
namespace {

TestCell DateConversionDateCell(int16_t in_year, uint16_t in_month, uint16_t in_day) {
    TestCell cell = MakeCell(SQL_TYPE_DATE);
    CellValue<TDWDate>(cell) = TDWDate();
    CellValue<TDWDate>(cell).Year = in_year;
    CellValue<TDWDate>(cell).Month = in_month;
    CellValue<TDWDate>(cell).Day = in_day;
    return cell;
}

struct DateConversionTextCase {
    const char* name;
    int16_t year;
    uint16_t month;
    uint16_t day;
    size_t room;
    const char* text;  // null: NumericValOutOfRange 2 and the buffer untouched
    int64_t convertedLength;
};

constexpr DateConversionTextCase kDateConversionTextCases[] = {
    {"Plain", 2014, 3, 5, 20, "2014-03-05", 10},
    {"ShortYearPadded", 44, 3, 15, 20, "0044-03-15", 10},
    {"NegativeYear", -44, 3, 15, 12, "-0044-03-15", 11},
    {"NegativeYearOneShort", -44, 3, 15, 11, nullptr, 11},
    {"ExactRoom", 2014, 3, 5, 11, "2014-03-05", 10},
    {"NoRoomForTerminator", 2014, 3, 5, 10, nullptr, 10},
    {"EarliestDate", -4713, 1, 1, 12, "-4713-01-01", 11},
    {"LatestDate", 9999, 12, 31, 11, "9999-12-31", 10},
};

TEST(DateToTextCvt, WritesWholeTextOrNothingIntoCharBuffer) {
    DateToTextCvt<false> converter;
    for (const DateConversionTextCase& c : kDateConversionTextCases) {
        SCOPED_TRACE(c.name);
        TestCell source = DateConversionDateCell(c.year, c.month, c.day);
        TestBuffer target(SQL_C_CHAR, c.room);
        AutoPtr<ConversionResult> result = converter.Convert(*source.data, target.value);
        EXPECT_EQ(target.value.GetConvertedLength(), c.convertedLength);
        EXPECT_EQ(target.value.GetLength(), c.convertedLength + 1);
        if (c.text == nullptr) {
            ExpectResult(result, CONV_NUMERIC_OUT_OF_RANGE, CONV_RANGE_UNKNOWN);
            EXPECT_EQ(target.Text(c.room), std::string(c.room, 'x'));
        } else {
            ExpectNoResult(result);
            EXPECT_EQ(target.Text(c.convertedLength + 1), std::string(c.text) + '\0');
        }
    }
}

TEST(DateToTextCvt, RefusesDatesThatDoNotExistInEveryDirection) {
    struct Bad {
        int16_t year;
        uint16_t month;
        uint16_t day;
    };
    constexpr Bad kBad[] = {{0, 1, 1},     {2014, 13, 1},   {2001, 2, 29},
                            {1900, 2, 29}, {-4714, 12, 31}, {2014, 4, 31}};
    DateToTextCvt<false> converter;
    for (const Bad& b : kBad) {
        SCOPED_TRACE(testing::Message() << b.year << "-" << b.month << "-" << b.day);
        TestCell source = DateConversionDateCell(b.year, b.month, b.day);
        TestBuffer buffer(SQL_C_CHAR, 32);
        ExpectResult(converter.Convert(*source.data, buffer.value), CONV_DATETIME_FIELD_OVERFLOW);
        EXPECT_EQ(buffer.Text(32), std::string(32, 'x'));

        TestCell column = MakeCell(SQL_VARCHAR);
        ExpectResult(converter.Convert(*source.data, *column.data), CONV_DATETIME_FIELD_OVERFLOW);

        TestParameter parameter(SQL_C_TYPE_DATE, SQL_DATE_STRUCT{b.year, b.month, b.day});
        ExpectResult(converter.Convert(parameter.value, *column.data), CONV_DATETIME_FIELD_OVERFLOW);
    }
    TestCell leap = DateConversionDateCell(2000, 2, 29);
    TestBuffer buffer(SQL_C_CHAR, 11);
    ExpectNoResult(converter.Convert(*leap.data, buffer.value));
}

TEST(DateToTextCvt, WideningWritesCodeUnitsOfTheTargetEncoding) {
    WideEncodingScope wide;
    DateToTextCvt<true> converter;
    TestCell source = DateConversionDateCell(2014, 3, 5);

    TestBuffer shortBuffer(SQL_C_WCHAR, 21);
    ExpectResult(converter.Convert(*source.data, shortBuffer.value), CONV_NUMERIC_OUT_OF_RANGE,
                 CONV_RANGE_UNKNOWN);
    EXPECT_EQ(shortBuffer.value.GetConvertedLength(), 20);

    TestBuffer buffer(SQL_C_WCHAR, 22);
    ExpectNoResult(converter.Convert(*source.data, buffer.value));
    EXPECT_EQ(buffer.value.GetConvertedLength(), 20);
    EXPECT_EQ(buffer.value.GetLength(), 22);
    EXPECT_EQ(buffer.Text(22), Utf16("2014-03-05") + std::string(2, '\0'));

    TestCell column = MakeCell(SQL_WVARCHAR);
    TestParameter parameter(SQL_C_TYPE_DATE, SQL_DATE_STRUCT{2014, 3, 5});
    ExpectNoResult(converter.Convert(parameter.value, *column.data));
    EXPECT_EQ(column.data->GetFullLength(), 20u);
    EXPECT_EQ(CellBytes(column), Utf16("2014-03-05"));
}

TEST(DateToTextCvt, DirectWriterFillsCharacterColumns) {
    DateToTextCvt<false> converter;
    TestCell source = DateConversionDateCell(-44, 3, 15);
    TestCell column = MakeCell(SQL_VARCHAR);
    ExpectNoResult(converter.Convert(*source.data, *column.data));
    EXPECT_EQ(column.data->GetFullLength(), 11u);
    EXPECT_EQ(CellBytes(column), "-0044-03-15");
}

TEST(DateToTimestampCvt, GivesMidnightAndChecksOnlyApplicationDates) {
    DateToTimestampCvt converter;
    TestCell target = MakeCell(SQL_TYPE_TIMESTAMP);
    CellValue<TDWTimestamp>(target) = TDWTimestamp(2000, 1, 1, 12, 30, 0, 5);

    TestCell source = DateConversionDateCell(2014, 3, 5);
    ExpectNoResult(converter.Convert(*source.data, *target.data));
    EXPECT_EQ(CellValue<TDWTimestamp>(target), TDWTimestamp(2014, 3, 5, 0, 0, 0, 0));
    EXPECT_EQ(target.data->GetFullLength(), 16u);

    TestParameter bad(SQL_C_TYPE_DATE, SQL_DATE_STRUCT{2014, 2, 30});
    ExpectResult(converter.Convert(bad.value, *target.data), CONV_DATETIME_FIELD_OVERFLOW);
    EXPECT_EQ(CellValue<TDWTimestamp>(target), TDWTimestamp(2014, 3, 5, 0, 0, 0, 0));

    TestParameter good(SQL_C_TYPE_DATE, SQL_DATE_STRUCT{2012, 2, 29});
    ExpectNoResult(converter.Convert(good.value, *target.data));
    EXPECT_EQ(CellValue<TDWTimestamp>(target), TDWTimestamp(2012, 2, 29, 0, 0, 0, 0));

    TestBuffer buffer(SQL_C_TYPE_TIMESTAMP, 16);
    ExpectUnsupported([&] { converter.Convert(*source.data, buffer.value); },
                      "TypedDataWrapper\\Conversions\\DateCvt");
}

TEST(DateToCTimestampCvt, WritesTheStructureAndRefusesOtherDirections) {
    DateToCTimestampCvt converter;
    TestCell source = DateConversionDateCell(2014, 3, 5);
    TestBuffer buffer(SQL_C_TYPE_TIMESTAMP, 16);
    ExpectNoResult(converter.Convert(*source.data, buffer.value));
    const auto value = buffer.As<SQL_TIMESTAMP_STRUCT>();
    EXPECT_EQ(value.year, 2014);
    EXPECT_EQ(value.month, 3);
    EXPECT_EQ(value.day, 5);
    EXPECT_EQ(value.hour + value.minute + value.second + value.fraction, 0u);
    EXPECT_EQ(buffer.value.GetConvertedLength(), 16);

    TestCell target = MakeCell(SQL_TYPE_TIMESTAMP);
    EXPECT_THROW(converter.Convert(*source.data, *target.data), InvalidOperationException);
    TestParameter parameter(SQL_C_TYPE_DATE, SQL_DATE_STRUCT{2014, 3, 5});
    EXPECT_THROW(converter.Convert(parameter.value, *target.data), InvalidOperationException);
}

TEST(DateConversions, NullSourceGivesNullTargetAndLeavesLengths) {
    TestCell source = DateConversionDateCell(2014, 3, 5);
    source.data->SetNull(true);
    TestBuffer buffer(SQL_C_CHAR, 20);
    buffer.value.SetConvertedLength(77);
    buffer.value.SetLength(66);
    ExpectNoResult(DateToTextCvt<false>().Convert(*source.data, buffer.value));
    EXPECT_TRUE(buffer.value.IsNull());
    EXPECT_EQ(buffer.value.GetConvertedLength(), 77);
    EXPECT_EQ(buffer.value.GetLength(), 66);
    EXPECT_EQ(buffer.Text(20), std::string(20, 'x'));

    TestCell target = MakeCell(SQL_TYPE_TIMESTAMP);
    ExpectNoResult(DateToTimestampCvt().Convert(*source.data, *target.data));
    EXPECT_TRUE(target.data->IsNull());
    source.data->SetNull(false);
    ExpectNoResult(DateToTimestampCvt().Convert(*source.data, *target.data));
    EXPECT_FALSE(target.data->IsNull());
}

}  // namespace
}  // namespace Orvex::Support::DatetimeTesting
