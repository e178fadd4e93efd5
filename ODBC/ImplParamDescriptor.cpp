#include "ODBC/ImplParamDescriptor.h"

#include <vector>

#include <sqlext.h>

#include "DSI/BadStateException.h"
#include "DSI/CallbackException.h"
#include "DSI/IQueryExecutor.h"
#include "ODBC/BoundParameterSource.h"
#include "ODBC/CopyStringToOutputBuffer.h"
#include "ODBC/DescriptorFieldValidation.h"
#include "ODBC/DescriptorFieldValue.h"
#include "ODBC/DescriptorRecordSlots.h"
#include "ODBC/ODBCInternalException.h"
#include "ODBC/ParameterRegistration.h"
#include "ODBC/PushedParameterSource.h"
#include "Support/CriticalSectionLock.h"
#include "Support/EncodingInfo.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::ODBC {
namespace {

using Support::CriticalSectionLock;
using Support::DiagState;
using Support::ErrorException;
using Support::ODBC_COMPONENT_ID;

constexpr DiagState IMPL_PARAM_DESCRIPTOR_DIAG_HY091 = static_cast<DiagState>(84);
constexpr DiagState DIAG_HY092 = static_cast<DiagState>(85);

bool IsNumber(const Support::SqlTypeMetadata& type) {
    return type.IsExactNumeric() || type.IsApproximateNumeric() || type.IsInteger();
}

}  // namespace

ImplParamDescriptor::ImplParamDescriptor(HandleValue handle, Support::IMessageSource* messageSource,
                                         Support::ILogger* log, Connection* connection)
    : Descriptor(handle, messageSource, log, connection), m_defaultRecord(0) {
    m_records.resize(1);
}

ImplParamDescriptor::~ImplParamDescriptor() = default;

bool ImplParamDescriptor::IsHeaderField(int16_t identifier) {
    return identifier == SQL_DESC_ARRAY_STATUS_PTR || identifier == SQL_DESC_ROWS_PROCESSED_PTR ||
           identifier == SQL_DESC_COUNT || identifier == SQL_DESC_ALLOC_TYPE;
}

bool ImplParamDescriptor::IsRecordField(int16_t identifier, bool forStoring) {
    return IsImplParamRecordField(identifier, forStoring);
}

void ImplParamDescriptor::CheckFieldWritable(int16_t identifier) {
    switch (identifier) {
    case SQL_DESC_UNSIGNED:
    case SQL_DESC_FIXED_PREC_SCALE:
    case SQL_DESC_CASE_SENSITIVE:
    case SQL_DESC_TYPE_NAME:
    case SQL_DESC_LOCAL_TYPE_NAME:
    case SQL_DESC_NUM_PREC_RADIX:
    case SQL_DESC_NULLABLE:
    case SQL_DESC_ALLOC_TYPE:
        throw ErrorException(IMPL_PARAM_DESCRIPTOR_DIAG_HY091, ODBC_COMPONENT_ID, "ReadOnlyDescField");
    default:
        break;
    }
}

void ImplParamDescriptor::GetField(Support::IWarningListener* listener, uint16_t record, int16_t identifier,
                                   SQLPOINTER value, SQLINTEGER bufferLength, SQLINTEGER* stringLength,
                                   bool lengthInCharacters) {
    CheckFieldIdentifier(identifier, false);
    if (IsHeaderField(identifier)) {
        m_header.GetField(identifier, value, stringLength);
        return;
    }
    if (record == 0) {
        ThrowBookmarkNotSupported();
    }
    const ImplParamDescriptorRecord* found = FindRecordSlotToRead(m_records, record);
    (found != nullptr ? *found : m_defaultRecord)
        .GetField(listener, identifier, value, bufferLength, stringLength, lengthInCharacters);
}

void ImplParamDescriptor::SetField(uint16_t record, int16_t identifier, SQLPOINTER value,
                                   SQLINTEGER bufferLength) {
    CheckFieldIdentifier(identifier, true);
    if (IsHeaderField(identifier)) {
        if (identifier == SQL_DESC_COUNT) {
            SetCount(ReadFieldValue<int16_t>(value));
        } else {
            m_header.SetField(identifier, value);
        }
        return;
    }
    if (record == 0) {
        ThrowBookmarkNotSupported();
    }
    ImplParamDescriptorRecord& target = GetOrCreateRecord(record);
    target.SetField(identifier, value, bufferLength);
    target.SetDescribedByApplication(true);
}

void ImplParamDescriptor::SetFieldFromApp(uint16_t record, int16_t identifier, SQLPOINTER value,
                                          SQLINTEGER bufferLength) {
    CriticalSectionLock lock(GetLock());
    if (identifier == SQL_DESC_UNNAMED) {
        if (record == 0) {
            ThrowBookmarkNotSupported();
        }
        if (static_cast<int16_t>(reinterpret_cast<uintptr_t>(value)) == SQL_NAMED) {
            throw ErrorException(DIAG_HY092, ODBC_COMPONENT_ID, "DescUnnamedNotAllowed");
        }
    }
    Descriptor::SetFieldFromApp(record, identifier, value, bufferLength);
}

