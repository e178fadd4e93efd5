// Text into integers: blanks, the infinity and not-a-number words, exact range tests and the road's
// rule for a dropped fraction.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Support/TypedDataWrapper/Conversions/ParseCharToInteger.h"

namespace Orvex::Support {
namespace {

constexpr int32_t kParseCharToIntegerNone = -1;
constexpr int32_t kRange = CONV_NUMERIC_OUT_OF_RANGE;
constexpr int32_t kInvalid = CONV_INVALID_CHAR_VALUE_FOR_CAST;
constexpr int32_t kFraction = CONV_FRACTIONAL_TRUNCATED;
constexpr int32_t kTruncErr = CONV_STRING_RIGHT_TRUNCATION_ERROR;

struct Parsed {
    int32_t code;
    int32_t argument;
    int64_t value;
    bool written;
};

template <class T>
Parsed Parse(const std::string& in_text, bool in_fromApplication) {
    // The text is copied without a terminator, so a read past its length shows under the sanitizer.
    std::unique_ptr<char[]> text(new char[in_text.size() + 1]);
    std::memcpy(text.get(), in_text.data(), in_text.size());
    unsigned char target[sizeof(T) + 1];
    std::memset(target, 0xA5, sizeof(target));
    AutoPtr<ConversionResult> result =
        ParseCharToInteger<T>(text.get() + 0, in_text.size(), in_fromApplication, target + 1);
    T value;
    std::memcpy(&value, target + 1, sizeof(T));
    Parsed parsed{kParseCharToIntegerNone, -1, static_cast<int64_t>(value), false};
    parsed.written = false;
    for (size_t i = 1; i <= sizeof(T); ++i) {
        parsed.written = parsed.written || target[i] != 0xA5;
    }
    if (result) {
        parsed.code = result->GetResultCode();
        parsed.argument =
            parsed.code == kFraction ? result->GetTruncationDirection() : result->GetRangeDirection();
    }
    return parsed;
}

struct ParseCharToIntegerCase {
    const char* text;
    int32_t code;
    int32_t argument;
    int64_t value;  // checked when the text reached the store
};

TEST(ParseCharToInteger, TextFormsIntoSigned32) {
    const ParseCharToIntegerCase cases[] = {
        {" 42  ", kParseCharToIntegerNone, -1, 42},
        {"+42", kParseCharToIntegerNone, -1, 42},
        {"-0", kParseCharToIntegerNone, -1, 0},
        {"12.000", kParseCharToIntegerNone, -1, 12},
        {"1.2e1", kParseCharToIntegerNone, -1, 12},
        {"2147483647", kParseCharToIntegerNone, -1, 2147483647},
        {"-2147483648", kParseCharToIntegerNone, -1, -2147483648LL},
        {"", kInvalid, 2, 0},
        {"   ", kInvalid, 2, 0},
        {"inf", kRange, 0, 0},
        {"INF", kRange, 0, 0},
        {"Infinity", kRange, 0, 0},
        {"infin", kRange, 0, 0},
        {"  inf  ", kRange, 0, 0},
        {"-inf", kRange, 1, 0},
        {"-INFINITY", kRange, 1, 0},
        {"nan", kRange, 2, 0},
        {"NAN", kRange, 2, 0},
        {"in", kInvalid, 2, 0},
        {"-in", kInvalid, 2, 0},
        {"nana", kInvalid, 2, 0},
        {"infinityx", kInvalid, 2, 0},
        {"+inf", kInvalid, 2, 0},
        {"in f", kInvalid, 2, 0},
        {"0x10", kInvalid, 2, 0},
        {"1,000", kInvalid, 2, 0},
        {"1 000", kInvalid, 2, 0},
        {"\t1", kInvalid, 2, 0},
        {"+", kInvalid, 2, 0},
        {"-", kInvalid, 2, 0},
        {"1-", kInvalid, 2, 0},
        {"-0000000000000000000000000012", kParseCharToIntegerNone, -1, -12},
        {"2147483648", kRange, 0, 0},
        {"-2147483649", kRange, 1, 0},
        {"1234567890123456789012345678901234567890123456789012345678901234567890123", kInvalid, 2, 0},
    };
    for (const ParseCharToIntegerCase& c : cases) {
        SCOPED_TRACE(c.text);
        const Parsed parsed = Parse<int32_t>(c.text, true);
        EXPECT_EQ(parsed.code, c.code);
        EXPECT_EQ(parsed.argument, c.argument);
        if (c.code == kParseCharToIntegerNone) {
            EXPECT_EQ(parsed.value, c.value);
        }
        // Only a number reaches the store.
        if (std::string(c.text).find_first_of("0123456789") == std::string::npos) {
            EXPECT_FALSE(parsed.written);
        }
    }
    const std::string withTerminator("42\0", 3);
    EXPECT_EQ(Parse<int32_t>(withTerminator, false).code, kInvalid);
    EXPECT_EQ(Parse<int32_t>("1" + std::string(100, '0'), false).argument, 0);
}

TEST(ParseCharToInteger, DroppedFractionIsAnErrorOnlyForApplicationText) {
    struct FractionCase {
        const char* text;
        bool fromApplication;
        int32_t code;
        int32_t argument;
        int64_t value;
    };
    const FractionCase cases[] = {
        {"12.7", true, kTruncErr, 2, 12},    {"12.7", false, kFraction, 1, 12},
        {"-12.7", false, kFraction, 0, -12}, {"-12.7", true, kTruncErr, 2, -12},
        {"1e-1", false, kFraction, 1, 0},    {"1e-1", true, kTruncErr, 2, 0},
        {"-0.5", false, kFraction, 0, 0},
    };
    for (const FractionCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.fromApplication ? " parameter" : " cast"));
        const Parsed parsed = Parse<int32_t>(c.text, c.fromApplication);
        EXPECT_EQ(parsed.code, c.code);
        EXPECT_EQ(parsed.argument, c.argument);
        EXPECT_EQ(parsed.value, c.value);
    }
}

