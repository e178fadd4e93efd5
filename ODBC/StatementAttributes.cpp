#include "ODBC/StatementAttributes.h"

#include <string>

#include <sql.h>
#include <sqlext.h>

#include "DSI/DSIStatementPropertyTable.h"
#include "DSI/IConnection.h"
#include "DSI/IStatement.h"
#include "ODBC/AppDescriptor.h"
#include "ODBC/Connection.h"
#include "ODBC/ConnectionAttributes.h"
#include "ODBC/ConnectionPropertyMap.h"
#include "ODBC/CopyAttributeDataToBuffer.h"
#include "ODBC/DiagManager.h"
#include "ODBC/Driver.h"
#include "ODBC/ImplParamDescriptor.h"
#include "ODBC/ImplRowDescriptor.h"
#include "ODBC/NoDataException.h"
#include "ODBC/ODBCInternalException.h"
#include "ODBC/Statement.h"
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

constexpr const char* kStatementAttributesNamespace = "Orvex::ODBC";
constexpr const char* kStatementAttributesClass = "StatementAttributes";

constexpr Support::DiagState kStatementAttributesOptionValueChanged =
    static_cast<Support::DiagState>(9);  // 01S02
constexpr Support::DiagState kStatementAttributesInvalidAttributeValue =
    static_cast<Support::DiagState>(82);                                                         // HY024
constexpr Support::DiagState kInvalidAttributeIdentifier = static_cast<Support::DiagState>(85);  // HY092
constexpr Support::DiagState kCannotModifyImplDescriptor = static_cast<Support::DiagState>(77);  // HY017
constexpr Support::DiagState kOptionalFeature = static_cast<Support::DiagState>(101);            // HYC00

struct DefaultValue {
    SQLINTEGER attribute;
    uint64_t value;
};

// The store's own defaults; the local attributes and the data store ones among them are the
// attributes a statement takes over from its connection.
constexpr DefaultValue kDefaults[] = {
    {SQL_ATTR_CURSOR_SENSITIVITY, 0},
    {SQL_ATTR_CURSOR_SCROLLABLE, 0},
    {SQL_ATTR_QUERY_TIMEOUT, 0},
    {SQL_ATTR_MAX_ROWS, 0},
    {SQL_ATTR_NOSCAN, 0},
    {SQL_ATTR_MAX_LENGTH, 0},
    {SQL_ATTR_ASYNC_ENABLE, 0},
    {SQL_ATTR_CURSOR_TYPE, 0},
    {SQL_ATTR_CONCURRENCY, 1},
    {SQL_ROWSET_SIZE, 1},
    {SQL_ATTR_RETRIEVE_DATA, 1},
    {SQL_ATTR_USE_BOOKMARKS, 0},
    {SQL_ATTR_ROW_NUMBER, 0},
    {SQL_ATTR_ENABLE_AUTO_IPD, 0},
    {SQL_ATTR_METADATA_ID, 0},
};
static_assert(sizeof(kDefaults) / sizeof(kDefaults[0]) == 15);

enum class DescriptorKind { ARD, APD, IRD, IPD };

struct DescriptorFieldAttribute {
    SQLINTEGER attribute;
    DescriptorKind descriptor;
    int16_t field;
};

