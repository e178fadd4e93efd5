#include "Support/SupportError.h"

#include <cstddef>

namespace Orvex::Support {

namespace {

struct SupportErrorRow {
    const char* key;
    DiagState state;
};

// Indexed by SupportErrorCode.
constexpr SupportErrorRow kSupportErrors[] = {
    {"StrRightTrunc", DiagState(4)},
    {"FractionalTrunc", DiagState(12)},
    {"RestrictedDataTypeAttrViolation", DiagState(18)},
    {"InvalidMultiFieldIntervalConversion", DiagState(18)},
    {"StrRightTruncErr", DiagState(30)},
    {"NumericValOutOfRange", DiagState(32)},
    {"InvalidDatetimeFormat", DiagState(33)},
    {"InvalidDateFormat", DiagState(33)},
    {"InvalidTimeFormat", DiagState(33)},
    {"InvalidTimestampFormat", DiagState(33)},
    {"InvalidDatetimeValue", DiagState(33)},
    {"InvalidDateValue", DiagState(33)},
    {"InvalidTimeValue", DiagState(33)},
    {"InvalidTimestampValue", DiagState(33)},
    {"InvalidYearMonthIntervalValue", DiagState(33)},
    {"InvalidDayHourIntervalValue", DiagState(33)},
    {"InvalidDayMinuteIntervalValue", DiagState(33)},
    {"InvalidDaySecondIntervalValue", DiagState(33)},
    {"InvalidHourMinuteIntervalValue", DiagState(33)},
    {"InvalidHourSecondIntervalValue", DiagState(33)},
    {"InvalidMinuteSecondIntervalValue", DiagState(33)},
    {"InvalidSecondIntervalValue", DiagState(33)},
    {"InvalidSingleFieldIntervalValue", DiagState(33)},
    {"IntervalArithOverflow", DiagState(34)},
    {"DatetimeFieldOverflow", DiagState(34)},
    {"IntervalFieldOverflow", DiagState(36)},
    {"LeadingPrecisionExceeded", DiagState(36)},
    {"FractionalPrecisionExceeded", DiagState(36)},
    {"InvalidCharValForCast", DiagState(37)},
    {"InvalidGuidValue", DiagState(37)},
    {"ConvInvalidData", DiagState(63)},
    {"ConvLogicError", DiagState(63)},
    {"InvalidArgument", DiagState(63)},
    {"InvalidArgumentParam", DiagState(63)},
    {"InvalidOperation", DiagState(63)},
    {"DataConvAlgorithmError", DiagState(63)},
    {"DataConvNotSupported", DiagState(63)},
    {"DataConvAlgorithmNotSupported", DiagState(63)},
    {"ErrSemaphoreMaxValue", DiagState(63)},
    {"ErrSemaphoreInit", DiagState(63)},
    {"TDWTypeNotFoundForCType", DiagState(63)},
    {"TDWNumericArithmeticError", DiagState(63)},
    {"TDWNumericOperationOnInvalid", DiagState(63)},
    {"TDWNumericStringError", DiagState(63)},
    {"TDWNumericValueError", DiagState(63)},
    {"TDWNumericOutOfRangeError", DiagState(63)},
    {"TDWTypeNotFoundForSqlType", DiagState(63)},
    {"UnexpectedBufferEnd", DiagState(63)},
    {"DetectedBufferDescriptorLoop", DiagState(63)},
    {"CannotGenerateHandle", DiagState(63)},
    {"WarningListenerNotValid", DiagState(63)},
    {"PrecLessThanZero", DiagState(63)},
    {"MaxPrecisionExceeded", DiagState(63)},
    {"ScaleLessThanZero", DiagState(63)},
    {"HandleInsertionFailed", DiagState(63)},
    {"SQLTDWTypeNotSupported", DiagState(63)},
    {"SQLTypeNotSupported", DiagState(63)},
    {"InvalidParamSqlDataType", DiagState(66)},
    {"OutOfMemoryError", DiagState(73)},
    {"OutOfMemToSerialize", DiagState(73)},
    {"IntegratedSecurityAuthFailed", DiagState(63)},
    {"FailedToAcquireCredentials", DiagState(63)},
    {"GSSAPILoadFailed", DiagState(63)},
    {"ThreadImpersonationFailed", DiagState(63)},
    {"FailedToGetUsername", DiagState(63)},
    {"SecurityContextInProgress", DiagState(63)},
};
static_assert(sizeof(kSupportErrors) / sizeof(kSupportErrors[0]) == SUPPORT_ERROR_CODE_COUNT);

const SupportErrorRow& RowOf(SupportErrorCode code) {
    // An out-of-range code is a programming error; keep it from reading outside the table.
    if (code < 0 || code >= SUPPORT_ERROR_CODE_COUNT) {
        static constexpr SupportErrorRow kUnknown = {"InvalidArgument", DIAG_GENERAL_ERROR};
        return kUnknown;
    }
    return kSupportErrors[code];
}

}  // namespace

SupportError::SupportError(SupportErrorCode code) : SupportError(code, -1, -1) {}

SupportError::SupportError(SupportErrorCode code, int64_t rowNumber, int32_t columnNumber)
    : m_diagState(RowOf(code).state),
      m_rowNumber(rowNumber),
      m_columnNumber(columnNumber),
      m_messageKey(orvex_wstring(RowOf(code).key)) {}

void SupportError::SetCode(SupportErrorCode code) {
    m_diagState = RowOf(code).state;
    m_messageKey = orvex_wstring(RowOf(code).key);
}

}  // namespace Orvex::Support
