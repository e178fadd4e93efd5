#include "DSI/DSIConnection.h"

#include "DSI/DSIConnectionPropertyTable.h"
#include "DSI/DSIException.h"
#include "DSI/DSISettings.h"
#include "DSI/IDriver.h"
#include "DSI/IEnvironment.h"
#include "DSI/IStatement.h"
#include "DSI/InvalidCatalogException.h"
#include "Support/ConnectionSetting.h"
#include "Support/SettingValueText.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::DSI {

using Support::AttributeData;
using Support::AutoPtr;
using Support::orvex_wstring;

namespace {

// HYC00, optional feature not implemented.
constexpr Support::DiagState kDSIConnectionOptionalFeatureNotImplemented =
    static_cast<Support::DiagState>(101);

// The texts the base writes after the capability groups, in this order; the numbers follow.
constexpr int32_t kTextKeys[] = {2,  1,  10, 13, 14, 22, 40, 41,  42,  46,  55,  58,  61,
                                 62, 63, 80, 86, 87, 93, 94, 101, 102, 132, 139, 151, 150};

bool IsGroupKey(int32_t key) {
    switch (key) {
    case DSI_CONN_CATALOG_NAME:
    case DSI_CONN_CATALOG_TERM:
    case DSI_CONN_CATALOG_USAGE:
    case DSI_CONN_ACCESS_MODE:
    case DSI_CONN_MAX_SCHEMA_NAME_LEN:
    case DSI_CONN_PROCEDURE_TERM:
    case DSI_CONN_PROCEDURES:
    case DSI_CONN_SCHEMA_TERM:
    case DSI_CONN_SCHEMA_USAGE:
        return true;
    default:
        return false;
    }
}

AutoPtr<AttributeData> Text(const char16_t* text) {
    return AttributeData::MakeNewWString(orvex_wstring(text));
}

orvex_wstring DSIConnectionDecimal(int32_t value) {
    return Support::NumberConverter::ConvertInt32ToWString(value);
}

}  // namespace

void ThrowFuncNotSupported() {
    throw DSIException(kDSIConnectionOptionalFeatureNotImplemented, u"FuncNotSupported");
}

DSIConnection::DSIConnection(IEnvironment* parentEnvironment, bool setDefaults)
    : m_parentEnvironment(parentEnvironment), m_locale(GetDriverLocaleSetting()), m_dataSourceName(u"") {
    if (setDefaults) {
        SetDefaultProperties();
    }
}

DSIConnection::~DSIConnection() = default;

void DSIConnection::SetDefaultProperties() {
    SetCatalogSupported(true);
    SetReadOnly(false);
    SetSchemaSupported(true);
    SetProceduresSupported(false);
    size_t count = 0;
    const DSIConnectionPropertyDefault* rows = DSIConnectionPropertyTable::GetDefaults(count);
    for (int32_t key : kTextKeys) {
        SetProperty(key, DSIConnectionPropertyTable::MakeDefaultValue(
                             rows[key - DSIConnectionPropertyTable::kFirstKey]));
    }
    for (size_t i = 0; i < count; ++i) {
        if (rows[i].type != Support::ATTR_WSTRING && !IsGroupKey(rows[i].key)) {
            SetProperty(rows[i].key, DSIConnectionPropertyTable::MakeDefaultValue(rows[i]));
        }
    }
}

void DSIConnection::BeginTransaction() {
    throw DSIException(u"FuncNotSupported");
}

void DSIConnection::Commit() {
    throw DSIException(u"FuncNotSupported");
}

void DSIConnection::Rollback() {
    throw DSIException(u"FuncNotSupported");
}

void DSIConnection::CloneProperties(DSIPropertyMap& properties) {
    CloneDSIPropertyMap(m_properties, properties);
}

AttributeData* DSIConnection::GetCustomProperty(int32_t key) {
    throw DSIException(u"CustomPropNotFound", {DSIConnectionDecimal(key)});
}

Support::AttributeDataType DSIConnection::GetCustomPropertyType(int32_t key) {
    throw DSIException(u"CustomPropNotFound", {DSIConnectionDecimal(key)});
}

