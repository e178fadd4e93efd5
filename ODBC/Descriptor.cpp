#include "ODBC/Descriptor.h"

#include <cstdint>
#include <cstring>
#include <new>

#include <sqlext.h>

#include "ODBC/DescriptorFieldValidation.h"
#include "ODBC/InvalidTypeException.h"
#include "ODBC/NoDataException.h"
#include "ODBC/ODBCInternalException.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ILogger.h"

namespace Orvex::ODBC {
namespace {

using Support::CriticalSectionLock;
using Support::DiagState;
using Support::ErrorException;
using Support::ODBC_COMPONENT_ID;

constexpr DiagState DESCRIPTOR_DIAG_07009 = static_cast<DiagState>(19);
constexpr DiagState DIAG_HY001 = static_cast<DiagState>(64);
constexpr DiagState DESCRIPTOR_DIAG_HY021 = static_cast<DiagState>(81);
constexpr DiagState DESCRIPTOR_DIAG_HY091 = static_cast<DiagState>(84);
constexpr const char* kDescriptorNamespace = "Orvex::ODBC";
constexpr const char* kDescriptorClass = "Descriptor";

// The SQLPOINTER argument of SQLSetDescField carries an integer in the pointer itself.
union FieldValue {
    int16_t int16;
    uint16_t uint16;
    int32_t int32;
    uint32_t uint32;
    int64_t int64;
};

}  // namespace

Descriptor::Descriptor(HandleValue handle, Support::IMessageSource* messageSource, Support::ILogger* log,
                       Connection* connection)
    : m_handle(handle), m_diagManager(messageSource, u"", u""), m_log(log), m_connection(connection) {}

Descriptor::~Descriptor() = default;

bool Descriptor::IsExplicit() {
    return false;
}

void Descriptor::RegisterDeleteListener(IDescriptorDeleteListener*) {
    throw ODBCInternalException("CannotAssocNonExpDescWithDeleteListener");
}

void Descriptor::UnregisterDeleteListener(IDescriptorDeleteListener*) {
    throw ODBCInternalException("CannotAssocNonExpDescWithDeleteListener");
}

void Descriptor::DropRecord(uint16_t) {
    throw ODBCInternalException("CannotDropRecOfImplRowDesc");
}

void Descriptor::SetFieldFromApp(uint16_t record, int16_t identifier, SQLPOINTER value,
                                 SQLINTEGER bufferLength) {
    CheckFieldWritable(identifier);
    const DescFieldKind kind = GetFieldValueKind(identifier);
    const auto bits = reinterpret_cast<uintptr_t>(value);
    FieldValue converted{};
    switch (kind) {
    case DescFieldKind::Int16:
        converted.int16 = static_cast<int16_t>(bits);
        break;
    case DescFieldKind::UInt16:
        converted.uint16 = static_cast<uint16_t>(bits);
        break;
    case DescFieldKind::Int32:
        converted.int32 = static_cast<int32_t>(bits);
        break;
    case DescFieldKind::UInt32:
        converted.uint32 = static_cast<uint32_t>(bits);
        break;
    case DescFieldKind::Len:
    case DescFieldKind::ULen:
        converted.int64 = static_cast<int64_t>(bits);
        break;
    default:
        SetField(record, identifier, value, bufferLength);
        return;
    }
    SetField(record, identifier, &converted, bufferLength);
}

void Descriptor::CheckFieldIdentifier(int16_t identifier, bool forStoring) {
    if (!IsHeaderField(identifier) && !IsRecordField(identifier, forStoring)) {
        throw ErrorException(DESCRIPTOR_DIAG_HY091, ODBC_COMPONENT_ID, "InvalidDescFieldIdent");
    }
}

int16_t Descriptor::CopyStatusPtrAndReadCount(Descriptor& source) {
    int16_t count = 0;
    try {
        source.GetHeaderField(SQL_DESC_COUNT, &count, nullptr);
    } catch (const NoDataException&) {
        count = 0;
    }
    SQLUSMALLINT* statusPtr = nullptr;
    source.GetHeaderField(SQL_DESC_ARRAY_STATUS_PTR, &statusPtr, nullptr);
    m_header.arrayStatusPtr = statusPtr;
    return count;
}

void Descriptor::SetRecTypeFields(uint16_t record, SQLSMALLINT type, SQLSMALLINT subtype, SQLLEN length,
                                  SQLSMALLINT precision, SQLSMALLINT scale) {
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
}

void Descriptor::GetHeaderField(int16_t identifier, SQLPOINTER value, SQLINTEGER* stringLength) {
    if (value == nullptr) {
        throw ODBCInternalException("InvalidOutputBuff");
    }
    if (!IsHeaderField(identifier)) {
        throw ODBCInternalException("DescFieldNotSupported");
    }
    CriticalSectionLock lock(m_lock);
    GetField(nullptr, 0, identifier, value, 0, stringLength, false);
}

void Descriptor::SetHeaderField(int16_t identifier, SQLPOINTER value) {
    if (!IsHeaderField(identifier)) {
        throw ErrorException(DESCRIPTOR_DIAG_HY091, ODBC_COMPONENT_ID, "InvalidDescFieldIdent");
    }
    CriticalSectionLock lock(m_lock);
    SetField(0, identifier, value, 0);
}

void Descriptor::GetNonStringField(uint16_t record, int16_t identifier, SQLPOINTER value) {
    if (value == nullptr) {
        throw ODBCInternalException("InvalidOutputBuff");
    }
    if (IsStringField(identifier)) {
        throw ODBCInternalException("CannotGetStrDescFieldInNonStrMethod");
    }
    CriticalSectionLock lock(m_lock);
    GetField(nullptr, record, identifier, value, 0, nullptr, false);
}

template <class Work>
SQLRETURN Descriptor::RunODBCCall(const char* functionName, SQLSMALLINT recNumber, bool isStore,
                                  Work&& work) {
    if (m_log != nullptr && m_log->GetLogLevel() > Support::LOG_DEBUG) {
        m_log->LogFunctionEntrance(kDescriptorNamespace, kDescriptorClass, functionName);
    }
    m_diagManager.Clear();
    try {
        try {
            if (recNumber < 0) {
                throw ErrorException(DESCRIPTOR_DIAG_07009, ODBC_COMPONENT_ID, "InvalidDescIndex");
            }
            work();
        } catch (const NoDataException&) {
            if (!isStore) {
                return SQL_NO_DATA;
            }
            throw;
        } catch (const InvalidTypeException& e) {
            if (!isStore) {
                throw;
            }
            throw ErrorException(DESCRIPTOR_DIAG_HY021, e.GetSourceComponentId(), e.GetMessageKeyOrText(),
                                 e.GetMessageParams());
        }
    } catch (ErrorException& e) {
        m_diagManager.PostError(e);
        if (m_log != nullptr) {
            m_log->LogErrorException(kDescriptorNamespace, kDescriptorClass, functionName, e);
        }
        return SQL_ERROR;
    } catch (const std::bad_alloc&) {
        m_diagManager.PostError(DIAG_HY001, ODBC_COMPONENT_ID, "MemAllocErr", -1, -1);
        return SQL_ERROR;
    } catch (...) {
        m_diagManager.PostError(Support::DIAG_GENERAL_ERROR, ODBC_COMPONENT_ID, "GenErr", -1, -1);
        return SQL_ERROR;
    }
    return m_diagManager.GetRecordCount() > 0 ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
}

SQLRETURN Descriptor::SQLCopyDesc(Descriptor* source) {
    return RunODBCCall("SQLCopyDesc", 0, true, [&] {
        if (source == nullptr) {
            throw ODBCInternalException("InvalidDescHandle");
        }
        // Copying onto itself would first empty the very records it reads.
        if (source == this) {
            return;
        }
        // One fixed order for the two locks, so two copies in opposite directions cannot deadlock.
        Descriptor& first = m_handle < source->m_handle ? *this : *source;
        Descriptor& second = m_handle < source->m_handle ? *source : *this;
        CriticalSectionLock firstLock(first.m_lock);
        CriticalSectionLock secondLock(second.m_lock);
        CopyFrom(*source);
    });
}

SQLRETURN Descriptor::SQLGetDescFieldW(SQLSMALLINT recNumber, SQLSMALLINT fieldIdentifier, SQLPOINTER value,
                                       SQLINTEGER bufferLength, SQLINTEGER* stringLength) {
    return RunODBCCall("SQLGetDescFieldW", recNumber, false, [&] {
        CriticalSectionLock lock(m_lock);
        const auto record = static_cast<uint16_t>(recNumber);
        if (fieldIdentifier == SQL_DESC_BIND_TYPE) {
            // ODBC gives this field as a 32-bit value although the descriptor keeps 64 bits.
            uint64_t bindType = 0;
            GetField(&m_diagManager, record, fieldIdentifier, &bindType, 0, nullptr, false);
            if (value != nullptr) {
                const auto low = static_cast<uint32_t>(bindType);
                std::memcpy(value, &low, sizeof(low));
            }
            if (stringLength != nullptr) {
                *stringLength = sizeof(uint32_t);
            }
            return;
        }
        GetField(&m_diagManager, record, fieldIdentifier, value, bufferLength, stringLength, false);
    });
}

SQLRETURN Descriptor::SQLGetDescRecW(SQLSMALLINT recNumber, SQLWCHAR* name, SQLSMALLINT bufferLength,
                                     SQLSMALLINT* stringLength, SQLSMALLINT* type, SQLSMALLINT* subtype,
                                     SQLLEN* length, SQLSMALLINT* precision, SQLSMALLINT* scale,
                                     SQLSMALLINT* nullable) {
    return RunODBCCall("SQLGetDescRecW", recNumber, false, [&] {
        CriticalSectionLock lock(m_lock);
        GetRec(&m_diagManager, static_cast<uint16_t>(recNumber), name, bufferLength, stringLength, type,
               subtype, length, precision, scale, nullable);
    });
}

SQLRETURN Descriptor::SQLSetDescFieldW(SQLSMALLINT recNumber, SQLSMALLINT fieldIdentifier, SQLPOINTER value,
                                       SQLINTEGER bufferLength) {
    return RunODBCCall("SQLSetDescFieldW", recNumber, true, [&] {
        CriticalSectionLock lock(m_lock);
        if (fieldIdentifier == SQL_DESC_BIND_TYPE) {
            const auto low = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(value));
            SetFieldFromApp(static_cast<uint16_t>(recNumber), fieldIdentifier,
                            reinterpret_cast<SQLPOINTER>(static_cast<uintptr_t>(low)), 8);
            return;
        }
        SetFieldFromApp(static_cast<uint16_t>(recNumber), fieldIdentifier, value, bufferLength);
    });
}

SQLRETURN Descriptor::SQLSetDescRec(SQLSMALLINT recNumber, SQLSMALLINT type, SQLSMALLINT subtype,
                                    SQLLEN length, SQLSMALLINT precision, SQLSMALLINT scale, SQLPOINTER data,
                                    SQLLEN* stringLength, SQLLEN* indicator) {
    return RunODBCCall("SQLSetDescRec", recNumber, true, [&] {
        CriticalSectionLock lock(m_lock);
        SetRec(static_cast<uint16_t>(recNumber), type, subtype, length, precision, scale, data, stringLength,
               indicator);
    });
}

}  // namespace Orvex::ODBC
