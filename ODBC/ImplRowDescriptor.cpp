#include "ODBC/ImplRowDescriptor.h"

#include <sqlext.h>

#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "ODBC/CopyStringToOutputBuffer.h"
#include "ODBC/DescriptorFieldValidation.h"
#include "ODBC/DescriptorFieldValue.h"
#include "ODBC/NoDataException.h"
#include "ODBC/ODBCInternalException.h"
#include "Support/CriticalSectionLock.h"
#include "Support/EncodingInfo.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::ODBC {
namespace {

using Support::DiagState;
using Support::ErrorException;
using Support::ODBC_COMPONENT_ID;
using Support::orvex_wstring;

constexpr DiagState IMPL_ROW_DESCRIPTOR_DIAG_07009 = static_cast<DiagState>(19);
constexpr DiagState DIAG_HY007 = static_cast<DiagState>(67);
constexpr DiagState DIAG_HY016 = static_cast<DiagState>(76);

[[noreturn]] void ThrowCannotModify() {
    throw ErrorException(DIAG_HY016, ODBC_COMPONENT_ID, "CannotModImpRowDesc");
}

// The column's answer must be one of ODBC's values; anything else is a fault of the data store.
int16_t CheckedValue(int32_t value, int32_t highest, const char* fieldName) {
    if (value < 0 || value > highest) {
        throw ODBCInternalException("DescFieldValueNotSupported",
                                    {orvex_wstring(fieldName), orvex_wstring(std::to_string(value))});
    }
    return static_cast<int16_t>(value);
}

bool ImplRowDescriptorHasFractionalSeconds(int16_t code) {
    return code == 10 || code == 11 || code == 92 || code == 93;
}

void WriteString(const orvex_wstring& text, Support::IWarningListener* listener, SQLPOINTER value,
                 SQLINTEGER bufferLength, SQLINTEGER* length, bool lengthInCharacters) {
    CopyStringToOutputBuffer(text, lengthInCharacters, value, bufferLength, length, listener, nullptr);
}

}  // namespace

ImplRowDescriptor::ImplRowDescriptor(HandleValue handle, Support::IMessageSource* messageSource,
                                     Support::ILogger* log, Connection* connection)
    : Descriptor(handle, messageSource, log, connection) {}

ImplRowDescriptor::~ImplRowDescriptor() = default;

bool ImplRowDescriptor::IsHeaderField(int16_t identifier) {
    return identifier == SQL_DESC_ARRAY_STATUS_PTR || identifier == SQL_DESC_ROWS_PROCESSED_PTR ||
           identifier == SQL_DESC_COUNT || identifier == SQL_DESC_ALLOC_TYPE;
}

bool ImplRowDescriptor::IsRecordField(int16_t identifier, bool) {
    return IsImplRowRecordField(identifier);
}

void ImplRowDescriptor::CheckFieldWritable(int16_t identifier) {
    if (identifier != SQL_DESC_ARRAY_STATUS_PTR && identifier != SQL_DESC_ROWS_PROCESSED_PTR) {
        ThrowCannotModify();
    }
}

void ImplRowDescriptor::SetResultColumns(DSI::IColumns* columns) {
    Support::CriticalSectionLock lock(GetLock());
    m_columns = columns;
    m_header.count = columns == nullptr ? 0 : static_cast<int16_t>(columns->GetColumnCount());
    m_hasMetadata = true;
}

bool ImplRowDescriptor::HasRecord(uint16_t record) {
    return m_hasMetadata && record >= 1 && record <= static_cast<uint16_t>(m_header.count);
}

DSI::IColumn& ImplRowDescriptor::GetColumnForRead(uint16_t record) {
    if (!m_hasMetadata) {
        throw ErrorException(DIAG_HY007, ODBC_COMPONENT_ID, "StmtNotPrep");
    }
    if (record == 0) {
        throw ErrorException(IMPL_ROW_DESCRIPTOR_DIAG_07009, ODBC_COMPONENT_ID, "BookmarkColumnNotSupported");
    }
    if (m_columns == nullptr || record > static_cast<uint16_t>(m_header.count)) {
        throw NoDataException("DescRecNotFound");
    }
    return *m_columns->GetColumn(static_cast<uint16_t>(record - 1));
}

