#include "Support/TypedDataWrapper/NumberConverter.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "Support/NumberConversionOutOfRangeException.h"
#include "Support/TypedDataWrapper/NumberConverterTestSupport.h"

namespace Orvex::Support {
namespace {

using Testing::OutcomeOf;
using NC = NumberConverter;

// The operations of one width, so that one typed test covers all eight.
template <class T>
struct WidthOps {
    uint8_t (*digits)(T);
    char* (*toCharArray)(T, uint16_t, char*);
    std::string (*toString)(T);
    T (*fromChars)(const char*, bool);
    T (*fromCounted)(const char*, std::size_t, bool);
    T (*fromString)(const std::string&, bool);
    orvex_wstring (*toWString)(T);
    T (*fromWString)(const orvex_wstring&, bool);
    T (*fromUtf8WString)(const orvex_wstring&, bool);
};

template <class T>
WidthOps<T> OpsFor();
template <>
WidthOps<int8_t> OpsFor() {
    return {NC::GetNumberOfDigitsInt8, NC::ConvertInt8ToCharArray,       NC::ConvertInt8ToString,
            NC::ConvertCharsToInt8,    NC::ConvertCharsWithLengthToInt8, NC::ConvertStringToInt8,
            NC::ConvertInt8ToWString,  NC::ConvertWStringToInt8,         NC::ConvertUTF8WStringToInt8};
}
template <>
WidthOps<uint8_t> OpsFor() {
    return {NC::GetNumberOfDigitsUInt8, NC::ConvertUInt8ToCharArray,       NC::ConvertUInt8ToString,
            NC::ConvertCharsToUInt8,    NC::ConvertCharsWithLengthToUInt8, NC::ConvertStringToUInt8,
            NC::ConvertUInt8ToWString,  NC::ConvertWStringToUInt8,         NC::ConvertUTF8WStringToUInt8};
}
template <>
WidthOps<int16_t> OpsFor() {
    return {NC::GetNumberOfDigitsInt16, NC::ConvertInt16ToCharArray,       NC::ConvertInt16ToString,
            NC::ConvertCharsToInt16,    NC::ConvertCharsWithLengthToInt16, NC::ConvertStringToInt16,
            NC::ConvertInt16ToWString,  NC::ConvertWStringToInt16,         NC::ConvertUTF8WStringToInt16};
}
template <>
WidthOps<uint16_t> OpsFor() {
    return {NC::GetNumberOfDigitsUInt16, NC::ConvertUInt16ToCharArray,       NC::ConvertUInt16ToString,
            NC::ConvertCharsToUInt16,    NC::ConvertCharsWithLengthToUInt16, NC::ConvertStringToUInt16,
            NC::ConvertUInt16ToWString,  NC::ConvertWStringToUInt16,         NC::ConvertUTF8WStringToUInt16};
}
template <>
WidthOps<int32_t> OpsFor() {
    return {NC::GetNumberOfDigitsInt32, NC::ConvertInt32ToCharArray,       NC::ConvertInt32ToString,
            NC::ConvertCharsToInt32,    NC::ConvertCharsWithLengthToInt32, NC::ConvertStringToInt32,
            NC::ConvertInt32ToWString,  NC::ConvertWStringToInt32,         NC::ConvertUTF8WStringToInt32};
}
template <>
WidthOps<uint32_t> OpsFor() {
    return {NC::GetNumberOfDigitsUInt32, NC::ConvertUInt32ToCharArray,       NC::ConvertUInt32ToString,
            NC::ConvertCharsToUInt32,    NC::ConvertCharsWithLengthToUInt32, NC::ConvertStringToUInt32,
            NC::ConvertUInt32ToWString,  NC::ConvertWStringToUInt32,         NC::ConvertUTF8WStringToUInt32};
}
template <>
WidthOps<int64_t> OpsFor() {
    return {NC::GetNumberOfDigitsInt64, NC::ConvertInt64ToCharArray,       NC::ConvertInt64ToString,
            NC::ConvertCharsToInt64,    NC::ConvertCharsWithLengthToInt64, NC::ConvertStringToInt64,
            NC::ConvertInt64ToWString,  NC::ConvertWStringToInt64,         NC::ConvertUTF8WStringToInt64};
}
template <>
WidthOps<uint64_t> OpsFor() {
    return {NC::GetNumberOfDigitsUInt64, NC::ConvertUInt64ToCharArray,       NC::ConvertUInt64ToString,
            NC::ConvertCharsToUInt64,    NC::ConvertCharsWithLengthToUInt64, NC::ConvertStringToUInt64,
            NC::ConvertUInt64ToWString,  NC::ConvertWStringToUInt64,         NC::ConvertUTF8WStringToUInt64};
}

template <class T>
class NumberConverterWidth : public ::testing::Test {};
using AllWidths = ::testing::Types<int8_t, uint8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, uint64_t>;
TYPED_TEST_SUITE(NumberConverterWidth, AllWidths);

// Slow and obvious: decimal text of any value within 128 bits.
std::string Decimal(__int128 value) {
    if (value == 0) {
        return "0";
    }
    const bool negative = value < 0;
    unsigned __int128 magnitude = negative ? 0 - static_cast<unsigned __int128>(value) : value;
    std::string digits;
    for (; magnitude != 0; magnitude /= 10) {
        digits.insert(digits.begin(), char('0' + int(magnitude % 10)));
    }
    return negative ? "-" + digits : digits;
}

template <class T>
std::string Expected(T value) {
    return "=" + Decimal(value);
}

TYPED_TEST(NumberConverterWidth, ScannersAcceptTheLimitsAndRejectOneBeyond) {
    using T = TypeParam;
    const WidthOps<T> ops = OpsFor<T>();
    constexpr bool isSigned = std::numeric_limits<T>::is_signed;
    const __int128 min = std::numeric_limits<T>::min();
    const __int128 max = std::numeric_limits<T>::max();
    const std::string above = Decimal(max + 1);
    const std::string below = Decimal(min - 1);
    for (bool strict : {true, false}) {
        SCOPED_TRACE(strict ? "strict" : "lenient");
        for (const __int128 v : {min, min + 1, __int128(0), max - 1, max}) {
            const std::string text = Decimal(v);
            EXPECT_EQ(OutcomeOf([&] { return ops.fromChars(text.c_str(), strict); }), Expected(T(v)));
            EXPECT_EQ(OutcomeOf([&] { return ops.fromCounted(text.data(), text.size(), strict); }),
                      Expected(T(v)));
        }
        // The terminated scanner names what follows the number (nothing), the counted one the whole text.
        EXPECT_EQ(OutcomeOf([&] { return ops.fromChars(above.c_str(), strict); }),
                  "StrToNumConvFailedOverflow('')");
        EXPECT_EQ(OutcomeOf([&] { return ops.fromCounted(above.data(), above.size(), strict); }),
                  "StrToNumConvFailedOverflow('" + above + "')");
        const std::string belowKey = isSigned ? "StrToNumConvFailedUnderflow" : "StrToNumConvFailedUnsigned";
        EXPECT_EQ(OutcomeOf([&] { return ops.fromChars(below.c_str(), strict); }),
                  belowKey + (isSigned ? "('')" : "('" + below + "')"));
        EXPECT_EQ(OutcomeOf([&] { return ops.fromCounted(below.data(), below.size(), strict); }),
                  belowKey + "('" + below + "')");
        // Far beyond the range the value would wrap many times; it must still fail.
        const std::string huge(45, '9');
        EXPECT_EQ(OutcomeOf([&] { return ops.fromChars(huge.c_str(), strict); }),
                  "StrToNumConvFailedOverflow('')");
        EXPECT_EQ(OutcomeOf([&] { return ops.fromCounted(("-" + huge).c_str(), huge.size() + 1, strict); }),
                  belowKey + "('-" + huge + "')");
    }
}

TYPED_TEST(NumberConverterWidth, TextMatchesToCharsAndScansBack) {
    using T = TypeParam;
    const WidthOps<T> ops = OpsFor<T>();
    std::mt19937_64 random(20261216);
    for (int i = 0; i < 2000; ++i) {
        // Mostly short values, so every digit count comes up.
        const uint64_t bits = random() >> (random() % 64);
        const T value =
            static_cast<T>(i < 2 ? (i == 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max())
                                 : static_cast<T>(bits));
        char reference[24];
        const std::size_t length =
            static_cast<std::size_t>(std::to_chars(reference, reference + 24, value).ptr - reference);
        const std::string text(reference, length);
        SCOPED_TRACE(text);

        EXPECT_EQ(ops.toString(value), text);
        EXPECT_EQ(ops.digits(value), length - (value < 0 ? 1 : 0));
        EXPECT_EQ(ops.fromChars(text.c_str(), true), value);
        EXPECT_EQ(ops.fromCounted(text.data(), text.size(), true), value);
        EXPECT_EQ(ops.fromString(text, true), value);
        EXPECT_EQ(ops.toWString(value), orvex_wstring(text));
        EXPECT_EQ(ops.fromWString(orvex_wstring(text), true), value);
        EXPECT_EQ(ops.fromUtf8WString(orvex_wstring(text), true), value);

        // Exact room: the text fills the buffer and starts at its first character.
        char buffer[24];
        std::memset(buffer, '#', sizeof buffer);
        const char* first = ops.toCharArray(value, static_cast<uint16_t>(length + 1), buffer);
        EXPECT_EQ(first, buffer);
        EXPECT_EQ(std::string(buffer), text);
        // One character less: refused, and nothing written at all.
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(
            OutcomeOf([&] { return ops.toCharArray(value, static_cast<uint16_t>(length), buffer) - buffer; }),
            "NumToStrConvFailed()");
        EXPECT_EQ(std::string(buffer, sizeof buffer), std::string(sizeof buffer, '#'));
    }
}

TEST(NumberConverterInteger, WritersRightAlignAndKeepWhatIsInFront) {
    char buffer[8];
    std::memcpy(buffer, "abcdefg", 8);
    const char* first = NC::ConvertUInt32ToCharArray(12, 5, buffer);
    EXPECT_EQ(first, buffer + 2);
    EXPECT_EQ(std::string(buffer, 5), std::string("ab12\0", 5));
    EXPECT_EQ(buffer[5], 'f');

    std::memcpy(buffer, "abcdefg", 8);
    EXPECT_EQ(NC::ConvertInt16ToCharArray(-32768, 7, buffer), buffer);
    EXPECT_STREQ(buffer, "-32768");
    // The digits alone would fit; the sign must not land in front of the buffer.
    std::memcpy(buffer, "abcdefg", 8);
    EXPECT_EQ(OutcomeOf([&] { return NC::ConvertInt16ToCharArray(-32768, 6, buffer + 1) - buffer; }),
              "NumToStrConvFailed()");
    EXPECT_STREQ(buffer, "abcdefg");

    EXPECT_EQ(NC::ConvertInt8ToCharArray(0, 2, buffer), buffer);
    EXPECT_STREQ(buffer, "0");
    // Below two characters there is no room even for "0" and its NUL.
    for (uint16_t length : {0, 1}) {
        std::memcpy(buffer, "abcdefg", 8);
        EXPECT_EQ(OutcomeOf([&] { return NC::ConvertUInt64ToCharArray(0, length, buffer + 1) - buffer; }),
                  "NumToStrConvFailed()");
        EXPECT_STREQ(buffer, "abcdefg");
    }
}

struct ScanCase {
    const char* name;
    std::function<std::string()> run;
    const char* expected;
};

template <class F>
std::function<std::string()> Call(F f) {
    return [f] { return OutcomeOf(f); };
}

TEST(NumberConverterInteger, TerminatedScannersFollowTheStrictAndLenientRules) {
    const ScanCase cases[] = {
        {"LeadingZeros", Call([] { return NC::ConvertCharsToInt8("007", true); }), "=7"},
        {"PlusSign", Call([] { return NC::ConvertCharsToUInt16("+65535", true); }), "=65535"},
        {"LenientStopsAtNonDigit", Call([] { return NC::ConvertCharsToInt8("12a", false); }), "=12"},
        {"LenientEmpty", Call([] { return NC::ConvertCharsToInt8("", false); }), "=0"},
        {"LenientLoneMinus", Call([] { return NC::ConvertCharsToInt8("-", false); }), "=0"},
        {"LenientLonePlus", Call([] { return NC::ConvertCharsToInt8("+", false); }), "=0"},
        {"LenientSecondSign", Call([] { return NC::ConvertCharsToInt8("+-1", false); }), "=0"},
        {"LenientLetters", Call([] { return NC::ConvertCharsToInt8("abc", false); }), "=0"},
        {"LenientLeadingBlank", Call([] { return NC::ConvertCharsToInt8(" 5", false); }), "=0"},
        {"LenientOverflowNamesTheRest", Call([] { return NC::ConvertCharsToInt8("300x", false); }),
         "StrToNumConvFailedOverflow('x')"},
        {"StrictBadCharacter", Call([] { return NC::ConvertCharsToInt8("12a", true); }),
         "StrToNumConvFailed('a')"},
        {"StrictEmpty", Call([] { return NC::ConvertCharsToInt8("", true); }), "StrToNumConvFailed('')"},
        {"StrictLoneMinus", Call([] { return NC::ConvertCharsToInt8("-", true); }), "StrToNumConvFailed('')"},
        {"StrictBadCharacterBeforeRange", Call([] { return NC::ConvertCharsToInt8("300x", true); }),
         "StrToNumConvFailed('x')"},
        {"StrictDecimalPoint", Call([] { return NC::ConvertCharsToInt32("1.5", true); }),
         "StrToNumConvFailed('.5')"},
        {"NonAsciiIsNoDigit", Call([] { return NC::ConvertCharsToInt32("1\xc2\xb2", true); }),
         "StrToNumConvFailed('\xc2\xb2')"},
        {"UnsignedMinusZeroStrict", Call([] { return NC::ConvertCharsToUInt16("-0", true); }),
         "StrToNumConvFailedUnsigned('-0')"},
        {"UnsignedMinusZeroLenient", Call([] { return NC::ConvertCharsToUInt16("-0", false); }),
         "StrToNumConvFailedUnsigned('-0')"},
        {"UnsignedOverflow", Call([] { return NC::ConvertCharsToUInt16("65536", false); }),
         "StrToNumConvFailedOverflow('')"},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.run(), c.expected);
    }
}

TEST(NumberConverterInteger, CountedScannersReadExactlyTheirLength) {
    const ScanCase cases[] = {
        {"StopsAtLengthNotNul", Call([] { return NC::ConvertCharsWithLengthToInt32("1234", 2, true); }),
         "=12"},
        {"LonePlusLenient", Call([] { return NC::ConvertCharsWithLengthToInt32("+", 1, false); }), "=0"},
        {"LonePlusStrict", Call([] { return NC::ConvertCharsWithLengthToInt32("+", 1, true); }),
         "StrToNumConvFailed('+')"},
        {"EmptyStrict", Call([] { return NC::ConvertCharsWithLengthToInt32("", 0, true); }),
         "StrToNumConvFailed('')"},
        {"EmptyLenient", Call([] { return NC::ConvertCharsWithLengthToUInt16("", 0, false); }),
         "StrToNumConvFailed('')"},
        {"UnsignedMinusZero", Call([] { return NC::ConvertCharsWithLengthToUInt16("-0", 2, true); }),
         "StrToNumConvFailedUnsigned('-0')"},
        // The unsigned counted scanner looks at the minus only after the digits.
        {"UnsignedMinusBadStrict", Call([] { return NC::ConvertCharsWithLengthToUInt16("-x", 2, true); }),
         "StrToNumConvFailed('-x')"},
        {"UnsignedMinusBadLenient", Call([] { return NC::ConvertCharsWithLengthToUInt16("-x", 2, false); }),
         "StrToNumConvFailedUnsigned('-x')"},
        {"UnsignedLoneMinusLenient", Call([] { return NC::ConvertCharsWithLengthToUInt16("-", 1, false); }),
         "StrToNumConvFailedUnsigned('-')"},
        {"UnsignedLoneMinusStrict", Call([] { return NC::ConvertCharsWithLengthToUInt16("-", 1, true); }),
         "StrToNumConvFailed('-')"},
        {"UnsignedLonePlusLenient", Call([] { return NC::ConvertCharsWithLengthToUInt8("+", 1, false); }),
         "=0"},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.run(), c.expected);
    }
    // A NUL inside the length is an ordinary non-digit.
    EXPECT_EQ(OutcomeOf([] { return NC::ConvertCharsWithLengthToInt32("12\0", 3, true); }),
              std::string("StrToNumConvFailed('12") + '\0' + "')");
    EXPECT_EQ(NC::ConvertCharsWithLengthToInt32("12\0", 3, false), 12);
}

