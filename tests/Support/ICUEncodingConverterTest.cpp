#include "Support/ICUEncodingConverter.h"

#include <random>
#include <string>

#include <gtest/gtest.h>

#include "Support/ConverterTestSupport.h"
#include "Support/EncodingInfo.h"
#include "Support/ICUStringConverter.h"

namespace Orvex::Support {
namespace {

using namespace std::string_literals;
using Testing::CharacterBoundaries;
using Testing::Encode;
using Testing::ExpectErrorKey;
using Testing::ExpectWholeCharacterPieces;
using Testing::ReadInPieces;

// Fixed-seed text mixing one- to four-byte UTF-8 characters.
std::u16string MixedText(size_t characters, unsigned seed) {
    static const char16_t* const kPool[] = {u"a",      u"Z",      u"7",      u" ",          u"\u00E9",
                                            u"\u00DF", u"\u20AC", u"\u65E5", u"\U0001F600", u"\U00010348"};
    std::mt19937 random(seed);
    std::u16string text;
    for (size_t i = 0; i < characters; ++i) {
        text += kPool[random() % (sizeof kPool / sizeof kPool[0])];
    }
    return text;
}

TEST(ICUEncodingConverter, ReadsUtf16AsUtf8InTerminatedPieces) {
    ICUEncodingConverter converter(ENC_UTF16_LE, ENC_UTF8, true);
    const std::string source = Encode(u"a\u00E9\u20AC", "UTF-16LE");
    const std::vector<std::string> pieces = ReadInPieces(converter, source, 5, 1);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0], "a\xC3\xA9");
    EXPECT_EQ(pieces[1], "\xE2\x82\xAC");
}

struct PairCase {
    EncodingType source;
    const char* sourceName;
    EncodingType target;
    const char* targetName;
};
constexpr PairCase kPairs[] = {
    {ENC_UTF16_LE, "UTF-16LE", ENC_UTF8, "UTF-8"},
    {ENC_UTF8, "UTF-8", ENC_UTF16_LE, "UTF-16LE"},
    {ENC_UTF8, "UTF-8", ENC_UTF32_BE, "UTF-32BE"},
    {ENC_UTF32_LE, "UTF-32LE", ENC_UTF16_BE, "UTF-16BE"},
};

// Pieces of every size from one character plus terminator up, with and without terminators: each
// piece ends between characters and the pieces join into the whole conversion.
TEST(ICUEncodingConverter, PiecesHoldWholeCharactersAndJoinIntoTheWhole) {
    ICUStringConverter pools;
    const std::u16string text = MixedText(60, 7);
    for (const PairCase& pair : kPairs) {
        const std::string source = Encode(text, pair.sourceName);
        const std::string expected = Encode(text, pair.targetName);
        const std::vector<size_t> boundaries = CharacterBoundaries(text, pair.targetName);
        for (bool terminate : {true, false}) {
            ICUEncodingConverter converter(pair.source, pair.target, terminate, terminate ? &pools : nullptr);
            const int32_t width = terminate ? EncodingInfo::GetNumBytesInCodeUnit(pair.target) : 0;
            for (int32_t pieceSize = 4 + width; pieceSize < 40; ++pieceSize) {
                SCOPED_TRACE(std::string(pair.sourceName) + " to " + pair.targetName +
                             (terminate ? " terminated" : "") + " in pieces of " + std::to_string(pieceSize));
                converter.Reset();
                ExpectWholeCharacterPieces(ReadInPieces(converter, source, pieceSize, width), expected,
                                           boundaries);
            }
        }
    }
}

// A source longer than one pivot is decoded in several passes; pieces still join into the whole.
TEST(ICUEncodingConverter, SourceLongerThanThePivot) {
    const std::u16string text = MixedText(ICUEncodingConverter::kPivotCodeUnits + 5000, 11);
    const std::string source = Encode(text, "UTF-8");
    const std::string expected = Encode(text, "UTF-16LE");
    const std::vector<size_t> boundaries = CharacterBoundaries(text, "UTF-16LE");
    ICUEncodingConverter converter(ENC_UTF8, ENC_UTF16_LE, true);
    for (int32_t pieceSize : {4099, 65536, 1 << 20}) {
        SCOPED_TRACE(pieceSize);
        converter.Reset();
        ExpectWholeCharacterPieces(ReadInPieces(converter, source, pieceSize, 2), expected, boundaries);
    }
}

