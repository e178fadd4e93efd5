#include "Support/TypedDataWrapper/Conversions/NumToIntervalRules.h"

#include <cstring>

#include <sqltypes.h>

#include "Support/TypedDataWrapper/Conversions/ConvertNumericStructToExactNumeric.h"
#include "Support/TypedDataWrapper/Conversions/NumToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumericValueAccess.h"
#include "Support/TypedDataWrapper/Conversions/ShortestExactNumeric.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlDataErrors.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::Support {

namespace {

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

NumToIntervalRules::Split NumToIntervalRules::FromShortestDecimal(float in_value) {
    return FromExact(ShortestExactNumeric(in_value));
}

NumToIntervalRules::Split NumToIntervalRules::FromShortestDecimal(double in_value) {
    return FromExact(ShortestExactNumeric(in_value));
}

bool NumToIntervalRules::ReadExactCell(SqlData& in_source, Split& out_split) {
    TDWExactNumericType value;
    if (!ReadCellValue(in_source, value) || !IsSoundExactValue(value)) {
        return false;
    }
    out_split = FromExact(value);
    return true;
}

NumToIntervalRules::Split NumToIntervalRules::FromNumericStruct(const void* in_struct) {
    SQL_NUMERIC_STRUCT numeric;
    std::memcpy(&numeric, in_struct, sizeof(numeric));
    TDWExactNumericType value;
    if (ConvertNumericStructToExactNumeric(numeric, static_cast<SQLSCHAR>(numeric.scale), value, nullptr)) {
        // A scale the arithmetic cannot carry: no interval field holds such a number.
        Split split;
        split.Whole = MAX_FIELD + 1;
        split.IsNegative = numeric.sign == 0;
        return split;
    }
    return FromExact(value);
}

AutoPtr<ConversionResult> NumToIntervalRules::CheckWhole(const Split& in_split,
                                                         uint64_t in_leadingPrecision) {
    if (in_split.Whole > MAX_FIELD || !FitsLeadingPrecision(in_split.Whole, in_leadingPrecision)) {
        return ConversionResult::CreateIntervalFieldOverflow(GetRangeSide(in_split.IsNegative));
    }
    return nullptr;
}

AutoPtr<ConversionResult> NumToIntervalRules::ToField(bool in_isNumber, const Split& in_split,
                                                      const IntervalKindInfo& in_kind,
                                                      uint64_t in_leadingPrecision, int16_t in_precision,
                                                      IntervalFields& out_fields, bool& out_isStorable) {
    out_isStorable = false;
    out_fields = IntervalFields();
    if (!in_isNumber) {
        return ConversionResult::CreateIntervalFieldOverflow(CONV_RANGE_UNKNOWN);
    }
    if (AutoPtr<ConversionResult> overflow = CheckWhole(in_split, in_leadingPrecision)) {
        return overflow;
    }
    out_isStorable = true;
    out_fields.IsNegative = in_split.IsNegative;
    out_fields.Units[in_kind.Leading] = in_split.Whole;
    // Only digits that are not zero are lost: 1.2000000 at precision 3 is exactly 1.200.
    uint32_t kept = 0;
    if (in_kind.HasSeconds()) {
        const uint32_t unit =
            static_cast<uint32_t>(GetPowerOfTen(static_cast<uint32_t>(kNanoDigits - in_precision)));
        out_fields.Fraction = in_split.Nanos / unit;
        kept = in_split.Nanos / unit * unit;
    }
    if (in_split.Nanos != kept || in_split.HasFinerDigits) {
        return ConversionResult::CreateFractionalTrunc(GetTruncationSide(in_split.IsNegative));
    }
    return nullptr;
}

AutoPtr<ConversionResult> NumToIntervalRules::StoreInCell(bool in_isNumber, const Split& in_split,
                                                          SqlData& io_target) {
    const SqlTypeMetadata& metadata = *io_target.GetMetadata();
    const IntervalKindInfo& kind = IntervalKindInfo::Get(metadata.GetTDWType(), "NumToIntervalCvt::Convert");
    if (kind.Leading != kind.Last || io_target.GetLength() < kind.SqlValueLength) {
        ThrowInvalidOperation("NumToIntervalCvt::Convert", __FILE__, __LINE__);
    }
    io_target.SetFullLength(kind.SqlValueLength);
    IntervalFields fields;
    bool isStorable = false;
    AutoPtr<ConversionResult> result =
        NumToIntervalRules::ToField(in_isNumber, in_split, kind, metadata.GetLength(),
                                    ClampFractionalPrecision(metadata.GetPrecision()), fields, isStorable);
    if (isStorable) {
        fields.StoreSqlValue(kind, io_target.GetBuffer());
    }
    return result;
}

}  // namespace Orvex::Support
