#include "Support/TypedDataWrapper/Conversions/GuidToTextCvt.h"

#include <string>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include "DatetimeTestCells.h"
#include "Support/TypedDataWrapper/TDWGuid.h"

namespace Orvex::Support::DatetimeTesting {
namespace {

constexpr uint8_t kData4[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
constexpr const char* kText = "12345678-9ABC-DEF0-0123-456789ABCDEF";

TestCell GuidCell() {
    TestCell cell = MakeCell(SQL_GUID);
    CellValue<TDWGuid>(cell) = TDWGuid(0x12345678, 0x9ABC, 0xDEF0, kData4);
    return cell;
}

TEST(GuidToTextCvt, WritesUpperCaseTextWhenItFitsWhole) {
    GuidToTextCvt<false> converter;
    TestCell source = GuidCell();
    TestBuffer fits(SQL_C_CHAR, 37);
    ExpectNoResult(converter.Convert(*source.data, fits.value));
    EXPECT_EQ(fits.Text(37), std::string(kText) + '\0');
    EXPECT_EQ(fits.value.GetConvertedLength(), 36);
    EXPECT_EQ(fits.value.GetLength(), 37);

    TestBuffer tooShort(SQL_C_CHAR, 36);
    ExpectResult(converter.Convert(*source.data, tooShort.value), CONV_NUMERIC_OUT_OF_RANGE,
                 CONV_RANGE_UNKNOWN);
    EXPECT_EQ(tooShort.Text(36), std::string(36, 'x'));

    TestCell empty = MakeCell(SQL_GUID);
    CellValue<TDWGuid>(empty) = TDWGuid();
    TestCell column = MakeCell(SQL_VARCHAR);
    ExpectNoResult(converter.Convert(*empty.data, *column.data));
    EXPECT_EQ(CellBytes(column), "00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(column.data->GetFullLength(), 36u);
}

TEST(GuidToTextCvt, WideningNeedsRoomForEveryCodeUnit) {
    WideEncodingScope wide;
    GuidToTextCvt<true> converter;
    TestParameter parameter(
        SQL_C_GUID, SQLGUID{0x12345678, 0x9ABC, 0xDEF0, {1, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}});
    TestCell column = MakeCell(SQL_WVARCHAR);
    ExpectNoResult(converter.Convert(parameter.value, *column.data));
    EXPECT_EQ(CellBytes(column), Utf16(kText));

    TestCell source = GuidCell();
    TestBuffer tooShort(SQL_C_WCHAR, 73);
    ExpectResult(converter.Convert(*source.data, tooShort.value), CONV_NUMERIC_OUT_OF_RANGE);
    EXPECT_EQ(tooShort.value.GetConvertedLength(), 72);
    TestBuffer fits(SQL_C_WCHAR, 74);
    ExpectNoResult(converter.Convert(*source.data, fits.value));
    EXPECT_EQ(fits.Text(74), Utf16(kText) + std::string(2, '\0'));
}

}  // namespace
}  // namespace Orvex::Support::DatetimeTesting
