#include "Driver/Setup/QuarnTestDialog.h"

#include <string>
#include <vector>

#include "Driver/Core/CharacterEscaper.h"
#include "Driver/Core/QuarnHttpSettingList.h"
#include "Driver/Core/QuarnSspSettingList.h"
#include "Driver/Core/QuarnUtils.h"
#include "Driver/Core/SOConnectionSettings.h"
#include "Driver/Setup/QuarnConfigurationChoices.h"
#include "Driver/Setup/QuarnDSNConfiguration.h"
#include "DriverSupport/DSDialogUtils.h"
#include "DriverSupport/DSProductHelper.h"
#include "DriverSupport/Resources/DSDialogTemplates.h"
#include "Platform/Dialog/DialogWindow.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::Quarn {

namespace {

namespace Ids = QuarnMainDialogIds;
using Support::orvex_wstring;

constexpr int TEST_RESULTS = 1017;
constexpr SQLSMALLINT TEST_OUTPUT_CHARACTERS = 1024;

const SparkODBC::CharacterEscaper& ConnectionStringEscaper() {
    static const SparkODBC::CharacterEscaper s_escaper = [] {
        SparkODBC::CharacterEscaper escaper;
        escaper.SetReplacement('}', "}}");
        return escaper;
    }();
    return s_escaper;
}

// Appends key=value; with the value quoted. A setting without a value is left out, as the saved data
// source leaves it out: an empty key would hide the driver-wide value from the connection.
void AddPair(orvex_wstring& text, const char* key, const orvex_wstring& value) {
    if (value.GetLength() == 0) {
        return;
    }
    text += orvex_wstring(key) + orvex_wstring(u"=") + QuoteConnectionValue(value) + orvex_wstring(u";");
}

// Each entry of the list under its key, as the save writes it.
void AddEntries(orvex_wstring& text, const SparkODBC::QuarnPrefixedSettingList& list) {
    for (const auto& [name, value] : list.GetEntries()) {
        AddPair(text, (list.GetPrefix() + name.GetAsEncodedString(Support::ENC_UTF8)).c_str(), value);
    }
}

void AddNumber(orvex_wstring& text, const char* key, int32_t value) {
    AddPair(text, key, Support::NumberConverter::ConvertInt32ToWString(value));
}

bool TestSucceeded(SQLRETURN result) {
    return result == SQL_SUCCESS || result == SQL_SUCCESS_WITH_INFO;
}

}  // namespace

orvex_wstring QuoteConnectionValue(const orvex_wstring& value) {
    std::string escaped;
    ConnectionStringEscaper().Escape(
        value.IsNull() ? std::string() : value.GetAsEncodedString(Support::ENC_UTF8), escaped);
    const std::string quoted = "{" + escaped + "}";
    return orvex_wstring(quoted.data(), static_cast<int32_t>(quoted.size()), Support::ENC_UTF8);
}

QuarnTestValues QuarnTestValues::FromMainDialog(const Platform::DialogWindow& main,
                                                const QuarnDSNConfiguration& configuration) {
    QuarnTestValues values;
    values.host = DriverSupport::GetTrimmedDlgItemText(main, Ids::HOST);
    values.port = DriverSupport::GetTrimmedDlgItemText(main, Ids::PORT);
    values.schema = DriverSupport::GetTrimmedDlgItemText(main, Ids::DATABASE);
    values.krbRealm = DriverSupport::GetTrimmedDlgItemText(main, Ids::KRB_REALM);
    values.krbHostFQDN = DriverSupport::GetTrimmedDlgItemText(main, Ids::KRB_HOST_FQDN);
    values.krbServiceName = DriverSupport::GetTrimmedDlgItemText(main, Ids::KRB_SERVICE_NAME);
    values.uid = DriverSupport::GetTrimmedDlgItemText(main, Ids::USER_NAME);
    // Blanks belong to a password: the test uses the one the save would store.
    values.pwd = orvex_wstring(main.GetItemText(Ids::PASSWORD));
    values.zkNamespace = main.HasControl(Ids::ZK_NAMESPACE)
                             ? DriverSupport::GetTrimmedDlgItemText(main, Ids::ZK_NAMESPACE)
                             : configuration.GetZKNamespace();
    values.discoveryIndex =
        static_cast<uint16_t>(main.HasControl(Ids::DISCOVERY_MODE)
                                  ? GetServiceDiscoveryModeIndex(main)
                                  : ParseServiceDiscoveryMode(configuration.GetServiceDiscoveryMode()));
    values.serverType = GetSelectedServerType(main);
    values.authMech = GetSelectedAuthMech(main);
    values.transport = GetSelectedThriftTransport(main);
    return values;
}

