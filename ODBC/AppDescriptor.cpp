#include "ODBC/AppDescriptor.h"

#include <atomic>
#include <cstring>

#include <sqlext.h>

#include "ODBC/DescriptorFieldValidation.h"
#include "ODBC/DescriptorFieldValue.h"
#include "ODBC/DescriptorRecordSlots.h"
#include "ODBC/ODBCInternalException.h"
#include "ODBC/ReadLengthCell.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlCData.h"

namespace Orvex::ODBC {
namespace {

using Support::DiagState;
using Support::ErrorException;
using Support::ODBC_COMPONENT_ID;

constexpr DiagState DIAG_HY024 = static_cast<DiagState>(82);
constexpr DiagState APP_DESCRIPTOR_DIAG_HY091 = static_cast<DiagState>(84);

// Starts above 0, which a cursor that has planned nothing yet holds.
uint64_t NextBindingsVersion() {
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

AppDescriptor::AppDescriptor(HandleValue handle, Support::IMessageSource* messageSource,
                             Support::ILogger* log, Connection* connection, bool bookmarkAllowed,
                             int16_t allocType)
    : Descriptor(handle, messageSource, log, connection),
      m_defaultRecord(new AppDescriptorRecord()),
      m_bookmarkAllowed(bookmarkAllowed),
      m_bindingsVersion(NextBindingsVersion()) {
    m_header.allocType = allocType;
    m_records.resize(1);
    if (bookmarkAllowed) {
        m_records[0].reset(new AppDescriptorRecord());
    }
}

AppDescriptor::~AppDescriptor() = default;

void AppDescriptor::MarkBindingsChanged() {
    m_bindingsVersion = NextBindingsVersion();
}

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
        throw ErrorException(APP_DESCRIPTOR_DIAG_HY091, ODBC_COMPONENT_ID, "ReadOnlyDescField");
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
    const AppDescriptorRecord* found = FindRecordSlotToRead(m_records, record);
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
    // Any record field counts: a new type unbinds the record and changes how its values convert.
    GetOrCreateRecord(record).SetField(identifier, value, bufferLength);
    MarkBindingsChanged();
}

bool AppDescriptor::HasRecord(uint16_t record) {
    return HasRecordSlot(m_records, record);
}

void AppDescriptor::DropRecord(uint16_t record) {
    DropRecordSlot(m_records, m_header, record);
    MarkBindingsChanged();
}

void AppDescriptor::SetCount(int16_t count) {
    // A lower count frees records that an open cursor may have planned its next rowset with.
    SetRecordSlotCount(m_records, m_header, count);
    MarkBindingsChanged();
}

AppDescriptorRecord& AppDescriptor::GetOrCreateRecord(uint16_t record) {
    if (!HasRecord(record)) {
        MarkBindingsChanged();
    }
    return GetOrCreateRecordSlot(m_records, m_header, record, [] { return new AppDescriptorRecord(); });
}

AppDescriptorRecord* AppDescriptor::GetRecord(uint16_t record) {
    return HasRecord(record) ? m_records[record].get() : nullptr;
}

AppDescriptorRecord& AppDescriptor::GetRecordAtSet(uint16_t record, uint64_t set) {
    AppDescriptorRecord* found = GetRecord(record);
    if (found == nullptr) {
        throw ODBCInternalException("DescRecNotFound");
    }
    found->SetRowOffsets(m_bindOffset, m_header.bindType, set - 1);
    return *found;
}

void AppDescriptor::CheckRecordsSequential(uint16_t count) {
    CheckRecordSlotsSequential(m_records, m_header, count);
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
    const AppDescriptorRecord* found = FindRecordSlotToRead(m_records, record);
    const AppDescriptorRecord& source = found != nullptr ? *found : *m_defaultRecord;
    GetRecTypeFields(
        [&](int16_t identifier, SQLPOINTER value) {
            source.GetField(listener, identifier, value, 0, nullptr, false);
        },
        type, subtype, length, precision, scale);
}

void AppDescriptor::SetRec(uint16_t record, SQLSMALLINT type, SQLSMALLINT subtype, SQLLEN length,
                           SQLSMALLINT precision, SQLSMALLINT scale, SQLPOINTER data, SQLLEN* stringLength,
                           SQLLEN* indicator) {
    if (record == 0 && !m_bookmarkAllowed) {
        ThrowBookmarkNotSupported();
    }
    GetOrCreateRecord(record);
    SetRecTypeFields(record, type, subtype, length, precision, scale);
    SetField(record, SQL_DESC_OCTET_LENGTH_PTR, stringLength, 0);
    SetField(record, SQL_DESC_INDICATOR_PTR, indicator, 0);
    SetField(record, SQL_DESC_DATA_PTR, data, 0);
}

void AppDescriptor::CopyFrom(Descriptor& source) {
    const int16_t count = CopyStatusPtrAndReadCount(source);
    for (int16_t identifier :
         {int16_t{SQL_DESC_ARRAY_SIZE}, int16_t{SQL_DESC_BIND_OFFSET_PTR}, int16_t{SQL_DESC_BIND_TYPE}}) {
        DescriptorFieldBuffer value{};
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
            DescriptorFieldBuffer value{};
            source.GetNonStringField(n, identifier, &value);
            SetField(n, identifier, &value, 0);
        }
        GetOrCreateRecord(n);
        for (int16_t identifier : kPointerFields) {
            DescriptorFieldBuffer value{};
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
            if (indicator != nullptr && ReadLengthCell(indicator) == SQL_NULL_DATA) {
                continue;
            }
            const SQLLEN* octetLength = record->GetCurrentOctetLength();
            if (octetLength == nullptr) {
                continue;
            }
            const SQLLEN length = ReadLengthCell(octetLength);
            if (length == SQL_DATA_AT_EXEC || length <= SQL_LEN_DATA_AT_EXEC_OFFSET) {
                io_row = row;
                io_record = n;
                return true;
            }
        }
    }
    return false;
}

}  // namespace Orvex::ODBC