bool ImplParamDescriptor::HasRecord(uint16_t record) {
    return HasRecordSlot(m_records, record);
}

void ImplParamDescriptor::DropRecord(uint16_t record) {
    DropRecordSlot(m_records, m_header, record);
}

void ImplParamDescriptor::SetCount(int16_t count) {
    SetRecordSlotCount(m_records, m_header, count);
}

ImplParamDescriptorRecord& ImplParamDescriptor::GetOrCreateRecord(uint16_t record) {
    if (record == 0) {
        ThrowInvalidDescIndex();
    }
    return GetOrCreateRecordSlot(m_records, m_header, record,
                                 [record] { return new ImplParamDescriptorRecord(record); });
}

ImplParamDescriptorRecord* ImplParamDescriptor::GetRecord(uint16_t record) {
    return HasRecord(record) ? m_records[record].get() : nullptr;
}

ImplParamDescriptorRecord& ImplParamDescriptor::GetExistingRecord(uint16_t record) {
    ImplParamDescriptorRecord* found = GetRecord(record);
    if (found == nullptr) {
        throw ODBCInternalException("DescRecNotFound");
    }
    return *found;
}

void ImplParamDescriptor::CheckRecordsSequential(uint16_t count) {
    CheckRecordSlotsSequential(m_records, m_header, count);
}

void ImplParamDescriptor::GetRec(Support::IWarningListener* listener, uint16_t record, SQLWCHAR* name,
                                 SQLSMALLINT bufferLength, SQLSMALLINT* stringLength, SQLSMALLINT* type,
                                 SQLSMALLINT* subtype, SQLLEN* length, SQLSMALLINT* precision,
                                 SQLSMALLINT* scale, SQLSMALLINT* nullable) {
    if (record == 0) {
        ThrowBookmarkNotSupported();
    }
    const ImplParamDescriptorRecord* found = FindRecordSlotToRead(m_records, record);
    const ImplParamDescriptorRecord& source = found != nullptr ? *found : m_defaultRecord;
    CopyStringToOutputBuffer(source.GetName(), true, name, bufferLength, stringLength, listener, nullptr);
    auto read = [&](int16_t identifier, SQLPOINTER value) {
        source.GetField(listener, identifier, value, 0, nullptr, false);
    };
    GetRecTypeFields(read, type, subtype, length, precision, scale);
    read(SQL_DESC_NULLABLE, nullable);
}

void ImplParamDescriptor::SetRec(uint16_t record, SQLSMALLINT type, SQLSMALLINT subtype, SQLLEN length,
                                 SQLSMALLINT precision, SQLSMALLINT scale, SQLPOINTER data, SQLLEN*,
                                 SQLLEN*) {
    if (record == 0) {
        ThrowBookmarkNotSupported();
    }
    GetOrCreateRecord(record);
    SetRecTypeFields(record, type, subtype, length, precision, scale);
    SetField(record, SQL_DESC_DATA_PTR, data, 0);
}

void ImplParamDescriptor::CopyFrom(Descriptor& source) {
    const int16_t count = CopyStatusPtrAndReadCount(source);
    SetCount(0);
    SetCount(count);
    try {
        SQLULEN* processed = nullptr;
        source.GetNonStringField(0, SQL_DESC_ROWS_PROCESSED_PTR, &processed);
        m_header.rowsProcessedPtr = processed;
    } catch (const ErrorException& e) {
        if (!IsInvalidIdentifier(e)) {
            throw;
        }
    }

    constexpr int16_t kTypeFields[] = {SQL_DESC_CONCISE_TYPE,
                                       SQL_DESC_DATETIME_INTERVAL_CODE,
                                       SQL_DESC_DATETIME_INTERVAL_PRECISION,
                                       SQL_DESC_PRECISION,
                                       SQL_DESC_SCALE,
                                       SQL_DESC_LENGTH,
                                       SQL_DESC_OCTET_LENGTH,
                                       SQL_DESC_UNSIGNED};
    constexpr int16_t kOptionalFields[] = {SQL_DESC_PARAMETER_TYPE, SQL_DESC_CASE_SENSITIVE,
                                           SQL_DESC_UNNAMED};
    for (uint16_t n = 1; n <= static_cast<uint16_t>(count); ++n) {
        if (!source.HasRecord(n)) {
            continue;
        }
        for (int16_t identifier : kTypeFields) {
            DescriptorFieldBuffer value{};
            source.GetNonStringField(n, identifier, &value);
            SetField(n, identifier, &value, 0);
        }
        try {
            for (int16_t identifier : kOptionalFields) {
                DescriptorFieldBuffer value{};
                source.GetNonStringField(n, identifier, &value);
                SetField(n, identifier, &value, 0);
            }
            CopyName(source, n);
        } catch (const ErrorException& e) {
            if (!IsInvalidIdentifier(e)) {
                throw;
            }
        }
    }
}

