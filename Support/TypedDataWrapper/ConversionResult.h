// ConversionResult: the outcome of one conversion that did not simply succeed; a converter returns it
// instead of throwing so the caller can decide between a warning and an error.
#pragma once

#include <cstdint>

#include "Support/AutoPtr.h"
#include "Support/SQLState.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {

// What happened; IWarningListener::HandleConversionResult turns a code into a warning or an exception.
enum ConversionResultCode : int32_t {
    CONV_GENERIC_ERROR = 0,
    CONV_GENERIC_DATETIME_ERROR = 1,
    CONV_INVALID_DATETIME_VALUE = 2,
    CONV_DATETIME_FIELD_OVERFLOW = 3,
    CONV_GENERIC_FAILURE = 4,
    CONV_NUMERIC_OUT_OF_RANGE = 5,
    CONV_INVALID_MULTI_FIELD_INTERVAL = 6,
    CONV_STRING_RIGHT_TRUNCATED = 7,
    CONV_STRING_RIGHT_TRUNCATION_ERROR = 8,
    CONV_FRACTIONAL_TRUNCATED = 9,
    CONV_INTERVAL_FIELD_OVERFLOW = 10,
    CONV_INVALID_CHAR_VALUE_FOR_CAST = 11,
    CONV_MEMORY_ERROR = 12,
    CONV_CUSTOM_SQLSTATE = 13,
};

// Which bound a value missed (result codes 5 and 10).
enum ConversionRangeDirection : int32_t {
    CONV_RANGE_ABOVE_MAXIMUM = 0,
    CONV_RANGE_BELOW_MINIMUM = 1,
    CONV_RANGE_UNKNOWN = 2,
};

// Which way dropping a fraction moved the value (result code 9).
enum ConversionTruncationDirection : int32_t {
    CONV_TRUNCATED_FROM_NEGATIVE = 0,
    CONV_TRUNCATED_FROM_NON_NEGATIVE = 1,
    CONV_TRUNCATION_UNKNOWN = 2,
};

class ConversionResult {
public:
    ConversionResult(const orvex_wstring& in_messageKey, int32_t in_componentId, int32_t in_resultCode,
                     int32_t in_rangeDirection = CONV_RANGE_UNKNOWN,
                     int32_t in_truncationDirection = CONV_TRUNCATION_UNKNOWN,
                     const SQLState& in_sqlState = SQLState());

    // Each maker returns a fresh result the caller owns; only memory exhaustion escapes.
    static AutoPtr<ConversionResult> CreateStrRightTrunc();
    static AutoPtr<ConversionResult> CreateStrRightTruncErr();
    static AutoPtr<ConversionResult> CreateInvalidDatetimeValue();
    static AutoPtr<ConversionResult> CreateDatetimeFieldOverflow();
    static AutoPtr<ConversionResult> CreateInvalidMultiFieldIntervalConversion();
    static AutoPtr<ConversionResult> CreateInvalidLeadingPrecision();
    // in_rangeDirection: CONV_RANGE_ABOVE_MAXIMUM or CONV_RANGE_BELOW_MINIMUM.
    static AutoPtr<ConversionResult> CreateIntervalFieldOverflow(int32_t in_rangeDirection);
    static AutoPtr<ConversionResult> CreateNumericValOutOfRange(int32_t in_rangeDirection);
    // in_truncationDirection: CONV_TRUNCATED_FROM_NON_NEGATIVE when the source was zero or positive.
    static AutoPtr<ConversionResult> CreateFractionalTrunc(int32_t in_truncationDirection);
    static AutoPtr<ConversionResult> CreateInvalidCharValForCast();

    const orvex_wstring& GetMessageKey() const { return m_messageKey; }
    bool GetFlag() const { return m_flag; }
    int32_t GetComponentId() const { return m_componentId; }
    int32_t GetResultCode() const { return m_resultCode; }
    int32_t GetRangeDirection() const { return m_rangeDirection; }
    int32_t GetTruncationDirection() const { return m_truncationDirection; }
    // Meaningful with result code 13 only; unset otherwise.
    const SQLState& GetSQLState() const { return m_sqlState; }

private:
    orvex_wstring m_messageKey;
    bool m_flag = false;
    int32_t m_componentId;
    int32_t m_resultCode;
    int32_t m_rangeDirection;
    int32_t m_truncationDirection;
    SQLState m_sqlState;
};

}  // namespace Orvex::Support
