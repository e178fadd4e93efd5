#include "Support/TypedDataWrapper/Conversions/NumToIntervalRules.h"

#include <cstring>

#include <sqltypes.h>

#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::Support {

namespace {

using UInt128 = unsigned __int128;

constexpr int32_t kNanoDigits = 9;

}  // namespace

NumToIntervalRules::Split NumToIntervalRules::FromExact(const TDWExactNumericType& in_value) {
    Split split;
    split.IsNegative = in_value.GetSign() == 1;
    TDWExactNumericType magnitude = in_value;
    if (split.IsNegative) {
        magnitude.Negate();
    }
    split.FractionDigits = magnitude.Exponent < 0 ? -magnitude.Exponent : 0;
    bool outOfRange = false;
    split.Whole = magnitude.GetUInt64(outOfRange);
    if (outOfRange || split.Whole > MAX_FIELD) {
        split.Whole = MAX_FIELD + 1;
        return split;
    }
    if (split.FractionDigits == 0) {
        return split;
    }
    // The fraction to nanoseconds, truncated; whatever lies below a nanosecond only sets the flag.
    TDWExactNumericType fraction = magnitude - TDWExactNumericType(split.Whole);
    TDWExactNumericType nanos = fraction;
    nanos.TruncateToScale(kNanoDigits);
    split.HasFinerDigits = nanos.CompareValues(fraction) != 2;
    nanos.Exponent = 0;
    split.Nanos = nanos.GetUInt32();
    return split;
}

NumToIntervalRules::Split NumToIntervalRules::FromNumericStruct(const void* in_struct) {
    SQL_NUMERIC_STRUCT numeric;
    std::memcpy(&numeric, in_struct, sizeof(numeric));
    UInt128 magnitude = 0;
    for (int index = SQL_MAX_NUMERIC_LEN - 1; index >= 0; --index) {
        magnitude = (magnitude << 8) | numeric.val[index];
    }
    Split split;
    split.IsNegative = numeric.sign == 0 && magnitude != 0;
    const int32_t scale = static_cast<SQLSCHAR>(numeric.scale);
    if (scale <= 0) {
        // A negative scale appends zeros: any non-zero magnitude past nine digits no longer fits.
        UInt128 whole = magnitude;
        for (int32_t digit = 0; digit < -scale && whole <= MAX_FIELD; ++digit) {
            whole *= 10;
        }
        split.Whole = whole > MAX_FIELD ? MAX_FIELD + 1 : static_cast<uint64_t>(whole);
        return split;
    }
    split.FractionDigits = scale;
    UInt128 whole = 0;
    if (scale <= kNanoDigits) {
        const UInt128 divisor = GetPowerOfTen(static_cast<uint32_t>(scale));
        whole = magnitude / divisor;
        split.Nanos = static_cast<uint32_t>(magnitude % divisor) *
                      static_cast<uint32_t>(GetPowerOfTen(static_cast<uint32_t>(kNanoDigits - scale)));
    } else {
        // Drop the digits below a nanosecond one at a time: a scale up to 127 has no power of ten in
        // 128 bits.
        UInt128 rest = magnitude;
        for (int32_t digit = scale; digit > kNanoDigits && rest != 0; --digit) {
            split.HasFinerDigits = split.HasFinerDigits || rest % 10 != 0;
            rest /= 10;
        }
        const UInt128 perSecond = GetPowerOfTen(kNanoDigits);
        whole = rest / perSecond;
        split.Nanos = static_cast<uint32_t>(rest % perSecond);
    }
    split.Whole = whole > MAX_FIELD ? MAX_FIELD + 1 : static_cast<uint64_t>(whole);
    return split;
}

AutoPtr<ConversionResult> NumToIntervalRules::CheckWhole(const Split& in_split,
                                                         uint64_t in_leadingPrecision) {
    if (in_split.Whole > MAX_FIELD || !FitsLeadingPrecision(in_split.Whole, in_leadingPrecision)) {
        return ConversionResult::CreateIntervalFieldOverflow(GetRangeSide(in_split.IsNegative));
    }
    return nullptr;
}

}  // namespace Orvex::Support