TEST(NumberConverterInteger, StringFrontEndsPickTheirScanner) {
    const std::string withNul(
        "12\0"
        "3",
        4);
    // The narrower widths and the Terminated forms stop at the NUL; the 64-bit forms read the whole string.
    EXPECT_EQ(NC::ConvertStringToInt32(withNul, true), 12);
    EXPECT_EQ(NC::ConvertTerminatedStringToInt64(withNul, true), 12);
    EXPECT_EQ(NC::ConvertTerminatedStringToUInt64(withNul, true), 12u);
    EXPECT_EQ(NC::ConvertStringToInt64(withNul, false), 12);
    EXPECT_EQ(OutcomeOf([&] { return NC::ConvertStringToUInt64(withNul, true); }),
              "StrToNumConvFailed('" + withNul + "')");
    EXPECT_EQ(OutcomeOf([] { return NC::ConvertStringToInt64("", false); }), "StrToNumConvFailed('')");
    EXPECT_EQ(NC::ConvertStringToUInt8("", false), 0u);
}

TEST(NumberConverterInteger, WideFrontEnds) {
    EXPECT_EQ(NC::ConvertInt64ToWString(std::numeric_limits<int64_t>::min()),
              orvex_wstring(u"-9223372036854775808"));
    EXPECT_EQ(NC::ConvertUInt64ToWString(std::numeric_limits<uint64_t>::max()),
              orvex_wstring(u"18446744073709551615"));
    EXPECT_EQ(NC::ConvertInt8ToWString(0), orvex_wstring(u"0"));

    for (const orvex_wstring& nothing : {orvex_wstring(), orvex_wstring(u"")}) {
        SCOPED_TRACE(nothing.IsNull() ? "NULL" : "empty");
        EXPECT_EQ(NC::ConvertWStringToInt32(nothing, false), 0);
        EXPECT_EQ(OutcomeOf([&] { return NC::ConvertWStringToInt32(nothing, true); }),
                  "StrToNumConvFailed('')");
        // The counted forms refuse empty text whatever the mode.
        EXPECT_EQ(OutcomeOf([&] { return NC::ConvertWStringToInt64WithLength(nothing, false); }),
                  "StrToNumConvFailed('')");
        EXPECT_EQ(OutcomeOf([&] { return NC::ConvertUTF8WStringToUInt16(nothing, false); }),
                  "StrToNumConvFailed('')");
    }
    // Only ASCII digits count: other scripts' digits end the number.
    EXPECT_EQ(NC::ConvertWStringToInt32(orvex_wstring(u"1\u0662"), false), 1);
    EXPECT_EQ(OutcomeOf([] { return NC::ConvertUTF8WStringToInt32(orvex_wstring(u"7\u0662"), true); }),
              "StrToNumConvFailed('7\u0662')");
    EXPECT_EQ(OutcomeOf([] { return NC::ConvertWStringToUInt64WithLength(orvex_wstring(u"-5"), true); }),
              "StrToNumConvFailedUnsigned('-5')");
}

