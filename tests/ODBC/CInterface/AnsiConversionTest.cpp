// The narrow exports' text conversion: buffers sized for the worst case, lengths checked, cut text
// reported with its full length.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ODBC/CInterface/AnsiConversion.h"
#include "ODBC/ODBCTestSupport.h"
#include "Support/ErrorException.h"

namespace Orvex::ODBC {
namespace {

constexpr int32_t kInvalidLength = 83;  // HY090

// Writes text as the wide method would, then copies it back to the narrow buffer.
bool RoundTrip(NarrowOutput& output, const std::u16string& text, int64_t& length) {
    std::memcpy(output.GetBuffer(), text.c_str(), (text.size() + 1) * sizeof(char16_t));
    length = static_cast<int64_t>(text.size());
    return output.Finish(length);
}

TEST(AnsiConversion, OutputCutToBufferReportsWholeLength) {
    Testing::ScopedPlatform platform;
    char buffer[4] = {'x', 'x', 'x', 'x'};
    NarrowOutput output(buffer, sizeof buffer, false, kSmallLengthMax);
    // The wide buffer holds the whole name, so only the narrow copy cuts it.
    EXPECT_GE(output.GetWideLength(), 5);
    int64_t length = 0;
    EXPECT_TRUE(RoundTrip(output, u"ABCDE", length));
    EXPECT_STREQ(buffer, "ABC");
    EXPECT_EQ(length, 5);
}

TEST(AnsiConversion, MultiByteTextCutReportsItsByteLength) {
    Testing::ScopedPlatform platform;
    char buffer[4] = {};
    NarrowOutput output(buffer, sizeof buffer, false, kSmallLengthMax);
    int64_t length = 0;
    // Two characters of two UTF-8 bytes each: 4 bytes, one more than fit with the NUL.
    EXPECT_TRUE(RoundTrip(output, u"\u00e9\u00e9", length));
    EXPECT_EQ(length, 4);
    EXPECT_EQ(buffer[3], '\0');
}

TEST(AnsiConversion, TextThatFitsIsWholeAndUncut) {
    Testing::ScopedPlatform platform;
    char buffer[16] = {};
    NarrowOutput output(buffer, sizeof buffer, false, kSmallLengthMax);
    int64_t length = 0;
    EXPECT_FALSE(RoundTrip(output, u"people", length));
    EXPECT_STREQ(buffer, "people");
    EXPECT_EQ(length, 6);
}

TEST(AnsiConversion, BadLengthsAreRefusedWithHY090) {
    Testing::ScopedPlatform platform;
    char buffer[8] = {};
    for (int64_t length : {-1, -2, -4, -100}) {
        SCOPED_TRACE(length);
        try {
            NarrowInput input("abc", length, false);
            ADD_FAILURE() << "accepted";
        } catch (const Support::ErrorException& exception) {
            EXPECT_EQ(exception.GetDiagState(), kInvalidLength);
        }
        try {
            NarrowOutput output(buffer, length, false, kSmallLengthMax);
            ADD_FAILURE() << "accepted";
        } catch (const Support::ErrorException& exception) {
            EXPECT_EQ(exception.GetDiagState(), kInvalidLength);
        }
    }
    // Without a buffer the length is the wide method's to judge.
    NarrowOutput noBuffer(nullptr, -1, false, kSmallLengthMax);
    EXPECT_EQ(noBuffer.GetBuffer(), nullptr);
    EXPECT_EQ(noBuffer.GetWideLength(), -1);
}

TEST(AnsiConversion, InputKeepsNullApartFromEmptyAndMeasuresNts) {
    Testing::ScopedPlatform platform;
    NarrowInput null(nullptr, 7, false);
    EXPECT_EQ(null.GetText(), nullptr);
    EXPECT_EQ(null.GetLength(), 7);

    NarrowInput text("SELECT * FROM people", SQL_NTS, false);
    EXPECT_EQ(text.GetLength(), 20);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(text.GetText())), u"SELECT * FROM people");

    NarrowInput bytes("\xc3\xa9t\xc3\xa9", SQL_NTS, true);
    EXPECT_EQ(bytes.GetLength(), 6);  // three UTF-16 code units

    EXPECT_TRUE(NarrowCatalogArgument(nullptr, SQL_NTS).IsNull());
    const Support::orvex_wstring empty = NarrowCatalogArgument(reinterpret_cast<const SQLCHAR*>("abc"), 0);
    EXPECT_FALSE(empty.IsNull());
    EXPECT_EQ(empty.GetLength(), 0);
    EXPECT_EQ(NarrowCatalogArgument(reinterpret_cast<const SQLCHAR*>("abc"), 2),
              Support::orvex_wstring(u"ab"));
    EXPECT_THROW(NarrowCatalogArgument(reinterpret_cast<const SQLCHAR*>("abc"), -1), Support::ErrorException);
}

// The wide buffer is capped only by what the wide method's length argument can carry: a 16-bit length
// in its own unit (characters, or bytes ending on a whole unit), a 32-bit one well past 16 bits.
TEST(AnsiConversion, WideBufferFollowsTheWidthOfTheMethodsLength) {
    Testing::ScopedPlatform platform;
    std::string buffer(40000, 'x');
    struct Case {
        const char* name;
        bool inBytes;
        int64_t widest;
        int64_t expected;
    };
    const Case cases[] = {
        {"SmallCharacters", false, kSmallLengthMax, 32767},
        {"SmallBytes", true, kSmallLengthMax, 32766},
        {"IntegerCharacters", false, kIntegerLengthMax, 80000},
        {"IntegerBytes", true, kIntegerLengthMax, 160000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NarrowOutput output(buffer.data(), 40000, c.inBytes, c.widest);
        EXPECT_EQ(output.GetWideLength(), c.expected);
    }
}

TEST(AnsiConversion, InputLongerThanTheMethodsLengthIsRefusedNotCut) {
    Testing::ScopedPlatform platform;
    const std::string text(65576, 'c');
    NarrowInput input(text.c_str(), SQL_NTS, false);
    EXPECT_EQ(input.GetLengthAs<SQLINTEGER>(), 65576);
    try {
        input.GetLengthAs<SQLSMALLINT>();
        ADD_FAILURE() << "accepted";
    } catch (const Support::ErrorException& exception) {
        EXPECT_EQ(exception.GetDiagState(), kInvalidLength);
    }
    NarrowInput longest(text.c_str(), 32767, false);
    EXPECT_EQ(longest.GetLengthAs<SQLSMALLINT>(), 32767);
}

}  // namespace
}  // namespace Orvex::ODBC