constexpr DescriptorFieldAttribute kDescriptorFields[] = {
    {SQL_ATTR_ROW_BIND_TYPE, DescriptorKind::ARD, SQL_DESC_BIND_TYPE},
    {SQL_ATTR_PARAM_BIND_OFFSET_PTR, DescriptorKind::APD, SQL_DESC_BIND_OFFSET_PTR},
    {SQL_ATTR_PARAM_BIND_TYPE, DescriptorKind::APD, SQL_DESC_BIND_TYPE},
    {SQL_ATTR_PARAM_OPERATION_PTR, DescriptorKind::APD, SQL_DESC_ARRAY_STATUS_PTR},
    {SQL_ATTR_PARAM_STATUS_PTR, DescriptorKind::IPD, SQL_DESC_ARRAY_STATUS_PTR},
    {SQL_ATTR_PARAMS_PROCESSED_PTR, DescriptorKind::IPD, SQL_DESC_ROWS_PROCESSED_PTR},
    {SQL_ATTR_PARAMSET_SIZE, DescriptorKind::APD, SQL_DESC_ARRAY_SIZE},
    {SQL_ATTR_ROW_BIND_OFFSET_PTR, DescriptorKind::ARD, SQL_DESC_BIND_OFFSET_PTR},
    {SQL_ATTR_ROW_OPERATION_PTR, DescriptorKind::ARD, SQL_DESC_ARRAY_STATUS_PTR},
    {SQL_ATTR_ROW_STATUS_PTR, DescriptorKind::IRD, SQL_DESC_ARRAY_STATUS_PTR},
    {SQL_ATTR_ROWS_FETCHED_PTR, DescriptorKind::IRD, SQL_DESC_ROWS_PROCESSED_PTR},
    {SQL_ATTR_ROW_ARRAY_SIZE, DescriptorKind::ARD, SQL_DESC_ARRAY_SIZE},
};
static_assert(sizeof(kDescriptorFields) / sizeof(kDescriptorFields[0]) == 12);

const DescriptorFieldAttribute* FindDescriptorField(SQLINTEGER attribute) {
    for (const DescriptorFieldAttribute& entry : kDescriptorFields) {
        if (entry.attribute == attribute) {
            return &entry;
        }
    }
    return nullptr;
}

Descriptor& DescriptorOf(Statement& statement, DescriptorKind kind) {
    switch (kind) {
    case DescriptorKind::ARD:
        return statement.GetCurrentARD();
    case DescriptorKind::APD:
        return statement.GetCurrentAPD();
    case DescriptorKind::IRD:
        return statement.GetIRD();
    case DescriptorKind::IPD:
        break;
    }
    return statement.GetIPD();
}

}  // namespace

uint64_t StatementAttributes::ReadUnsigned(const AttributeData& data) {
    switch (data.GetType()) {
    case Support::ATTR_UINT16:
        return data.GetUInt16Value();
    case Support::ATTR_INT16:
        return static_cast<uint64_t>(data.GetInt16Value());
    case Support::ATTR_INT32:
        return static_cast<uint64_t>(data.GetInt32Value());
    case Support::ATTR_INT_NATIVE:
        return static_cast<uint64_t>(data.GetIntNativeValue());
    case Support::ATTR_UINT32:
    case Support::ATTR_UINT_NATIVE:
        return data.GetUIntNativeValue();
    default:
        throw ODBCInternalException("AttrDataTypeNotRecog");
    }
}

namespace {

std::vector<Support::orvex_wstring> IdentifierParameter(SQLINTEGER attribute) {
    return {Support::orvex_wstring(std::to_string(attribute))};
}

[[noreturn]] void ThrowInvalidIdentifier(SQLINTEGER attribute) {
    throw ErrorException(kInvalidAttributeIdentifier, Support::ODBC_COMPONENT_ID, "InvalidAttrIdent",
                         IdentifierParameter(attribute));
}

// The statement property key of a data store attribute; false for the others.
bool FindPropertyKey(SQLINTEGER attribute, int32_t& key) {
    return StatementAttributeCatalogue::IsDataStoreAttribute(attribute) &&
           DSI::DSIStatementPropertyTable::GetInstance().GetKeyForAttribute(attribute, key);
}

}  // namespace

