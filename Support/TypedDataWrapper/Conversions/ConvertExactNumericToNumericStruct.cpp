#include "Support/TypedDataWrapper/Conversions/ConvertExactNumericToNumericStruct.h"

#include <algorithm>
#include <array>
#include <cstring>

#include <sqltypes.h>

#include "Support/TypedDataWrapper/Conversions/NumericValueAccess.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::Support {

namespace {

constexpr uint16_t CONVERT_EXACT_NUMERIC_TO_NUMERIC_STRUCT_POWERS_OF_TEN[] = {1, 10, 100, 1000, 10000};
constexpr int MAGNITUDE_WORDS = SQL_MAX_NUMERIC_LEN / 2;

int32_t ConvertExactNumericToNumericStructDigitBound(uint16_t in_wordCount) {
    return (static_cast<int32_t>(in_wordCount) - 1) * 16 * 30103 / 100000 + 1;
}

using UInt128 = unsigned __int128;
using Int128 = __int128;

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ && SQL_MAX_NUMERIC_LEN == sizeof(UInt128),
              "the magnitude bytes are one little-endian 128-bit integer");

// 10^38 is the largest power of ten below 2^128.
constexpr int MAX_DIGITS_128 = 38;

constexpr std::array<UInt128, MAX_DIGITS_128 + 1> MakePowersOfTen() {
    std::array<UInt128, MAX_DIGITS_128 + 1> powers{};
    UInt128 power = 1;
    for (UInt128& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}

constexpr std::array<UInt128, MAX_DIGITS_128 + 1> POWERS_OF_TEN_128 = MakePowersOfTen();

// A valid value of up to seven magnitude words, as a signed 128-bit integer: the first eight words
// read at once, the ones above the value replaced by its sign.
bool LoadNarrow(const TDWExactNumericType& in_value, Int128& out_value) {
    const unsigned count = in_value.WordCount;
    if (in_value.Status != 0 || count < 2 || count > 8) {
        return false;
    }
    uint64_t low;
    uint64_t high;
    std::memcpy(&low, in_value.Words, sizeof low);
    std::memcpy(&high, in_value.Words + 4, sizeof high);
    const uint64_t sign =
        static_cast<uint64_t>(static_cast<int64_t>(static_cast<int16_t>(in_value.Words[count - 1])) >> 63);
    const unsigned bits = 16 * count;
    const uint64_t keepLow = bits >= 64 ? ~0ULL : (1ULL << bits) - 1;
    const uint64_t keepHigh = bits <= 64 ? 0 : (bits >= 128 ? ~0ULL : (1ULL << (bits - 64)) - 1);
    low = (low & keepLow) | (sign & ~keepLow);
    high = (high & keepHigh) | (sign & ~keepHigh);
    out_value = static_cast<Int128>((static_cast<UInt128>(high) << 64) | low);
    return true;
}

enum class NarrowOutcome { Fits, FitsWithLoss, TooLarge };

// The struct's magnitude in 128-bit arithmetic, for a value that LoadNarrow reads and a scale from 0
// to 38 that the precision covers: the form of nearly every fetched value, which the record's own
// arithmetic would otherwise rescale and measure word by word. Gives what the general path gives.
NarrowOutcome FitNarrow(UInt128& io_magnitude, int32_t in_valueScale, int32_t in_scale,
                        int32_t in_precision) {
    bool lost = false;
    if (in_valueScale > in_scale) {
        const int32_t drop = in_valueScale - in_scale;
        if (drop > MAX_DIGITS_128) {
            lost = io_magnitude != 0;
            io_magnitude = 0;
        } else {
            const UInt128 kept = io_magnitude / POWERS_OF_TEN_128[drop];
            lost = kept * POWERS_OF_TEN_128[drop] != io_magnitude;
            io_magnitude = kept;
        }
    } else if (in_valueScale < in_scale && io_magnitude != 0) {
        const int32_t grow = in_scale - in_valueScale;
        if (grow > MAX_DIGITS_128 ||
            __builtin_mul_overflow(io_magnitude, POWERS_OF_TEN_128[grow], &io_magnitude)) {
            return NarrowOutcome::TooLarge;
        }
    }
    if (in_precision <= MAX_DIGITS_128 && io_magnitude >= POWERS_OF_TEN_128[in_precision]) {
        return NarrowOutcome::TooLarge;
    }
    return lost ? NarrowOutcome::FitsWithLoss : NarrowOutcome::Fits;
}

}  // namespace

