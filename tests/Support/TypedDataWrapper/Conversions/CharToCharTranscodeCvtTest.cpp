#include "Support/TypedDataWrapper/Conversions/CharToCharTranscodeCvt.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "ConversionTestSupport.h"
#include "EncodingScope.h"
#include "Support/ErrorException.h"

namespace Orvex::Support {
namespace {

const std::string kUtf8Mixed = "h\xC3\xA9llo \xF0\x9F\x98\x80!";  // "héllo 😀!"
const std::u16string kMixed = u"h\u00E9llo \U0001F600!";

// The usual fetch: UTF-8 column data into the driver manager's UTF-16.
TEST(CharToCharTranscodeCvt, FetchReencodesIntoTheBufferEncoding) {
    EncodingScope scope(ENC_UTF8, ENC_UTF16_LE, ENC_UTF16_LE);
    CharToCharTranscodeCvt converter;
    TestCell source = MakeCell(SQL_VARCHAR, 40);
    StoreBytes(*source.data, kUtf8Mixed);
    const std::string expected = Utf16LeBytes(kMixed);
    TestBuffer buffer(SQL_C_WCHAR, static_cast<int64_t>(expected.size()));
    EXPECT_EQ(static_cast<ISqlToCConverter&>(converter).Convert(*source.data, buffer.value), nullptr);
    EXPECT_EQ(buffer.Kept(expected.size()), expected);
    EXPECT_TRUE(buffer.GuardIntact(expected.size()));
    EXPECT_EQ(buffer.value.GetLength(), static_cast<int64_t>(expected.size()));
    EXPECT_EQ(buffer.value.GetConvertedLength(), static_cast<int64_t>(expected.size()));
}

// A buffer that surely takes the value is written by ICU's string call instead of a buffer converter;
// both must give the same text, also for bytes that are not UTF-8.
TEST(CharToCharTranscodeCvt, RoomyBufferGivesWhatTheBufferConverterGives) {
    const std::string values[] = {kUtf8Mixed,
                                  "",
                                  "a\xFF"
                                  "b",
                                  "\xE2\x82",
                                  "\xC0\xAF"
                                  "x",
                                  "\xED\xA0\x80"};
    for (const std::string& value : values) {
        SCOPED_TRACE(testing::PrintToString(value));
        std::string results[2];
        for (EncodingType driverManager : {ENC_UTF16_LE, ENC_UTF16_BE}) {
            EncodingScope scope(ENC_UTF8, ENC_UTF16_LE, driverManager);
            CharToCharTranscodeCvt converter;
            TestCell source = MakeCell(SQL_VARCHAR, 40);
            StoreBytes(*source.data, value);
            TestBuffer buffer(SQL_C_WCHAR, 64);
            EXPECT_EQ(static_cast<ISqlToCConverter&>(converter).Convert(*source.data, buffer.value), nullptr);
            EXPECT_TRUE(buffer.GuardIntact(64));
            std::string& text = results[driverManager == ENC_UTF16_LE ? 0 : 1];
            text = buffer.Kept(static_cast<size_t>(buffer.value.GetLength()));
            EXPECT_EQ(buffer.value.GetConvertedLength(), buffer.value.GetLength());
        }
        for (size_t i = 0; i + 1 < results[1].size(); i += 2) {
            std::swap(results[1][i], results[1][i + 1]);
        }
        EXPECT_EQ(results[0], results[1]);
    }
}

// A cut keeps whole characters only and tells the application how long the whole text is, so that it
// can size its next buffer.
TEST(CharToCharTranscodeCvt, FetchIntoShortBufferKeepsWholeCharactersAndWarns) {
    struct Case {
        const char* name;
        std::string value;
        int64_t bufferLength;
        std::u16string kept;
        int64_t fullLength;
    };
    const Case cases[] = {
        {"ten ASCII characters into 8 bytes", "0123456789", 8, u"0123", 20},
        {"odd room", "0123456789", 7, u"012", 20},
        {"room ends inside a surrogate pair", kUtf8Mixed, 14, u"h\u00E9llo ", 18},
        {"no room", "abc", 0, u"", 6},
        {"negative buffer length", "abc", -2, u"", 6},
    };
    // Native UTF-16 is measured before it is converted; the other byte order goes straight to the
    // buffer converter.
    for (EncodingType driverManager : {ENC_UTF16_LE, ENC_UTF16_BE}) {
        EncodingScope scope(ENC_UTF8, ENC_UTF16_LE, driverManager);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            CharToCharTranscodeCvt converter;
            TestCell source = MakeCell(SQL_VARCHAR, 40);
            StoreBytes(*source.data, c.value);
            TestBuffer buffer(SQL_C_WCHAR, c.bufferLength);
            AutoPtr<ConversionResult> result =
                static_cast<ISqlToCConverter&>(converter).Convert(*source.data, buffer.value);
            ASSERT_NE(result, nullptr);
            EXPECT_EQ(result->GetResultCode(), CONV_STRING_RIGHT_TRUNCATED);
            const std::string kept =
                driverManager == ENC_UTF16_LE ? Utf16LeBytes(c.kept) : Utf16BeBytes(c.kept);
            EXPECT_EQ(buffer.Kept(kept.size()), kept);
            // The room past the kept characters is scratch space; nothing beyond the room is.
            EXPECT_TRUE(buffer.GuardIntact(static_cast<size_t>(std::max<int64_t>(c.bufferLength, 0))));
            EXPECT_EQ(buffer.value.GetLength(), static_cast<int64_t>(kept.size()));
            EXPECT_EQ(buffer.value.GetConvertedLength(), c.fullLength);
        }
    }
}

TEST(CharToCharTranscodeCvt, SqlTargetGrowsToTheTextInItsEncoding) {
    EncodingScope scope(ENC_UTF8, ENC_UTF16_LE, ENC_UTF16_LE);
    CharToCharTranscodeCvt converter;
    TestCell source = MakeCell(SQL_WVARCHAR, 40);
    StoreBytes(*source.data, Utf16LeBytes(kMixed));
    TestCell target = MakeCell(SQL_VARCHAR, 2);
    EXPECT_EQ(static_cast<ISqlToSqlConverter&>(converter).Convert(*source.data, *target.data), nullptr);
    EXPECT_EQ(ReadBytes(*target.data), kUtf8Mixed);
    EXPECT_EQ(target.data->GetFullLength(), kUtf8Mixed.size());

    // Three UTF-16 code units need at most twelve UTF-8 bytes; the value keeps the six written.
    StoreBytes(*source.data, Utf16LeBytes(u"\u00E9\u00E9\u00E9"));
    EXPECT_EQ(static_cast<ISqlToSqlConverter&>(converter).Convert(*source.data, *target.data), nullptr);
    EXPECT_EQ(ReadBytes(*target.data), "\xC3\xA9\xC3\xA9\xC3\xA9");
    EXPECT_EQ(target.data->GetLength(), 6u);
}

TEST(CharToCharTranscodeCvt, ParameterIsReencodedIntoTheColumnEncoding) {
    EncodingScope scope(ENC_UTF8, ENC_UTF16_LE, ENC_UTF16_LE);
    CharToCharTranscodeCvt converter;
    const std::string wide = Utf16LeBytes(kMixed);
    TestBuffer parameter(SQL_C_WCHAR, static_cast<int64_t>(wide.size()));
    parameter.bytes.replace(0, wide.size(), wide);
    parameter.value.SetLength(static_cast<int64_t>(wide.size()));
    TestCell column = MakeCell(SQL_VARCHAR, 4);
    column.data->SetLength(4);
    EXPECT_EQ(static_cast<ICToSqlConverter&>(converter).Convert(parameter.value, *column.data), nullptr);
    EXPECT_EQ(ReadBytes(*column.data), kUtf8Mixed);

    parameter.value.SetLength(-1);
    AutoPtr<ConversionResult> result =
        static_cast<ICToSqlConverter&>(converter).Convert(parameter.value, *column.data);
    ASSERT_NE(result, nullptr);
    EXPECT_STREQ(result->GetSQLState().GetText(), "HY090");
}

// SQL_C_DEFAULT has no encoding of its own: it is wide exactly when the source is.
TEST(CharToCharTranscodeCvt, DefaultTargetFollowsTheSourceWidth) {
    EncodingScope scope(ENC_LATIN1, ENC_UTF16_LE, ENC_UTF16_BE);
    CharToCharTranscodeCvt converter;
    TestCell narrow = MakeCell(SQL_VARCHAR, 10);
    StoreBytes(*narrow.data, "\xE9t\xE9");  // "été" in latin1
    TestBuffer buffer(SQL_C_DEFAULT, 16);
    EXPECT_EQ(static_cast<ISqlToCConverter&>(converter).Convert(*narrow.data, buffer.value), nullptr);
    EXPECT_EQ(buffer.Kept(5), "\xC3\xA9t\xC3\xA9");

    TestCell wide = MakeCell(SQL_WVARCHAR, 10);
    StoreBytes(*wide.data, Utf16LeBytes(u"\u00E9t\u00E9"));
    TestBuffer wideBuffer(SQL_C_DEFAULT, 16);
    EXPECT_EQ(static_cast<ISqlToCConverter&>(converter).Convert(*wide.data, wideBuffer.value), nullptr);
    EXPECT_EQ(wideBuffer.Kept(6), Utf16BeBytes(u"\u00E9t\u00E9"));
}

// One object meets many encoding pairs, more than a thread keeps converters for; a failing value
// leaves nothing behind that spoils the next one.
TEST(CharToCharTranscodeCvt, ServesEveryPairAndRecoversAfterAFailure) {
    EncodingScope scope(ENC_UTF8, ENC_UTF16_LE, ENC_UTF16_LE);
    struct Pair {
        EncodingType databaseChar;
        std::string value;
        EncodingType driverManager;
        std::string expected;
    };
    const Pair pairs[] = {
        {ENC_UTF8, "\xC3\xA9", ENC_UTF16_LE, Utf16LeBytes(u"\u00E9")},
        {ENC_UTF8, "\xC3\xA9", ENC_UTF16_BE, Utf16BeBytes(u"\u00E9")},
        {ENC_LATIN1, "\xE9", ENC_UTF16_LE, Utf16LeBytes(u"\u00E9")},
        {ENC_LATIN1, "\xE9", ENC_UTF16_BE, Utf16BeBytes(u"\u00E9")},
        {ENC_CP1252, "\x80", ENC_UTF16_LE, Utf16LeBytes(u"\u20AC")},
        {ENC_CP1252, "\x80", ENC_UTF32_LE, std::string("\xAC\x20\0\0", 4)},
        {ENC_UTF8, "\xE2\x82\xAC", ENC_UTF32_BE, std::string("\0\0\x20\xAC", 4)},
    };
    CharToCharTranscodeCvt converter;
    for (int round = 0; round < 2; ++round) {
        for (const Pair& p : pairs) {
            SCOPED_TRACE(p.expected);
            EncodingScope pair(p.databaseChar, ENC_UTF16_LE, p.driverManager);
            TestCell source = MakeCell(SQL_VARCHAR, 10);
            StoreBytes(*source.data, p.value);
            TestBuffer buffer(SQL_C_WCHAR, 8);
            EXPECT_EQ(static_cast<ISqlToCConverter&>(converter).Convert(*source.data, buffer.value), nullptr);
            EXPECT_EQ(buffer.Kept(p.expected.size()), p.expected);
        }
        // An encoding number that names nothing fails in the buffer converter's own words.
        EncodingScope unknown(ENC_LAST + 1, ENC_UTF16_LE, ENC_UTF16_LE);
        TestCell source = MakeCell(SQL_VARCHAR, 10);
        StoreBytes(*source.data, "x");
        TestBuffer buffer(SQL_C_WCHAR, 8);
        EXPECT_THROW(static_cast<ISqlToCConverter&>(converter).Convert(*source.data, buffer.value),
                     ErrorException);
    }
}

}  // namespace
}  // namespace Orvex::Support
