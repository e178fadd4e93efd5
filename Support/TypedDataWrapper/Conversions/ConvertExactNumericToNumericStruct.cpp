#include "Support/TypedDataWrapper/Conversions/ConvertExactNumericToNumericStruct.h"

#include <algorithm>
#include <cstring>

#include <sqltypes.h>

#include "Support/TypedDataWrapper/Conversions/NumericValueAccess.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::Support {

namespace {

constexpr uint16_t POWERS_OF_TEN[] = {1, 10, 100, 1000, 10000};
constexpr int MAGNITUDE_WORDS = SQL_MAX_NUMERIC_LEN / 2;

int32_t DigitBound(uint16_t in_wordCount) {
    return (static_cast<int32_t>(in_wordCount) - 1) * 16 * 30103 / 100000 + 1;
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
                lost |= io_value.DivideBySmall(POWERS_OF_TEN[drop]) != 0;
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
        const int32_t bound = scale > 0 ? std::max(DigitBound(io_value.WordCount), scale)
                                        : DigitBound(io_value.WordCount) - scale;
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