AutoPtr<ConversionResult> ConvertExactNumericToNumericStruct(TDWExactNumericType& io_value,
                                                             int32_t in_digitBound, uint8_t* out_struct,
                                                             const SqlCData& in_target) {
    // Every digit is tested below whatever the caller believes; its bound only names the contract.
    static_cast<void>(in_digitBound);
    SQL_NUMERIC_STRUCT result{};
    const int32_t precision = in_target.GetMetadata().GetPrecision();
    const int32_t scale = in_target.GetMetadata().GetScale();
    result.precision = static_cast<SQLCHAR>(precision);
    result.scale = static_cast<SQLSCHAR>(scale);
    Int128 narrow = 0;
    if (scale >= 0 && scale <= MAX_DIGITS_128 && scale <= precision && LoadNarrow(io_value, narrow)) {
        const bool negative = narrow < 0;
        result.sign = negative ? 0 : 1;
        UInt128 magnitude = negative ? -static_cast<UInt128>(narrow) : static_cast<UInt128>(narrow);
        const NarrowOutcome outcome =
            FitNarrow(magnitude, -static_cast<int32_t>(io_value.Exponent), scale, precision);
        if (outcome != NarrowOutcome::TooLarge) {
            std::memcpy(result.val, &magnitude, sizeof magnitude);
        }
        std::memcpy(out_struct, &result, sizeof(result));
        switch (outcome) {
        case NarrowOutcome::Fits:
            return nullptr;
        case NarrowOutcome::FitsWithLoss:
            return ConversionResult::CreateFractionalTrunc(TruncationSide(negative));
        case NarrowOutcome::TooLarge:
            break;
        }
        return ConversionResult::CreateNumericValOutOfRange(RangeSide(negative));
    }
    const bool negative = io_value.GetSign() == 1;
    result.sign = negative ? 0 : 1;
    AutoPtr<ConversionResult> outcome;
    bool fits = true;
    if (negative) {
        io_value.Negate();
    }
    if (scale < -TDWExactNumericType::MAX_ARITH_EXPONENT || scale > TDWExactNumericType::MAX_ARITH_EXPONENT) {
        fits = false;
    } else {
        const int32_t valueScale = -static_cast<int32_t>(io_value.Exponent);
        if (valueScale > scale) {
            int32_t drop = valueScale - scale;
            bool lost = false;
            while (drop > 4 && io_value.GetSign() != 2) {
                lost |= io_value.DivideBySmall(10000) != 0;
                drop -= 4;
            }
            if (drop <= 4) {
                lost |=
                    io_value.DivideBySmall(CONVERT_EXACT_NUMERIC_TO_NUMERIC_STRUCT_POWERS_OF_TEN[drop]) != 0;
            }
            io_value.Exponent = static_cast<int16_t>(-scale);
            if (lost) {
                outcome = ConversionResult::CreateFractionalTrunc(TruncationSide(negative));
            }
        } else if (valueScale < scale) {
            io_value.IncreaseScale(static_cast<uint16_t>(scale - valueScale));
            fits = io_value.IsValid();
        }
    }
    if (fits) {
        for (int i = MAGNITUDE_WORDS; i < io_value.WordCount; ++i) {
            fits = fits && io_value.Words[i] == 0;
        }
    }
    if (fits) {
        const int32_t bound =
            scale > 0 ? std::max(ConvertExactNumericToNumericStructDigitBound(io_value.WordCount), scale)
                      : ConvertExactNumericToNumericStructDigitBound(io_value.WordCount) - scale;
        fits = bound <= precision || io_value.GetPrecision() <= precision;
    }
    if (!fits) {
        std::memcpy(out_struct, &result, sizeof(result));
        return ConversionResult::CreateNumericValOutOfRange(RangeSide(negative));
    }
    for (int i = 0; i < MAGNITUDE_WORDS && i < io_value.WordCount; ++i) {
        result.val[2 * i] = static_cast<SQLCHAR>(io_value.Words[i] & 0xFF);
        result.val[2 * i + 1] = static_cast<SQLCHAR>(io_value.Words[i] >> 8);
    }
    std::memcpy(out_struct, &result, sizeof(result));
    return outcome;
}

}  // namespace Orvex::Support