void DSIConnection::SetCustomProperty(int32_t key, AutoPtr<AttributeData>) {
    throw DSIException(u"CustomPropNotFound", {DSIConnectionDecimal(key)});
}

const orvex_wstring& DSIConnection::GetDataSourceName() {
    if (!m_nameRead) {
        const auto it = m_connectionSettings.find(orvex_wstring(u"DSN"));
        if (it != m_connectionSettings.end()) {
            m_dataSourceName = it->second.GetWStringValue();
        }
        m_nameRead = true;
    }
    return m_dataSourceName;
}

const std::string& DSIConnection::GetLocale() {
    if (!m_localeRead) {
        const auto it = m_connectionSettings.find(orvex_wstring(u"LOCALE"));
        if (it != m_connectionSettings.end()) {
            m_locale =
                ValidLocaleOrDefault(it->second.GetWStringValue().GetAsEncodedString(Support::ENC_UTF8));
        }
        m_localeRead = true;
    }
    return m_locale;
}

Support::ILogger* DSIConnection::GetLog() {
    return m_parentEnvironment->GetParentDriver()->GetDriverLog();
}

Support::IMessageSource* DSIConnection::GetMessageSource() {
    return m_parentEnvironment->GetMessageSource();
}

AttributeData* DSIConnection::GetProperty(int32_t key) {
    const auto it = m_properties.find(key);
    if (it == m_properties.end()) {
        throw DSIException(u"DSIConnPropNotFound", {DSIConnectionDecimal(key)});
    }
    return it->second.get();
}

void DSIConnection::SetProperty(int32_t key, AutoPtr<AttributeData> value) {
    if (key == DSI_CONN_CURRENT_CATALOG) {
        const orvex_wstring* catalog = value->GetWStringValue();
        const orvex_wstring name = catalog != nullptr ? *catalog : orvex_wstring();
        if (!IsValidCatalog(name)) {
            throw InvalidCatalogException(Support::DSI_COMPONENT_ID, u"InvalidCurrentCatalog", {name});
        }
    }
    m_properties[key] = std::move(value);
}

void DSIConnection::SetCatalogSupported(bool supported) {
    SetProperty(DSI_CONN_CATALOG_NAME, Text(supported ? u"Y" : u"N"));
    SetProperty(DSI_CONN_CATALOG_TERM, Text(supported ? u"catalog" : u""));
    SetProperty(DSI_CONN_CATALOG_USAGE, AttributeData::MakeNewUInt32(supported ? 31 : 0));
}

void DSIConnection::SetReadOnly(bool readOnly) {
    SetProperty(DSI_CONN_ACCESS_MODE, AttributeData::MakeNewUInt32(readOnly ? 1 : 0));
    SetProperty(DSI_CONN_DATA_SOURCE_READ_ONLY, Text(readOnly ? u"Y" : u"N"));
}

void DSIConnection::SetSchemaSupported(bool supported) {
    SetProperty(DSI_CONN_SCHEMA_TERM, Text(supported ? u"schema" : u""));
    SetProperty(DSI_CONN_SCHEMA_USAGE, AttributeData::MakeNewUInt32(supported ? 31 : 0));
    SetProperty(DSI_CONN_MAX_SCHEMA_NAME_LEN, AttributeData::MakeNewUInt16(supported ? 256 : 0));
}

void DSIConnection::SetProceduresSupported(bool supported) {
    SetProperty(DSI_CONN_PROCEDURE_TERM, Text(supported ? u"procedure" : u""));
    SetProperty(DSI_CONN_PROCEDURES, Text(supported ? u"Y" : u"N"));
}

void DSIConnection::SetTransactionCapable(uint16_t level) {
    SetProperty(DSI_CONN_TXN_CAPABLE, AttributeData::MakeNewUInt16(level));
}

orvex_wstring DSIConnection::GetText(int32_t key) {
    const orvex_wstring* text = GetProperty(key)->GetWStringValue();
    return text != nullptr ? *text : orvex_wstring();
}