void ImplRowDescriptor::GetField(Support::IWarningListener* listener, uint16_t record, int16_t identifier,
                                 SQLPOINTER value, SQLINTEGER bufferLength, SQLINTEGER* length,
                                 bool lengthInCharacters) {
    CheckFieldIdentifier(identifier, false);
    if (IsHeaderField(identifier)) {
        if (identifier == SQL_DESC_COUNT) {
            if (!m_hasMetadata) {
                throw ErrorException(DIAG_HY007, ODBC_COMPONENT_ID, "StmtNotPrep");
            }
            if (m_header.count == 0) {
                throw NoDataException("InvalidDescCount");
            }
        }
        m_header.GetField(identifier, value, length);
        return;
    }
    DSI::IColumn& column = GetColumnForRead(record);
    const Support::SqlTypeMetadata& metadata = *column.GetMetadata();
    const int16_t code = metadata.GetSqlType();
    const uint32_t columnSize = column.GetColumnSize();
    orvex_wstring text;
    switch (identifier) {
    case SQL_DESC_CONCISE_TYPE:
        WriteFieldValue<int16_t>(value, code, length);
        break;
    case SQL_DESC_TYPE:
        WriteFieldValue<int16_t>(value, ConciseToVerboseType(code), length);
        break;
    case SQL_DESC_DATETIME_INTERVAL_CODE:
        WriteFieldValue<int16_t>(value, ConciseToSubcode(code), length);
        break;
    case SQL_COLUMN_LENGTH:
    case SQL_DESC_OCTET_LENGTH: {
        SQLLEN octets = static_cast<SQLLEN>(metadata.GetOctetLength());
        if (metadata.IsWideCharacter()) {
            octets = static_cast<SQLLEN>(columnSize) *
                     Support::EncodingInfo::GetNumBytesInCodeUnit(metadata.GetEncoding());
        } else if (metadata.IsCharacter() || metadata.IsBinary()) {
            octets = static_cast<SQLLEN>(columnSize);
        }
        WriteFieldValue<SQLLEN>(value, octets, length);
        break;
    }
    case SQL_COLUMN_PRECISION:
    case SQL_DESC_DATETIME_INTERVAL_PRECISION: {
        int32_t precision = static_cast<int32_t>(columnSize);
        if (metadata.IsExactNumeric()) {
            precision = metadata.GetPrecision();
        } else if (metadata.IsInterval()) {
            precision = static_cast<int32_t>(metadata.GetLength());
        }
        WriteFieldValue<int32_t>(value, precision, length);
        break;
    }
    case SQL_COLUMN_SCALE:
    case SQL_DESC_SCALE:
        WriteFieldValue<int16_t>(value,
                                 (ImplRowDescriptorHasFractionalSeconds(code) || metadata.IsInterval())
                                     ? metadata.GetPrecision()
                                     : metadata.GetScale(),
                                 length);
        break;
    case SQL_DESC_PRECISION: {
        const bool precise = metadata.IsApproximateNumeric() || metadata.IsExactNumeric() ||
                             ImplRowDescriptorHasFractionalSeconds(code) || metadata.IsInterval();
        WriteFieldValue<int16_t>(value, precise ? metadata.GetPrecision() : static_cast<int16_t>(columnSize),
                                 length);
        break;
    }
    case SQL_DESC_LENGTH:
        WriteFieldValue<SQLULEN>(
            value,
            metadata.IsExactNumeric() ? static_cast<SQLULEN>(metadata.GetPrecision()) : SQLULEN{columnSize},
            length);
        break;
    case SQL_DESC_DISPLAY_SIZE:
        WriteFieldValue<SQLLEN>(value, static_cast<SQLLEN>(metadata.GetDisplaySize(columnSize)), length);
        break;
    case SQL_DESC_UNSIGNED:
        WriteFieldValue<int16_t>(value, metadata.IsUnsigned() ? 1 : 0, length);
        break;
    case SQL_DESC_FIXED_PREC_SCALE:
        WriteFieldValue<int16_t>(value, metadata.IsFixedPrecScale() ? 1 : 0, length);
        break;
    case SQL_DESC_NUM_PREC_RADIX:
        WriteFieldValue<int32_t>(value, metadata.GetRadix(), length);
        break;
    case SQL_DESC_UPDATABLE:
        WriteFieldValue<int16_t>(value, CheckedValue(column.GetUpdatable(), 2, "SQL_DESC_UPDATABLE"), length);
        break;
    case SQL_DESC_SEARCHABLE:
        WriteFieldValue<int16_t>(value, CheckedValue(column.GetSearchable(), 3, "SQL_DESC_SEARCHABLE"),
                                 length);
        break;
    case SQL_DESC_NULLABLE:
        WriteFieldValue<int16_t>(value, CheckedValue(column.IsNullable(), 2, "SQL_DESC_NULLABLE"), length);
        break;
    case SQL_DESC_AUTO_UNIQUE_VALUE:
        WriteFieldValue<int32_t>(value, column.IsAutoUnique() ? 1 : 0, length);
        break;
    case SQL_DESC_CASE_SENSITIVE:
        WriteFieldValue<int32_t>(value, column.IsCaseSensitive() ? 1 : 0, length);
        break;
    case SQL_DESC_UNNAMED:
        WriteFieldValue<int16_t>(value, column.IsUnnamed() ? SQL_UNNAMED : SQL_NAMED, length);
        break;
    case SQL_DESC_NAME:
        if (!column.IsUnnamed()) {
            column.GetName(text);
        }
        WriteString(text, listener, value, bufferLength, length, lengthInCharacters);
        break;
    case SQL_DESC_BASE_COLUMN_NAME:
        column.GetName(text);
        WriteString(text, listener, value, bufferLength, length, lengthInCharacters);
        break;
    case SQL_DESC_TABLE_NAME:
    case SQL_DESC_BASE_TABLE_NAME:
        column.GetTableName(text);
        WriteString(text, listener, value, bufferLength, length, lengthInCharacters);
        break;
    case SQL_DESC_SCHEMA_NAME:
        column.GetSchemaName(text);
        WriteString(text, listener, value, bufferLength, length, lengthInCharacters);
        break;
    case SQL_DESC_CATALOG_NAME:
        column.GetCatalogName(text);
        WriteString(text, listener, value, bufferLength, length, lengthInCharacters);
        break;
    case SQL_DESC_LABEL:
        column.GetLabel(text);
        WriteString(text, listener, value, bufferLength, length, lengthInCharacters);
        break;
    case SQL_DESC_TYPE_NAME:
        WriteString(metadata.GetTypeName(), listener, value, bufferLength, length, lengthInCharacters);
        break;
    case SQL_DESC_LITERAL_PREFIX:
        WriteString(metadata.GetLiteralPrefix(), listener, value, bufferLength, length, lengthInCharacters);
        break;
    case SQL_DESC_LITERAL_SUFFIX:
        WriteString(metadata.GetLiteralSuffix(), listener, value, bufferLength, length, lengthInCharacters);
        break;
    case SQL_DESC_LOCAL_TYPE_NAME:
        WriteString(metadata.GetLocalTypeName(), listener, value, bufferLength, length, lengthInCharacters);
        break;
    default:  // the driver's own field
        WriteFieldValue<int16_t>(value, metadata.GetCustomAttribute(), length);
        break;
    }
}

