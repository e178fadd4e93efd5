// Trailing-blank trimming of character index keys, over every encoding's blanks, tabs and ragged values.
#include "SQLEngine/TemporaryTable/ETTrimCharCellComparator.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/DSIExt/DSIExtCollator.h"
#include "Support/ErrorException.h"
#include "Support/Platform.h"
#include "tests/SQLEngine/Parser/ParseTreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::EncodingType;
using Support::SharedPtr;

SharedPtr<ICollator> ETTrimCharCellComparatorBinary(EncodingType encoding) {
    return SharedPtr<ICollator>(new DSIExtCollator(encoding));
}

// The value in a heap block of its exact size, so that ASan sees any read outside it.
uint32_t Trimmed(ETTrimCharCellComparator& comparator, const std::string& value) {
    std::vector<char> exact(value.begin(), value.end());
    return comparator.TrimLength(exact.data(), static_cast<uint32_t>(exact.size()));
}

// Spaces and tabs go, in whole code units of the encoding, as the engine's comparisons drop them.
TEST(ETTrimCharCellComparator, TrimsOnlyWholeBlanksOfTheEncodingAtTheEnd) {
    struct Case {
        EncodingType encoding;
        std::string value;
        uint32_t expected;
    };
    const std::string a32le("a\0\0\0", 4);
    const std::string blank32le(" \0\0\0", 4);
    const std::string blank32be("\0\0\0 ", 4);
    const std::string tab32le("\t\0\0\0", 4);
    const std::string tab32be("\0\0\0\t", 4);
    const Case cases[] = {
        {Support::ENC_UTF8, "abc   ", 3},
        {Support::ENC_UTF8, " a b  ", 4},
        {Support::ENC_UTF8, "a \t", 1},
        {Support::ENC_UTF8, "a\t", 1},
        {Support::ENC_UTF8, "a\t \t ", 1},
        {Support::ENC_UTF8, "a\tb", 3},
        {Support::ENC_UTF8, "\ta", 2},
        {Support::ENC_UTF8, "a\xC2\xA0", 3},
        {Support::ENC_UTF8, "   ", 0},
        {Support::ENC_UTF8, " \t\t ", 0},
        {Support::ENC_UTF8, "", 0},
        {Support::ENC_LATIN1, "abc   ", 3},
        {Support::ENC_LATIN1, "\xe9 \t", 1},
        {Support::ENC_CP1252, "abc ", 3},
        {Support::ENC_US_ASCII, "abc \t", 3},
        {Support::ENC_UTF16_LE, std::string("a\0 \0", 4), 2},
        {Support::ENC_UTF16_LE, std::string("a\0\t\0 \0\t\0", 8), 2},
        {Support::ENC_UTF16_LE, std::string("a\0\0 ", 4), 4},   // U+2000 is no blank
        {Support::ENC_UTF16_LE, std::string("a\0\0\t", 4), 4},  // nor is U+0900
        {Support::ENC_UTF16_LE, std::string("a\0\t\0b\0", 6), 6},
        {Support::ENC_UTF16_LE, std::string("\t\0a\0", 4), 4},
        {Support::ENC_UTF16_LE, std::string(" \0\t\0", 4), 0},
        {Support::ENC_UTF16_BE, std::string("\0a\0 ", 4), 2},
        {Support::ENC_UTF16_BE, std::string("\0a\0\t", 4), 2},
        {Support::ENC_UTF16_BE, std::string("\0a\t\0", 4), 4},
        {Support::ENC_UTF32_BE, std::string("\0\0\0a", 4) + blank32be + tab32be, 4},
        {Support::ENC_UTF32_LE, a32le + tab32le + blank32le, 4},
        {Support::ENC_UTF32_LE, a32le + tab32be, 8},
        // A tail too short for a code unit is no character and goes; the units before it are read whole.
        {Support::ENC_UTF16_LE, std::string(" ", 1), 0},
        {Support::ENC_UTF16_LE, std::string("a\0 \0 ", 5), 2},
        {Support::ENC_UTF16_LE, std::string("a\0\0\t\0", 5), 4},
        {Support::ENC_UTF16_BE, std::string("\0", 1), 0},
        {Support::ENC_UTF32_LE, std::string("\t\0\0", 3), 0},
        {Support::ENC_UTF32_BE, std::string("\0\0\0 \0\0 ", 7), 0},
        // Multi-byte code pages go through the string converter.
        {Support::ENC_WINDOWS_949, "abc \t ", 3},
    };
    for (const Case& c : cases) {
        ETTrimCharCellComparator comparator(ETTrimCharCellComparatorBinary(Support::ENC_UTF8), c.encoding);
        EXPECT_EQ(Trimmed(comparator, c.value), c.expected)
            << "encoding " << c.encoding << ", " << c.value.size() << " bytes";
    }
    ETTrimCharCellComparator comparator(ETTrimCharCellComparatorBinary(Support::ENC_UTF8), Support::ENC_UTF8);
    EXPECT_EQ(comparator.TrimLength(nullptr, 0), 0u);
}

