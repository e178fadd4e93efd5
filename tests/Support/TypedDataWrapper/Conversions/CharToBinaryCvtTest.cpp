#include "Support/TypedDataWrapper/Conversions/CharToBinaryCvt.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "ConversionTestSupport.h"
#include "EncodingScope.h"

namespace Orvex::Support {
namespace {

struct HexCase {
    const char* name;
    std::string text;
    std::string bytes;
    int32_t resultCode;  // -1 for success
};

const HexCase kHexCases[] = {
    {"mixed case", "00abFF", std::string("\x00\xAB\xFF", 3), -1},
    {"odd length is no whole number of bytes", "0AB", "", CONV_INVALID_CHAR_VALUE_FOR_CAST},
    {"one digit", "A", "", CONV_INVALID_CHAR_VALUE_FOR_CAST},
    {"a NUL within the length is no digit", std::string("AB\0", 3), "", CONV_INVALID_CHAR_VALUE_FOR_CAST},
    {"empty", "", "", -1},
    {"bad digit in the first pair", "0G", "", CONV_INVALID_CHAR_VALUE_FOR_CAST},
    {"bytes before a bad pair stay", "AB0G", "\xAB", CONV_INVALID_CHAR_VALUE_FOR_CAST},
    {"bytes above 127 are not digits", "A\xC3\xA9", "", CONV_INVALID_CHAR_VALUE_FOR_CAST},
    {"blank", "AB C", "\xAB", CONV_INVALID_CHAR_VALUE_FOR_CAST},
};

void ExpectHexResult(const HexCase& in_case, const AutoPtr<ConversionResult>& in_result, SqlData& in_target) {
    if (in_case.resultCode < 0) {
        EXPECT_EQ(in_result, nullptr);
        EXPECT_EQ(in_target.GetFullLength(), in_case.bytes.size());
    } else {
        ASSERT_NE(in_result, nullptr);
        EXPECT_EQ(in_result->GetResultCode(), in_case.resultCode);
    }
    EXPECT_EQ(ReadBytes(in_target), in_case.bytes);
}

TEST(CharToBinaryCvt, HexTextOfEveryCharacterKindBecomesBytes) {
    EncodingScope scope(ENC_UTF8, ENC_UTF16_LE, ENC_UTF16_BE);
    CharToBinaryCvt converter;
    for (const HexCase& c : kHexCases) {
        SCOPED_TRACE(c.name);
        TestCell narrow = MakeCell(SQL_VARCHAR, 10);
        StoreBytes(*narrow.data, c.text);
        TestCell target = MakeCell(SQL_VARBINARY, 10);
        ExpectHexResult(c, static_cast<ISqlToSqlConverter&>(converter).Convert(*narrow.data, *target.data),
                        *target.data);

        // Wide text: one code unit per character. Non-ASCII bytes widen to characters above 127.
        std::u16string wideText;
        for (char ch : c.text) {
            wideText.push_back(static_cast<unsigned char>(ch));
        }
        TestCell wide = MakeCell(SQL_WCHAR, 10);
        StoreBytes(*wide.data, Utf16LeBytes(wideText));
        TestCell wideTarget = MakeCell(SQL_BINARY, 10);
        ExpectHexResult(c, static_cast<ISqlToSqlConverter&>(converter).Convert(*wide.data, *wideTarget.data),
                        *wideTarget.data);

        // Parameters: narrow as they are, wide in the driver manager's encoding.
        TestBuffer parameter(SQL_C_CHAR, static_cast<int64_t>(c.text.size()));
        parameter.bytes.replace(0, c.text.size(), c.text);
        parameter.value.SetLength(static_cast<int64_t>(c.text.size()));
        TestCell column = MakeCell(SQL_LONGVARBINARY, 10);
        column.data->SetLength(10);
        ExpectHexResult(c, static_cast<ICToSqlConverter&>(converter).Convert(parameter.value, *column.data),
                        *column.data);

        const std::string wideBytes = Utf16BeBytes(wideText);
        TestBuffer wideParameter(SQL_C_WCHAR, static_cast<int64_t>(wideBytes.size()));
        wideParameter.bytes.replace(0, wideBytes.size(), wideBytes);
        wideParameter.value.SetLength(static_cast<int64_t>(wideBytes.size()));
        TestCell wideColumn = MakeCell(SQL_VARBINARY, 10);
        ExpectHexResult(
            c, static_cast<ICToSqlConverter&>(converter).Convert(wideParameter.value, *wideColumn.data),
            *wideColumn.data);
    }
}

// Narrowing comes first, so a character without an 8-bit form fails the value before anything is stored.
TEST(CharToBinaryCvt, WideTextOutside8BitsFailsWithoutWriting) {
    EncodingScope scope(ENC_UTF8, ENC_UTF16_LE, ENC_UTF16_LE);
    CharToBinaryCvt converter;
    TestCell source = MakeCell(SQL_WVARCHAR, 10);
    StoreBytes(*source.data, Utf16LeBytes(u"AB\u0141D"));
    TestCell target = MakeCell(SQL_VARBINARY, 10);
    StoreBytes(*target.data, "old");
    AutoPtr<ConversionResult> result =
        static_cast<ISqlToSqlConverter&>(converter).Convert(*source.data, *target.data);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetResultCode(), CONV_INVALID_CHAR_VALUE_FOR_CAST);
    EXPECT_EQ(ReadBytes(*target.data), "old");

    TestBuffer parameter(SQL_C_WCHAR, 8);
    parameter.value.SetLength(-7);
    result = static_cast<ICToSqlConverter&>(converter).Convert(parameter.value, *target.data);
    ASSERT_NE(result, nullptr);
    EXPECT_STREQ(result->GetSQLState().GetText(), "HY090");
}

// Fetched as binary, text is its own bytes; a short buffer keeps what fits but fails the value.
TEST(CharToBinaryCvt, FetchCopiesTheTextBytesAndFailsWhenTheyDoNotFit) {
    EncodingScope scope(ENC_UTF8, ENC_UTF16_LE, ENC_UTF16_LE);
    CharToBinaryCvt converter;
    TestCell source = MakeCell(SQL_VARCHAR, 20);
    StoreBytes(*source.data, "0123456789");
    TestBuffer buffer(SQL_C_BINARY, 4);
    AutoPtr<ConversionResult> result =
        static_cast<ISqlToCConverter&>(converter).Convert(*source.data, buffer.value);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetResultCode(), CONV_NUMERIC_OUT_OF_RANGE);
    EXPECT_EQ(result->GetRangeDirection(), CONV_RANGE_UNKNOWN);
    EXPECT_EQ(buffer.Kept(4), "0123");
    EXPECT_TRUE(buffer.GuardIntact(4));
    EXPECT_EQ(buffer.value.GetLength(), 4);
    EXPECT_EQ(buffer.value.GetConvertedLength(), 10);

    TestCell wide = MakeCell(SQL_WCHAR, 20);
    StoreBytes(*wide.data, Utf16LeBytes(u"A\u0141"));
    TestBuffer wideBuffer(SQL_C_BINARY, 4);
    EXPECT_EQ(static_cast<ISqlToCConverter&>(converter).Convert(*wide.data, wideBuffer.value), nullptr);
    EXPECT_EQ(wideBuffer.Kept(4), Utf16LeBytes(u"A\u0141"));
    EXPECT_EQ(wideBuffer.value.GetConvertedLength(), 4);
}

}  // namespace
}  // namespace Orvex::Support
