#include "ODBC/ConvertInputParameter.h"

#include <sqlext.h>

#include "ODBC/GetInputLength.h"
#include "ODBC/ReadLengthCell.h"
#include "ODBC/ValueParameterSource.h"
#include "Support/EncodingInfo.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/IWarningListener.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TypeConversionInfo.h"

namespace Orvex::ODBC {
namespace {

using Support::SqlCData;

bool ConvertInputParameterIsTextOrBinaryCType(int16_t cType) {
    return cType == SQL_C_CHAR || cType == SQL_C_WCHAR || cType == SQL_C_BINARY;
}

bool IsTextOrBinary(const Support::TypeMetadata& metadata) {
    return metadata.IsCharacter() || metadata.IsWideCharacter() || metadata.IsBinary();
}

}  // namespace

void ConvertInputParameter(const SQLLEN* lengthPtr, const SQLLEN* indicatorPtr, SqlCData& cData, uint64_t set,
                           uint16_t parameter, ValueParameterSource& source,
                           Support::IWarningListener* listener, Support::ICToSqlConverter& converter) {
    const uint8_t* buffer = cData.GetBuffer();
    Support::SqlData& value = *source.GetSqlData();
    const Support::SqlTypeMetadata& sqlMetadata = *value.GetMetadata();
    const SQLLEN indicator = indicatorPtr == nullptr ? 0 : ReadLengthCell(indicatorPtr);
    const bool isNull = indicatorPtr != nullptr &&
                        (indicator == SQL_NULL_DATA || (indicator != SQL_DEFAULT_PARAM && buffer == nullptr));
    cData.SetNull(isNull);
    if (!isNull) {
        if (lengthPtr != nullptr && ReadLengthCell(lengthPtr) == SQL_DEFAULT_PARAM) {
            source.SetDefault(true);
            return;
        }
        if (buffer == nullptr) {
            throw Support::ErrorException(static_cast<Support::DiagState>(83), Support::ODBC_COMPONENT_ID,
                                          "InvalidStrOrBuffLen", static_cast<int64_t>(set), parameter);
        }
        const Support::SqlCTypeMetadata& cMetadata = cData.GetMetadata();
        int16_t cType = cMetadata.GetCType();
        int64_t length = 0;
        if (cType == SQL_C_DEFAULT) {
            cType = static_cast<int16_t>(Support::TypeConversionInfo::GetTypeCode(
                Support::TypeConversionInfo::GetDefaultCType(sqlMetadata.GetTDWType())));
            length = (IsTextOrBinary(sqlMetadata) || ConvertInputParameterIsTextOrBinaryCType(cType))
                         ? GetInputLength(buffer, lengthPtr, set, parameter)
                         : static_cast<int64_t>(value.GetLength());
        } else if (ConvertInputParameterIsTextOrBinaryCType(cType)) {
            length = GetInputLength(buffer, lengthPtr, set, parameter);
        } else {
            length = static_cast<int64_t>(cData.GetBufferCapacity());
        }
        if (sqlMetadata.IsInterval()) {
            // Leading and seconds precisions the application left at their defaults follow the
            // parameter's, so a value the parameter can hold is not refused by the C side.
            Support::SqlCTypeMetadata& adjustable = cData.GetMetadata();
            if (adjustable.HasDefaultLeadingPrecision()) {
                adjustable.SetLength(sqlMetadata.GetLength());
            }
            if (adjustable.HasDefaultPrecision()) {
                adjustable.SetPrecision(sqlMetadata.GetPrecision());
                adjustable.SetScale(sqlMetadata.GetScale());
            }
        }
        if (length == SQL_NTS) {
            length = MeasureTerminatedInput(cType, buffer, cMetadata.GetOctetLength());
        }
        cData.SetLength(length);
    }
    uint64_t size = sqlMetadata.GetLength();
    if (sqlMetadata.IsWideCharacter()) {
        size *=
            static_cast<uint64_t>(Support::EncodingInfo::GetNumBytesInCodeUnit(sqlMetadata.GetEncoding()));
    }
    value.SetLength(static_cast<uint32_t>(size > UINT32_MAX ? UINT32_MAX : size));
    Support::AutoPtr<Support::ConversionResult> result = converter.Convert(cData, value);
    if (result != nullptr && listener != nullptr) {
        listener->HandleConversionResult(*result, static_cast<int16_t>(parameter), static_cast<int64_t>(set));
    }
}

}  // namespace Orvex::ODBC
