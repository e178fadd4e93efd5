#include "Support/TypedDataWrapper/ConversionResult.h"

#include "Support/ErrorException.h"

namespace Orvex::Support {

namespace {

AutoPtr<ConversionResult> MakeResult(const char* in_key, int32_t in_code,
                                     int32_t in_rangeDirection = CONV_RANGE_UNKNOWN,
                                     int32_t in_truncationDirection = CONV_TRUNCATION_UNKNOWN) {
    return AutoPtr<ConversionResult>(new ConversionResult(
        orvex_wstring(in_key), SUPPORT_COMPONENT_ID, in_code, in_rangeDirection, in_truncationDirection));
}

}  // namespace

ConversionResult::ConversionResult(const orvex_wstring& in_messageKey, int32_t in_componentId,
                                   int32_t in_resultCode, int32_t in_rangeDirection,
                                   int32_t in_truncationDirection, const SQLState& in_sqlState)
    : m_messageKey(in_messageKey),
      m_componentId(in_componentId),
      m_resultCode(in_resultCode),
      m_rangeDirection(in_rangeDirection),
      m_truncationDirection(in_truncationDirection),
      m_sqlState(in_sqlState) {}

AutoPtr<ConversionResult> ConversionResult::CreateStrRightTrunc() {
    return MakeResult("StrRightTrunc", CONV_STRING_RIGHT_TRUNCATED);
}

AutoPtr<ConversionResult> ConversionResult::CreateStrRightTruncErr() {
    return MakeResult("StrRightTruncErr", CONV_STRING_RIGHT_TRUNCATION_ERROR);
}

AutoPtr<ConversionResult> ConversionResult::CreateInvalidDatetimeValue() {
    return MakeResult("InvalidDatetimeValue", CONV_INVALID_DATETIME_VALUE);
}

AutoPtr<ConversionResult> ConversionResult::CreateDatetimeFieldOverflow() {
    return MakeResult("DatetimeFieldOverflow", CONV_DATETIME_FIELD_OVERFLOW);
}

AutoPtr<ConversionResult> ConversionResult::CreateInvalidMultiFieldIntervalConversion() {
    return MakeResult("InvalidMultiFieldIntervalConversion", CONV_INVALID_MULTI_FIELD_INTERVAL);
}

AutoPtr<ConversionResult> ConversionResult::CreateInvalidLeadingPrecision() {
    return MakeResult("InvalidLeadingPrecision", CONV_INTERVAL_FIELD_OVERFLOW);
}

AutoPtr<ConversionResult> ConversionResult::CreateIntervalFieldOverflow(int32_t in_rangeDirection) {
    return MakeResult("IntervalFieldOverflow", CONV_INTERVAL_FIELD_OVERFLOW, in_rangeDirection);
}

AutoPtr<ConversionResult> ConversionResult::CreateNumericValOutOfRange(int32_t in_rangeDirection) {
    return MakeResult("NumericValOutOfRange", CONV_NUMERIC_OUT_OF_RANGE, in_rangeDirection);
}

AutoPtr<ConversionResult> ConversionResult::CreateFractionalTrunc(int32_t in_truncationDirection) {
    return MakeResult("FractionalTrunc", CONV_FRACTIONAL_TRUNCATED, CONV_RANGE_UNKNOWN,
                      in_truncationDirection);
}

AutoPtr<ConversionResult> ConversionResult::CreateInvalidCharValForCast() {
    return MakeResult("InvalidCharValForCast", CONV_INVALID_CHAR_VALUE_FOR_CAST);
}

}  // namespace Orvex::Support
