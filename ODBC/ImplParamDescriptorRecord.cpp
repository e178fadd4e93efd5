#include "ODBC/ImplParamDescriptorRecord.h"

#include <sqlext.h>

#include "ODBC/CopyStringToOutputBuffer.h"
#include "ODBC/DescriptorFieldValidation.h"
#include "ODBC/DescriptorFieldValue.h"
#include "ODBC/InvalidSQLTypeException.h"
#include "ODBC/ODBCInternalException.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace Orvex::ODBC {
namespace {

using Support::DiagState;
using Support::ErrorException;
using Support::ODBC_COMPONENT_ID;
using Support::SqlTypeMetadata;

constexpr DiagState IMPL_PARAM_DESCRIPTOR_RECORD_DIAG_HY090 = static_cast<DiagState>(83);
constexpr DiagState IMPL_PARAM_DESCRIPTOR_RECORD_DIAG_HY104 = static_cast<DiagState>(94);

// Lengths and precisions become unsigned sizes of the parameter's value cell: a negative one would
// ask for an enormous cell.
void CheckNotNegative(int64_t value) {
    if (value < 0) {
        throw ErrorException(IMPL_PARAM_DESCRIPTOR_RECORD_DIAG_HY104, ODBC_COMPONENT_ID,
                             "InvalidPrecisionOrScale");
    }
}

bool IsDatetimeOrIntervalVerbose(int16_t type) {
    return type == SQL_DATETIME || type == SQL_INTERVAL;
}

Support::orvex_wstring ReadName(SQLPOINTER value, SQLINTEGER bufferLength) {
    if (value == nullptr) {
        return Support::orvex_wstring();
    }
    if (bufferLength == SQL_NTS) {
        return Support::orvex_wstring(static_cast<const char16_t*>(value));
    }
    if (bufferLength < 0) {
        throw ErrorException(IMPL_PARAM_DESCRIPTOR_RECORD_DIAG_HY090, ODBC_COMPONENT_ID,
                             "InvalidStrOrBuffLen");
    }
    // A byte count; an odd last byte cannot hold a character and is ignored.
    return Support::orvex_wstring(
        static_cast<const char16_t*>(value),
        static_cast<int32_t>(bufferLength / static_cast<SQLINTEGER>(sizeof(char16_t))));
}

}  // namespace

ImplParamDescriptorRecord::ImplParamDescriptorRecord(uint16_t parameterNumber)
    : m_metadata(Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(0, false, 0)),
      m_parameterNumber(parameterNumber) {}

ImplParamDescriptorRecord::~ImplParamDescriptorRecord() = default;

bool ImplParamDescriptorRecord::IsValidConciseType(int16_t code) const {
    return IsValidSqlConciseType(code);
}

void ImplParamDescriptorRecord::SetConciseType(int16_t code) {
    if (!IsValidConciseType(code) && !IsDatetimeOrIntervalType(code)) {
        throw InvalidSQLTypeException("IllegalDescConciseType");
    }
    const int16_t type = ConciseToVerboseType(code);
    const int16_t subcode = ConciseToSubcode(code);
    if (type == GetType() && subcode == GetDatetimeIntervalCode()) {
        return;
    }
    Support::SqlTypeMetadataFactory::GetInstance().ChangeSqlType(code, *m_metadata);
    StoreTypeFields(type, subcode);
}

void ImplParamDescriptorRecord::GetField(Support::IWarningListener* listener, int16_t identifier,
                                         SQLPOINTER value, SQLINTEGER bufferLength, SQLINTEGER* length,
                                         bool lengthInCharacters) const {
    const SqlTypeMetadata& metadata = *m_metadata;
    const bool datetimeOrInterval = IsDatetimeOrIntervalVerbose(GetType());
    switch (identifier) {
    case SQL_DESC_CONCISE_TYPE:
        WriteFieldValue<int16_t>(value, metadata.GetSqlType(), length);
        break;
    case SQL_DESC_TYPE:
        WriteFieldValue<int16_t>(value, GetType(), length);
        break;
    case SQL_DESC_DATETIME_INTERVAL_CODE:
        WriteFieldValue<int16_t>(value, GetDatetimeIntervalCode(), length);
        break;
    case SQL_DESC_UNSIGNED:
        WriteFieldValue<int16_t>(value, metadata.IsUnsigned() ? 1 : 0, length);
        break;
    case SQL_DESC_FIXED_PREC_SCALE:
        WriteFieldValue<int16_t>(value, metadata.IsFixedPrecScale() ? 1 : 0, length);
        break;
    case SQL_DESC_CASE_SENSITIVE:
        WriteFieldValue<int32_t>(value, m_caseSensitive, length);
        break;
    case SQL_DESC_TYPE_NAME:
        CopyStringToOutputBuffer(metadata.GetTypeName(), lengthInCharacters, value, bufferLength, length,
                                 listener, nullptr);
        break;
    case SQL_DESC_LOCAL_TYPE_NAME:
        CopyStringToOutputBuffer(metadata.GetLocalTypeName(), lengthInCharacters, value, bufferLength, length,
                                 listener, nullptr);
        break;
    case SQL_DESC_DATETIME_INTERVAL_PRECISION:
        WriteFieldValue<int32_t>(value,
                                 metadata.IsExactNumeric() ? int32_t{metadata.GetPrecision()}
                                                           : static_cast<int32_t>(metadata.GetLength()),
                                 length);
        break;
    case SQL_DESC_NUM_PREC_RADIX:
        WriteFieldValue<int32_t>(value, metadata.GetRadix(), length);
        break;
    case SQL_DESC_PARAMETER_TYPE:
        WriteFieldValue<int16_t>(value, m_parameterType, length);
        break;
    case SQL_DESC_NULLABLE:
        WriteFieldValue<int16_t>(value, m_nullable, length);
        break;
    case SQL_DESC_UNNAMED:
        WriteFieldValue<int16_t>(value, m_unnamed, length);
        break;
    case SQL_DESC_LENGTH:
        WriteFieldValue<SQLULEN>(value, metadata.GetColumnSize(static_cast<uint32_t>(metadata.GetLength())),
                                 length);
        break;
    case SQL_DESC_PRECISION: {
        const bool precise =
            metadata.IsApproximateNumeric() || metadata.IsExactNumeric() || datetimeOrInterval;
        WriteFieldValue<int16_t>(
            value, precise ? metadata.GetPrecision() : static_cast<int16_t>(metadata.GetLength()), length);
        break;
    }
    case SQL_DESC_SCALE:
        WriteFieldValue<int16_t>(value, datetimeOrInterval ? metadata.GetPrecision() : metadata.GetScale(),
                                 length);
        break;
    case SQL_DESC_NAME:
        CopyStringToOutputBuffer(m_name, lengthInCharacters, value, bufferLength, length, listener, nullptr);
        break;
    case SQL_DESC_OCTET_LENGTH:
        WriteFieldValue<SQLLEN>(value, static_cast<SQLLEN>(metadata.GetOctetLength()), length);
        break;
    default:
        throw ODBCInternalException("InvalidDescFieldIdent");
    }
}