bool StatementAttributes::IsSupportedAttributeValue(SQLINTEGER attribute, const AttributeData& value) {
    switch (attribute) {
    case SQL_ATTR_CURSOR_TYPE:
        return ReadUnsigned(value) == SQL_CURSOR_FORWARD_ONLY;
    case SQL_ATTR_CONCURRENCY:
        return ReadUnsigned(value) == SQL_CONCUR_READ_ONLY;
    case SQL_ATTR_CURSOR_SENSITIVITY:
        return ReadUnsigned(value) == SQL_INSENSITIVE;
    case SQL_ATTR_USE_BOOKMARKS:
        return ReadUnsigned(value) == SQL_UB_OFF;
    case SQL_ATTR_CURSOR_SCROLLABLE:
        return ReadUnsigned(value) == SQL_NONSCROLLABLE;
    case SQL_ROWSET_SIZE:
        // SQLExtendedFetch divides its work into this many rows: none at all would never move on.
        return ReadUnsigned(value) != 0;
    default:
        return true;
    }
}

StatementAttributes::StatementAttributes(Statement& statement, ConnectionAttributes& connectionAttributes)
    : AttributeStore(statement.GetDiagManager()),
      m_statement(statement),
      m_connectionAttributes(connectionAttributes) {
    InitializeLocalValues();
    ApplyConnectionDataStoreValues();
    m_connectionAttributes.RegisterListener(this);
}

StatementAttributes::~StatementAttributes() {
    m_connectionAttributes.UnregisterListener(this);
}

AutoPtr<AttributeData> StatementAttributes::GetDefaultValue(SQLINTEGER attribute) {
    for (const DefaultValue& entry : kDefaults) {
        if (entry.attribute == attribute) {
            return AttributeData::MakeNewUIntNative(entry.value);
        }
    }
    throw ODBCInternalException("ObtainDefaultStmtAttrValueFailed");
}

bool StatementAttributes::IsAutoIPDSupported(bool required) {
    int32_t key = 0;
    const AttributeData* property = nullptr;
    if (ConnectionPropertyMap::FindAttributeProperty(SQL_ATTR_AUTO_IPD, key)) {
        property = m_statement.GetConnection().GetDataStoreConnection().GetProperty(key);
    }
    if (property == nullptr) {
        if (required) {
            throw ODBCInternalException("ObtainCheckingConnAttrFailed");
        }
        return false;
    }
    return ReadUnsigned(*property) == 1;
}

void StatementAttributes::InitializeLocalValues() {
    for (const DefaultValue& entry : kDefaults) {
        const SQLINTEGER attribute = entry.attribute;
        if (!StatementAttributeCatalogue::IsLocalAttribute(attribute)) {
            continue;
        }
        AutoPtr<AttributeData> value;
        if (attribute == SQL_ATTR_ENABLE_AUTO_IPD) {
            value = AttributeData::MakeNewUIntNative(IsAutoIPDSupported(false) ? 1 : 0);
        } else if (const AttributeData* inherited = m_connectionAttributes.GetStoredAttribute(attribute)) {
            // Cursor shapes this driver cannot give fall back to the default rather than being taken.
            if (!IsSupportedAttributeValue(attribute, *inherited)) {
                value = GetDefaultValue(attribute);
            } else {
                value = AttributeData::MakeNewUIntNative(ReadUnsigned(*inherited));
            }
        } else {
            value = GetDefaultValue(attribute);
        }
        ReplaceValue(attribute, std::move(value));
    }
}

void StatementAttributes::ApplyConnectionDataStoreValues() {
    DSI::IStatement& dataStoreStatement = m_statement.GetDataStoreStatement();
    for (const DefaultValue& entry : kDefaults) {
        int32_t key = 0;
        if (!FindPropertyKey(entry.attribute, key)) {
            continue;
        }
        const AttributeData* inherited = m_connectionAttributes.GetStoredAttribute(entry.attribute);
        if (inherited == nullptr) {
            continue;
        }
        AutoPtr<AttributeData> copy = inherited->Clone();
        if (dataStoreStatement.IsValidPropertyValue(key, copy.get())) {
            dataStoreStatement.SetProperty(key, std::move(copy));
        }
    }
}

