#include "Support/ICUEncodingConverter.h"

#include <random>
#include <string>

#include <gtest/gtest.h>

#include "Support/ConverterTestSupport.h"
#include "Support/EncodingInfo.h"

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
    const std::u16string text = MixedText(60, 7);
    for (const PairCase& pair : kPairs) {
        const std::string source = Encode(text, pair.sourceName);
        const std::string expected = Encode(text, pair.targetName);
        const std::vector<size_t> boundaries = CharacterBoundaries(text, pair.targetName);
        for (bool terminate : {true, false}) {
            ICUEncodingConverter converter(pair.source, pair.target, terminate);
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
