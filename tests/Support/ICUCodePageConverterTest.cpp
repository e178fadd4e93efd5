#include "Support/ICUCodePageConverter.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/ConverterTestSupport.h"
#include "Support/ICUStringConverter.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {
namespace {

using namespace std::string_literals;
using Testing::CharacterBoundaries;
using Testing::Encode;
using Testing::ExpectErrorKey;

constexpr unsigned char kCanary = 0xAB;

// The converter takes the driver manager encoding in force when it is made.
class CodePageConverterTest : public ::testing::Test {
protected:
    void TearDown() override { orvex_wstring::SetDriverManagerEncoding(m_savedEncoding); }

    ICUCodePageConverter& Make(EncodingType encoding) {
        orvex_wstring::SetDriverManagerEncoding(encoding);
        m_converter.reset(new ICUCodePageConverter(m_strings));
        return *m_converter;
    }

    EncodingType m_savedEncoding = orvex_wstring::GetDriverManagerEncoding();
    ICUStringConverter m_strings;
    AutoPtr<ICUCodePageConverter> m_converter;
};

struct BufferCase {
    const char* name;
    const char16_t* text;  // null for NULL
    int32_t size;
    bool inBytes;
    std::string expected;  // the bytes written, terminator included
    int32_t result;
    bool truncated;
};

TEST_F(CodePageConverterTest, WritesWholeCharactersAndATerminatorIntoUtf16Buffers) {
    using namespace std::string_literals;
    const BufferCase cases[] = {
        {"CutAtTenBytes", u"abcdefghijklmnopqrst", 10, true, "a\0b\0c\0d\0\0\0"s, 8, true},
        {"CutAtFiveCodeUnits", u"abcdefghijklmnopqrst", 5, false, "a\0b\0c\0d\0\0\0"s, 4, true},
        {"SurrogatePairNeverSplit", u"A\U0001F600", 6, true, "A\0\0\0"s, 2, true},
        {"SurrogatePairFits", u"A\U0001F600", 8, true, "A\0\x3D\xD8\x00\xDE\0\0"s, 6, false},
        {"ExactFit", u"abc", 8, true, "a\0b\0c\0\0\0"s, 6, false},
        {"NullWritesTerminatorOnly", nullptr, 10, true, "\0\0"s, 0, false},
        {"EmptyText", u"", 4, true, "\0\0"s, 0, false},
        {"OneByteIsTooSmall", u"abc", 1, true, ""s, 0, true},
        {"ZeroSize", nullptr, 0, true, ""s, 0, true},
        {"RoomForTerminatorOnly", u"abc", 3, true, "\0\0"s, 0, true},
    };
    ICUCodePageConverter& converter = Make(ENC_UTF16_LE);
    for (const BufferCase& c : cases) {
        SCOPED_TRACE(c.name);
        const orvex_wstring text = c.text ? orvex_wstring(c.text) : orvex_wstring();
        std::vector<unsigned char> buffer(64, kCanary);
        bool truncated = !c.truncated;
        EXPECT_EQ(converter.ConvertToBuffer(text, buffer.data(), c.size, c.inBytes, truncated), c.result);
        EXPECT_EQ(truncated, c.truncated);
        EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + c.expected.size()), c.expected);
        EXPECT_EQ(buffer[c.expected.size()], kCanary) << "wrote past the terminator";
    }
}

// Every buffer size, in every wide encoding the driver manager may use: the output is the longest
// run of whole characters that leaves room for the terminator, and nothing is written past the size.
TEST_F(CodePageConverterTest, EverySizeGivesWholeCharactersAndNeverWritesPastTheBuffer) {
    const struct {
        EncodingType encoding;
        const char* icuName;
        int32_t width;
    } encodings[] = {{ENC_UTF8, "UTF-8", 1}, {ENC_UTF16_LE, "UTF-16LE", 2}, {ENC_UTF32_LE, "UTF-32LE", 4}};
    // With and without supplementary characters: the second text takes the direct paths.
    const std::u16string texts[] = {u"a\u00E9\u20AC\U0001F600z\U00010348", u"a\u00E9\u20ACz\u00DF"};
    for (const std::u16string& text : texts) {
        for (const auto& e : encodings) {
            SCOPED_TRACE(e.icuName);
            ICUCodePageConverter& converter = Make(e.encoding);
            const std::string full = Encode(text, e.icuName);
            const std::vector<size_t> boundaries = CharacterBoundaries(text, e.icuName);
            for (int32_t size = 0; size <= static_cast<int32_t>(full.size()) + 2 * e.width; ++size) {
                SCOPED_TRACE(size);
                std::vector<unsigned char> buffer(static_cast<size_t>(size) + 8, kCanary);
                bool truncated = false;
                const int32_t written =
                    converter.ConvertToBuffer(orvex_wstring(text), buffer.data(), size, true, truncated);
                size_t expected = 0;
                for (size_t b : boundaries) {
                    if (static_cast<int64_t>(b) + e.width <= size) {
                        expected = b;
                    }
                }
                if (size < e.width) {
                    EXPECT_EQ(written, 0);
                    EXPECT_TRUE(truncated);
                    EXPECT_EQ(buffer[0], kCanary);
                    continue;
                }
                EXPECT_EQ(written, static_cast<int32_t>(expected));
                EXPECT_EQ(truncated, expected < full.size());
                EXPECT_EQ(std::memcmp(buffer.data(), full.data(), expected), 0);
                for (int32_t i = 0; i < e.width; ++i) {
                    EXPECT_EQ(buffer[expected + static_cast<size_t>(i)], 0);
                }
                for (size_t i = static_cast<size_t>(size); i < buffer.size(); ++i) {
                    ASSERT_EQ(buffer[i], kCanary) << "byte " << i;
                }
            }
        }
    }
}