void StatementAttributes::SetAttribute(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength) {
    CriticalSectionLock lock(m_lock);
    Support::ILogger* log = m_statement.GetLog();
    if (log != nullptr && log->GetLogLevel() > Support::LOG_DEBUG) {
        log->LogFunctionEntrance(kStatementAttributesNamespace, kStatementAttributesClass, "SetAttribute");
    }

    switch (attribute) {
    case SQL_ATTR_ASYNC_ENABLE:
        // Statements only ever run synchronously, so asking for that is always granted and changes nothing.
        if (reinterpret_cast<uintptr_t>(value) == SQL_ASYNC_ENABLE_OFF) {
            return;
        }
        throw ErrorException(kOptionalFeature, Support::ODBC_COMPONENT_ID, "SetAsyncEnabNotSupported");
    case SQL_ATTR_IMP_ROW_DESC:
    case SQL_ATTR_IMP_PARAM_DESC:
        throw ErrorException(kCannotModifyImplDescriptor, Support::ODBC_COMPONENT_ID,
                             "CannotSetImpDescHandle");
    case SQL_ATTR_ROW_NUMBER:
        throw ErrorException(kInvalidAttributeIdentifier, Support::ODBC_COMPONENT_ID,
                             "CannotSetReadOnlyAttr");
    default:
        break;
    }
    if (StatementAttributeCatalogue::IsDescriptorFieldAttribute(attribute)) {
        SetDescriptorFieldAttribute(attribute, value, stringLength);
        return;
    }
    if (StatementAttributeCatalogue::IsDescriptorHandleAttribute(attribute)) {
        SetAppDescriptorAttribute(attribute, value);
        return;
    }
    if (attribute == SQL_ATTR_ENABLE_AUTO_IPD && !IsAutoIPDSupported(true)) {
        throw ErrorException(kOptionalFeature, Support::ODBC_COMPONENT_ID, "AutoPopIpdNotSupported");
    }

    DSI::IStatement& dataStoreStatement = m_statement.GetDataStoreStatement();
    Support::AttributeDataType type;
    if (StatementAttributeCatalogue::IsKnown(attribute)) {
        type = StatementAttributeCatalogue::GetValueType(attribute);
    } else if (dataStoreStatement.IsCustomProperty(attribute)) {
        type = dataStoreStatement.GetCustomPropertyType(attribute);
    } else {
        if (log != nullptr) {
            log->LogInfo(kStatementAttributesNamespace, kStatementAttributesClass, "SetAttribute",
                         "Invalid attribute: %d", static_cast<int>(attribute));
        }
        ThrowInvalidIdentifier(attribute);
    }
    AutoPtr<AttributeData> newValue = MakeAttributeData(value, type, stringLength);

    int32_t key = 0;
    if (StatementAttributeCatalogue::IsLocalAttribute(attribute)) {
        if (!IsSupportedAttributeValue(attribute, *newValue)) {
            if (attribute != SQL_ATTR_CURSOR_TYPE) {
                throw ErrorException(kStatementAttributesInvalidAttributeValue, Support::ODBC_COMPONENT_ID,
                                     "InvalidAttrVal");
            }
            // The cursor stays forward-only; the application is told its choice was replaced.
            GetDiagnostics().PostWarning(kStatementAttributesOptionValueChanged, Support::ODBC_COMPONENT_ID,
                                         "OptAttrValChangedWarn", -1, -1);
            return;
        }
        ReplaceValue(attribute, std::move(newValue));
    } else if (FindPropertyKey(attribute, key)) {
        if (!dataStoreStatement.IsValidPropertyValue(key, newValue.get())) {
            if (!StatementAttributeCatalogue::AllowsNearestValue(attribute)) {
                throw ErrorException(kStatementAttributesInvalidAttributeValue, Support::ODBC_COMPONENT_ID,
                                     "InvalidAttrVal");
            }
            AutoPtr<AttributeData> nearest = dataStoreStatement.GetNearestValidValue(key, newValue.get());
            if (!nearest) {
                throw ErrorException(kStatementAttributesInvalidAttributeValue, Support::ODBC_COMPONENT_ID,
                                     "InvalidAttrVal");
            }
            newValue = std::move(nearest);
            // Closing the cursor goes back to the value from before this set.
            if (const AttributeData* current = dataStoreStatement.GetProperty(key)) {
                m_savedValues[attribute] = current->Clone();
            }
            GetDiagnostics().PostWarning(kStatementAttributesOptionValueChanged, Support::ODBC_COMPONENT_ID,
                                         "OptAttrValChangedWarn", -1, -1);
        }
        dataStoreStatement.SetProperty(key, std::move(newValue));
    } else {
        dataStoreStatement.SetCustomProperty(attribute, std::move(newValue));
    }
    NotifyListeners(attribute, value, stringLength);
}