TEST(ParseCharToInteger, RangeOfEachKind) {
    EXPECT_EQ(Parse<int8_t>("128", false).argument, 0);
    EXPECT_EQ(Parse<int8_t>("-129", false).argument, 1);
    EXPECT_EQ(Parse<uint8_t>("255", false).value, 255);
    EXPECT_EQ(Parse<int16_t>("-32768", false).value, -32768);
    EXPECT_EQ(Parse<int16_t>("32768", false).argument, 0);
    EXPECT_EQ(Parse<int64_t>("9223372036854775807", false).value, INT64_MAX);
    EXPECT_EQ(Parse<int64_t>("-9223372036854775808", false).value, INT64_MIN);
    EXPECT_EQ(Parse<int64_t>("9223372036854775808", false).argument, 0);
    // Around the longest text that fits a 64-bit integer whatever its digits.
    EXPECT_EQ(Parse<int64_t>("-999999999999999999", false).value, -999999999999999999LL);
    EXPECT_EQ(Parse<int64_t>("9999999999999999999", false).argument, 0);
    EXPECT_EQ(Parse<uint64_t>("9999999999999999999", false).code, kParseCharToIntegerNone);
    EXPECT_EQ(Parse<uint32_t>("999999999999999999", false).argument, 0);
    EXPECT_EQ(Parse<int8_t>("-128", false).value, -128);
    EXPECT_EQ(static_cast<uint64_t>(Parse<uint64_t>("18446744073709551615", false).value), UINT64_MAX);
    EXPECT_EQ(Parse<uint64_t>("18446744073709551616", false).argument, 0);

    for (const Parsed& parsed :
         {Parse<uint8_t>("-1", false), Parse<uint16_t>("-1", false), Parse<uint32_t>("-1", false),
          Parse<uint64_t>("-1", false), Parse<uint8_t>("-0.5", true), Parse<uint16_t>("-0.5", false),
          Parse<uint32_t>("-0.5", false)}) {
        EXPECT_EQ(parsed.code, kRange);
        EXPECT_EQ(parsed.argument, 1);
    }
    // The unsigned 64-bit kind tests the truncated value: -0.5 is 0 with a lost fraction.
    const Parsed cast = Parse<uint64_t>("-0.5", false);
    EXPECT_EQ(cast.code, kFraction);
    EXPECT_EQ(cast.argument, 0);
    EXPECT_EQ(cast.value, 0);
    EXPECT_EQ(Parse<uint64_t>("-0.5", true).code, kTruncErr);
}

TEST(ParseCharToInteger, EveryKindHasItsNamedParser) {
    unsigned char target[8] = {};
    EXPECT_EQ(ParseCharToInt8("-7", 2, false, target), nullptr);
    EXPECT_EQ(static_cast<int8_t>(target[0]), -7);
    EXPECT_EQ(ParseCharToUInt16("65535", 5, false, target), nullptr);
    EXPECT_EQ(ParseCharToInt64("1", 1, false, target), nullptr);
    EXPECT_EQ(ParseCharToUInt64("1", 1, false, target), nullptr);
    EXPECT_EQ(ParseCharToInt16("1", 1, false, target), nullptr);
    EXPECT_EQ(ParseCharToInt32("1", 1, false, target), nullptr);
    EXPECT_EQ(ParseCharToUInt32("1", 1, false, target), nullptr);
    EXPECT_NE(ParseCharToUInt8("256", 3, false, target), nullptr);
}

}  // namespace
}  // namespace Orvex::Support
