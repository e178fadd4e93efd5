#include "Support/ICUStringConverter.h"

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/ConverterTestSupport.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {
namespace {

using namespace std::string_literals;
using Testing::CharacterBoundaries;
using Testing::Encode;
using Testing::ExpectErrorKey;

TEST(ICUStringConverter, DecodesNullEmptyTerminatedAndCountedSources) {
    ICUStringConverter converter;
    orvex_wstring target(u"old");
    converter.ConvertToWString(nullptr, 5, ENC_UTF8, target);
    EXPECT_TRUE(target.IsNull());
    converter.ConvertToWString("abc", 0, ENC_UTF8, target);
    EXPECT_FALSE(target.IsNull());
    EXPECT_EQ(target.GetLength(), 0);
    converter.ConvertToWString("caf\xC3\xA9", -3, ENC_UTF8, target);
    EXPECT_EQ(target, orvex_wstring(u"caf\u00E9"));
    converter.ConvertToWString("A\0B\0\0\0C\0", -3, ENC_UTF16_LE, target);
    EXPECT_EQ(target, orvex_wstring(u"AB"));
    converter.ConvertToWString("\0\0\0A\0\0\0\0", -3, ENC_UTF32_BE, target);
    EXPECT_EQ(target, orvex_wstring(u"A"));
    converter.ConvertToWString("\xE9t\xE9", 3, ENC_LATIN1, target);
    EXPECT_EQ(target, orvex_wstring(u"\u00E9t\u00E9"));
}

TEST(ICUStringConverter, MalformedInputBecomesSubstitutionCharacters) {
    ICUStringConverter converter;
    orvex_wstring target;
    // A stray continuation byte, and a sequence cut off at the end of the source.
    converter.ConvertToWString(
        "a\x80"
        "b\xE2\x82",
        5, ENC_UTF8, target);
    EXPECT_EQ(target, orvex_wstring(u"a\uFFFDb\uFFFD"));
    // An unpaired surrogate and an odd trailing byte.
    converter.ConvertToWString(
        "A\0\x00\xD8"
        "B\0C",
        7, ENC_UTF16_LE, target);
    EXPECT_EQ(target, orvex_wstring(u"A\uFFFDB\uFFFD"));
}

TEST(ICUStringConverter, LongSourcesOutgrowTheFirstGuess) {
    ICUStringConverter converter;
    std::string utf32;
    std::u16string expected;
    for (int i = 0; i < 5000; ++i) {
        utf32 += "\x00\xF6\x01\x00"s;  // U+1F600, two code units from four bytes
        expected += u"\U0001F600";
    }
    orvex_wstring target;
    converter.ConvertToWString(utf32.data(), static_cast<int32_t>(utf32.size()), ENC_UTF32_LE, target);
    EXPECT_EQ(target, orvex_wstring(expected));
}

TEST(ICUStringConverter, RejectsEncodingsOutsideTheTableAndNegativeLengths) {
    ICUStringConverter converter;
    orvex_wstring target(u"kept");
    ExpectErrorKey([&] { converter.ConvertToWString("a", 1, ENC_COUNT, target); }, "EncodingNotRecog");
    ExpectErrorKey([&] { converter.ConvertToWString("a", 1, -2, target); }, "EncodingNotRecog");
    ExpectErrorKey([&] { converter.ConvertToWString("a", -1, ENC_UTF8, target); }, "InvalidBuffPos");
    EXPECT_EQ(target, orvex_wstring(u"kept"));
}

TEST(ICUStringConverter, EncodesWithTheFullLengthAndATerminatorWhenRoomRemains) {
    ICUStringConverter converter;
    const orvex_wstring text(u"h\u00E9");
    EXPECT_EQ(converter.GetConvertedLength(text, ENC_UTF8), 3);
    EXPECT_EQ(converter.GetConvertedLength(text, ENC_UTF16_BE), 4);
    EXPECT_EQ(converter.GetConvertedLength(orvex_wstring(), ENC_UTF8), 0);

    char buffer[8];
    bool truncated = true;
    std::fill(std::begin(buffer), std::end(buffer), 'x');
    EXPECT_EQ(converter.ConvertFromWString(text, buffer, 3, ENC_UTF8, truncated), 3);
    EXPECT_FALSE(truncated);
    EXPECT_EQ(std::string(buffer, 4), "h\xC3\xA9x");
    EXPECT_EQ(converter.ConvertFromWString(text, buffer, 8, ENC_UTF8, truncated), 3);
    EXPECT_EQ(buffer[3], '\0');
    truncated = true;
    EXPECT_EQ(converter.ConvertFromWString(orvex_wstring(), buffer, 8, ENC_UTF8, truncated), 0);
    EXPECT_FALSE(truncated);
    // An unmappable character becomes the target's substitution byte.
    EXPECT_EQ(converter.ConvertFromWString(text, buffer, 8, ENC_US_ASCII, truncated), 2);
    EXPECT_EQ(std::string(buffer, 2), "h\x1A");
}

// A measuring call gives the full length without a buffer, in every encoding, and writes nothing.
TEST(ICUStringConverter, MeasuresWithoutABuffer) {
    ICUStringConverter converter;
    const orvex_wstring text(u"h\u00E9\u20AC");
    for (const EncodingType encoding : {ENC_UTF8, ENC_UTF16_BE, ENC_LATIN1}) {
        SCOPED_TRACE(encoding);
        bool truncated = false;
        EXPECT_EQ(converter.ConvertFromWString(text, nullptr, 0, encoding, truncated),
                  converter.GetConvertedLength(text, encoding));
        EXPECT_TRUE(truncated);
    }
}

// A cut leaves whole characters followed by zero bytes, reports the full length, and leaves the pooled
// converter clean for the next job.
TEST(ICUStringConverter, CutNeverEndsInsideACharacter) {
    ICUStringConverter converter;
    const std::u16string text = u"a\u00E9\u20AC\U0001F600b";
    const std::string full = Encode(text, "UTF-8");
    const std::vector<size_t> boundaries = CharacterBoundaries(text, "UTF-8");
    for (int32_t length = 0; length < static_cast<int32_t>(full.size()); ++length) {
        SCOPED_TRACE(length);
        std::string buffer(static_cast<size_t>(length) + 4, '#');
        bool truncated = false;
        EXPECT_EQ(
            converter.ConvertFromWString(orvex_wstring(text), buffer.data(), length, ENC_UTF8, truncated),
            static_cast<int32_t>(full.size()));
        EXPECT_TRUE(truncated);
        size_t whole = 0;
        for (size_t b : boundaries) {
            if (static_cast<int32_t>(b) <= length) {
                whole = b;
            }
        }
        EXPECT_EQ(buffer.substr(0, whole), full.substr(0, whole));
        EXPECT_EQ(buffer.substr(whole, static_cast<size_t>(length) - whole),
                  std::string(static_cast<size_t>(length) - whole, '\0'));
        EXPECT_EQ(buffer.substr(static_cast<size_t>(length)), "####");
        EXPECT_EQ(orvex_wstring(u"z").GetAsEncodedString(ENC_UTF8), "z");
        std::string next(4, '#');
        converter.ConvertFromWString(orvex_wstring(u"z"), next.data(), 4, ENC_UTF8, truncated);
        EXPECT_EQ(next, std::string("z\0##", 4));
    }
}

TEST(ICUStringConverter, EveryTableEncodingRoundTripsAsciiText) {
    ICUStringConverter converter;
    const orvex_wstring text(u"Select 42, 'x';");
    for (EncodingType encoding = 0; encoding < ENC_COUNT; ++encoding) {
        SCOPED_TRACE(GetEncodingName(encoding));
        const int32_t length = converter.GetConvertedLength(text, encoding);
        std::string bytes(static_cast<size_t>(length), '\0');
        bool truncated = true;
        ASSERT_EQ(converter.ConvertFromWString(text, bytes.data(), length, encoding, truncated), length);
        EXPECT_FALSE(truncated);
        orvex_wstring back;
        converter.ConvertToWString(bytes.data(), length, encoding, back);
        EXPECT_EQ(back, text);
    }
}

// UTF-8 goes through ICU's string functions rather than a converter; on random, mostly malformed
// input both must give exactly what ICU's UTF-8 converter gives.
TEST(ICUStringConverter, Utf8MatchesIcusUtf8ConverterOnMalformedInput) {
    ICUStringConverter converter;
    UErrorCode status = U_ZERO_ERROR;
    UConverter* reference = ucnv_open("UTF-8", &status);
    std::mt19937 random(20261216);
    for (int round = 0; round < 2000; ++round) {
        SCOPED_TRACE(round);
        std::string bytes(random() % 12 + 1, '\0');
        for (char& b : bytes) {
            // Bias towards lead, continuation and surrogate-forming bytes.
            static const unsigned char kBytes[] = {0x41, 0x80, 0xBF, 0xC0, 0xC3, 0xE0, 0xED,
                                                   0xA0, 0xF0, 0xF4, 0xF5, 0x90, 0xFF, 0x00};
            b = static_cast<char>(kBytes[random() % sizeof kBytes]);
        }
        std::u16string expected(bytes.size() + 1, u'\0');
        status = U_ZERO_ERROR;
        expected.resize(static_cast<size_t>(ucnv_toUChars(reference, expected.data(),
                                                          static_cast<int32_t>(expected.size()), bytes.data(),
                                                          static_cast<int32_t>(bytes.size()), &status)));
        orvex_wstring decoded;
        converter.ConvertToWString(bytes.data(), static_cast<int32_t>(bytes.size()), ENC_UTF8, decoded);
        EXPECT_EQ(decoded, orvex_wstring(expected));

        std::u16string units(random() % 6 + 1, u'\0');
        for (char16_t& u : units) {
            static const char16_t kUnits[] = {u'a', 0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0x00E9, 0xFFFF};
            u = kUnits[random() % (sizeof kUnits / sizeof kUnits[0])];
        }
        std::string encoded(units.size() * 3 + 1, '\0');
        status = U_ZERO_ERROR;
        encoded.resize(static_cast<size_t>(ucnv_fromUChars(reference, encoded.data(),
                                                           static_cast<int32_t>(encoded.size()), units.data(),
                                                           static_cast<int32_t>(units.size()), &status)));
        const orvex_wstring text(units);
        EXPECT_EQ(converter.GetConvertedLength(text, ENC_UTF8), static_cast<int32_t>(encoded.size()));
        std::string out(encoded.size(), '\0');
        bool truncated = true;
        converter.ConvertFromWString(text, out.data(), static_cast<int32_t>(out.size()), ENC_UTF8, truncated);
        EXPECT_EQ(out, encoded);
        EXPECT_FALSE(truncated);
    }
    ucnv_close(reference);
}

struct WidenCase {
    const char* name;
    EncodingType encoding;
    int32_t targetLength;
    bool result;
    std::string written;
};

TEST(ICUStringConverter, WidensEachByteIntoOneCodeUnit) {
    const WidenCase cases[] = {
        {"Utf16BE", ENC_UTF16_BE, 4, true,
         "\0"
         "1\0\0"s},
        {"Utf16LE", ENC_UTF16_LE, 4, true, "1\0\0\0"s},
        {"Utf32BE", ENC_UTF32_BE, 8, true,
         "\0\0\0"
         "1\0\0\0\0"s},
        {"Utf8", ENC_UTF8, 2, true, "1\0"s},
        {"TargetTooSmall", ENC_UTF16_BE, 3, false, ""s},
    };
    ICUStringConverter converter;
    for (const WidenCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string target(12, '#');
        EXPECT_EQ(converter.WidenBytes("1", 1, target.data(), c.targetLength, c.encoding), c.result);
        EXPECT_EQ(target.substr(0, c.written.size()), c.written);
        EXPECT_EQ(target[c.written.size()], '#');
    }
    std::string untouched(4, '#');
    EXPECT_TRUE(converter.WidenBytes("1", -1, untouched.data(), 4, ENC_UTF16_LE));
    EXPECT_EQ(untouched, "####");
}

TEST(ICUStringConverter, NarrowsLowBytesAndReportsDroppedHighBytes) {
    ICUStringConverter converter;
    char target[8];
    std::fill(std::begin(target), std::end(target), '#');
    // U+0100 keeps its low byte but makes the result false; copying goes on to the end.
    EXPECT_FALSE(
        converter.NarrowCodeUnits("a\0\0\x01"
                                  "c\0",
                                  6, ENC_UTF16_LE, target, 8));
    EXPECT_EQ(std::string(target, 4), "a\0c\0"s);
    EXPECT_TRUE(
        converter.NarrowCodeUnits("\0"
                                  "4\0"
                                  "2",
                                  4, ENC_UTF16_BE, target, 8));
    EXPECT_EQ(std::string(target, 3), "42\0"s);
    std::fill(std::begin(target), std::end(target), '#');
    EXPECT_FALSE(
        converter.NarrowCodeUnits("\0"
                                  "4\0"
                                  "2",
                                  4, ENC_UTF16_BE, target, 2));
    EXPECT_EQ(target[0], '#');
}

}  // namespace
}  // namespace Orvex::Support