void StatementAttributes::SetDescriptorFieldAttribute(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER) {
    const DescriptorFieldAttribute* entry = FindDescriptorField(attribute);
    if (entry == nullptr) {
        ThrowInvalidIdentifier(attribute);
    }
    Descriptor& descriptor = DescriptorOf(m_statement, entry->descriptor);
    // The application passes integers in the pointer itself; the header store reads them from memory.
    if (entry->field == SQL_DESC_ARRAY_SIZE || entry->field == SQL_DESC_BIND_TYPE) {
        uint64_t number = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(value));
        descriptor.SetHeaderField(entry->field, &number);
    } else {
        descriptor.SetHeaderField(entry->field, value);
    }
}

void StatementAttributes::SetAppDescriptorAttribute(SQLINTEGER attribute, SQLPOINTER value) {
    const bool forRows = attribute == SQL_ATTR_APP_ROW_DESC;
    if (!forRows && attribute != SQL_ATTR_APP_PARAM_DESC) {
        ThrowInvalidIdentifier(attribute);
    }
    const auto handle = static_cast<HandleValue>(reinterpret_cast<uintptr_t>(value));
    if (handle == 0) {
        if (forRows) {
            m_statement.SetCurrentARD(m_statement.GetImplicitARD());
        } else {
            m_statement.SetCurrentAPD(m_statement.GetImplicitAPD());
        }
        return;
    }
    auto* descriptor = dynamic_cast<AppDescriptor*>(
        Driver::GetInstance().GetAppDescriptor(reinterpret_cast<SQLHANDLE>(static_cast<uintptr_t>(handle))));
    if (descriptor == nullptr) {
        throw ErrorException(kStatementAttributesInvalidAttributeValue, Support::ODBC_COMPONENT_ID,
                             "InvalidAttrVal");
    }
    if (descriptor->IsExplicit()) {
        if (descriptor->GetConnection() != &m_statement.GetConnection()) {
            throw ErrorException(kStatementAttributesInvalidAttributeValue, Support::ODBC_COMPONENT_ID,
                                 "ExplAppDescHandleNotFromSameConn");
        }
    } else {
        const bool ownImplicit =
            forRows ? m_statement.IsImplicitARD(*descriptor) : m_statement.IsImplicitAPD(*descriptor);
        if (!ownImplicit) {
            throw ErrorException(kCannotModifyImplDescriptor, Support::ODBC_COMPONENT_ID,
                                 "ImplicitAppDescHandleNotOrig");
        }
    }
    if (forRows) {
        m_statement.SetCurrentARD(*descriptor);
    } else {
        m_statement.SetCurrentAPD(*descriptor);
    }
}

