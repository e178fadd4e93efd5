#include "ODBC/AppDescriptorRecord.h"

#include <sqlext.h>

#include "ODBC/DescriptorFieldValidation.h"
#include "ODBC/DescriptorFieldValue.h"
#include "ODBC/InvalidCTypeException.h"
#include "ODBC/ODBCInternalException.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlCDataPool.h"
#include "Support/TypedDataWrapper/SqlCTypeMetadataInitializer.h"

namespace Orvex::ODBC {
namespace {

using Support::SqlCTypeMetadata;

constexpr Support::DiagState APP_DESCRIPTOR_RECORD_DIAG_HY090 = static_cast<Support::DiagState>(83);

bool IsNumericCType(const SqlCTypeMetadata& metadata) {
    return metadata.IsApproximateNumeric() || metadata.IsExactNumeric();
}

SQLLEN* OffsetCell(SQLLEN* base, int64_t offset) {
    return base == nullptr ? nullptr : reinterpret_cast<SQLLEN*>(reinterpret_cast<uint8_t*>(base) + offset);
}

}  // namespace

AppDescriptorRecord::AppDescriptorRecord()
    : m_cData(Support::SqlCDataPool::GetInstance().Get(SQL_C_DEFAULT)) {
    m_cData->GetMetadata() = SqlCTypeMetadata();
    Support::SqlCTypeMetadataInitializer::InitializeCTypeMetadata(SQL_C_DEFAULT, m_cData->GetMetadata(),
                                                                  true);
}

AppDescriptorRecord::~AppDescriptorRecord() {
    try {
        Support::SqlCDataPool::GetInstance().Return(m_cData);
    } catch (...) {
        // The pool could not grow: the value is simply freed with the record.
    }
}

bool AppDescriptorRecord::IsValidConciseType(int16_t code) const {
    return IsValidCConciseType(code);
}

void AppDescriptorRecord::SetConciseType(int16_t code) {
    if (!IsValidConciseType(code) && !IsDatetimeOrIntervalType(code)) {
        throw InvalidCTypeException("IllegalDescConciseType");
    }
    // A new type starts from that type's defaults: nothing of the old binding survives, the data
    // pointer included.
    SqlCTypeMetadata fresh;
    Support::SqlCTypeMetadataInitializer::InitializeCTypeMetadata(code, fresh, true);
    m_cData->GetMetadata() = fresh;
    m_cData->Reset();
    StoreTypeFields(ConciseToVerboseType(code), ConciseToSubcode(code));
}

void AppDescriptorRecord::GetField(Support::IWarningListener*, int16_t identifier, SQLPOINTER value,
                                   SQLINTEGER, SQLINTEGER* length, bool) const {
    const SqlCTypeMetadata& metadata = m_cData->GetMetadata();
    const bool numeric = IsNumericCType(metadata);
    const bool datetimeOrInterval = metadata.IsDatetime() || metadata.IsInterval();
    switch (identifier) {
    case SQL_DESC_CONCISE_TYPE:
        WriteFieldValue<int16_t>(value, metadata.GetCType(), length);
        break;
    case SQL_DESC_TYPE:
        WriteFieldValue<int16_t>(value, GetType(), length);
        break;
    case SQL_DESC_DATETIME_INTERVAL_CODE:
        WriteFieldValue<int16_t>(value, GetDatetimeIntervalCode(), length);
        break;
    case SQL_DESC_LENGTH:
        WriteFieldValue<SQLULEN>(
            value, numeric ? static_cast<SQLULEN>(metadata.GetPrecision()) : metadata.GetLength(), length);
        break;
    case SQL_DESC_DATETIME_INTERVAL_PRECISION:
        WriteFieldValue<int32_t>(
            value, numeric ? int32_t{metadata.GetPrecision()} : static_cast<int32_t>(metadata.GetLength()),
            length);
        break;
    case SQL_DESC_PRECISION:
        WriteFieldValue<int16_t>(value,
                                 (numeric || datetimeOrInterval) ? metadata.GetPrecision()
                                                                 : static_cast<int16_t>(metadata.GetLength()),
                                 length);
        break;
    case SQL_DESC_SCALE:
        WriteFieldValue<int16_t>(value, datetimeOrInterval ? metadata.GetPrecision() : metadata.GetScale(),
                                 length);
        break;
    case SQL_DESC_NUM_PREC_RADIX:
        WriteFieldValue<int32_t>(value, metadata.GetRadix(), length);
        break;
    case SQL_DESC_OCTET_LENGTH:
        WriteFieldValue<SQLLEN>(value, static_cast<SQLLEN>(metadata.GetOctetLength()), length);
        break;
    case SQL_DESC_OCTET_LENGTH_PTR:
        WriteFieldValue<SQLLEN*>(value, m_octetLengthPtr, length);
        break;
    case SQL_DESC_INDICATOR_PTR:
        WriteFieldValue<SQLLEN*>(value, m_indicatorPtr, length);
        break;
    case SQL_DESC_DATA_PTR:
        WriteFieldValue<void*>(value, m_cData->GetDataPointer(), length);
        break;
    default:
        throw ODBCInternalException("InvalidDescFieldIdent");
    }
}

void AppDescriptorRecord::SetField(int16_t identifier, SQLPOINTER value, SQLINTEGER) {
    SqlCTypeMetadata& metadata = m_cData->GetMetadata();
    const bool interval = GetType() == SQL_INTERVAL;
    switch (identifier) {
    case SQL_DESC_CONCISE_TYPE:
        SetConciseType(ReadFieldValue<int16_t>(value));
        return;
    case SQL_DESC_TYPE:
        SetType(ReadFieldValue<int16_t>(value));
        return;
    case SQL_DESC_DATETIME_INTERVAL_CODE:
        SetDatetimeIntervalCode(ReadFieldValue<int16_t>(value));
        return;
    case SQL_DESC_DATETIME_INTERVAL_PRECISION: {
        const int32_t precision = ReadFieldValue<int32_t>(value);
        metadata.SetLength(static_cast<uint64_t>(precision));
        metadata.ClearDefaultLeadingPrecision();
        if (!interval) {
            metadata.SetPrecision(static_cast<int16_t>(precision));
        }
        return;
    }
    case SQL_DESC_LENGTH: {
        const uint64_t newLength = ReadFieldValue<uint64_t>(value);
        metadata.SetLength(newLength);
        if (!interval) {
            metadata.SetPrecision(static_cast<int16_t>(newLength));
        }
        return;
    }
    case SQL_DESC_PRECISION: {
        const int16_t precision = ReadFieldValue<int16_t>(value);
        metadata.SetPrecision(precision);
        metadata.ClearDefaultPrecision();
        if (interval) {
            metadata.SetScale(precision);
        } else {
            metadata.SetLength(static_cast<uint64_t>(precision));
        }
        return;
    }
    case SQL_DESC_SCALE: {
        const int16_t scale = ReadFieldValue<int16_t>(value);
        metadata.SetScale(scale);
        if (interval) {
            metadata.SetPrecision(scale);
        }
        return;
    }
    case SQL_DESC_OCTET_LENGTH: {
        // The octet length bounds every write into the application's buffer: a negative one would
        // read as an enormous capacity.
        const SQLLEN octetLength = ReadFieldValue<SQLLEN>(value);
        if (octetLength < 0) {
            throw Support::ErrorException(APP_DESCRIPTOR_RECORD_DIAG_HY090, Support::ODBC_COMPONENT_ID,
                                          "InvalidStrOrBuffLen");
        }
        metadata.SetOctetLength(static_cast<uint64_t>(octetLength));
        return;
    }
    case SQL_DESC_OCTET_LENGTH_PTR:
        m_octetLengthPtr = static_cast<SQLLEN*>(value);
        return;
    case SQL_DESC_INDICATOR_PTR:
        m_indicatorPtr = static_cast<SQLLEN*>(value);
        return;
    case SQL_DESC_DATA_PTR:
        CheckConsistency(metadata.GetCType(), metadata);
        m_cData->SetDataPointer(value);
        return;
    default:
        throw ODBCInternalException("InvalidDescFieldIdent");
    }
}

void AppDescriptorRecord::SetRowOffsets(int64_t bindOffset, uint64_t bindType, uint64_t row) {
    int64_t dataStride = 0;
    int64_t lengthStride = 0;
    GetRowStrides(bindType, dataStride, lengthStride);
    m_lengthOffset = bindOffset + lengthStride * static_cast<int64_t>(row);
    m_cData->SetOffset(bindOffset + dataStride * static_cast<int64_t>(row));
}

void AppDescriptorRecord::GetRowStrides(uint64_t bindType, int64_t& dataStride, int64_t& lengthStride) const {
    if (bindType > 0) {
        dataStride = static_cast<int64_t>(bindType);
        lengthStride = static_cast<int64_t>(bindType);
        return;
    }
    const SqlCTypeMetadata& metadata = m_cData->GetMetadata();
    dataStride = static_cast<int64_t>(metadata.IsFixedSize() ? metadata.GetFixedOctetLength()
                                                             : metadata.GetOctetLength());
    lengthStride = static_cast<int64_t>(sizeof(SQLLEN));
}

SQLLEN* AppDescriptorRecord::GetCurrentIndicator() const {
    return OffsetCell(m_indicatorPtr, m_lengthOffset);
}

SQLLEN* AppDescriptorRecord::GetCurrentOctetLength() const {
    return OffsetCell(m_octetLengthPtr, m_lengthOffset);
}

}  // namespace Orvex::ODBC
