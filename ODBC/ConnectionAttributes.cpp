#include "ODBC/ConnectionAttributes.h"

#include <string>

#include <sql.h>
#include <sqlext.h>

#include "DSI/DSIStatementPropertyTable.h"
#include "DSI/IConnection.h"
#include "DSI/IStatement.h"
#include "ODBC/Connection.h"
#include "ODBC/ConnectionAttributeCatalogue.h"
#include "ODBC/ConnectionPropertyMap.h"
#include "ODBC/CopyAttributeDataToBuffer.h"
#include "ODBC/NoDataException.h"
#include "ODBC/StatementAttributeCatalogue.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"

namespace Orvex::ODBC {

using Support::AttributeData;
using Support::AutoPtr;
using Support::CriticalSectionLock;
using Support::ErrorException;

namespace {

constexpr const char* kConnectionAttributesNamespace = "Orvex::ODBC";
constexpr const char* kConnectionAttributesClass = "ConnectionAttributes";
constexpr Support::DiagState kConnectionAttributesOptionValueChanged =
    static_cast<Support::DiagState>(9);  // 01S02
constexpr Support::DiagState kConnectionAttributesInvalidAttributeValue =
    static_cast<Support::DiagState>(82);  // HY024
constexpr Support::DiagState kConnectionAttributesInvalidAttribute =
    static_cast<Support::DiagState>(85);  // HY092
constexpr Support::DiagState kConnectionAttributesNotSupported =
    static_cast<Support::DiagState>(101);  // HYC00

// The statement attributes whose values the connection's statements can honour only in one form.
struct OnlyValue {
    SQLINTEGER attribute;
    SQLULEN value;
};

constexpr OnlyValue kOnlyValues[] = {
    {SQL_ATTR_CURSOR_TYPE, SQL_CURSOR_FORWARD_ONLY},
    {SQL_ATTR_CONCURRENCY, SQL_CONCUR_READ_ONLY},
    {SQL_ATTR_CURSOR_SENSITIVITY, SQL_INSENSITIVE},
    {SQL_ATTR_CURSOR_SCROLLABLE, SQL_NONSCROLLABLE},
    {SQL_ATTR_USE_BOOKMARKS, SQL_UB_OFF},
};

// False when attribute is one of the above and value is not its one accepted value.
bool IsHonoured(SQLINTEGER attribute, SQLPOINTER value) {
    const SQLULEN number = reinterpret_cast<SQLULEN>(value);
    for (const OnlyValue& entry : kOnlyValues) {
        if (entry.attribute == attribute) {
            return number == entry.value;
        }
    }
    return true;
}

std::vector<Support::orvex_wstring> AttributeNumber(SQLINTEGER attribute) {
    return {Support::orvex_wstring(std::to_string(attribute))};
}

}  // namespace

ConnectionAttributes::ConnectionAttributes(Connection& connection)
    : AttributeStore(connection.GetDiagManager()), m_connection(connection) {
    SetDefaults();
}

ConnectionAttributes::~ConnectionAttributes() = default;

void ConnectionAttributes::SetDefaults() {
    ReplaceValue(SQL_ATTR_ASYNC_ENABLE, AttributeData::MakeNewUIntNative(SQL_ASYNC_ENABLE_OFF));
    ReplaceValue(SQL_ATTR_METADATA_ID, AttributeData::MakeNewUInt32(SQL_FALSE));
}

void ConnectionAttributes::OnParentAttributeChanged(SQLINTEGER attribute, SQLPOINTER value,
                                                    SQLINTEGER stringLength) {
    SetAttribute(attribute, value, stringLength);
}

void ConnectionAttributes::GetAttribute(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                                        SQLINTEGER* stringLength) {
    CriticalSectionLock lock(m_lock);
    const AttributeData* data = GetAttributeData(attribute);
    CopyAttributeDataToBuffer(&GetDiagnostics(), *data, bufferLength, value, stringLength);
}

void ConnectionAttributes::SetAttribute(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength) {
    Support::ILogger* log = m_connection.GetLog();
    if (log != nullptr && log->GetLogLevel() > Support::LOG_DEBUG) {
        log->LogFunctionEntrance(kConnectionAttributesNamespace, kConnectionAttributesClass, "SetAttribute");
    }
    CriticalSectionLock lock(m_lock);
    if (attribute == SQL_ATTR_ASYNC_ENABLE &&
        static_cast<uint32_t>(reinterpret_cast<uintptr_t>(value)) == SQL_ASYNC_ENABLE_ON) {
        throw ErrorException(kConnectionAttributesNotSupported, Support::ODBC_COMPONENT_ID,
                             u"SetAsyncEnabNotSupported");
    }
    const bool isConnectionAttribute = ConnectionAttributeCatalogue::IsKnown(attribute);
    if ((isConnectionAttribute && ConnectionAttributeCatalogue::IsReadOnly(attribute)) ||
        (attribute != SQL_ATTR_ASYNC_ENABLE && attribute != SQL_ATTR_METADATA_ID &&
         StatementAttributeCatalogue::IsKnown(attribute) &&
         StatementAttributeCatalogue::IsReadOnly(attribute))) {
        throw ErrorException(kConnectionAttributesInvalidAttribute, Support::ODBC_COMPONENT_ID,
                             u"CannotSetReadOnlyAttr");
    }
    DSI::IConnection& dataStoreConnection = m_connection.GetDataStoreConnection();
    Support::AttributeDataType type;
    bool isStatementAttribute = false;
    if (isConnectionAttribute) {
        type = ConnectionAttributeCatalogue::GetValueType(attribute);
    } else if (StatementAttributeCatalogue::IsKnown(attribute)) {
        type = StatementAttributeCatalogue::GetValueType(attribute);
        isStatementAttribute = true;
    } else if (dataStoreConnection.IsCustomProperty(attribute)) {
        type = dataStoreConnection.GetCustomPropertyType(attribute);
    } else {
        if (log != nullptr) {
            log->LogInfo(kConnectionAttributesNamespace, kConnectionAttributesClass, "SetAttribute",
                         "Invalid attribute: %d", static_cast<int>(attribute));
        }
        ThrowInvalidAttribute(attribute);
    }
    AutoPtr<AttributeData> data = MakeAttributeData(value, type, stringLength);
    if (isStatementAttribute) {
        if (!IsHonoured(attribute, value)) {
            if (attribute == SQL_ATTR_CURSOR_TYPE) {
                GetDiagnostics().PostWarning(kConnectionAttributesOptionValueChanged,
                                             Support::ODBC_COMPONENT_ID, u"OptAttrValChangedWarn", -1, -1);
                return;
            }
            throw ErrorException(kConnectionAttributesInvalidAttributeValue, Support::ODBC_COMPONENT_ID,
                                 u"InvalidAttrVal");
        }
        data = HeldByStatements(attribute, std::move(data));
        ReplaceValue(attribute, std::move(data));
    } else if (ConnectionAttributeCatalogue::IsStoredLocally(attribute)) {
        ReplaceValue(attribute, std::move(data));
    } else {
        int32_t key = 0;
        if (ConnectionPropertyMap::FindAttributeProperty(attribute, key)) {
            dataStoreConnection.SetProperty(key, std::move(data));
        } else {
            dataStoreConnection.SetCustomProperty(attribute, std::move(data));
        }
    }
    NotifyListeners(attribute, value, stringLength);
}

AutoPtr<AttributeData> ConnectionAttributes::HeldByStatements(SQLINTEGER attribute,
                                                              AutoPtr<AttributeData> data) {
    int32_t key = 0;
    if (!m_connection.IsConnected() ||
        !DSI::DSIStatementPropertyTable::GetInstance().GetKeyForAttribute(attribute, key)) {
        return data;
    }
    // A statement of the connection says which value holds, as it would for its own attribute.
    AutoPtr<DSI::IStatement> probe = m_connection.GetDataStoreConnection().CreateStatement();
    if (probe->IsValidPropertyValue(key, data.get())) {
        return data;
    }
    AutoPtr<AttributeData> nearest = probe->GetNearestValidValue(key, data.get());
    if (!nearest) {
        throw ErrorException(kConnectionAttributesInvalidAttributeValue, Support::ODBC_COMPONENT_ID,
                             u"InvalidAttrVal");
    }
    GetDiagnostics().PostWarning(kConnectionAttributesOptionValueChanged, Support::ODBC_COMPONENT_ID,
                                 u"OptAttrValChangedWarn", -1, -1);
    return nearest;
}

AttributeData* ConnectionAttributes::GetAttributeData(SQLINTEGER attribute) {
    CriticalSectionLock lock(m_lock);
    if (StatementAttributeCatalogue::IsKnown(attribute)) {
        AttributeData* stored = FindValue(attribute);
        if (stored != nullptr) {
            return stored;
        }
    }
    return FindAttributeData(attribute);
}

AttributeData* ConnectionAttributes::FindAttributeData(SQLINTEGER attribute) {
    if (attribute == SQL_ATTR_ANSI_APP) {
        ThrowInvalidAttribute(attribute);
    }
    if (ConnectionAttributeCatalogue::IsKnown(attribute) &&
        ConnectionAttributeCatalogue::IsStoredLocally(attribute)) {
        AttributeData* stored = FindValue(attribute);
        if (stored == nullptr) {
            throw NoDataException(u"AttrValNotFound");
        }
        return stored;
    }
    DSI::IConnection& dataStoreConnection = m_connection.GetDataStoreConnection();
    int32_t key = 0;
    if (ConnectionPropertyMap::FindAttributeProperty(attribute, key)) {
        return dataStoreConnection.GetProperty(key);
    }
    if (dataStoreConnection.IsCustomProperty(attribute)) {
        return dataStoreConnection.GetCustomProperty(attribute);
    }
    ThrowInvalidAttribute(attribute);
}

bool ConnectionAttributes::IsCustomAttribute(SQLINTEGER attribute) {
    CriticalSectionLock lock(m_lock);
    return m_connection.GetDataStoreConnection().IsCustomProperty(attribute);
}

Support::AttributeDataType ConnectionAttributes::GetCustomAttributeType(SQLINTEGER attribute) {
    CriticalSectionLock lock(m_lock);
    DSI::IConnection& dataStoreConnection = m_connection.GetDataStoreConnection();
    if (!dataStoreConnection.IsCustomProperty(attribute)) {
        ThrowInvalidAttribute(attribute);
    }
    return dataStoreConnection.GetCustomPropertyType(attribute);
}

bool ConnectionAttributes::HasAttributeValue(SQLINTEGER attribute) {
    CriticalSectionLock lock(m_lock);
    if (!ConnectionAttributeCatalogue::IsKnown(attribute)) {
        return false;
    }
    if (ConnectionAttributeCatalogue::IsStoredLocally(attribute)) {
        return FindValue(attribute) != nullptr;
    }
    return m_connection.GetDataStoreConnection().IsCustomProperty(attribute);
}

AttributeData* ConnectionAttributes::GetStoredAttribute(SQLINTEGER attribute) {
    CriticalSectionLock lock(m_lock);
    if (StatementAttributeCatalogue::IsKnown(attribute) &&
        !ConnectionAttributeCatalogue::IsKnown(attribute)) {
        // Both kinds a new statement takes over: the ones it keeps itself and the data store's.
        const bool inherited = StatementAttributeCatalogue::IsLocalAttribute(attribute) ||
                               StatementAttributeCatalogue::IsDataStoreAttribute(attribute);
        return inherited ? FindValue(attribute) : nullptr;
    }
    if (!ConnectionAttributeCatalogue::IsKnown(attribute)) {
        ThrowInvalidAttribute(attribute);
    }
    return ConnectionAttributeCatalogue::IsStoredLocally(attribute) ? FindValue(attribute) : nullptr;
}

void ConnectionAttributes::ThrowInvalidAttribute(SQLINTEGER attribute) {
    throw ErrorException(kConnectionAttributesInvalidAttribute, Support::ODBC_COMPONENT_ID,
                         u"InvalidAttrIdent", AttributeNumber(attribute));
}

}  // namespace Orvex::ODBC
