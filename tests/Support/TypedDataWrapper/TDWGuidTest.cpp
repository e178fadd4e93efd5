#include "Support/TypedDataWrapper/TDWGuid.h"

#include <cstring>

#include <gtest/gtest.h>

#include "ErrorExpectations.h"
#include "Support/InvalidArgumentException.h"
#include "Support/SupportException.h"

namespace Orvex::Support {
namespace {

TEST(TDWGuid, ParsesEveryAcceptedFormAndWritesUpperCase) {
    for (const char* text :
         {"{0123abcd-4567-89ef-0123-456789abcdef}", "0123abcd-4567-89ef-0123-456789abcdef",
          "  0123abcd-4567-89ef-0123-456789abcdef ", "0123ABCD-4567-89EF-0123-456789ABCDEF",
          " {0123abcd-4567-89ef-0123-456789abcdef}  "}) {
        SCOPED_TRACE(text);
        const TDWGuid guid(text, true);
        EXPECT_TRUE(guid.HasValue);
        EXPECT_EQ(guid.Data1, 0x0123ABCDu);
        EXPECT_EQ(guid.Data2, 0x4567u);
        EXPECT_EQ(guid.Data3, 0x89EFu);
        const uint8_t expected[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(guid.Data4[i], expected[i]) << "byte " << i;
        }
        EXPECT_EQ(guid.ToString(), "0123ABCD-4567-89EF-0123-456789ABCDEF");
    }
}

TEST(TDWGuid, RejectsMalformedTexts) {
    struct Case {
        const char* text;
        const char* param;
    };
    constexpr Case kCases[] = {
        {"{0123abcd-4567-89ef-0123-456789abcdef", "{0123abcd-4567-89ef-0123-456789abcdef"},
        {"0123abcd-4567-89ef-0123-456789abcde", "0123abcd-4567-89ef-0123-456789abcde"},
        {"0123abcd-4567-89ef-0123-456789abcdeg", "0123abcd-4567-89ef-0123-456789abcdeg"},
        {"0123abcd_4567-89ef-0123-456789abcdef", "0123abcd_4567-89ef-0123-456789abcdef"},
        {"0123abcd-+567-89ef-0123-456789abcdef", "0123abcd-+567-89ef-0123-456789abcdef"},
        {"   ", ""},
        {"", ""},
        {"{}", "{}"},
        {"{", "{"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        ExpectThrows<SupportException>([&] { TDWGuid(c.text, true); }, "InvalidGuidValue", {c.param});
        EXPECT_FALSE(TDWGuid(c.text, false).HasValue);
    }
    ExpectThrows<SupportException>([] { TDWGuid(orvex_wstring(), true); }, "InvalidGuidValue", {""});
}

TEST(TDWGuid, CopiesKeepTheFlag) {
    const TDWGuid failed("not a guid", false);
    const TDWGuid copy(failed);
    EXPECT_FALSE(copy.HasValue);
    TDWGuid assigned("00000000-0000-0000-0000-000000000001", true);
    assigned = failed;
    EXPECT_FALSE(assigned.HasValue);
    EXPECT_TRUE(TDWGuid(TDWGuid("00000000-0000-0000-0000-000000000001", true)).HasValue);
    const uint8_t bytes[8] = {};
    EXPECT_TRUE(TDWGuid(1, 2, 3, bytes).HasValue);
}

TEST(TDWGuid, EqualityNeedsTheFlagOrderIgnoresIt) {
    const TDWGuid none;
    const TDWGuid zero("00000000-0000-0000-0000-000000000000", true);
    EXPECT_FALSE(none == zero);
    EXPECT_TRUE(none != zero);
    EXPECT_FALSE(none < zero);
    EXPECT_FALSE(none > zero);
    EXPECT_FALSE(none <= zero);
    EXPECT_FALSE(none >= zero);

    // Data1, Data2 and Data3 compare as numbers, Data4 byte by byte.
    const TDWGuid ordered[] = {
        TDWGuid("00000000-0000-0000-0000-000000000000", true),
        TDWGuid("00000000-0000-0000-0000-0000000000FF", true),
        TDWGuid("00000000-0000-0000-0100-000000000000", true),
        TDWGuid("00000000-0000-0001-0000-000000000000", true),
        TDWGuid("00000000-0100-0000-0000-000000000000", true),
        TDWGuid("00000001-0000-0000-0000-000000000000", true),
        TDWGuid("FFFFFFFF-0000-0000-0000-000000000000", true),
    };
    constexpr size_t kCount = sizeof(ordered) / sizeof(ordered[0]);
    for (size_t i = 0; i < kCount; ++i) {
        for (size_t j = 0; j < kCount; ++j) {
            EXPECT_EQ(ordered[i] < ordered[j], i < j) << i << " " << j;
            EXPECT_EQ(ordered[i] >= ordered[j], i >= j) << i << " " << j;
            EXPECT_EQ(ordered[i] == ordered[j], i == j) << i << " " << j;
        }
    }
}

TEST(TDWGuid, CharArrayForms) {
    const TDWGuid guid("0123abcd-4567-89ef-0123-456789abcdef", true);
    char buffer[40];
    std::memset(buffer, 'x', sizeof(buffer));
    guid.ToCharArray(buffer, false);
    EXPECT_EQ(buffer[36], 'x');
    guid.ToCharArray(buffer, true);
    EXPECT_STREQ(buffer, "0123ABCD-4567-89EF-0123-456789ABCDEF");

    size_t length = 0;
    AutoPtr<char[]> text = guid.ToCharArray(length);
    EXPECT_EQ(length, 36u);
    EXPECT_STREQ(text.get(), buffer);

    std::memset(buffer, 'x', sizeof(buffer));
    guid.ToCharArray(buffer, 37, length);
    EXPECT_STREQ(buffer, text.get());
    std::memset(buffer, 'x', sizeof(buffer));
    EXPECT_THROW(guid.ToCharArray(buffer, 36, length), InvalidArgumentException);
    EXPECT_EQ(buffer[0], 'x');
}

}  // namespace
}  // namespace Orvex::Support
