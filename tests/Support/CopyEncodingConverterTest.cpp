#include "Support/CopyEncodingConverter.h"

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

TEST(CopyEncodingConverter, CopiesPiecesThatEndBetweenCharacters) {
    const std::u16string text = u"a\u00E9\u20AC\U0001F600bc\U00010348\u00DF";
    const struct {
        EncodingType encoding;
        const char* icuName;
    } encodings[] = {{ENC_UTF8, "UTF-8"},
                     {ENC_UTF16_LE, "UTF-16LE"},
                     {ENC_UTF16_BE, "UTF-16BE"},
                     {ENC_UTF32_LE, "UTF-32LE"}};
    for (const auto& e : encodings) {
        const std::string bytes = Encode(text, e.icuName);
        const std::vector<size_t> boundaries = CharacterBoundaries(text, e.icuName);
        for (bool terminate : {true, false}) {
            CopyEncodingConverter converter(e.encoding, terminate);
            const int32_t width = terminate ? EncodingInfo::GetNumBytesInCodeUnit(e.encoding) : 0;
            for (int32_t pieceSize = 4 + width; pieceSize < 24; ++pieceSize) {
                SCOPED_TRACE(std::string(e.icuName) + (terminate ? " terminated" : "") + " in pieces of " +
                             std::to_string(pieceSize));
                converter.Reset();
                ExpectWholeCharacterPieces(ReadInPieces(converter, bytes, pieceSize, width), bytes,
                                           boundaries);
            }
        }
    }
}

// Multi-byte code pages have no rule of their own here: every joined prefix must decode to a prefix of
// the text, shift sequences included, without a substitution character.
TEST(CopyEncodingConverter, CodePagePiecesEndBetweenCharacters) {
    const std::u16string text = u"ab\u65E5\u672Cc\u8A9E\u3042d\uFF71";
    for (EncodingType encoding : {18, 19, 24}) {
        const char* name = GetEncodingName(encoding);
        const std::string bytes = Encode(text, name);
        // Not every code page keeps every character (half-width kana turn full-width), so the
        // reference is the decoded whole.
        const orvex_wstring whole(bytes.data(), static_cast<int32_t>(bytes.size()), encoding);
        const std::u16string reference(whole.GetConstBuffer(), static_cast<size_t>(whole.GetLength()));
        CopyEncodingConverter converter(encoding, true);
        for (int32_t pieceSize = 6; pieceSize < 14; ++pieceSize) {
            SCOPED_TRACE(std::string(name) + " in pieces of " + std::to_string(pieceSize));
            converter.Reset();
            std::string joined;
            for (const std::string& piece : ReadInPieces(converter, bytes, pieceSize, 1)) {
                joined += piece;
                const orvex_wstring prefix(joined.data(), static_cast<int32_t>(joined.size()), encoding);
                const std::u16string units(prefix.GetConstBuffer(), static_cast<size_t>(prefix.GetLength()));
                EXPECT_EQ(reference.compare(0, units.size(), units), 0) << "a piece ends inside a character";
            }
            EXPECT_EQ(joined, bytes);
        }
    }
}

TEST(CopyEncodingConverter, ExactFitFillsTheTargetAndFinishes) {
    CopyEncodingConverter converter(ENC_US_ASCII, true);
    converter.SetSource("abc", -3);
    char target[4];
    converter.SetTarget(target, 4);
    EXPECT_EQ(converter.Convert(false), 3);  // full, so the count comes back
    EXPECT_EQ(std::string(target, 4), "abc\0"s);
    EXPECT_FALSE(converter.HasPendingInput());
    EXPECT_TRUE(converter.Matches(ENC_US_ASCII, ENC_US_ASCII));
    EXPECT_FALSE(converter.Matches(ENC_US_ASCII, ENC_CP1252));
}

TEST(CopyEncodingConverter, OnePassIntoASmallTargetLeavesInputPending) {
    CopyEncodingConverter converter(ENC_UTF8, false);
    converter.SetSource("abcdef", 6);
    char target[4];
    converter.SetTarget(target, 4);
    EXPECT_EQ(converter.Convert(true), 4);
    EXPECT_TRUE(converter.HasPendingInput());
    converter.Reset();
    EXPECT_FALSE(converter.HasPendingInput());
}

TEST(CopyEncodingConverter, RejectsNegativeLengths) {
    CopyEncodingConverter converter(ENC_UTF8, true);
    char target[4];
    ExpectErrorKey([&] { converter.SetTarget(target, -3); }, "InvalidBuffPos");
    ExpectErrorKey([&] { converter.SetSource("a", -7); }, "InvalidBuffPos");
}

}  // namespace
}  // namespace Orvex::Support