void ImplParamDescriptor::CopyName(Descriptor& source, uint16_t record) {
    SQLINTEGER byteLength = 0;
    {
        CriticalSectionLock lock(source.GetLock());
        source.GetField(nullptr, record, SQL_DESC_NAME, nullptr, 0, &byteLength, false);
    }
    // Room for the terminator in the encoding the text is written in.
    const int32_t unit =
        Support::EncodingInfo::GetNumBytesInCodeUnit(Support::orvex_wstring::GetDriverManagerEncoding());
    std::vector<char16_t> name(static_cast<size_t>(byteLength) / sizeof(char16_t) +
                               static_cast<size_t>(unit));
    {
        CriticalSectionLock lock(source.GetLock());
        source.GetField(nullptr, record, SQL_DESC_NAME, name.data(),
                        static_cast<SQLINTEGER>(name.size() * sizeof(char16_t)), nullptr, false);
    }
    SetField(record, SQL_DESC_NAME, name.data(), byteLength);
}

void ImplParamDescriptor::ClearRecords() {
    CriticalSectionLock lock(GetLock());
    // What the application described stays; only earlier automatic descriptions go.
    int16_t highest = 0;
    for (size_t n = 1; n < m_records.size(); ++n) {
        if (m_records[n] != nullptr && !m_records[n]->IsDescribedByApplication()) {
            m_records[n].reset();
        } else if (m_records[n] != nullptr) {
            highest = static_cast<int16_t>(n);
        }
    }
    m_records.resize(static_cast<size_t>(highest) + 1);
    m_header.count = highest;
    m_header.allocType = SQL_DESC_ALLOC_AUTO;
}

void ImplParamDescriptor::ForgetApplicationDescriptions() {
    CriticalSectionLock lock(GetLock());
    for (auto& record : m_records) {
        if (record != nullptr) {
            record->SetDescribedByApplication(false);
        }
    }
}

void ImplParamDescriptor::PopulateParameters(DSI::IQueryExecutor& executor) {
    CriticalSectionLock lock(GetLock());
    m_isPopulating = true;
    m_isPopulated = true;
    try {
        executor.PopulateParameters(this);
    } catch (...) {
        m_isPopulating = false;
        m_registrations.clear();
        m_engineOnlyRecords.clear();
        throw;
    }
    m_isPopulating = false;
    for (auto& record : m_records) {
        if (record != nullptr) {
            record->SetNumberMarker(!record->IsDescribedByApplication() && IsNumber(record->GetMetadata()));
        }
    }
    for (const auto& engineOnly : m_engineOnlyRecords) {
        GetExistingRecord(engineOnly->GetParameterNumber())
            .SetNumberMarker(IsNumber(engineOnly->GetMetadata()));
    }
    m_registrations.clear();
    m_engineOnlyRecords.clear();
    for (auto& record : m_records) {
        if (record != nullptr) {
            record->CheckConsistency(record->GetMetadata().GetSqlType(), record->GetMetadata());
        }
    }
}

DSI::IParameterSource* ImplParamDescriptor::RegisterParameter(uint16_t number) {
    if (number == 0) {
        throw DSI::CallbackException(ODBC_COMPONENT_ID, "InvalidParamRegistIndex");
    }
    if (!m_isPopulating) {
        throw DSI::BadStateException(ODBC_COMPONENT_ID, "ParamRegistNotPermit");
    }
    CriticalSectionLock lock(GetLock());
    try {
        ImplParamDescriptorRecord* record = &GetOrCreateRecord(number);
        if (record->IsDescribedByApplication()) {
            // The engine still describes the parameter, into a record that is then dropped.
            m_engineOnlyRecords.emplace_back(new ImplParamDescriptorRecord(number));
            record = m_engineOnlyRecords.back().get();
        }
        m_registrations.emplace_back(new ParameterRegistration(*record));
        return m_registrations.back().get();
    } catch (const ErrorException& e) {
        throw DSI::CallbackException(e.GetSourceComponentId(), e.GetMessageKeyOrText(), e.GetRowNumber(),
                                     e.GetColumnNumber());
    }
}

Support::AutoPtr<BoundParameterSource> ImplParamDescriptor::CreateBoundParameterSource(uint16_t record,
                                                                                       bool inputSide) {
    return Support::AutoPtr<BoundParameterSource>(
        new BoundParameterSource(GetExistingRecord(record), inputSide));
}

Support::AutoPtr<PushedParameterSource> ImplParamDescriptor::CreatePushedParameterSource(uint16_t record) {
    return Support::AutoPtr<PushedParameterSource>(new PushedParameterSource(GetExistingRecord(record)));
}

}  // namespace Orvex::ODBC
