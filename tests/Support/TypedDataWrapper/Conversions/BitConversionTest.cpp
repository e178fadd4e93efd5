#include <string>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include "DatetimeTestCells.h"
#include "Support/TypedDataWrapper/Conversions/BitToBinaryCvt.h"
#include "Support/TypedDataWrapper/Conversions/BitToCNumericCvt.h"
#include "Support/TypedDataWrapper/Conversions/BitToExactCvt.h"
#include "Support/TypedDataWrapper/Conversions/BitToTextCvt.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::Support::DatetimeTesting {
namespace {

constexpr const char* kBitConversionModule = "TypedDataWrapper\\Conversions\\BitCvt";

TestCell BitCell(uint8_t in_byte) {
    TestCell cell = MakeCell(SQL_BIT);
    CellValue<uint8_t>(cell) = in_byte;
    return cell;
}

TEST(BitToTextCvt, AnyNonZeroByteIsOne) {
    BitToTextCvt<false> converter;
    struct Case {
        uint8_t byte;
        const char* text;
    };
    for (const Case& c : {Case{0, "0"}, Case{1, "1"}, Case{2, "1"}, Case{0xFF, "1"}}) {
        SCOPED_TRACE(int{c.byte});
        TestCell source = BitCell(c.byte);
        TestBuffer buffer(SQL_C_CHAR, 2);
        ExpectNoResult(converter.Convert(*source.data, buffer.value));
        EXPECT_EQ(buffer.Text(2), std::string(c.text) + '\0');
        EXPECT_EQ(buffer.value.GetConvertedLength(), 1);
        EXPECT_EQ(buffer.value.GetLength(), 2);

        TestCell column = MakeCell(SQL_VARCHAR);
        ExpectNoResult(converter.Convert(*source.data, *column.data));
        EXPECT_EQ(CellBytes(column), c.text);
        EXPECT_EQ(column.data->GetFullLength(), 1u);

        TestParameter parameter(SQL_C_BIT, c.byte);
        ExpectNoResult(converter.Convert(parameter.value, *column.data));
        EXPECT_EQ(CellBytes(column), c.text);
    }
}

TEST(BitToTextCvt, NoRoomForDigitAndTerminator) {
    TestCell source = BitCell(1);
    TestBuffer narrow(SQL_C_CHAR, 1);
    ExpectResult(BitToTextCvt<false>().Convert(*source.data, narrow.value), CONV_NUMERIC_OUT_OF_RANGE,
                 CONV_RANGE_UNKNOWN);
    EXPECT_EQ(narrow.Text(1), "x");
    EXPECT_EQ(narrow.value.GetConvertedLength(), 1);
    EXPECT_EQ(narrow.value.GetLength(), 2);

    WideEncodingScope wide;
    TestBuffer shortWide(SQL_C_WCHAR, 3);
    ExpectResult(BitToTextCvt<true>().Convert(*source.data, shortWide.value), CONV_NUMERIC_OUT_OF_RANGE);
    TestBuffer fits(SQL_C_WCHAR, 4);
    ExpectNoResult(BitToTextCvt<true>().Convert(*source.data, fits.value));
    EXPECT_EQ(fits.Text(4), std::string("1\0\0\0", 4));
    EXPECT_EQ(fits.value.GetConvertedLength(), 2);
}

TEST(BitToExactCvt, StoresZeroOrOne) {
    BitToExactCvt converter;
    TestCell target = MakeCell(SQL_NUMERIC);
    TestCell two = BitCell(2);
    ExpectNoResult(converter.Convert(*two.data, *target.data));
    EXPECT_TRUE(CellValue<TDWExactNumericType>(target) == TDWExactNumericType(uint32_t{1}));
    TestParameter zero(SQL_C_BIT, uint8_t{0});
    ExpectNoResult(converter.Convert(zero.value, *target.data));
    EXPECT_TRUE(CellValue<TDWExactNumericType>(target) == TDWExactNumericType(uint32_t{0}));

    TestBuffer buffer(SQL_C_NUMERIC, 19);
    ExpectUnsupported([&] { converter.Convert(*two.data, buffer.value); }, kBitConversionModule);
}

TEST(BitToCNumericCvt, WritesTheWholeStructure) {
    BitToCNumericCvt converter;
    TestCell source = BitCell(7);
    TestBuffer buffer(SQL_C_NUMERIC, 19);
    ExpectNoResult(converter.Convert(*source.data, buffer.value));
    const auto number = buffer.As<SQL_NUMERIC_STRUCT>();
    EXPECT_EQ(number.precision, 1);
    EXPECT_EQ(number.scale, 0);
    EXPECT_EQ(number.sign, 1);
    EXPECT_EQ(number.val[0], 1);
    for (int i = 1; i < SQL_MAX_NUMERIC_LEN; ++i) {
        EXPECT_EQ(number.val[i], 0);
    }
    EXPECT_EQ(buffer.value.GetConvertedLength(), 19);

    TestCell target = MakeCell(SQL_NUMERIC);
    ExpectUnsupported([&] { converter.Convert(*source.data, *target.data); }, kBitConversionModule);
    TestParameter parameter(SQL_C_BIT, uint8_t{1});
    ExpectUnsupported([&] { converter.Convert(parameter.value, *target.data); }, kBitConversionModule);
}

TEST(BitToBinaryCvt, KeepsTheByteUnchanged) {
    BitToBinaryCvt converter;
    TestCell source = BitCell(2);
    TestBuffer buffer(SQL_C_BINARY, 1);
    ExpectNoResult(converter.Convert(*source.data, buffer.value));
    EXPECT_EQ(buffer.bytes[0], 2);
    EXPECT_EQ(buffer.value.GetLength(), 1);

    TestBuffer empty(SQL_C_BINARY, 0);
    ExpectResult(converter.Convert(*source.data, empty.value), CONV_NUMERIC_OUT_OF_RANGE, CONV_RANGE_UNKNOWN);
    EXPECT_EQ(empty.value.GetConvertedLength(), 1);

    TestCell column = MakeCell(SQL_VARBINARY);
    ExpectNoResult(converter.Convert(*source.data, *column.data));
    EXPECT_EQ(CellBytes(column), std::string(1, '\x02'));

    TestParameter parameter(SQL_C_BIT, uint8_t{1});
    ExpectUnsupported([&] { converter.Convert(parameter.value, *column.data); }, kBitConversionModule);
}

TEST(BitConversions, NullSourceTouchesOnlyTheNullFlag) {
    TestCell source = BitCell(1);
    source.data->SetNull(true);
    TestBuffer buffer(SQL_C_CHAR, 2);
    buffer.value.SetConvertedLength(5);
    ExpectNoResult(BitToTextCvt<false>().Convert(*source.data, buffer.value));
    EXPECT_TRUE(buffer.value.IsNull());
    EXPECT_EQ(buffer.value.GetConvertedLength(), 5);
    EXPECT_EQ(buffer.Text(2), "xx");

    TestBuffer binary(SQL_C_BINARY, 1);
    ExpectNoResult(BitToBinaryCvt().Convert(*source.data, binary.value));
    EXPECT_TRUE(binary.value.IsNull());
    EXPECT_EQ(binary.bytes[0], 'x');
}

}  // namespace
}  // namespace Orvex::Support::DatetimeTesting
