#include "Support/TypedDataWrapper/Conversions/CharToDatetimeCvt.h"

#include <string>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include "DatetimeTestCells.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWGuid.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

namespace Orvex::Support::DatetimeTesting {
namespace {

using DateFromChar = CharToDatetimeCvt<DatetimeTextTarget::kDate, false>;
using TimeFromWide = CharToDatetimeCvt<DatetimeTextTarget::kTime, true>;
using StampFromChar = CharToDatetimeCvt<DatetimeTextTarget::kTimestamp, false>;
using StampFromWide = CharToDatetimeCvt<DatetimeTextTarget::kTimestamp, true>;
using GuidFromChar = CharToDatetimeCvt<DatetimeTextTarget::kGuid, false>;

TestCell TextCell(int16_t in_sqlType, const std::string& in_bytes) {
    TestCell cell = MakeCell(in_sqlType);
    SetCellBytes(cell, in_bytes);
    return cell;
}

TEST(CharToDatetimeCvt, FillsApplicationStructures) {
    WideEncodingScope wide;
    TestCell date = TextCell(SQL_VARCHAR, " {d '2011-02-28'} ");
    TestBuffer dateBuffer(SQL_C_TYPE_DATE, 6);
    ExpectNoResult(DateFromChar().Convert(*date.data, dateBuffer.value));
    const auto d = dateBuffer.As<SQL_DATE_STRUCT>();
    EXPECT_EQ(d.year, 2011);
    EXPECT_EQ(d.month, 2);
    EXPECT_EQ(d.day, 28);
    EXPECT_EQ(dateBuffer.value.GetConvertedLength(), 6);

    // The time structure has no fraction: any fraction digit is lost.
    TestCell time = TextCell(SQL_WVARCHAR, Utf16("12:34:56.789"));
    TestBuffer timeBuffer(SQL_C_TYPE_TIME, 6);
    ExpectResult(TimeFromWide().Convert(*time.data, timeBuffer.value), CONV_FRACTIONAL_TRUNCATED);
    const auto t = timeBuffer.As<SQL_TIME_STRUCT>();
    EXPECT_EQ(t.hour, 12);
    EXPECT_EQ(t.second, 56);

    TestCell stamp = TextCell(SQL_VARCHAR, "2011-02-28 10:00:00.123456789");
    TestBuffer stampBuffer(SQL_C_TYPE_TIMESTAMP, 16, 3);
    ExpectResult(StampFromChar().Convert(*stamp.data, stampBuffer.value), CONV_FRACTIONAL_TRUNCATED);
    EXPECT_EQ(stampBuffer.As<TDWTimestamp>(), TDWTimestamp(2011, 2, 28, 10, 0, 0, 123000000));
    EXPECT_EQ(stampBuffer.value.GetConvertedLength(), 16);
}

TEST(CharToDatetimeCvt, GuidBufferChangesOnlyOnSuccess) {
    TestBuffer buffer(SQL_C_GUID, 16);
    TestCell bad = TextCell(SQL_VARCHAR, "12345678-9ABC-DEF0-1234-56789ABCDEF");
    ExpectResult(GuidFromChar().Convert(*bad.data, buffer.value), CONV_NUMERIC_OUT_OF_RANGE,
                 CONV_RANGE_UNKNOWN);
    EXPECT_EQ(buffer.Text(16), std::string(16, 'x'));
    EXPECT_EQ(buffer.value.GetConvertedLength(), 16);

    TestCell good = TextCell(SQL_VARCHAR, "{12345678-9abc-def0-1234-56789abcdef0}");
    ExpectNoResult(GuidFromChar().Convert(*good.data, buffer.value));
    const auto guid = buffer.As<SQLGUID>();
    EXPECT_EQ(guid.Data1, 0x12345678u);
    EXPECT_EQ(guid.Data2, 0x9ABC);
    EXPECT_EQ(guid.Data3, 0xDEF0);
    EXPECT_EQ(guid.Data4[0], 0x12);
    EXPECT_EQ(guid.Data4[7], 0xF0);

    TestCell column = MakeCell(SQL_GUID);
    ExpectNoResult(GuidFromChar().Convert(*good.data, *column.data));
    EXPECT_TRUE(CellValue<TDWGuid>(column).HasValue);
    EXPECT_EQ(column.data->GetFullLength(), 20u);
}

TEST(CharToDatetimeCvt, ParametersAreStrictAndReadOnlyTheirBytes) {
    WideEncodingScope wide;
    TestCell target = MakeCell(SQL_TYPE_TIMESTAMP, 3);

    TestParameter wideText(SQL_C_WCHAR, Utf16("2011-02-28 10:00:00.5"));
    ExpectNoResult(StampFromWide().Convert(wideText.value, *target.data));
    EXPECT_EQ(CellValue<TDWTimestamp>(target), TDWTimestamp(2011, 2, 28, 10, 0, 0, 500000000));
    EXPECT_EQ(target.data->GetFullLength(), 16u);

    TestParameter tooPrecise(SQL_C_CHAR, std::string("2011-02-28 10:00:00.1234"));
    ExpectResult(StampFromChar().Convert(tooPrecise.value, *target.data), CONV_DATETIME_FIELD_OVERFLOW);
    EXPECT_EQ(CellValue<TDWTimestamp>(target).Fraction, 123400000u);

    // The length decides: the text goes on past it but is not read.
    TestParameter longer(SQL_C_CHAR, std::string("2011-02-28 10:00:00garbage"));
    longer.value.SetLength(19);
    ExpectNoResult(StampFromChar().Convert(longer.value, *target.data));

    // Lengths that name no text: negative ones, and bytes without a buffer.
    TestParameter negative(SQL_C_CHAR, std::string("2011-02-28"));
    negative.value.SetLength(-5);
    ExpectResult(StampFromChar().Convert(negative.value, *target.data), CONV_CUSTOM_SQLSTATE);
    TestParameter unbound(SQL_C_CHAR, std::string());
    unbound.value.SetLength(10);
    ExpectResult(StampFromChar().Convert(unbound.value, *target.data), CONV_CUSTOM_SQLSTATE);
    unbound.value.SetLength(0);
    ExpectResult(StampFromChar().Convert(unbound.value, *target.data), CONV_INVALID_CHAR_VALUE_FOR_CAST);
    EXPECT_EQ(CellValue<TDWTimestamp>(target), TDWTimestamp(2011, 2, 28, 10, 0, 0, 0));
}

TEST(CharToDatetimeCvt, WideTextWithoutOneByteFormIsNotALiteral) {
    WideEncodingScope wide;
    std::string text = Utf16("2011-02-28 10:00:00");
    text[1] = '\x01';  // U+0132 in place of the first digit
    TestCell source = TextCell(SQL_WVARCHAR, text);
    TestCell target = MakeCell(SQL_TYPE_TIMESTAMP, 3);
    ExpectResult(StampFromWide().Convert(*source.data, *target.data), CONV_INVALID_CHAR_VALUE_FOR_CAST);

    // Blank padding longer than any local area still reads.
    TestCell padded =
        TextCell(SQL_WVARCHAR, Utf16(std::string(300, ' ') + "2011-02-28" + std::string(300, ' ')));
    ExpectNoResult(StampFromWide().Convert(*padded.data, *target.data));
    EXPECT_EQ(CellValue<TDWTimestamp>(target), TDWTimestamp(2011, 2, 28, 0, 0, 0, 0));
}

TEST(CharToDatetimeCvt, NullSourceLeavesTheTargetsLengths) {
    TestCell source = TextCell(SQL_VARCHAR, "2011-02-28");
    source.data->SetNull(true);
    TestBuffer buffer(SQL_C_TYPE_DATE, 6);
    buffer.value.SetConvertedLength(99);
    ExpectNoResult(DateFromChar().Convert(*source.data, buffer.value));
    EXPECT_TRUE(buffer.value.IsNull());
    EXPECT_EQ(buffer.value.GetConvertedLength(), 99);
    EXPECT_EQ(buffer.Text(6), std::string(6, 'x'));
}

}  // namespace
}  // namespace Orvex::Support::DatetimeTesting
