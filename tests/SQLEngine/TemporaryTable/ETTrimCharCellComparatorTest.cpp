// Trailing-blank trimming of character index keys, over every encoding's blank and ragged values.
#include "SQLEngine/TemporaryTable/ETTrimCharCellComparator.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/DSIExt/DSIExtCollator.h"
#include "tests/SQLEngine/Parser/ParseTreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::EncodingType;
using Support::SharedPtr;

SharedPtr<ICollator> ETTrimCharCellComparatorBinary(EncodingType encoding) {
    return SharedPtr<ICollator>(new DSIExtCollator(encoding));
}

// The value in a heap block of its exact size, so that ASan sees any read outside it.
uint32_t Trimmed(const ETTrimCharCellComparator& comparator, const std::string& value) {
    std::vector<char> exact(value.begin(), value.end());
    return comparator.TrimLength(exact.data(), static_cast<uint32_t>(exact.size()));
}

TEST(ETTrimCharCellComparator, TrimsOnlyWholeBlanksOfTheEncodingAtTheEnd) {
    struct Case {
        EncodingType encoding;
        std::string value;
        uint32_t expected;
    };
    const std::string a32le("a\0\0\0", 4);
    const std::string blank32le(" \0\0\0", 4);
    const std::string blank32be("\0\0\0 ", 4);
    const Case cases[] = {
        {Support::ENC_UTF8, "abc   ", 3},
        {Support::ENC_UTF8, " a b  ", 4},
        {Support::ENC_UTF8, "a \t", 3},
        {Support::ENC_UTF8, "a\xC2\xA0", 3},
        {Support::ENC_UTF8, "   ", 0},
        {Support::ENC_UTF8, "", 0},
        {Support::ENC_LATIN1, "abc   ", 3},
        {Support::ENC_CP1252, "abc ", 3},
        {Support::ENC_UTF16_LE, std::string("a\0 \0", 4), 2},
        {Support::ENC_UTF16_LE, std::string("a\0\0 ", 4), 4},  // U+2000 is no blank
        {Support::ENC_UTF16_LE, std::string(" \0 \0", 4), 0},
        {Support::ENC_UTF16_BE, std::string("\0a\0 ", 4), 2},
        {Support::ENC_UTF32_BE, std::string("\0\0\0a", 4) + blank32be + blank32be, 4},
        {Support::ENC_UTF32_LE, a32le + blank32le + blank32le, 4},
        {Support::ENC_UTF32_LE, a32le + std::string("\0\0\0 ", 4), 8},
        // Ragged values and encodings without a blank trim nothing.
        {Support::ENC_UTF16_LE, std::string(" ", 1), 1},
        {Support::ENC_UTF16_LE, std::string("a\0 \0 ", 5), 5},
        {Support::ENC_UTF16_BE, std::string("\0", 1), 1},
        {Support::ENC_UTF32_LE, std::string(" \0\0", 3), 3},
        {Support::ENC_UTF32_BE, std::string("\0\0\0 \0\0 ", 7), 7},
        {Support::ENC_US_ASCII, "abc  ", 5},
        {Support::ENC_WINDOWS_949, "abc  ", 5},
        {-1, "abc  ", 5},
        {94, "abc  ", 5},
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
        {Support::ENC_UTF16_LE, std::string("a\0", 2), std::string("a\0 \0 \0", 6), 0},
        {Support::ENC_UTF16_LE, std::string(" \0 \0", 4), "", 0},
        {Support::ENC_UTF16_LE, std::string("A\0 \0", 4), std::string("\0\1", 2), -1},
    };
    for (const Case& c : cases) {
        ETTrimCharCellComparator comparator(ETTrimCharCellComparatorBinary(c.encoding), c.encoding);
        std::vector<char> l(c.left.begin(), c.left.end());
        std::vector<char> r(c.right.begin(), c.right.end());
        const int32_t result = comparator.Compare(l.data(), static_cast<uint32_t>(l.size()), r.data(),
                                                  static_cast<uint32_t>(r.size()));
        EXPECT_EQ(result < 0 ? -1 : (result > 0 ? 1 : 0), c.expected)
            << c.left.size() << " / " << c.right.size();
    }
}

TEST(ETTrimCharCellComparator, RefusesAnEmptyCollator) {
    Testing::ExpectInvalidArgument(
        [] { ETTrimCharCellComparator(SharedPtr<ICollator>(), Support::ENC_UTF8); });
}

}  // namespace
}  // namespace Orvex::SQLEngine
