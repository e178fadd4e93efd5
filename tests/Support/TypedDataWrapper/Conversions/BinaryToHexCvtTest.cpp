#include "Support/TypedDataWrapper/Conversions/BinaryToHexCvt.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "ConversionTestSupport.h"
#include "EncodingScope.h"

namespace Orvex::Support {
namespace {

const std::string kBytes("\x00\xAB\xFF", 3);

// As many characters as the room holds beside the terminator, a byte's first digit alone too, never
// beyond the room.
TEST(BinaryToHexCvt, FetchWritesUpperCaseHexCutToTheRoom) {
    struct Case {
        const char* name;
        EncodingType driverManager;
        int16_t cType;
        int64_t bufferLength;
        std::string written;
        int64_t convertedLength;
        bool cut;
    };
    const Case cases[] = {
        {"narrow, whole", ENC_UTF16_LE, SQL_C_CHAR, 7, std::string("00ABFF\0", 7), 6, false},
        {"narrow, room of 6", ENC_UTF16_LE, SQL_C_CHAR, 6, std::string("00ABF\0", 6), 6, true},
        {"narrow, room of 5", ENC_UTF16_LE, SQL_C_CHAR, 5, std::string("00AB\0", 5), 6, true},
        {"narrow, room of 2", ENC_UTF16_LE, SQL_C_CHAR, 2, std::string("0\0", 2), 6, true},
        {"narrow, room for the terminator only", ENC_UTF16_LE, SQL_C_CHAR, 1, std::string("\0", 1), 6, true},
        {"narrow, no room", ENC_UTF16_LE, SQL_C_CHAR, 0, "", 6, true},
        {"UTF-16LE, room of 10", ENC_UTF16_LE, SQL_C_WCHAR, 10, Utf16LeBytes(std::u16string(u"00AB\0", 5)),
         12, true},
        {"UTF-16LE, odd room of 9", ENC_UTF16_LE, SQL_C_WCHAR, 9, Utf16LeBytes(std::u16string(u"00A\0", 4)),
         12, true},
        {"UTF-16BE, room of 4", ENC_UTF16_BE, SQL_C_WCHAR, 4, Utf16BeBytes(std::u16string(u"0\0", 2)), 12,
         true},
        {"UTF-16BE, whole", ENC_UTF16_BE, SQL_C_WCHAR, 14, Utf16BeBytes(std::u16string(u"00ABFF\0", 7)), 12,
         false},
        {"UTF-16, odd room below one unit", ENC_UTF16_LE, SQL_C_WCHAR, 1, "", 12, true},
        {"UTF-32LE, whole", ENC_UTF32_LE, SQL_C_WCHAR, 28,
         std::string("0\0\0\0"
                     "0\0\0\0"
                     "A\0\0\0"
                     "B\0\0\0"
                     "F\0\0\0"
                     "F\0\0\0"
                     "\0\0\0\0",
                     28),
         24, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EncodingScope scope(ENC_UTF8, ENC_UTF16_LE, c.driverManager);
        BinaryToHexCvt converter;
        TestCell source = MakeCell(SQL_VARBINARY, 10);
        StoreBytes(*source.data, kBytes);
        TestBuffer buffer(c.cType, c.bufferLength);
        AutoPtr<ConversionResult> result =
            static_cast<ISqlToCConverter&>(converter).Convert(*source.data, buffer.value);
        if (c.cut) {
            ASSERT_NE(result, nullptr);
            EXPECT_EQ(result->GetResultCode(), CONV_STRING_RIGHT_TRUNCATED);
        } else {
            EXPECT_EQ(result, nullptr);
        }
        EXPECT_EQ(buffer.Kept(c.written.size()), c.written);
        EXPECT_TRUE(buffer.GuardIntact(c.written.size()));
        EXPECT_EQ(buffer.value.GetLength(), static_cast<int64_t>(c.written.size()));
        EXPECT_EQ(buffer.value.GetConvertedLength(), c.convertedLength);
    }
}

TEST(BinaryToHexCvt, EmptyValueIsALoneTerminator) {
    BinaryToHexCvt converter;
    TestCell source = MakeCell(SQL_VARBINARY, 10);
    StoreBytes(*source.data, "");
    TestBuffer buffer(SQL_C_CHAR, 4);
    EXPECT_EQ(static_cast<ISqlToCConverter&>(converter).Convert(*source.data, buffer.value), nullptr);
    EXPECT_EQ(buffer.Kept(1), std::string("\0", 1));
    EXPECT_EQ(buffer.value.GetLength(), 1);
    EXPECT_EQ(buffer.value.GetConvertedLength(), 0);
}

// SQL values grow to the whole text, and hold nothing else.
TEST(BinaryToHexCvt, SqlValueTakesTheTextInItsOwnEncoding) {
    EncodingScope scope(ENC_UTF8, ENC_UTF16_BE, ENC_UTF16_LE);
    BinaryToHexCvt converter;
    TestCell source = MakeCell(SQL_LONGVARBINARY, 10);
    StoreBytes(*source.data, kBytes);

    TestCell narrow = MakeCell(SQL_CHAR, 2);
    EXPECT_EQ(static_cast<ISqlToSqlConverter&>(converter).Convert(*source.data, *narrow.data), nullptr);
    EXPECT_EQ(ReadBytes(*narrow.data), "00ABFF");
    EXPECT_EQ(narrow.data->GetFullLength(), 6u);

    TestCell wide = MakeCell(SQL_WVARCHAR, 2);
    EXPECT_EQ(static_cast<ISqlToSqlConverter&>(converter).Convert(*source.data, *wide.data), nullptr);
    EXPECT_EQ(ReadBytes(*wide.data), Utf16BeBytes(u"00ABFF"));
    EXPECT_EQ(wide.data->GetFullLength(), 12u);
}

}  // namespace
}  // namespace Orvex::Support
