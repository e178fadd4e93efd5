#include "Support/TypedDataWrapper/Conversions/ConvertNumericStructToExactNumeric.h"

#include <cstring>

#include "Support/ErrorException.h"
#include "Support/SQLState.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::Support {

static_assert(sizeof(SQL_NUMERIC_STRUCT) == 19, "the ODBC layout of SQL_NUMERIC_STRUCT");
static_assert(SQL_MAX_NUMERIC_LEN == 16, "sixteen magnitude bytes");

AutoPtr<ConversionResult> CreateInvalidScaleResult() {
    return AutoPtr<ConversionResult>(
        new ConversionResult(orvex_wstring("InvalidScaleValue"), SUPPORT_COMPONENT_ID, CONV_CUSTOM_SQLSTATE,
                             CONV_RANGE_UNKNOWN, CONV_TRUNCATION_UNKNOWN, SQLState("HY104")));
}

AutoPtr<ConversionResult> ConvertNumericStructToExactNumeric(const SQL_NUMERIC_STRUCT& in_struct,
                                                             int16_t in_scale, TDWExactNumericType& out,
                                                             const SqlTypeMetadata* in_target) {
    if (in_scale < -TDWExactNumericType::MAX_ARITH_EXPONENT ||
        in_scale > TDWExactNumericType::MAX_ARITH_EXPONENT) {
        out.SetInvalid();
        return CreateInvalidScaleResult();
    }
    out.Status = 0;
    out.Exponent = static_cast<int16_t>(-in_scale);
    std::memset(out.Words, 0, sizeof(out.Words));
    // The magnitude is little-endian, as the words are.
    for (int i = 0; i < SQL_MAX_NUMERIC_LEN / 2; ++i) {
        out.Words[i] = static_cast<uint16_t>(in_struct.val[2 * i] | (in_struct.val[2 * i + 1] << 8));
    }
    int top = SQL_MAX_NUMERIC_LEN / 2 - 1;
    while (top >= 0 && out.Words[top] == 0) {
        --top;
    }
    // The highest magnitude word, then the sign word; never fewer than two words.
    out.WordCount = static_cast<uint16_t>(top < 0 ? 2 : top + 2);
    if (in_struct.sign == 0) {
        out.Negate();
    }
    if (in_target == nullptr) {
        return nullptr;
    }
    const TDWExactNumericType value = out;
    AutoPtr<ConversionResult> result = value.FitToPrecisionAndScale(in_struct.precision, out, *in_target);
    if (result && result->GetResultCode() == CONV_FRACTIONAL_TRUNCATED) {
        return ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_UNKNOWN);
    }
    return result;
}

}  // namespace Orvex::Support