bool DSIConnection::IsCatalogSupported() {
    try {
        return GetText(DSI_CONN_CATALOG_NAME).GetLength() > 0 &&
               GetText(DSI_CONN_CATALOG_TERM).GetLength() > 0 &&
               GetProperty(DSI_CONN_CATALOG_USAGE)->GetUInt32Value() != 0;
    } catch (...) {
        return false;
    }
}

bool DSIConnection::IsSchemaSupported() {
    try {
        return GetText(DSI_CONN_SCHEMA_TERM).GetLength() > 0 &&
               GetProperty(DSI_CONN_SCHEMA_USAGE)->GetUInt32Value() != 0;
    } catch (...) {
        return false;
    }
}

bool DSIConnection::AreProceduresSupported() {
    try {
        return GetText(DSI_CONN_PROCEDURE_TERM).GetLength() > 0 &&
               GetText(DSI_CONN_PROCEDURES) == orvex_wstring(u"Y");
    } catch (...) {
        return false;
    }
}

bool DSIConnection::IsTransactionCapable() {
    try {
        return GetProperty(DSI_CONN_TXN_CAPABLE)->GetUInt16Value() != 0;
    } catch (...) {
        return false;
    }
}

bool DSIConnection::IsReadOnly() {
    try {
        return GetProperty(DSI_CONN_ACCESS_MODE)->GetUInt32Value() == 1 &&
               GetText(DSI_CONN_DATA_SOURCE_READ_ONLY) == orvex_wstring(u"Y");
    } catch (...) {
        return false;
    }
}

void DSIConnection::VerifySetting(const orvex_wstring& name, int32_t kind,
                                  const Support::DSIConnSettingRequestMap& requestSettings,
                                  DSIConnSettingResponseMap& responseSettings) {
    // A key given without a value is no value: it is asked for as if it were absent.
    const auto given = requestSettings.find(name);
    if ((given != requestSettings.end() &&
         Support::SettingValueText::HasValue(given->second.GetWStringValue())) ||
        responseSettings.count(name) != 0) {
        return;
    }
    AutoPtr<Support::ConnectionSetting> setting(new Support::ConnectionSetting(kind));
    setting->SetLabel(name);
    setting->AddValue(Support::Variant(orvex_wstring(u"?")));
    responseSettings.emplace(name, std::move(setting));
}

void DSIConnection::VerifyOptionalSetting(const orvex_wstring& name,
                                          const Support::DSIConnSettingRequestMap& requestSettings,
                                          DSIConnSettingResponseMap& responseSettings) {
    VerifySetting(name, Support::SETTING_OPTIONAL, requestSettings, responseSettings);
}

void DSIConnection::VerifyRequiredSetting(const orvex_wstring& name,
                                          const Support::DSIConnSettingRequestMap& requestSettings,
                                          DSIConnSettingResponseMap& responseSettings) {
    VerifySetting(name, Support::SETTING_REQUIRED, requestSettings, responseSettings);
}

bool DSIConnection::GetOptionalSetting(const orvex_wstring& name,
                                       const Support::DSIConnSettingRequestMap& requestSettings,
                                       const Support::Variant*& value) {
    const auto it = requestSettings.find(name);
    if (it == requestSettings.end()) {
        return false;
    }
    value = &it->second;
    return true;
}

const Support::Variant& DSIConnection::GetRequiredSetting(
    const orvex_wstring& name, const Support::DSIConnSettingRequestMap& requestSettings) {
    const auto it = requestSettings.find(name);
    if (it == requestSettings.end()) {
        ThrowRequiredSettingNotFound(name);
    }
    return it->second;
}

void DSIConnection::ThrowRequiredSettingNotFound(const orvex_wstring& name) {
    // A general error, as a setting the completion finds missing: 28000 says the server refused the
    // login, and a browse-connect dialogue would take it for a wrong password.
    throw DSIException(Support::DIAG_GENERAL_ERROR, u"DSIReqSettingNotFound", {name});
}

}  // namespace Orvex::DSI