TEST(ETTrimCharCellComparator, TrailingBlanksCarryNoWeight) {
    struct Case {
        EncodingType encoding;
        std::string left;
        std::string right;
        int expected;
    };
    const Case cases[] = {
        {Support::ENC_UTF8, "abc", "abc  ", 0},
        {Support::ENC_UTF8, "ab ", "abc", -1},
        {Support::ENC_UTF8, "   ", "", 0},
        {Support::ENC_UTF8, " abc", "abc", -1},
        {Support::ENC_UTF8, "a\t", "a", 0},
        {Support::ENC_UTF8, "a \t ", "a\t", 0},
        // Trimmed, not compared as the byte 09: below any character it would sort first.
        {Support::ENC_UTF8, "a\t", "a\x01", -1},
        {Support::ENC_UTF8, "a\tb", "a", 1},
        {Support::ENC_UTF8, "\ta", "a", -1},
        {Support::ENC_UTF8, " \t", "", 0},
        {Support::ENC_UTF16_LE, std::string("a\0", 2), std::string("a\0 \0 \0", 6), 0},
        {Support::ENC_UTF16_LE, std::string("a\0\t\0", 4), std::string("a\0 \0", 4), 0},
        {Support::ENC_UTF16_LE, std::string("a\0\0\t", 4), std::string("a\0", 2), 1},
        {Support::ENC_UTF16_LE, std::string(" \0 \0", 4), "", 0},
        {Support::ENC_UTF16_LE, std::string("\t\0 \0", 4), "", 0},
        {Support::ENC_UTF16_LE, std::string("A\0 \0", 4), std::string("\0\1", 2), -1},
        {Support::ENC_UTF16_BE, std::string("\0a\0\t\0 ", 6), std::string("\0a", 2), 0},
    };
    for (const Case& c : cases) {
        ETTrimCharCellComparator comparator(ETTrimCharCellComparatorBinary(c.encoding), c.encoding);
        std::vector<char> l(c.left.begin(), c.left.end());
        std::vector<char> r(c.right.begin(), c.right.end());
        const int32_t result = comparator.Compare(l.data(), static_cast<uint32_t>(l.size()), r.data(),
                                                  static_cast<uint32_t>(r.size()));
        EXPECT_EQ(result < 0 ? -1 : (result > 0 ? 1 : 0), c.expected)
            << c.encoding << ": " << c.left.size() << " / " << c.right.size();
    }
}

// An encoding outside the numbering has no converter to find its blanks with: the comparison fails, as
// the engine's comparisons do, rather than ordering keys other than they count them equal. The driver
// always has its Platform, whose string converter refuses such an encoding.
TEST(ETTrimCharCellComparator, EncodingOutsideTheNumberingFailsToCompare) {
    Support::Platform platform(false);
    for (EncodingType encoding : {EncodingType(-1), EncodingType(94)}) {
        ETTrimCharCellComparator comparator(ETTrimCharCellComparatorBinary(Support::ENC_UTF8), encoding);
        const std::string value("abc  ");
        EXPECT_THROW(comparator.Compare(value.data(), 5, value.data(), 3), Support::ErrorException)
            << encoding;
    }
}

TEST(ETTrimCharCellComparator, RefusesAnEmptyCollator) {
    Testing::ExpectInvalidArgument(
        [] { ETTrimCharCellComparator(SharedPtr<ICollator>(), Support::ENC_UTF8); });
}

}  // namespace
}  // namespace Orvex::SQLEngine
