#include "ODBC/ConnectionSettings.h"

#include <sql.h>
#include <sqlext.h>

#include "DSI/IConnection.h"
#include "ODBC/ComposeBrowseResult.h"
#include "ODBC/ComposeConnectionString.h"
#include "ODBC/CopyStringToOutputBuffer.h"
#include "ODBC/DiagManager.h"
#include "ODBC/ODBCInternalException.h"
#include "ODBC/ParseConnectionString.h"
#include "ODBC/QuoteConnectionValue.h"
#include "ODBC/ReadOdbcIniSection.h"
#include "Support/SettingValueText.h"

namespace Orvex::ODBC {

namespace {

using Support::DSIConnSettingRequestMap;
using Support::orvex_wstring;

constexpr Support::DiagState kConnectionSettingsUnableToConnect =
    static_cast<Support::DiagState>(21);  // 08001
constexpr Support::DiagState kConnectionSettingsInvalidAttribute =
    static_cast<Support::DiagState>(7);  // 01S00

const orvex_wstring& DsnKey() {
    static const orvex_wstring s_key("DSN");
    return s_key;
}

const orvex_wstring& DriverKey() {
    static const orvex_wstring s_key("DRIVER");
    return s_key;
}

// "{[A] [B]}", or empty when no key was collected.
class KeyList {
public:
    void Add(const orvex_wstring& key) {
        m_text += (m_text.GetLength() == 0 ? orvex_wstring("[") : orvex_wstring(" [")) + key + "]";
    }
    bool IsEmpty() const { return m_text.GetLength() == 0; }
    orvex_wstring Enclosed() const { return "{" + m_text + "}"; }

private:
    orvex_wstring m_text{""};
};

bool IsQuestionMark(const std::vector<Support::Variant>& values) {
    return !values.empty() && values.front().GetWStringValue() == orvex_wstring("?");
}

// An offered value accepts the input when it is "?" or the input equals one of the offered values.
bool AcceptsValue(const Support::ConnectionSetting& setting, const Support::Variant& input) {
    const std::vector<Support::Variant>& values = setting.GetValues();
    if (IsQuestionMark(values)) {
        return true;
    }
    for (const Support::Variant& value : values) {
        if (value.GetWStringValue().IsEqual(input.GetWStringValue(), true)) {
            return true;
        }
    }
    return false;
}

bool HasValue(const Support::Variant& value) {
    return Support::SettingValueText::HasValue(value.GetWStringValue());
}

// A key given without a value is no value: the data source may ask for it.
// Where no one can be asked for a password, or the person asked left it empty, a password the
// application gave empty is the empty password: it is missing no more.
void AcceptGivenEmptyPassword(const DSIConnSettingRequestMap& settings,
                              DSI::DSIConnSettingResponseMap& response) {
    static const orvex_wstring s_key("PWD");
    const auto asked = response.find(s_key);
    if (settings.find(s_key) != settings.end() && asked != response.end() && asked->second->IsRequired()) {
        response.erase(asked);
    }
}

bool HoldsValue(const DSIConnSettingRequestMap& settings, const orvex_wstring& key) {
    const auto given = settings.find(key);
    return given != settings.end() && HasValue(given->second);
}

// Puts value under key unless the map holds a value for it already; whether it was put.
bool TakeUnlessValued(DSIConnSettingRequestMap& settings, const orvex_wstring& key,
                      const Support::Variant& value) {
    const auto [entry, added] = settings.emplace(key, value);
    if (added) {
        return true;
    }
    if (HasValue(entry->second)) {
        return false;
    }
    entry->second = value;
    return true;
}

}  // namespace

ConnectionSettings::ConnectionSettings() = default;

ConnectionSettings::ConnectionSettings(const orvex_wstring& connectionString) {
    m_isResetting = true;
    Load(connectionString);
    m_isResetting = false;
}

ConnectionSettings::ConnectionSettings(const orvex_wstring& dsn, const orvex_wstring& uid,
                                       const orvex_wstring& pwd) {
    m_settings[DsnKey()] = Support::Variant(dsn);
    if (!uid.IsNull()) {
        m_settings[orvex_wstring("UID")] = Support::Variant(uid);
    }
    if (!pwd.IsNull()) {
        m_settings[orvex_wstring("PWD")] = Support::Variant(pwd);
    }
    AddDataSourceSettings(dsn);
}

ConnectionSettings::~ConnectionSettings() = default;

Support::AutoPtr<ConnectionSettings> ConnectionSettings::Clone() const {
    return Support::AutoPtr<ConnectionSettings>(new ConnectionSettings(*this));
}

void ConnectionSettings::AddDataSourceSettings(const orvex_wstring& dsn) {
    DSIConnSettingRequestMap stored;
    ReadOdbcIniSection(true, dsn, stored);
    // Connection-string values win, but a key given there without a value is no value and leaves the
    // data source's in force.
    for (const auto& [key, value] : stored) {
        TakeUnlessValued(m_settings, key, value);
    }
}

void ConnectionSettings::Load(const orvex_wstring& connectionString) {
    m_required.clear();
    m_optional.clear();
    m_settings.clear();
    m_isResetting = true;
    m_driverFirst = ParseConnectionString(connectionString, m_settings, m_rawValues);
    if (!m_driverFirst) {
        const auto dsn = m_settings.find(DsnKey());
        if (dsn == m_settings.end()) {
            throw ODBCInternalException("InvalidConnStr");
        }
        AddDataSourceSettings(dsn->second.GetWStringValue());
    } else {
        // A DSN after the driver is ignored: that data source's values, its password among them, must not
        // reach the driver's reading of settings or its prompt, whatever server the string names.
        m_settings.erase(DsnKey());
    }
    m_isResetting = false;
}

void ConnectionSettings::ResetToDataSource() {
    if (m_isResetting) {
        return;
    }
    const orvex_wstring& key = m_driverFirst ? DriverKey() : DsnKey();
    const auto entry = m_settings.find(key);
    const orvex_wstring name =
        entry == m_settings.end() ? orvex_wstring("") : entry->second.GetWStringValue();
    // Quoted, so that a name holding ";" or "}" reloads as itself and adds no keys.
    Load(key + "=" + QuoteConnectionValue(name));
}

void ConnectionSettings::UpdateFromDataSource(DSI::IConnection& connection) {
    DSI::DSIConnSettingResponseMap response;
    connection.UpdateConnectionSettings(m_settings, response);
    AcceptGivenEmptyPassword(m_settings, response);
    orvex_wstring list;
    if (!CheckResponse(response, list)) {
        throw Support::ErrorException(kConnectionSettingsUnableToConnect, Support::ODBC_COMPONENT_ID,
                                      "UnableToEstConn", std::vector<orvex_wstring>{list});
    }
    AcceptResponse(response);
}

bool ConnectionSettings::CheckResponse(const DSI::DSIConnSettingResponseMap& response,
                                       orvex_wstring& out_list) const {
    KeyList list;
    for (const auto& [key, setting] : response) {
        if (!setting->IsSingleValued() && HoldsValue(m_settings, key)) {
            list.Add(key);
        }
    }
    if (list.IsEmpty()) {
        return true;
    }
    out_list = list.Enclosed();
    return false;
}

void ConnectionSettings::AcceptResponse(DSI::DSIConnSettingResponseMap& response) {
    m_required.clear();
    m_optional.clear();
    for (auto& [key, setting] : response) {
        if (setting->IsOptional()) {
            m_optional.emplace(key, *setting);
        } else if (setting->IsRequired()) {
            m_required.emplace(key, *setting);
        } else if (!setting->GetValues().empty()) {
            const Support::Variant& value = setting->GetValues().front();
            m_settings[key] = value;
            m_rawValues[key] = Support::Variant(QuoteConnectionValue(value.GetWStringValue()));
        }
    }
    response.clear();
}

orvex_wstring ConnectionSettings::GetMissingRequiredList() const {
    KeyList list;
    for (const auto& entry : m_required) {
        list.Add(entry.first);
    }
    return list.Enclosed();
}

bool ConnectionSettings::WriteOutConnectionString(bool& out_truncated, SQLPOINTER outConnectionString,
                                                  SQLSMALLINT bufferLength,
                                                  SQLSMALLINT* stringLength2Ptr) const {
    if (!m_required.empty()) {
        WriteBrowseRequest(out_truncated, outConnectionString, bufferLength, stringLength2Ptr);
        return false;
    }
    WriteConnectionString(out_truncated, outConnectionString, bufferLength, stringLength2Ptr);
    return true;
}

void ConnectionSettings::WriteConnectionString(bool& out_truncated, SQLPOINTER outConnectionString,
                                               SQLSMALLINT bufferLength,
                                               SQLSMALLINT* stringLength2Ptr) const {
    out_truncated = false;
    CopyStringToOutputBuffer(ComposeConnectionString(m_rawValues, m_driverFirst), true, outConnectionString,
                             bufferLength, stringLength2Ptr, nullptr, &out_truncated);
}

void ConnectionSettings::WriteBrowseRequest(bool& out_truncated, SQLPOINTER outConnectionString,
                                            SQLSMALLINT bufferLength, SQLSMALLINT* stringLength2Ptr) const {
    out_truncated = false;
    if (m_required.empty() && m_optional.empty()) {
        return;
    }
    CopyStringToOutputBuffer(ComposeBrowseResult(m_required) + ComposeBrowseResult(m_optional), true,
                             outConnectionString, bufferLength, stringLength2Ptr, nullptr, &out_truncated);
}

void ConnectionSettings::RemoveCredentials() {
    for (const char* key : {"UID", "PWD"}) {
        m_settings.erase(orvex_wstring(key));
        m_rawValues.erase(orvex_wstring(key));
    }
    m_required.clear();
    m_optional.clear();
}

SQLRETURN CompleteSettings(DSI::IConnection& connection, void* windowHandle, SQLUSMALLINT driverCompletion,
                           DSIConnSettingRequestMap& settings, DSI::DSIConnSettingResponseMap& response) {
    // Without a window there is no dialog to show: the data source cannot prompt, which is reported
    // as missing settings, never as a user's cancel.
    const bool canPrompt = windowHandle != nullptr;
    if (driverCompletion == SQL_DRIVER_PROMPT && canPrompt &&
        !connection.PromptDialog(response, settings, windowHandle, false)) {
        return SQL_NO_DATA;
    }
    bool prompted = driverCompletion == SQL_DRIVER_PROMPT;
    for (;;) {
        response.clear();
        connection.UpdateConnectionSettings(settings, response);
        if (driverCompletion == SQL_DRIVER_NOPROMPT || !canPrompt || prompted) {
            AcceptGivenEmptyPassword(settings, response);
        }
        KeyList held;
        KeyList missing;
        for (const auto& [key, setting] : response) {
            if (!setting->IsSingleValued() && HoldsValue(settings, key)) {
                held.Add(key);
            }
            if (setting->IsRequired()) {
                missing.Add(key);
            }
        }
        if (!held.IsEmpty()) {
            throw ODBCInternalException("DataSourceDidNotGiveProperResp");
        }
        if (missing.IsEmpty()) {
            return SQL_SUCCESS;
        }
        bool requiredOnly = false;
        switch (driverCompletion) {
        case SQL_DRIVER_NOPROMPT:
            break;
        case SQL_DRIVER_COMPLETE:
        case SQL_DRIVER_PROMPT:
            break;
        case SQL_DRIVER_COMPLETE_REQUIRED:
            requiredOnly = true;
            break;
        default:
            throw ODBCInternalException("InvalidDriverComplFlag");
        }
        if (driverCompletion == SQL_DRIVER_NOPROMPT || !canPrompt) {
            throw ODBCInternalException("NotEnoughConnInfoButDriverNoPrompt",
                                        std::vector<orvex_wstring>{missing.Enclosed()});
        }
        if (!connection.PromptDialog(response, settings, windowHandle, requiredOnly)) {
            return SQL_NO_DATA;
        }
        prompted = true;
    }
}

SQLRETURN ConnectionSettings::Complete(DSI::IConnection& connection, void* windowHandle,
                                       SQLUSMALLINT driverCompletion) {
    DSIConnSettingRequestMap completed = m_settings;
    DSI::DSIConnSettingResponseMap response;
    const SQLRETURN result =
        CompleteSettings(connection, windowHandle, driverCompletion, completed, response);
    if (result == SQL_NO_DATA) {
        response.clear();
        return SQL_NO_DATA;
    }
    if (result != SQL_SUCCESS) {
        throw ODBCInternalException("UpdateConnSettingsWithDiaglogFailed");
    }
    MergeCompletedSettings(completed, response);
    return SQL_SUCCESS;
}

void ConnectionSettings::MergeCompletedSettings(const DSIConnSettingRequestMap& completed,
                                                DSI::DSIConnSettingResponseMap& response) {
    AcceptResponse(response);
    for (const auto& [key, value] : completed) {
        const auto current = m_settings.find(key);
        if (current == m_settings.end() ||
            !current->second.GetWStringValue().IsEqual(value.GetWStringValue(), true)) {
            m_settings[key] = value;
            m_rawValues[key] = Support::Variant(QuoteConnectionValue(value.GetWStringValue()));
        }
    }
}

bool ConnectionSettings::IsValidBrowseInput(DiagManager& diagnostics,
                                            const DSIConnSettingRequestMap& input) const {
    if (input.empty()) {
        return false;
    }
    DSIConnSettingRequestMap rest = input;
    for (const auto& [key, setting] : m_required) {
        const auto given = rest.find(key);
        if (given == rest.end() || !AcceptsValue(setting, given->second)) {
            return false;
        }
        rest.erase(given);
    }
    for (const auto& [key, value] : rest) {
        const auto offered = m_optional.find(key);
        if (offered == m_optional.end()) {
            diagnostics.PostWarning(kConnectionSettingsInvalidAttribute, Support::ODBC_COMPONENT_ID,
                                    "InvalidConnStrAttr", -1, -1);
            return false;
        }
        if (!AcceptsValue(offered->second, value)) {
            return false;
        }
    }
    return true;
}

bool ConnectionSettings::MergeBrowseInput(DiagManager& diagnostics, const orvex_wstring& inputString) {
    DSIConnSettingRequestMap inputSettings;
    DSIConnSettingRequestMap inputRaw;
    ParseConnectionString(inputString, inputSettings, inputRaw);
    if (!IsValidBrowseInput(diagnostics, inputSettings)) {
        return false;
    }
    // A key given before without a value takes the one supplied now.
    for (const auto& [key, value] : inputSettings) {
        if (TakeUnlessValued(m_settings, key, value)) {
            m_rawValues[key] = inputRaw[key];
        }
    }
    return true;
}

}  // namespace Orvex::ODBC
