#include "ODBC/EnvironmentAttributes.h"

#include <sql.h>
#include <sqlext.h>

#include "DSI/IEnvironment.h"
#include "ODBC/CopyAttributeDataToBuffer.h"
#include "ODBC/DiagManager.h"
#include "ODBC/Environment.h"
#include "ODBC/EnvironmentPropertyKeys.h"
#include "ODBC/NoDataException.h"
#include "ODBC/ODBCInternalException.h"
#include "Support/CriticalSectionLock.h"
#include "Support/EncodingType.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/OrvexSettingReader.h"

namespace Orvex::ODBC {

using Support::AttributeData;
using Support::AutoPtr;
using Support::CriticalSectionLock;

namespace {

constexpr Support::DiagState kEnvironmentAttributesFunctionSequenceError =
    static_cast<Support::DiagState>(70);  // HY010

// Not in the type catalogue: the application can read it but never set it.
constexpr SQLINTEGER kDriverManagerUnicodeType = 1065;

struct AttributeType {
    SQLINTEGER attribute;
    Support::AttributeDataType type;
};

constexpr AttributeType kAttributeTypes[] = {
    {SQL_ATTR_ODBC_VERSION, Support::ATTR_INT32},
    {SQL_ATTR_CONNECTION_POOLING, Support::ATTR_UINT32},
    {SQL_ATTR_CP_MATCH, Support::ATTR_UINT32},
    {SQL_ATTR_OUTPUT_NTS, Support::ATTR_INT32},
};

uint32_t UnicodeTypeOf(Support::EncodingType encoding) {
    switch (encoding) {
    case Support::ENC_UTF8:
        return 2;
    case Support::ENC_UTF16_LE:
    case Support::ENC_UTF16_BE:
        return 1;
    case Support::ENC_UTF32_LE:
    case Support::ENC_UTF32_BE:
        return 3;
    default:
        return 0;
    }
}

}  // namespace

EnvironmentAttributes::EnvironmentAttributes(Environment& environment)
    : AttributeStore(environment.GetDiagManager()), m_environment(environment) {
    for (const AttributeType& entry : kAttributeTypes) {
        m_types.emplace(entry.attribute, entry.type);
    }
    SetDefaults();
}

EnvironmentAttributes::~EnvironmentAttributes() = default;

void EnvironmentAttributes::SetDefaults() {
    ReplaceValue(SQL_ATTR_CONNECTION_POOLING, AttributeData::MakeNewUInt32(SQL_CP_OFF));
    ReplaceValue(SQL_ATTR_CP_MATCH, AttributeData::MakeNewUInt32(SQL_CP_STRICT_MATCH));
    // The encoding fixed at start-up, which is the setting's default when the setting is illegal.
    ReplaceValue(
        kDriverManagerUnicodeType,
        AttributeData::MakeNewUInt32(UnicodeTypeOf(Support::orvex_wstring::GetDriverManagerEncoding())));
}

void EnvironmentAttributes::OnParentAttributeChanged(SQLINTEGER attribute, SQLPOINTER value,
                                                     SQLINTEGER stringLength) {
    SetAttribute(attribute, value, stringLength);
}

void EnvironmentAttributes::GetAttribute(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                                         SQLINTEGER* stringLength) {
    CriticalSectionLock lock(m_lock);
    const AttributeData* data = FindAttributeData(attribute);
    CopyAttributeDataToBuffer(&GetDiagnostics(), *data, bufferLength, value, stringLength);
}

void EnvironmentAttributes::SetAttribute(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength) {
    Support::ILogger* log = m_environment.GetLog();
    if (log != nullptr && log->GetLogLevel() > Support::LOG_DEBUG) {
        log->LogFunctionEntrance("Orvex::ODBC", "EnvironmentAttributes", "SetAttribute");
    }
    CriticalSectionLock lock(m_lock);
    if (attribute != SQL_ATTR_ODBC_VERSION) {
        CheckODBCVersionSet();
    }
    const auto type = m_types.find(attribute);
    if (type == m_types.end()) {
        throw ODBCInternalException(u"CannotFindAttrType");
    }
    if (type->second == Support::ATTR_WSTRING) {
        throw ODBCInternalException(u"AttrTypeNotSupported");
    }
    AutoPtr<AttributeData> data = MakeAttributeData(value, type->second, stringLength);
    const int32_t version = attribute == SQL_ATTR_ODBC_VERSION ? data->GetInt32Value() : 0;
    int32_t key = 0;
    if (EnvironmentPropertyKeys::GetAttributeKey(attribute, key)) {
        m_environment.GetDataStoreEnvironment().SetProperty(key, std::move(data));
    } else {
        ReplaceValue(attribute, std::move(data));
    }
    if (attribute == SQL_ATTR_ODBC_VERSION) {
        m_isODBCVersionSet = true;
        GetDiagnostics().SetODBC2Behavior(version == SQL_OV_ODBC2);
    }
    NotifyListeners(attribute, value, stringLength);
}

AttributeData* EnvironmentAttributes::GetAttributeData(SQLINTEGER attribute) {
    CriticalSectionLock lock(m_lock);
    return FindAttributeData(attribute);
}

void EnvironmentAttributes::CheckODBCVersionSet() {
    if (!m_isODBCVersionSet) {
        throw Support::ErrorException(kEnvironmentAttributesFunctionSequenceError, Support::ODBC_COMPONENT_ID,
                                      u"FuncSeqErr");
    }
}

AttributeData* EnvironmentAttributes::FindAttributeData(SQLINTEGER attribute) {
    if (attribute != SQL_ATTR_ODBC_VERSION) {
        CheckODBCVersionSet();
    }
    int32_t key = 0;
    if (EnvironmentPropertyKeys::GetAttributeKey(attribute, key)) {
        return m_environment.GetDataStoreEnvironment().GetProperty(key);
    }
    AttributeData* data = FindValue(attribute);
    if (data == nullptr) {
        throw NoDataException(u"AttrValNotFound");
    }
    return data;
}

}  // namespace Orvex::ODBC
