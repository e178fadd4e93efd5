// The ASCII text writers and the narrowing of character data that text-reading bodies start with.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "../TypeMetadataFixture.h"
#include "ConversionTestSupport.h"
#include "Support/TypedDataWrapper/Conversions/ConvertToNarrowCharBuffer.h"
#include "Support/TypedDataWrapper/Conversions/WriteNarrowTextToCBuffer.h"
#include "Support/TypedDataWrapper/Conversions/WriteNarrowTextToSqlData.h"

namespace Orvex::Support {
namespace {

// The fixture makes the driver manager's wide encoding UTF-16BE and the database's wide encoding
// UTF-16LE, so the byte order of each writer shows.
class NarrowText : public TypeMetadataFixture {};

TEST_F(NarrowText, TextIntoApplicationBufferNeedsRoomForTheTerminator) {
    struct Case {
        const char* name;
        int16_t cType;
        int64_t bufferLength;
        bool fails;
        std::string written;
        int64_t convertedLength;
        int64_t writtenLength;
    };
    const Case cases[] = {
        {"narrow, exact room", SQL_C_CHAR, 4, false, std::string("-12\0", 4), 3, 4},
        {"narrow, no room for the terminator", SQL_C_CHAR, 3, true, "", 3, 4},
        {"wide, exact room", SQL_C_WCHAR, 8, false, std::string("\0-\0001\0002\0\0", 8), 6, 8},
        {"wide, one byte short", SQL_C_WCHAR, 7, true, "", 6, 8},
        {"negative buffer length", SQL_C_CHAR, -1, true, "", 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestBuffer buffer(c.cType, c.bufferLength);
        EXPECT_EQ(WriteNarrowTextToCBuffer("-12", 3, buffer.value), c.fails);
        EXPECT_EQ(buffer.Kept(c.written.size()), c.written);
        EXPECT_TRUE(buffer.GuardIntact(c.written.size()));
        EXPECT_EQ(buffer.value.GetConvertedLength(), c.convertedLength);
        EXPECT_EQ(buffer.value.GetLength(), c.writtenLength);
    }
}

// A value's text is never cut: it fits whole or the value is out of range for the buffer.
TEST_F(NarrowText, ValueTextThatDoesNotFitIsOutOfRange) {
    TestBuffer fits(SQL_C_WCHAR, 6);
    EXPECT_EQ(ConversionFrame::WriteValueText("10", 2, fits.value), nullptr);
    EXPECT_EQ(fits.Kept(6), std::string("\0001\0000\0\0", 6));

    TestBuffer tooSmall(SQL_C_CHAR, 2);
    AutoPtr<ConversionResult> result = ConversionFrame::WriteValueText("10", 2, tooSmall.value);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetResultCode(), CONV_NUMERIC_OUT_OF_RANGE);
    EXPECT_EQ(result->GetRangeDirection(), CONV_RANGE_UNKNOWN);
    EXPECT_TRUE(tooSmall.GuardIntact(0));

    TestCell cell = MakeCell(SQL_VARCHAR, 1);
    EXPECT_EQ(ConversionFrame::WriteValueText("10", 2, *cell.data), nullptr);
    EXPECT_EQ(ReadBytes(*cell.data), "10");
}

TEST_F(NarrowText, TextIntoSqlValueTakesTheValueEncoding) {
    TestCell wide = MakeCell(SQL_WVARCHAR, 2);
    EXPECT_FALSE(WriteNarrowTextToSqlData("-7", 2, *wide.data));
    EXPECT_EQ(ReadBytes(*wide.data), std::string("-\0007\0", 4));
    EXPECT_EQ(wide.data->GetFullLength(), 4u);

    TestCell narrow = MakeCell(SQL_VARCHAR, 1);
    EXPECT_FALSE(WriteNarrowTextToSqlData("12.5", 4, *narrow.data));
    EXPECT_EQ(ReadBytes(*narrow.data), "12.5");
    EXPECT_EQ(narrow.data->GetFullLength(), 4u);
}

TEST_F(NarrowText, NarrowingKeepsOneBytePerCodeUnitOrGivesNothing) {
    struct Case {
        const char* name;
        std::string bytes;
        int32_t length;
        EncodingType encoding;
        bool valid;
        std::string text;
    };
    const Case cases[] = {
        {"UTF-16LE", std::string("1\0.\0005\0", 6), 6, ENC_UTF16_LE, true, "1.5"},
        {"UTF-16BE", std::string("\0-\0001", 4), 4, ENC_UTF16_BE, true, "-1"},
        {"UTF-32LE", std::string("7\0\0\0", 4), 4, ENC_UTF32_LE, true, "7"},
        {"trailing half unit ignored", std::string("9\0\0", 3), 3, ENC_UTF16_LE, true, "9"},
        {"narrow text unchanged", "2011-02-28", 10, ENC_UTF8, true, "2011-02-28"},
        {"empty text", "", 0, ENC_UTF16_LE, true, ""},
        {"character without 8-bit form", std::string("1\0\0\1", 4), 4, ENC_UTF16_LE, false, ""},
        {"negative length", "12", -2, ENC_UTF8, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutoArrayPtr<char> out(3);
        ConvertToNarrowCharBuffer(out, c.bytes.data(), c.length, c.encoding);
        ASSERT_EQ(!out.IsNull(), c.valid);
        if (c.valid) {
            EXPECT_EQ(out.GetLength(), c.text.size() + 1);
            EXPECT_EQ(std::string(out.Get()), c.text);
        } else {
            EXPECT_EQ(out.GetLength(), 0u);
        }
    }
    AutoArrayPtr<char> out;
    ConvertToNarrowCharBuffer(out, nullptr, 4, ENC_UTF8);
    EXPECT_TRUE(out.IsNull());
}

}  // namespace
}  // namespace Orvex::Support