void ImplRowDescriptor::SetField(uint16_t, int16_t identifier, SQLPOINTER value, SQLINTEGER) {
    if (identifier != SQL_DESC_ARRAY_STATUS_PTR && identifier != SQL_DESC_ROWS_PROCESSED_PTR) {
        ThrowCannotModify();
    }
    m_header.SetField(identifier, value);
}

void ImplRowDescriptor::CopyFrom(Descriptor&) {
    ThrowCannotModify();
}

void ImplRowDescriptor::GetRec(Support::IWarningListener* listener, uint16_t record, SQLWCHAR* name,
                               SQLSMALLINT bufferLength, SQLSMALLINT* stringLength, SQLSMALLINT* type,
                               SQLSMALLINT* subtype, SQLLEN* length, SQLSMALLINT* precision,
                               SQLSMALLINT* scale, SQLSMALLINT* nullable) {
    if (record == 0) {
        throw ErrorException(IMPL_ROW_DESCRIPTOR_DIAG_07009, ODBC_COMPONENT_ID, "BookmarkColumnNotSupported");
    }
    DSI::IColumn& column = GetColumnForRead(record);
    orvex_wstring text;
    if (!column.IsUnnamed()) {
        column.GetName(text);
    }
    CopyStringToOutputBuffer(text, true, name, bufferLength, stringLength, listener, nullptr);
    auto read = [&](int16_t identifier, SQLPOINTER value) {
        GetField(listener, record, identifier, value, 0, nullptr, false);
    };
    GetRecTypeFields(read, type, subtype, length, precision, scale);
    read(SQL_DESC_NULLABLE, nullable);
}

void ImplRowDescriptor::SetRec(uint16_t, SQLSMALLINT, SQLSMALLINT, SQLLEN, SQLSMALLINT, SQLSMALLINT,
                               SQLPOINTER, SQLLEN*, SQLLEN*) {
    ThrowCannotModify();
}

}  // namespace Orvex::ODBC