void ImplParamDescriptorRecord::SetField(int16_t identifier, SQLPOINTER value, SQLINTEGER bufferLength) {
    m_changed = 1;
    SqlTypeMetadata& metadata = *m_metadata;
    const bool datetimeOrInterval = IsDatetimeOrIntervalVerbose(GetType());
    switch (identifier) {
    case SQL_DESC_CONCISE_TYPE:
        SetConciseType(ReadFieldValue<int16_t>(value));
        break;
    case SQL_DESC_TYPE:
        SetType(ReadFieldValue<int16_t>(value));
        break;
    case SQL_DESC_UNSIGNED:
        metadata.SetUnsigned(ReadFieldValue<int16_t>(value) == 1);
        break;
    case SQL_DESC_CASE_SENSITIVE:
        m_caseSensitive = ReadFieldValue<int32_t>(value);
        break;
    case SQL_DESC_PARAMETER_TYPE:
        m_parameterType = ReadFieldValue<int16_t>(value);
        break;
    case SQL_DESC_DATETIME_INTERVAL_CODE:
        SetDatetimeIntervalCode(ReadFieldValue<int16_t>(value));
        break;
    case SQL_DESC_NULLABLE:
        m_nullable = ReadFieldValue<int16_t>(value);
        break;
    case SQL_DESC_UNNAMED:
        m_unnamed = ReadFieldValue<int16_t>(value);
        break;
    case SQL_DESC_DATETIME_INTERVAL_PRECISION: {
        const int32_t precision = ReadFieldValue<int32_t>(value);
        CheckNotNegative(precision);
        metadata.SetLengthOrIntervalPrecision(static_cast<uint64_t>(precision));
        if (!datetimeOrInterval && !metadata.IsApproximateNumeric()) {
            metadata.SetPrecision(static_cast<int16_t>(precision));
        }
        break;
    }
    case SQL_DESC_LENGTH: {
        const uint64_t newLength = ReadFieldValue<uint64_t>(value);
        if (GetType() == SQL_INTERVAL) {
            metadata.SetColumnSize(static_cast<uint32_t>(newLength));
        } else {
            metadata.SetLengthOrIntervalPrecision(newLength);
        }
        if (!datetimeOrInterval && !metadata.IsApproximateNumeric()) {
            metadata.SetPrecision(static_cast<int16_t>(newLength));
        }
        break;
    }
    case SQL_DESC_PRECISION: {
        if (metadata.IsApproximateNumeric()) {
            break;
        }
        const int16_t precision = ReadFieldValue<int16_t>(value);
        CheckNotNegative(precision);
        metadata.SetPrecision(precision);
        if (datetimeOrInterval) {
            metadata.SetScale(precision);
        } else {
            metadata.SetLengthOrIntervalPrecision(static_cast<uint64_t>(precision));
        }
        break;
    }
    case SQL_DESC_SCALE: {
        const int16_t scale = ReadFieldValue<int16_t>(value);
        metadata.SetScale(scale);
        if (datetimeOrInterval) {
            metadata.SetPrecision(scale);
        }
        break;
    }
    case SQL_DESC_OCTET_LENGTH: {
        const SQLLEN octetLength = ReadFieldValue<SQLLEN>(value);
        if (octetLength < 0) {
            throw ErrorException(IMPL_PARAM_DESCRIPTOR_RECORD_DIAG_HY090, ODBC_COMPONENT_ID,
                                 "InvalidStrOrBuffLen");
        }
        metadata.SetOctetLength(static_cast<uint64_t>(octetLength));
        break;
    }
    case SQL_DESC_NAME:
        m_name = ReadName(value, bufferLength);
        break;
    case SQL_DESC_DATA_PTR:
        CheckConsistency(metadata.GetSqlType(), metadata);
        break;
    default:
        throw ODBCInternalException("InvalidDescFieldIdent");
    }
}

}  // namespace Orvex::ODBC
