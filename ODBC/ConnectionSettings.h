// ConnectionSettings: the settings of one connect attempt, from the connection string, odbc.ini, the
// dialog and the browse-connect dialogue, and the output string written back to the application.
#pragma once

#include <sqltypes.h>

#include "DSI/DSIConnSettingResponseMap.h"
#include "ODBC/ConnectionSettingMap.h"
#include "Support/AutoPtr.h"
#include "Support/DSIConnSettingRequestMap.h"

namespace Orvex::DSI {
class IConnection;
}  // namespace Orvex::DSI

namespace Orvex::ODBC {

class DiagManager;

class ConnectionSettings {
public:
    // SQLDriverConnect and SQLBrowseConnect: loads the string (and the DSN's odbc.ini section).
    explicit ConnectionSettings(const Support::orvex_wstring& connectionString);
    // SQLConnect: DSN, then UID and PWD when not NULL, then the DSN's odbc.ini section. Nothing goes to
    // the raw values, so no output string ever carries these.
    ConnectionSettings(const Support::orvex_wstring& dsn, const Support::orvex_wstring& uid,
                       const Support::orvex_wstring& pwd);
    ConnectionSettings(const ConnectionSettings& other) = default;
    ConnectionSettings& operator=(const ConnectionSettings& other) = default;
    ~ConnectionSettings();

    Support::AutoPtr<ConnectionSettings> Clone() const;

    // Replaces the settings (the raw values are kept and added to). Throws "InvalidConnStr" when the
    // string is malformed, or names neither DRIVER first nor a DSN.
    void Load(const Support::orvex_wstring& connectionString);
    // Reloads from the DSN (or DRIVER) alone, dropping the other settings the application gave.
    void ResetToDataSource();

    // Asks the data source what is still needed. Throws ErrorException 08001 "UnableToEstConn" when it
    // asks again for a setting already given.
    void UpdateFromDataSource(DSI::IConnection& connection);
    // False, with the bracketed keys in out_list, when the response asks for settings already held.
    bool CheckResponse(const DSI::DSIConnSettingResponseMap& response,
                       Support::orvex_wstring& out_list) const;
    // Sorts the response into the required and optional lists and the single-valued settings, then
    // empties it.
    void AcceptResponse(DSI::DSIConnSettingResponseMap& response);

    bool IsComplete() const { return m_required.empty(); }
    // "{[KEY1] [KEY2]}" over the required list.
    Support::orvex_wstring GetMissingRequiredList() const;

    // Lengths in characters of the driver manager's encoding. WriteOutConnectionString writes the browse
    // request and answers false while required settings are missing, else the connection string and
    // true. out_truncated tells whether the text was cut; the caller posts 01004.
    bool WriteOutConnectionString(bool& out_truncated, SQLPOINTER outConnectionString,
                                  SQLSMALLINT bufferLength, SQLSMALLINT* stringLength2Ptr) const;
    void WriteConnectionString(bool& out_truncated, SQLPOINTER outConnectionString, SQLSMALLINT bufferLength,
                               SQLSMALLINT* stringLength2Ptr) const;
    void WriteBrowseRequest(bool& out_truncated, SQLPOINTER outConnectionString, SQLSMALLINT bufferLength,
                            SQLSMALLINT* stringLength2Ptr) const;

    // Drops UID and PWD and the lists, after the data source refused the login.
    void RemoveCredentials();

    // SQLDriverConnect completion: 0, or SQL_NO_DATA when the user cancelled the dialog. The dialog is
    // shown only over a window; without one, missing required settings are reported as with
    // SQL_DRIVER_NOPROMPT.
    SQLRETURN Complete(DSI::IConnection& connection, void* windowHandle, SQLUSMALLINT driverCompletion);
    void MergeCompletedSettings(const Support::DSIConnSettingRequestMap& completed,
                                DSI::DSIConnSettingResponseMap& response);

    // Browse connect: whether the input answers exactly what was asked (an unasked key posts 01S00 on
    // diagnostics); MergeBrowseInput adds a valid input to these settings and answers whether it did.
    bool IsValidBrowseInput(DiagManager& diagnostics, const Support::DSIConnSettingRequestMap& input) const;
    bool MergeBrowseInput(DiagManager& diagnostics, const Support::orvex_wstring& inputString);

    const Support::DSIConnSettingRequestMap& GetSettings() const { return m_settings; }
    const Support::DSIConnSettingRequestMap& GetRawValues() const { return m_rawValues; }
    const ConnectionSettingMap& GetRequired() const { return m_required; }
    const ConnectionSettingMap& GetOptional() const { return m_optional; }
    bool IsDriverFirst() const { return m_driverFirst; }

private:
    ConnectionSettings();

    void AddDataSourceSettings(const Support::orvex_wstring& dsn);

    Support::DSIConnSettingRequestMap m_settings;
    ConnectionSettingMap m_required;
    ConnectionSettingMap m_optional;
    Support::DSIConnSettingRequestMap m_rawValues;
    bool m_isResetting = false;
    bool m_driverFirst = false;
};

// The completion loop of SQLDriverConnect over a copy of the settings: 0 when nothing required is
// missing, SQL_NO_DATA when the user cancelled the dialog.
SQLRETURN CompleteSettings(DSI::IConnection& connection, void* windowHandle, SQLUSMALLINT driverCompletion,
                           Support::DSIConnSettingRequestMap& settings,
                           DSI::DSIConnSettingResponseMap& response);

}  // namespace Orvex::ODBC
