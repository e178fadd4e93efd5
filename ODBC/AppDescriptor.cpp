#include "ODBC/AppDescriptor.h"

#include <cstring>

#include <sqlext.h>

#include "ODBC/DescriptorFieldValidation.h"
#include "ODBC/DescriptorFieldValue.h"
#include "ODBC/NoDataException.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlCData.h"

namespace Orvex::ODBC {
namespace {

using Support::DiagState;
using Support::ErrorException;
using Support::ODBC_COMPONENT_ID;

constexpr DiagState DIAG_07002 = static_cast<DiagState>(16);
constexpr DiagState DIAG_07009 = static_cast<DiagState>(19);
constexpr DiagState DIAG_HY024 = static_cast<DiagState>(82);
constexpr DiagState DIAG_HY091 = static_cast<DiagState>(84);
constexpr uint16_t kMaxRecord = 32767;

[[noreturn]] void ThrowBookmarkNotSupported() {
    throw ErrorException(DIAG_07009, ODBC_COMPONENT_ID, "BookmarkColumnNotSupported");
}

bool IsInvalidIdentifier(const ErrorException& e) {
    return e.GetDiagState() == DIAG_HY091;
}

// Room for any fixed-width field value.
union FieldBuffer {
    int16_t int16;
    int32_t int32;
    int64_t int64;
    void* pointer;
};

}  // namespace

AppDescriptor::AppDescriptor(HandleValue handle, Support::IMessageSource* messageSource,
                             Support::ILogger* log, Connection* connection, bool bookmarkAllowed,
                             int16_t allocType)
    : Descriptor(handle, messageSource, log, connection),
      m_defaultRecord(new AppDescriptorRecord()),
      m_bookmarkAllowed(bookmarkAllowed) {
    m_header.allocType = allocType;
    m_records.resize(1);
    if (bookmarkAllowed) {
        m_records[0].reset(new AppDescriptorRecord());
    }
}

AppDescriptor::~AppDescriptor() = default;

bool AppDescriptor::IsHeaderField(int16_t identifier) {
    switch (identifier) {
    case SQL_DESC_ARRAY_SIZE:
    case SQL_DESC_ARRAY_STATUS_PTR:
    case SQL_DESC_BIND_OFFSET_PTR:
    case SQL_DESC_BIND_TYPE:
    case SQL_DESC_COUNT:
    case SQL_DESC_ALLOC_TYPE:
        return true;
    default:
        return false;
    }
}

bool AppDescriptor::IsRecordField(int16_t identifier, bool) {
    return IsAppRecordField(identifier);
}

void AppDescriptor::CheckFieldWritable(int16_t identifier) {
    if (identifier == SQL_DESC_NUM_PREC_RADIX || identifier == SQL_DESC_ALLOC_TYPE) {
        throw ErrorException(DIAG_HY091, ODBC_COMPONENT_ID, "ReadOnlyDescField");
    }
}

void AppDescriptor::GetField(Support::IWarningListener* listener, uint16_t record, int16_t identifier,
                             SQLPOINTER value, SQLINTEGER bufferLength, SQLINTEGER* stringLength,
                             bool lengthInCharacters) {
    CheckFieldIdentifier(identifier, false);
    if (IsHeaderField(identifier)) {
        m_header.GetField(identifier, value, stringLength);
        return;
    }
    if (record == 0 && !m_bookmarkAllowed) {
        ThrowBookmarkNotSupported();
    }
    if (record >= m_records.size()) {
        throw NoDataException("InvalidDescIndex");
    }
    const AppDescriptorRecord* found = m_records[record].get();
    (found != nullptr ? found : m_defaultRecord.get())
        ->GetField(listener, identifier, value, bufferLength, stringLength, lengthInCharacters);
}

void AppDescriptor::SetField(uint16_t record, int16_t identifier, SQLPOINTER value, SQLINTEGER bufferLength) {
    CheckFieldIdentifier(identifier, true);
    if (IsHeaderField(identifier)) {
        if (identifier == SQL_DESC_COUNT) {
            SetCount(ReadFieldValue<int16_t>(value));
        } else if (identifier == SQL_DESC_ARRAY_SIZE && ReadFieldValue<uint64_t>(value) == 0) {
            // Every array walk divides the work into this many rows; none at all is no array.
            throw ErrorException(DIAG_HY024, ODBC_COMPONENT_ID, "InvalidAttrVal");
        } else {
            m_header.SetField(identifier, value);
        }
        return;
    }
    // The parameter descriptor has no bookmark parameter; ODBC lets stores into it pass unnoticed.
    if (record == 0 && !m_bookmarkAllowed) {
        return;
    }
    if (GetOrCreateRecord(record).SetField(identifier, value, bufferLength)) {
        m_bindingsChanged = true;
    }
}

bool AppDescriptor::HasRecord(uint16_t record) {
    return record < m_records.size() && m_records[record] != nullptr;
}

void AppDescriptor::DropRecord(uint16_t record) {
    if (HasRecord(record)) {
        m_records[record].reset();
    }
    if (record > 0 && record == m_header.count) {
        m_records.resize(record);
        int16_t highest = 0;
        for (uint16_t n = 1; n < m_records.size(); ++n) {
            if (m_records[n] != nullptr) {
                highest = static_cast<int16_t>(n);
            }
        }
        m_header.count = highest;
    }
    m_bindingsChanged = true;
}

void AppDescriptor::SetCount(int16_t count) {
    // A negative count would remove the bookmark entry and leave nothing sensible to resize to.
    if (count < 0) {
        throw ErrorException(DIAG_07009, ODBC_COMPONENT_ID, "InvalidDescIndex");
    }
    m_records.resize(static_cast<size_t>(count) + 1);
    m_header.count = count;
}

AppDescriptorRecord& AppDescriptor::GetOrCreateRecord(uint16_t record) {
    if (record > kMaxRecord) {
        throw ErrorException(DIAG_07009, ODBC_COMPONENT_ID, "InvalidDescIndex");
    }
    if (record >= m_records.size()) {
        m_records.resize(static_cast<size_t>(record) + 1);
    }
    if (record > m_header.count) {
        m_header.count = static_cast<int16_t>(record);
    }
    if (m_records[record] == nullptr) {
        m_records[record].reset(new AppDescriptorRecord());
    }
    return *m_records[record];
}

AppDescriptorRecord* AppDescriptor::GetRecord(uint16_t record) {
    return HasRecord(record) ? m_records[record].get() : nullptr;
}

void AppDescriptor::CheckRecordsSequential(uint16_t count) {
    bool sequential = count <= m_header.count;
    for (uint16_t n = 1; sequential && n <= count; ++n) {
        sequential = HasRecord(n);
    }
    if (!sequential) {
        throw ErrorException(DIAG_07002, ODBC_COMPONENT_ID, "DescRecNotSeq");
    }
}

void AppDescriptor::CaptureBindOffset() {
    m_bindOffset = m_header.bindOffsetPtr == nullptr ? 0 : static_cast<int64_t>(*m_header.bindOffsetPtr);
}

void AppDescriptor::GetRec(Support::IWarningListener* listener, uint16_t record, SQLWCHAR*, SQLSMALLINT,
                           SQLSMALLINT*, SQLSMALLINT* type, SQLSMALLINT* subtype, SQLLEN* length,
                           SQLSMALLINT* precision, SQLSMALLINT* scale, SQLSMALLINT*) {
    if (record == 0 && !m_bookmarkAllowed) {
        ThrowBookmarkNotSupported();
    }
    if (record >= m_records.size()) {
        throw NoDataException("InvalidDescIndex");
    }
    const AppDescriptorRecord* found = m_records[record].get();
    const AppDescriptorRecord& source = found != nullptr ? *found : *m_defaultRecord;
    source.GetField(listener, SQL_DESC_TYPE, type, 0, nullptr, false);
    source.GetField(listener, SQL_DESC_DATETIME_INTERVAL_CODE, subtype, 0, nullptr, false);
    source.GetField(listener, SQL_DESC_OCTET_LENGTH, length, 0, nullptr, false);
    source.GetField(listener, SQL_DESC_PRECISION, precision, 0, nullptr, false);
    source.GetField(listener, SQL_DESC_SCALE, scale, 0, nullptr, false);
}

void AppDescriptor::SetRec(uint16_t record, SQLSMALLINT type, SQLSMALLINT subtype, SQLLEN length,
                           SQLSMALLINT precision, SQLSMALLINT scale, SQLPOINTER data, SQLLEN* stringLength,
                           SQLLEN* indicator) {
    if (record == 0 && !m_bookmarkAllowed) {
        ThrowBookmarkNotSupported();
    }
    GetOrCreateRecord(record);
    if (type == SQL_DATETIME || type == SQL_INTERVAL) {
        int16_t concise = type == SQL_DATETIME ? DatetimeSubcodeToConciseType(subtype)
                                               : IntervalSubcodeToConciseType(subtype);
        SetField(record, SQL_DESC_CONCISE_TYPE, &concise, 0);
    } else {
        SetField(record, SQL_DESC_TYPE, &type, 0);
    }
    SetField(record, SQL_DESC_OCTET_LENGTH, &length, 0);
    SetField(record, SQL_DESC_PRECISION, &precision, 0);
    SetField(record, SQL_DESC_SCALE, &scale, 0);
    SetField(record, SQL_DESC_OCTET_LENGTH_PTR, stringLength, 0);
    SetField(record, SQL_DESC_INDICATOR_PTR, indicator, 0);
    SetField(record, SQL_DESC_DATA_PTR, data, 0);
}

void AppDescriptor::CopyFrom(Descriptor& source) {
    int16_t count = 0;
    try {
        source.GetHeaderField(SQL_DESC_COUNT, &count, nullptr);
    } catch (const NoDataException&) {
        count = 0;  // a result without columns
    }
    SQLUSMALLINT* statusPtr = nullptr;
    source.GetHeaderField(SQL_DESC_ARRAY_STATUS_PTR, &statusPtr, nullptr);
    m_header.arrayStatusPtr = statusPtr;
    for (int16_t identifier :
         {int16_t{SQL_DESC_ARRAY_SIZE}, int16_t{SQL_DESC_BIND_OFFSET_PTR}, int16_t{SQL_DESC_BIND_TYPE}}) {
        FieldBuffer value{};
        try {
            source.GetNonStringField(0, identifier, &value);
        } catch (const ErrorException& e) {
            if (!IsInvalidIdentifier(e)) {
                throw;
            }
            continue;
        }
        m_header.SetField(identifier, identifier == SQL_DESC_BIND_OFFSET_PTR ? value.pointer : &value);
    }
    SetCount(0);
    SetCount(count);

    constexpr int16_t kTypeFields[] = {SQL_DESC_CONCISE_TYPE,
                                       SQL_DESC_DATETIME_INTERVAL_CODE,
                                       SQL_DESC_DATETIME_INTERVAL_PRECISION,
                                       SQL_DESC_PRECISION,
                                       SQL_DESC_SCALE,
                                       SQL_DESC_LENGTH,
                                       SQL_DESC_OCTET_LENGTH};
    constexpr int16_t kPointerFields[] = {SQL_DESC_INDICATOR_PTR, SQL_DESC_OCTET_LENGTH_PTR,
                                          SQL_DESC_DATA_PTR};
    for (uint16_t n = m_bookmarkAllowed ? 0 : 1; n <= static_cast<uint16_t>(count); ++n) {
        if (!source.HasRecord(n)) {
            continue;
        }
        for (int16_t identifier : kTypeFields) {
            FieldBuffer value{};
            source.GetNonStringField(n, identifier, &value);
            SetField(n, identifier, &value, 0);
        }
        GetOrCreateRecord(n);
        for (int16_t identifier : kPointerFields) {
            FieldBuffer value{};
            try {
                source.GetNonStringField(n, identifier, &value);
            } catch (const ErrorException& e) {
                if (!IsInvalidIdentifier(e)) {
                    throw;
                }
                break;
            }
            SetField(n, identifier, value.pointer, 0);
        }
    }
}

bool AppDescriptor::FindNextDataAtExecParameter(bool restart, uint64_t& io_row, uint16_t& io_record) {
    const auto count = static_cast<uint16_t>(m_header.count);
    uint64_t row = 1;
    uint16_t startRecord = 1;
    if (!restart) {
        row = io_row;
        startRecord = static_cast<uint16_t>(io_record + 1);
        if (io_record >= count) {
            ++row;
            startRecord = 1;
        }
    }
    const SQLUSMALLINT* operations = m_header.arrayStatusPtr;
    for (; row <= m_header.arraySize; ++row, startRecord = 1) {
        if (operations != nullptr && operations[row - 1] == SQL_PARAM_IGNORE) {
            continue;
        }
        for (uint16_t n = startRecord; n <= count; ++n) {
            AppDescriptorRecord* record = GetRecord(n);
            if (record == nullptr) {
                continue;
            }
            record->SetRowOffsets(m_bindOffset, m_header.bindType, row - 1);
            const SQLLEN* indicator = record->GetCurrentIndicator();
            if (indicator != nullptr && *indicator == SQL_NULL_DATA) {
                continue;
            }
            const SQLLEN* octetLength = record->GetCurrentOctetLength();
            if (octetLength == nullptr) {
                continue;
            }
            if (*octetLength == SQL_DATA_AT_EXEC || *octetLength <= SQL_LEN_DATA_AT_EXEC_OFFSET) {
                io_row = row;
                io_record = n;
                return true;
            }
        }
    }
    return false;
}

}  // namespace Orvex::ODBC
