#include "Support/TypedDataWrapper/Conversions/ConvertExactNumericToNumericStruct.h"

#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "Support/TypedDataWrapper/ExactNumericTestValues.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::Support {
namespace {

using Testing::MakeExact;

struct Written {
    SQL_NUMERIC_STRUCT numeric;
    int32_t code;  // -1: no result
    int32_t side;
};

Written Convert(TDWExactNumericType in_value, int16_t in_precision, int16_t in_scale) {
    SqlCData target(SQL_C_NUMERIC);
    target.GetMetadata().SetPrecision(in_precision);
    target.GetMetadata().SetScale(in_scale);
    Written written;
    std::memset(&written.numeric, 0xA5, sizeof written.numeric);
    AutoPtr<ConversionResult> result =
        ConvertExactNumericToNumericStruct(in_value, 0, reinterpret_cast<uint8_t*>(&written.numeric), target);
    written.code = result ? result->GetResultCode() : -1;
    written.side = !result                                                ? -1
                   : result->GetResultCode() == CONV_FRACTIONAL_TRUNCATED ? result->GetTruncationDirection()
                                                                          : result->GetRangeDirection();
    return written;
}

// The same value with sign words added above its top word: a record of another word count that the
// conversion must treat alike, whichever way it reckons.
TDWExactNumericType Padded(const TDWExactNumericType& in_value) {
    TDWExactNumericType padded = in_value;
    const uint16_t sign = in_value.Words[in_value.WordCount - 1];
    while (padded.WordCount < TDWExactNumericType::MAX_WORDS) {
        padded.Words[padded.WordCount++] = sign;
    }
    return padded;
}

// Every word count, scale and precision gives the same structure and the same result, on both sides
// of 38 digits, 2^112 and 2^128, with digits dropped and zeros appended.
TEST(ConvertExactNumericToNumericStruct, AnyWordCountGivesTheSameStructure) {
    std::mt19937_64 rng(20261217);
    for (int n = 0; n < 20000; ++n) {
        std::string digits(1 + rng() % 40, '0');
        for (char& c : digits) {
            c = static_cast<char>('0' + rng() % 10);
        }
        if (rng() % 2 != 0) {
            digits.insert(0, "-");
        }
        const int16_t exponent = static_cast<int16_t>(static_cast<int>(rng() % 50) - 44);
        const TDWExactNumericType value = MakeExact(digits.c_str(), exponent);
        const int16_t precision = static_cast<int16_t>(1 + rng() % 45);
        const int16_t scale = static_cast<int16_t>(static_cast<int>(rng() % 50) - 4);
        SCOPED_TRACE(digits + "e" + std::to_string(exponent) + " (" + std::to_string(precision) + "," +
                     std::to_string(scale) + ")");
        const Written canonical = Convert(value, precision, scale);
        const Written padded = Convert(Padded(value), precision, scale);
        ASSERT_EQ(std::memcmp(&canonical.numeric, &padded.numeric, sizeof canonical.numeric), 0);
        ASSERT_EQ(canonical.code, padded.code);
        ASSERT_EQ(canonical.side, padded.side);
    }
}

TEST(ConvertExactNumericToNumericStruct, EdgesOfTheMagnitude) {
    struct Case {
        const char* unscaled;
        int16_t exponent;
        int16_t precision, scale;
        int32_t code;
        const char* magnitude;  // little-endian hex of the 16 bytes, when stored
        uint8_t sign;
    };
    const Case cases[] = {
        // 2^112 - 1 and 2^112, at scale 0.
        {"5192296858534827628530496329220095", 0, 38, 0, -1, "ffffffffffffffffffffffffffff0000", 1},
        {"5192296858534827628530496329220096", 0, 38, 0, -1, "00000000000000000000000000000100", 1},
        // 2^128 - 1 fits the 16 bytes, 2^128 does not; also when reached by appending zeros.
        {"340282366920938463463374607431768211455", 0, 39, 0, -1, "ffffffffffffffffffffffffffffffff", 1},
        {"340282366920938463463374607431768211456", 0, 39, 0, CONV_NUMERIC_OUT_OF_RANGE, nullptr, 1},
        {"-5000000000000000000000000000000000", 0, 39, 4, -1, "000000002011c5043d62432d54a69d25", 0},
        {"-5000000000000000000000000000000000", 0, 39, 5, CONV_NUMERIC_OUT_OF_RANGE, nullptr, 0},
        // Precision against 10^precision, with and without appended zeros.
        {"99999", 0, 5, 0, -1, "9f860100000000000000000000000000", 1},
        {"100000", 0, 5, 0, CONV_NUMERIC_OUT_OF_RANGE, nullptr, 1},
        {"-1", 0, 5, 5, CONV_NUMERIC_OUT_OF_RANGE, nullptr, 0},
        {"-1", -5, 5, 5, -1, "01000000000000000000000000000000", 0},
        {"99999999999999999999999999999999999999", 0, 38, 0, -1, "ffffffff3f228a097ac4865aa84c3b4b", 1},
        {"100000000000000000000000000000000000000", 0, 38, 0, CONV_NUMERIC_OUT_OF_RANGE, nullptr, 1},
        // Every digit dropped, by far more than 38 places: the sign stays the value's.
        {"-7", -50, 10, 2, CONV_FRACTIONAL_TRUNCATED, "00000000000000000000000000000000", 0},
        {"0", -50, 10, 2, -1, "00000000000000000000000000000000", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unscaled) + "e" + std::to_string(c.exponent));
        const Written written = Convert(MakeExact(c.unscaled, c.exponent), c.precision, c.scale);
        EXPECT_EQ(written.code, c.code);
        EXPECT_EQ(written.numeric.precision, c.precision);
        EXPECT_EQ(written.numeric.scale, c.scale);
        EXPECT_EQ(written.numeric.sign, c.sign);
        static const char HEX[] = "0123456789abcdef";
        std::string bytes;
        for (const SQLCHAR b : written.numeric.val) {
            bytes += HEX[b >> 4];
            bytes += HEX[b & 15];
        }
        EXPECT_EQ(bytes, c.magnitude != nullptr ? c.magnitude : "00000000000000000000000000000000");
    }
}

}  // namespace
}  // namespace Orvex::Support