orvex_wstring BuildTestConnectionString(const QuarnTestValues& values, QuarnDSNConfiguration& configuration) {
    orvex_wstring text(u"");
    AddPair(text, "Driver", configuration.GetDriver());
    AddPair(text, "Host", values.host);
    AddPair(text, "Schema", values.schema);
    AddNumber(text, "ServiceDiscoveryMode", values.discoveryIndex);
    AddNumber(text, "SparkServerType", values.serverType);
    AddNumber(text, "AuthMech", values.authMech);
    AddPair(text, "KrbRealm", values.krbRealm);
    AddPair(text, "KrbHostFQDN", values.krbHostFQDN);
    AddPair(text, "KrbServiceName", values.krbServiceName);
    // What the save writes whatever the server and mechanism, so that the test runs as the saved data
    // source will.
    for (QuarnDSNConfiguration::Setting setting :
         {QuarnDSNConfiguration::SOCKET_TIMEOUT, QuarnDSNConfiguration::ROWS_FETCHED_PER_BLOCK,
          QuarnDSNConfiguration::DEFAULT_STRING_COLUMN_LENGTH, QuarnDSNConfiguration::BINARY_COLUMN_LENGTH,
          QuarnDSNConfiguration::DECIMAL_COLUMN_SCALE, QuarnDSNConfiguration::ENABLE_ASYNC_EXEC,
          QuarnDSNConfiguration::LCASE_SSP_KEY_NAME, QuarnDSNConfiguration::DRIVER_CONFIG_TAKE_PRECEDENCE,
          QuarnDSNConfiguration::USE_ONLY_SSPI, QuarnDSNConfiguration::APPLY_SSP_WITH_QUERIES,
          QuarnDSNConfiguration::FAST_SQL_PREPARE, QuarnDSNConfiguration::SHOW_SYSTEM_TABLE,
          QuarnDSNConfiguration::USE_NATIVE_QUERY, QuarnDSNConfiguration::USE_UNICODE_SQL_CHARACTER_TYPES,
          QuarnDSNConfiguration::FIX_UNQUOTED_DEFAULT_SCHEMA_NAME_IN_QUERY,
          QuarnDSNConfiguration::ASYNC_EXEC_POLL_INTERVAL, QuarnDSNConfiguration::GET_TABLES_WITH_QUERY}) {
        AddPair(text, QuarnDSNConfiguration::GetSettingKey(setting), configuration.GetSetting(setting));
    }
    AddEntries(text, configuration.GetServerSidePropertySet());
    if (values.discoveryIndex == SparkODBC::DISCOVERY_ZOOKEEPER) {
        AddPair(text, "ZKNamespace", values.zkNamespace);
    } else if (values.discoveryIndex == SparkODBC::DISCOVERY_NONE) {
        AddPair(text, "Port", values.port);
    }
    if (IsMechanismOneOf(values.authMech,
                         {SparkODBC::AUTH_USER_NAME, SparkODBC::AUTH_USER_NAME_PASSWORD,
                          SparkODBC::AUTH_HDINSIGHT_EMULATOR, SparkODBC::AUTH_HDINSIGHT_SERVICE})) {
        AddPair(text, "UID", values.uid);
    }
    if (IsMechanismOneOf(values.authMech,
                         {SparkODBC::AUTH_USER_NAME_PASSWORD, SparkODBC::AUTH_HDINSIGHT_EMULATOR,
                          SparkODBC::AUTH_HDINSIGHT_SERVICE})) {
        AddPair(text, "PWD", values.pwd);
    }
    AddNumber(text, "ThriftTransport", values.transport);
    if (values.transport == SparkODBC::TRANSPORT_HTTP) {
        AddPair(text, "HTTPPath", configuration.GetHTTPPath());
        AddEntries(text, configuration.GetHttpPropertySet());
    }
    if (!SparkODBC::QuarnUtils::IsHS2ServerType(values.serverType)) {
        return text;
    }
    AddPair(text, "DelegationUID", configuration.GetDelegationUID());
    AddPair(text, "SSL", configuration.GetSSL());
    if (!QuarnSubDialog::IsFlagSet(configuration.GetSSL())) {
        return text;
    }
    AddPair(text, "CAIssuedCertNamesMismatch", configuration.GetCAIssuedCertNamesMismatch());
    AddPair(text, "AllowSelfSignedServerCert", configuration.GetAllowSelfSignedServerCert());
    AddPair(text, "TrustedCerts", configuration.GetTrustedCerts());
    AddPair(text, "TwoWaySSL", configuration.GetTwoWaySSL());
    if (QuarnSubDialog::IsFlagSet(configuration.GetTwoWaySSL())) {
        AddPair(text, "ClientCert", configuration.GetClientCert());
        AddPair(text, "ClientPrivateKey", configuration.GetClientPrivateKey());
        AddPair(text, "ClientPrivateKeyPassword", configuration.GetClientPrivateKeyPassword());
    }
    return text;
}