TEST_F(CodePageConverterTest, TruncatedCallLeavesNothingForTheNextOne) {
    ICUCodePageConverter& converter = Make(ENC_UTF8);
    bool truncated = false;
    // Cuts through a four-byte character, part of which ICU keeps unless the converter is reset.
    std::vector<char> buffer(64, 'x');
    converter.ConvertToBuffer(orvex_wstring(u"abcdefgh\U0001F600tail"), buffer.data(), 11, true, truncated);
    ASSERT_TRUE(truncated);
    std::vector<char> next(64, 'x');
    EXPECT_EQ(converter.ConvertToBuffer(orvex_wstring(u"k"), next.data(), 3, true, truncated), 1);
    EXPECT_FALSE(truncated);
    EXPECT_EQ(std::string(next.data(), 2), std::string("k\0", 2));
}

TEST_F(CodePageConverterTest, RejectsNegativeOutputSizes) {
    ICUCodePageConverter& converter = Make(ENC_UTF16_LE);
    char buffer[8] = {};
    bool truncated = false;
    // -3 would measure text that an output buffer does not hold yet.
    for (int32_t size : {-3, -1, -100}) {
        SCOPED_TRACE(size);
        ExpectErrorKey(
            [&] { converter.ConvertToBuffer(orvex_wstring(u"ab"), buffer, size, true, truncated); },
            "ICUConvErrNotRecog");
    }
}

TEST_F(CodePageConverterTest, MeasuresInBytesOrCodeUnits) {
    ICUCodePageConverter& utf16 = Make(ENC_UTF16_LE);
    const orvex_wstring text(u"a\U0001F600");
    EXPECT_EQ(utf16.GetConvertedLength(text, true), 6);
    EXPECT_EQ(utf16.GetConvertedLength(text, false), 3);
    EXPECT_EQ(utf16.GetConvertedLength(orvex_wstring(), true), 0);
    ICUCodePageConverter& utf8 = Make(ENC_UTF8);
    EXPECT_EQ(utf8.GetConvertedLength(text, true), 5);
    ICUCodePageConverter& utf32 = Make(ENC_UTF32_LE);
    EXPECT_EQ(utf32.GetConvertedLength(text, false), 2);
    // Unpaired surrogates count as the substitute ICU writes for them.
    const std::u16string broken{u'a', 0xD800, u'b', 0xDC00};
    for (const auto& [encoding, icuName] :
         {std::pair{ENC_UTF8, "UTF-8"}, std::pair{ENC_UTF16_LE, "UTF-16LE"}}) {
        SCOPED_TRACE(icuName);
        EXPECT_EQ(Make(encoding).GetConvertedLength(orvex_wstring(broken), true),
                  static_cast<int32_t>(Encode(broken, icuName).size()));
    }
}

TEST_F(CodePageConverterTest, MaxBufferSizeCoversEveryNarrowByte) {
    ICUCodePageConverter& converter = Make(ENC_UTF16_LE);
    EXPECT_EQ(converter.GetMaxBufferSize("abc", 3, true, true), 16);
    EXPECT_EQ(converter.GetMaxBufferSize("abc", 3, false, true), 8);
    EXPECT_EQ(converter.GetMaxBufferSize("abc", -3, true, false), 12);
    EXPECT_EQ(converter.GetMaxBufferSize("abc", 3, false, false), 6);
    ExpectErrorKey([&] { converter.GetMaxBufferSize(nullptr, 3, true, true); }, "InvalidNullParam");
    // UTF-8 output takes up to four bytes for one character.
    EXPECT_EQ(Make(ENC_UTF8).GetMaxBufferSize("ab", 2, true, true), 12);
}

TEST_F(CodePageConverterTest, DecodesBuffersInItsEncoding) {
    ICUCodePageConverter& converter = Make(ENC_UTF16_LE);
    const char16_t units[] = u"h\u00E9llo";
    orvex_wstring target(u"old");
    converter.ConvertFromBuffer(units, 2, false, target);
    EXPECT_EQ(target, orvex_wstring(u"h\u00E9"));
    converter.ConvertFromBuffer(units, 6, true, target);
    EXPECT_EQ(target, orvex_wstring(u"h\u00E9l"));
    converter.ConvertFromBuffer(units, -3, true, target);
    EXPECT_EQ(target, orvex_wstring(u"h\u00E9llo"));
    converter.ConvertFromBuffer(units, 0, true, target);
    EXPECT_EQ(target, orvex_wstring(u""));
    converter.ConvertFromBuffer(nullptr, 4, true, target);
    EXPECT_TRUE(target.IsNull());

    converter.ConvertFromNarrow("caf\xC3\xA9!", 5, target);
    EXPECT_EQ(target, orvex_wstring(u"caf\u00E9"));
    converter.ConvertFromNarrow("caf\xC3\xA9!", -3, target);
    EXPECT_EQ(target, orvex_wstring(u"caf\u00E9!"));
    converter.ConvertFromNarrow(nullptr, -3, target);
    EXPECT_TRUE(target.IsNull());
}

TEST_F(CodePageConverterTest, EncodingOutsideTheTableFailsAtCreation) {
    orvex_wstring::SetDriverManagerEncoding(ENC_COUNT);
    ExpectErrorKey([&] { ICUCodePageConverter converter(m_strings); }, "EncodingNotRecog");
}

}  // namespace
}  // namespace Orvex::Support
