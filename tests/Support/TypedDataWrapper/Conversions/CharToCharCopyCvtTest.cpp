#include "Support/TypedDataWrapper/Conversions/CharToCharCopyCvt.h"

#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "ConversionTestSupport.h"
#include "EncodingScope.h"

namespace Orvex::Support {
namespace {

const std::string kAccented = "h\xC3\xA9llo";      // "héllo" in UTF-8: 6 bytes
const std::u16string kWideText = u"a\U0001F600b";  // a surrogate pair between two ASCII letters

TEST(CharToCharCopyCvt, FetchCopiesTheBytesAsTheyAreWithoutTerminator) {
    EncodingScope scope(ENC_UTF8, ENC_UTF16_LE, ENC_UTF16_LE);
    CharToCharCopyCvt converter;
    TestCell source = MakeCell(SQL_VARCHAR, 20);
    StoreBytes(*source.data, kAccented);
    TestBuffer buffer(SQL_C_CHAR, 6);
    EXPECT_EQ(static_cast<ISqlToCConverter&>(converter).Convert(*source.data, buffer.value), nullptr);
    EXPECT_EQ(buffer.Kept(6), kAccented);
    EXPECT_TRUE(buffer.GuardIntact(6));
    EXPECT_EQ(buffer.value.GetConvertedLength(), 6);
    EXPECT_EQ(buffer.value.GetLength(), 6);
}

// The caller is meant to hand over no more than fits; when it does not, the buffer still takes no more
// than its room, character data is cut between characters, and the application is told the full length.
TEST(CharToCharCopyCvt, FetchIntoTooSmallBufferKeepsWholeCharactersAndWarns) {
    EncodingScope scope(ENC_UTF8, ENC_UTF16_LE, ENC_UTF16_LE);
    struct Case {
        const char* name;
        int16_t sqlType;
        std::string value;
        int16_t cType;
        int64_t bufferLength;
        std::string kept;
    };
    const Case cases[] = {
        {"UTF-8, room before a two-byte character", SQL_VARCHAR, kAccented, SQL_C_CHAR, 2, "h"},
        {"UTF-8, room after it", SQL_VARCHAR, kAccented, SQL_C_CHAR, 3, "h\xC3\xA9"},
        {"UTF-16, room inside a surrogate pair", SQL_WVARCHAR, Utf16LeBytes(kWideText), SQL_C_WCHAR, 5,
         Utf16LeBytes(u"a")},
        {"UTF-16, odd room after the pair", SQL_WVARCHAR, Utf16LeBytes(kWideText), SQL_C_WCHAR, 7,
         Utf16LeBytes(u"a\U0001F600")},
        {"binary is cut at the byte", SQL_VARBINARY, std::string("\x01\xC3\xA9\x04", 4), SQL_C_BINARY, 2,
         "\x01\xC3"},
        {"no room", SQL_VARCHAR, kAccented, SQL_C_CHAR, 0, ""},
        {"negative buffer length", SQL_VARCHAR, kAccented, SQL_C_CHAR, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharToCharCopyCvt converter;
        TestCell source = MakeCell(c.sqlType, 20);
        StoreBytes(*source.data, c.value);
        TestBuffer buffer(c.cType, c.bufferLength);
        AutoPtr<ConversionResult> result =
            static_cast<ISqlToCConverter&>(converter).Convert(*source.data, buffer.value);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->GetResultCode(), CONV_STRING_RIGHT_TRUNCATED);
        EXPECT_EQ(buffer.Kept(c.kept.size()), c.kept);
        EXPECT_TRUE(buffer.GuardIntact(c.kept.size()));
        EXPECT_EQ(buffer.value.GetLength(), static_cast<int64_t>(c.kept.size()));
        EXPECT_EQ(buffer.value.GetConvertedLength(), static_cast<int64_t>(c.value.size()));
    }
}

TEST(CharToCharCopyCvt, SqlValuesAndParametersTakeTheWholeValue) {
    CharToCharCopyCvt converter;
    TestCell source = MakeCell(SQL_VARBINARY, 300);
    const std::string bytes(300, '\xAB');
    StoreBytes(*source.data, bytes);
    TestCell target = MakeCell(SQL_BINARY, 4);
    EXPECT_EQ(static_cast<ISqlToSqlConverter&>(converter).Convert(*source.data, *target.data), nullptr);
    EXPECT_EQ(ReadBytes(*target.data), bytes);
    EXPECT_EQ(target.data->GetFullLength(), 300u);

    // The column's size set as the target's length does not limit a plain copy.
    TestBuffer parameter(SQL_C_CHAR, 8);
    parameter.bytes.replace(0, 8, "abcdefgh");
    parameter.value.SetLength(8);
    TestCell column = MakeCell(SQL_VARCHAR, 4);
    column.data->SetLength(4);
    EXPECT_EQ(static_cast<ICToSqlConverter&>(converter).Convert(parameter.value, *column.data), nullptr);
    EXPECT_EQ(ReadBytes(*column.data), "abcdefgh");
    EXPECT_EQ(column.data->GetFullLength(), 8u);

    parameter.value.SetLength(-5);
    AutoPtr<ConversionResult> result =
        static_cast<ICToSqlConverter&>(converter).Convert(parameter.value, *column.data);
    ASSERT_NE(result, nullptr);
    EXPECT_STREQ(result->GetSQLState().GetText(), "HY090");
}

}  // namespace
}  // namespace Orvex::Support