TEST(NumberConverterInteger, FailuresAreGeneralSupportErrors) {
    try {
        NC::ConvertCharsToInt8("128", true);
        FAIL() << "no exception";
    } catch (const NumberConversionOutOfRangeException& e) {
        EXPECT_EQ(e.GetDiagState(), DIAG_GENERAL_ERROR);
        EXPECT_EQ(e.GetSourceComponentId(), SUPPORT_COMPONENT_ID);
        EXPECT_EQ(e.GetRowNumber(), -1);
        EXPECT_EQ(e.GetColumnNumber(), -1);
    }
}

TEST(NumberConverterInteger, NaNTestsLookAtTheBitsOnly) {
    const double doubleNaNs[] = {
        std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::signaling_NaN(), -std::numeric_limits<double>::signaling_NaN()};
    for (const double& nan : doubleNaNs) {
        EXPECT_TRUE(NC::IsDoubleNaN(nan));
    }
    const float floatNaNs[] = {std::numeric_limits<float>::quiet_NaN(),
                               -std::numeric_limits<float>::quiet_NaN(),
                               std::numeric_limits<float>::signaling_NaN()};
    for (const float& nan : floatNaNs) {
        EXPECT_TRUE(NC::IsFloatNaN(nan));
    }
    for (const double value :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), 0.0,
          std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min()}) {
        EXPECT_FALSE(NC::IsDoubleNaN(value));
        const float single = static_cast<float>(value);
        EXPECT_FALSE(NC::IsFloatNaN(single));
    }
}

}  // namespace
}  // namespace Orvex::Support