QuarnTestDialog::QuarnTestDialog(QuarnDSNConfiguration& configuration, const QuarnOdbcFunctions& functions)
    : QuarnSubDialog(configuration), m_functions(functions) {}

intptr_t QuarnTestDialog::Show(Platform::WindowHandle parent) {
    return RunSubDialog(DriverSupport::DSDialogTemplates::DATA_SOURCE_TEST, parent);
}

void QuarnTestDialog::Initialize() {
    m_window->EnableItem(Platform::IDOK, false);
    m_window->SetCaption(
        (DriverSupport::DSProductHelper::GetDriverName() + orvex_wstring(u" Data Source Test"))
            .GetAsWString());
    RunConnectivityTest();
}

void QuarnTestDialog::DoOkAction() {}

bool QuarnTestDialog::OnCommand(int, int) {
    return false;
}

void QuarnTestDialog::Append(const char16_t* text) {
    DriverSupport::AppendEditText(*m_window, TEST_RESULTS, orvex_wstring(text));
}

void QuarnTestDialog::RunConnectivityTest() {
    DriverSupport::AppendEditText(*m_window, TEST_RESULTS,
                                  orvex_wstring(u"Driver Version: V") +
                                      DriverSupport::DSProductHelper::GetDriverVersion() +
                                      orvex_wstring(u"\r\n\r\n"));
    Append(u"Running connectivity tests...\r\n\r\n");
    Append(u"Attempting connection\r\n");
    const Platform::DialogWindow* main = GetMainWindow();
    QuarnTestValues values;
    if (main != nullptr) {
        values = QuarnTestValues::FromMainDialog(*main, *m_configuration);
    }
    const bool connected = Connect(BuildTestConnectionString(values, *m_configuration));
    Append(connected ? u"\r\nTESTS COMPLETED SUCCESSFULLY!\r\n" : u"\r\nTESTS COMPLETED WITH ERROR.\r\n");
    m_window->EnableItem(Platform::IDOK, true);
}

bool QuarnTestDialog::Connect(const orvex_wstring& connectionString) {
    SQLHENV environment = SQL_NULL_HENV;
    SQLHDBC connection = SQL_NULL_HDBC;
    std::u16string in = connectionString.GetAsWString();
    std::vector<SQLWCHAR> out(TEST_OUTPUT_CHARACTERS);
    const bool connected =
        TestSucceeded(m_functions.allocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment)) &&
        TestSucceeded(m_functions.setEnvAttr(environment, SQL_ATTR_ODBC_VERSION,
                                             reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)) &&
        TestSucceeded(m_functions.allocHandle(SQL_HANDLE_DBC, environment, &connection)) &&
        TestSucceeded(m_functions.driverConnectW(connection, nullptr, reinterpret_cast<SQLWCHAR*>(in.data()),
                                                 SQL_NTS, out.data(), TEST_OUTPUT_CHARACTERS, nullptr,
                                                 SQL_DRIVER_NOPROMPT));
    if (connected) {
        Append(u"Connection established\r\n");
        Append(u"Disconnecting from server\r\n");
    } else {
        Append(u"Failed to establish connection\r\n");
        AppendDiagnostics(connection);
    }
    m_functions.disconnect(connection);
    m_functions.freeHandle(SQL_HANDLE_DBC, connection);
    m_functions.freeHandle(SQL_HANDLE_ENV, environment);
    return connected;
}

void QuarnTestDialog::AppendDiagnostics(SQLHDBC connection) {
    SQLWCHAR state[6] = {};
    SQLINTEGER nativeError = 0;
    SQLSMALLINT length = 0;
    SQLRETURN next =
        m_functions.getDiagRecW(SQL_HANDLE_DBC, connection, 1, state, &nativeError, nullptr, 0, &length);
    std::vector<SQLWCHAR> message;
    for (SQLSMALLINT record = 1; TestSucceeded(next); ++record) {
        if (message.size() < static_cast<size_t>(length) + 1) {
            message.resize(static_cast<size_t>(length) + 1);
        }
        if (!TestSucceeded(m_functions.getDiagRecW(SQL_HANDLE_DBC, connection, record, state, &nativeError,
                                                   message.data(), static_cast<SQLSMALLINT>(message.size()),
                                                   &length))) {
            break;
        }
        const std::u16string stateText(reinterpret_cast<const char16_t*>(state), 5);
        const std::u16string messageText(reinterpret_cast<const char16_t*>(message.data()));
        DriverSupport::AppendEditText(*m_window, TEST_RESULTS,
                                      orvex_wstring(u"SQLSTATE: " + stateText + messageText + u"\r\n"));
        next = m_functions.getDiagRecW(SQL_HANDLE_DBC, connection, static_cast<SQLSMALLINT>(record + 1),
                                       state, &nativeError, nullptr, 0, &length);
    }
}

}  // namespace Orvex::Quarn