// Callers make a converter per value: with the string converter's pools it borrows ICU converters
// and hands them back clean, so a warm pool opens none and the next user sees no old state.
TEST(ICUEncodingConverter, BorrowsPooledConvertersAndReturnsThemClean) {
    constexpr EncodingType kIso2022Jp = 24;
    ICUStringConverter pools;
    UConverter* decoder = pools.AcquireConverter(kIso2022Jp);
    pools.ReleaseConverter(kIso2022Jp, decoder);
    {
        ICUEncodingConverter converter(kIso2022Jp, ENC_UTF16_LE, false, &pools);
        // Longer than a whole pivot, so decoding stops while the decoder is shifted into JIS X 0208.
        const std::string source = "\x1B$B" + std::string(140000, '4') + "\x1B(B";
        converter.SetSource(source.data(), static_cast<int32_t>(source.size()));
        char target[8];
        converter.SetTarget(target, 8);
        converter.Convert(true);
        EXPECT_TRUE(converter.HasPendingInput());
    }
    UConverter* again = pools.AcquireConverter(kIso2022Jp);
    EXPECT_EQ(again, decoder);
    const char bytes[] = "4A";
    const char* in = bytes;
    UChar out[4];
    UChar* position = out;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_toUnicode(again, &position, out + 4, &in, bytes + 2, nullptr, true, &status);
    EXPECT_EQ(std::u16string(out, static_cast<size_t>(position - out)), u"4A")
        << "the decoder came back shifted";
    pools.ReleaseConverter(kIso2022Jp, again);
}

TEST(ICUEncodingConverter, OnePassIntoASmallTargetLeavesInputPending) {
    ICUEncodingConverter converter(ENC_UTF8, ENC_UTF16_LE, false);
    const std::string source = "abcdef";
    converter.SetSource(source.data(), -3);
    char target[6];
    converter.SetTarget(target, 6);
    EXPECT_EQ(converter.Convert(true), 6);
    EXPECT_TRUE(converter.HasPendingInput());
    EXPECT_EQ(std::string(target, 6), "a\0b\0c\0"s);

    // After a reset the next text starts clean, with nothing of the old one.
    converter.Reset();
    EXPECT_FALSE(converter.HasPendingInput());
    converter.SetSource("xy", 2);
    char next[8] = {};
    converter.SetTarget(next, 8);
    EXPECT_EQ(converter.Convert(false), -1);
    EXPECT_FALSE(converter.HasPendingInput());
    EXPECT_EQ(std::string(next, 4), "x\0y\0"s);
}

TEST(ICUEncodingConverter, MalformedSourceBecomesSubstitutionCharacters) {
    ICUEncodingConverter converter(ENC_UTF8, ENC_UTF16_LE, false);
    // The incomplete sequence at the very end is substituted too, not dropped.
    const std::string source =
        "a\xFF"
        "b\xE2\x82";
    std::string target(16, '\0');
    converter.SetSource(source.data(), static_cast<int32_t>(source.size()));
    converter.SetTarget(target.data(), 16);
    EXPECT_EQ(converter.Convert(true), 8);
    EXPECT_EQ(target.substr(0, 8), Encode(u"a\uFFFDb\uFFFD", "UTF-16LE"));
}

// Native-order UTF-16 is read in place rather than decoded; malformed sources (unpaired surrogates,
// an odd byte, a misaligned buffer) must still give exactly what ICU's own conversion gives.
TEST(ICUEncodingConverter, Utf16SourceMatchesIcuConvertOnMalformedInput) {
    std::mt19937 random(4242);
    const struct {
        EncodingType encoding;
        const char* icuName;
    } targets[] = {{ENC_UTF8, "UTF-8"},
                   {ENC_UTF16_BE, "UTF-16BE"},
                   {ENC_UTF32_LE, "UTF-32LE"},
                   {ENC_UTF32_BE, "UTF-32BE"}};
    for (const auto& target : targets) {
        ICUEncodingConverter converter(ENC_UTF16_LE, target.encoding, false);
        for (int round = 0; round < 300; ++round) {
            SCOPED_TRACE(std::string(target.icuName) + " round " + std::to_string(round));
            static const char16_t kUnits[] = {u'a', 0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0x00E9, 0xFFFD};
            std::string storage(1, '\0');  // an odd start gives a misaligned source
            for (size_t i = random() % 8; i > 0; --i) {
                const char16_t unit = kUnits[random() % (sizeof kUnits / sizeof kUnits[0])];
                storage += static_cast<char>(unit & 0xFF);
                storage += static_cast<char>(unit >> 8);
            }
            if (random() % 4 == 0) {
                storage += 'x';
            }
            const size_t offset = random() % 2 == 0 ? 1 : 0;
            const std::string source = storage.substr(1);
            std::string aligned = offset ? storage : source;
            const char* bytes = aligned.data() + offset;

            std::string expected(64, '\0');
            UErrorCode status = U_ZERO_ERROR;
            expected.resize(static_cast<size_t>(ucnv_convert(target.icuName, "UTF-16LE", expected.data(), 64,
                                                             source.data(),
                                                             static_cast<int32_t>(source.size()), &status)));
            converter.Reset();
            converter.SetSource(bytes, static_cast<int32_t>(source.size()));
            std::string out(64, '\0');
            converter.SetTarget(out.data(), 64);
            out.resize(static_cast<size_t>(converter.Convert(true)));
            EXPECT_EQ(out, expected);
            EXPECT_FALSE(converter.HasPendingInput());
        }
    }
}