void StatementAttributes::GetAttribute(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                                       SQLINTEGER* stringLength) {
    CriticalSectionLock lock(m_lock);
    if (const DescriptorFieldAttribute* entry = FindDescriptorField(attribute)) {
        DescriptorOf(m_statement, entry->descriptor).GetHeaderField(entry->field, value, stringLength);
        return;
    }
    if (StatementAttributeCatalogue::IsDescriptorHandleAttribute(attribute)) {
        if (value == nullptr) {
            return;
        }
        Descriptor* descriptor = nullptr;
        switch (attribute) {
        case SQL_ATTR_APP_ROW_DESC:
            descriptor = &m_statement.GetCurrentARD();
            break;
        case SQL_ATTR_APP_PARAM_DESC:
            descriptor = &m_statement.GetCurrentAPD();
            break;
        case SQL_ATTR_IMP_ROW_DESC:
            descriptor = &m_statement.GetIRD();
            break;
        default:
            descriptor = &m_statement.GetIPD();
            break;
        }
        // Handles are small integers handed out as SQLHDESC values.
        *static_cast<SQLHDESC*>(value) =
            reinterpret_cast<SQLHDESC>(static_cast<uintptr_t>(descriptor->GetHandle()));
        return;
    }
    CopyAttributeDataToBuffer(&GetDiagnostics(), FindAttributeData(attribute), bufferLength, value,
                              stringLength);
}

const AttributeData& StatementAttributes::GetAttributeData(SQLINTEGER attribute) {
    CriticalSectionLock lock(m_lock);
    return FindAttributeData(attribute);
}

const AttributeData& StatementAttributes::FindAttributeData(SQLINTEGER attribute) {
    if (StatementAttributeCatalogue::IsLocalAttribute(attribute)) {
        if (const AttributeData* value = FindValue(attribute)) {
            return *value;
        }
        throw NoDataException("AttrValNotFound");
    }
    DSI::IStatement& dataStoreStatement = m_statement.GetDataStoreStatement();
    int32_t key = 0;
    if (FindPropertyKey(attribute, key)) {
        if (const AttributeData* value = dataStoreStatement.GetProperty(key)) {
            return *value;
        }
        throw NoDataException("AttrValNotFound");
    }
    if (dataStoreStatement.IsCustomProperty(attribute)) {
        if (const AttributeData* value = dataStoreStatement.GetCustomProperty(attribute)) {
            return *value;
        }
        throw NoDataException("AttrValNotFound");
    }
    ThrowInvalidIdentifier(attribute);
}

Support::AttributeDataType StatementAttributes::GetCustomAttributeType(SQLINTEGER attribute) {
    CriticalSectionLock lock(m_lock);
    DSI::IStatement& dataStoreStatement = m_statement.GetDataStoreStatement();
    if (!dataStoreStatement.IsCustomProperty(attribute)) {
        ThrowInvalidIdentifier(attribute);
    }
    return dataStoreStatement.GetCustomPropertyType(attribute);
}

void StatementAttributes::OnParentAttributeChanged(SQLINTEGER attribute, SQLPOINTER value,
                                                   SQLINTEGER stringLength) {
    if (StatementAttributeCatalogue::IsLocalAttribute(attribute) ||
        StatementAttributeCatalogue::IsDataStoreAttribute(attribute)) {
        SetAttribute(attribute, value, stringLength);
    }
}

void StatementAttributes::RevertAdjustedValues() {
    CriticalSectionLock lock(m_lock);
    std::map<SQLINTEGER, AutoPtr<AttributeData>> saved;
    saved.swap(m_savedValues);
    DSI::IStatement& dataStoreStatement = m_statement.GetDataStoreStatement();
    for (auto& [attribute, value] : saved) {
        int32_t key = 0;
        if (StatementAttributeCatalogue::IsLocalAttribute(attribute)) {
            if (FindValue(attribute) == nullptr) {
                throw ODBCInternalException("RevertAttrValueToOrigFailed");
            }
            ReplaceValue(attribute, std::move(value));
        } else if (FindPropertyKey(attribute, key)) {
            dataStoreStatement.SetProperty(key, std::move(value));
        } else {
            throw ODBCInternalException("RevertAttrValueToOrigFailed");
        }
    }
}

}  // namespace Orvex::ODBC
