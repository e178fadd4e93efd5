#include "Support/TypedDataWrapper/IWarningListener.h"

#include <vector>

#include "Support/ErrorException.h"
#include "Support/SupportError.h"
#include "Support/SupportException.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::Support {

namespace {

struct CodeState {
    int32_t code;
    DiagState state;
};

// Result codes that become an error without message parameters.
constexpr CodeState kErrorStates[] = {
    {CONV_GENERIC_ERROR, DIAG_GENERAL_ERROR},
    {CONV_GENERIC_DATETIME_ERROR, DIAG_INVALID_DATETIME_FORMAT},
    {CONV_INVALID_DATETIME_VALUE, DIAG_INVALID_DATETIME_FORMAT},
    {CONV_DATETIME_FIELD_OVERFLOW, DIAG_DATETIME_FIELD_OVERFLOW},
    {CONV_GENERIC_FAILURE, DIAG_GENERAL_ERROR},
    {CONV_INVALID_MULTI_FIELD_INTERVAL, DIAG_RESTRICTED_DATA_TYPE_VIOLATION},
    {CONV_STRING_RIGHT_TRUNCATION_ERROR, DIAG_STR_RIGHT_TRUNC_ERROR},
    {CONV_INTERVAL_FIELD_OVERFLOW, DIAG_INTERVAL_FIELD_OVERFLOW},
    {CONV_INVALID_CHAR_VALUE_FOR_CAST, DIAG_INVALID_CHAR_VALUE_FOR_CAST},
    {CONV_MEMORY_ERROR, DIAG_MEMORY_MANAGEMENT_ERROR},
};
static_assert(sizeof(kErrorStates) / sizeof(kErrorStates[0]) == 10);

// Column and row as the out-of-range messages show them; 0 means the caller did not know.
std::vector<orvex_wstring> PositionParams(int16_t in_column, int64_t in_row) {
    return {in_column == 0 ? orvex_wstring("Unknown") : NumberConverter::ConvertInt16ToWString(in_column),
            in_row == 0 ? orvex_wstring("Unknown") : NumberConverter::ConvertInt64ToWString(in_row)};
}

}  // namespace

void IWarningListener::PostErrorAsWarning(ErrorException& in_error) {
    PostWarning(in_error.GetDiagState(), in_error.GetSourceComponentId(), in_error.GetMessageKeyOrText(),
                in_error.GetRowNumber(), in_error.GetColumnNumber());
}

void IWarningListener::HandleConversionResult(const ConversionResult& in_result, int16_t in_columnNumber,
                                              int64_t in_rowNumber) {
    const int32_t code = in_result.GetResultCode();
    const int32_t column = in_columnNumber;
    const int32_t component = in_result.GetComponentId();
    const orvex_wstring& key = in_result.GetMessageKey();

    switch (code) {
    case CONV_STRING_RIGHT_TRUNCATED:
        PostWarning(DIAG_STR_RIGHT_TRUNCATED, component, key, in_rowNumber, column);
        return;
    case CONV_FRACTIONAL_TRUNCATED:
        PostWarning(DIAG_FRACTIONAL_TRUNCATION, component, key, in_rowNumber, column);
        return;
    case CONV_NUMERIC_OUT_OF_RANGE:
        throw ErrorException(DIAG_NUMERIC_OUT_OF_RANGE, component, key,
                             PositionParams(in_columnNumber, in_rowNumber), in_rowNumber, column);
    case CONV_CUSTOM_SQLSTATE:
        if (key == orvex_wstring("NumericValOutOfRange")) {
            throw ErrorException(in_result.GetSQLState(), component, key,
                                 PositionParams(in_columnNumber, in_rowNumber), in_rowNumber, column);
        }
        throw ErrorException(in_result.GetSQLState(), component, key, in_rowNumber, column);
    default:
        break;
    }
    for (const CodeState& entry : kErrorStates) {
        if (entry.code == code) {
            throw ErrorException(entry.state, component, key, in_rowNumber, column);
        }
    }
    throw SupportException(SupportError(SE_DATA_CONV_ALGORITHM_ERROR));
}

}  // namespace Orvex::Support