// An unpaired surrogate read in pieces: every piece size gives the same text, U+FFFD in its place, as
// ICU's own conversion does.
TEST(ICUEncodingConverter, UnpairedSurrogateGivesTheSameTextInEveryPieceSize) {
    const std::u16string texts[] = {
        {0xDE52, 0x20AC, 0x4E2D, 0x0070},
        {u'a', 0xD800, 0x20AC, 0xDFFF, u'b', 0xD83D},
        {0xDC00, 0xD800},
    };
    for (const std::u16string& text : texts) {
        const std::string source(reinterpret_cast<const char*>(text.data()), text.size() * 2);
        std::string expected(64, '\0');
        UErrorCode status = U_ZERO_ERROR;
        expected.resize(
            static_cast<size_t>(ucnv_convert("UTF-8", "UTF-16LE", expected.data(), 64, source.data(),
                                             static_cast<int32_t>(source.size()), &status)));
        ASSERT_TRUE(U_SUCCESS(status));
        ICUEncodingConverter converter(ENC_UTF16_LE, ENC_UTF8, true);
        for (int32_t pieceSize = 4; pieceSize < 24; ++pieceSize) {
            SCOPED_TRACE("pieces of " + std::to_string(pieceSize));
            converter.Reset();
            std::string joined;
            for (const std::string& piece : ReadInPieces(converter, source, pieceSize, 1)) {
                joined += piece;
            }
            EXPECT_EQ(joined, expected);
        }
    }
}

// A stateful target: each piece must still hold whole characters with their shift sequences.
TEST(ICUEncodingConverter, StatefulTargetKeepsShiftSequencesWithTheirCharacters) {
    const std::u16string text = u"ab\u65E5\u672Ccd\u8A9Ee";
    const std::string expected = Encode(text, "ISO-2022-JP");
    ICUEncodingConverter converter(ENC_UTF16_LE, 24, true);
    const std::string source = Encode(text, "UTF-16LE");
    for (int32_t pieceSize = 9; pieceSize < 20; ++pieceSize) {
        SCOPED_TRACE(pieceSize);
        converter.Reset();
        std::string joined;
        for (const std::string& piece : ReadInPieces(converter, source, pieceSize, 1)) {
            joined += piece;
        }
        EXPECT_EQ(joined, expected);
    }
}

TEST(ICUEncodingConverter, RejectsTargetLengthsItCannotTrust) {
    ICUEncodingConverter converter(ENC_UTF8, ENC_UTF16_LE, true);
    char target[4];
    ExpectErrorKey([&] { converter.SetTarget(target, -3); }, "InvalidBuffPos");
    ExpectErrorKey([&] { converter.SetTarget(target, -1); }, "InvalidBuffPos");
    ExpectErrorKey([&] { converter.SetTarget(nullptr, 4); }, "InvalidNullParam");
    ExpectErrorKey([&] { converter.SetSource("ab", -2); }, "InvalidBuffPos");
}

// A character too wide for a target waits, whole, for the next one; the small target still gets its
// terminator so the application never reads leftover bytes.
TEST(ICUEncodingConverter, CharacterWiderThanATargetWaitsForTheNextOne) {
    ICUEncodingConverter converter(ENC_UTF16_LE, ENC_UTF8, true);
    const std::string source = Encode(u"\U0001F600", "UTF-16LE");
    converter.SetSource(source.data(), static_cast<int32_t>(source.size()));
    for (int attempt = 0; attempt < 2; ++attempt) {
        char small[3] = {'#', '#', '#'};
        converter.SetTarget(small, 3);
        EXPECT_EQ(converter.Convert(true), 0);
        EXPECT_EQ(small[0], '\0');
        EXPECT_TRUE(small[1] == '\0' || small[1] == '#') << "part of the character was left behind";
        EXPECT_TRUE(converter.HasPendingInput());
    }
    char target[5];
    converter.SetTarget(target, 5);
    EXPECT_EQ(converter.Convert(true), 4);
    EXPECT_EQ(std::string(target, 5), "\xF0\x9F\x98\x80"s + '\0');
    EXPECT_FALSE(converter.HasPendingInput());
}

TEST(ICUEncodingConverter, TargetSmallerThanOneCodeUnitTakesNothing) {
    ICUEncodingConverter converter(ENC_UTF8, ENC_UTF16_LE, true);
    converter.SetSource("ab", 2);
    char target[2] = {'#', '#'};
    converter.SetTarget(target, 1);
    EXPECT_EQ(converter.Convert(true), 0);
    EXPECT_EQ(target[0], '#');
    EXPECT_TRUE(converter.HasPendingInput());
}

}  // namespace
}  // namespace Orvex::Support
