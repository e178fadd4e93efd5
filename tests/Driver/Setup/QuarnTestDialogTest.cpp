#include "Driver/Setup/QuarnTestDialog.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Driver/Core/LogLineRecorder.h"
#include "Driver/Setup/QuarnConfigurationChoices.h"
#include "Driver/Setup/QuarnConfigurationDialog.h"
#include "Driver/Setup/QuarnDSNConfiguration.h"
#include "DriverSupport/DSProductHelper.h"
#include "DriverSupport/Resources/DSDialogTemplates.h"
#include "Platform/Dialog/DialogWindow.h"
#include "Platform/ScriptedDialogHost.h"
#include "TestServer/TestServer.h"

namespace Orvex::Quarn {
namespace {

using DriverSupport::DSDialogTemplates;
using Platform::DialogWindow;
using Platform::Testing::ScriptedDialogHost;
using Support::orvex_wstring;

std::string TestDialogUtf8(const orvex_wstring& text) {
    return text.IsNull() ? "<NULL>" : text.GetAsEncodedString(Support::ENC_UTF8);
}

// The pairs of a connection string read as the ODBC grammar defines it: a braced value ends at a "}"
// not doubled, and "}}" inside it stands for "}".
std::vector<std::pair<std::string, std::string>> ReadPairs(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> pairs;
    size_t at = 0;
    while (at < text.size()) {
        const size_t equals = text.find('=', at);
        if (equals == std::string::npos) {
            ADD_FAILURE() << "no = after " << at << " in " << text;
            break;
        }
        std::string key = text.substr(at, equals - at);
        std::string value;
        at = equals + 1;
        if (at < text.size() && text[at] == '{') {
            for (++at; at < text.size(); ++at) {
                if (text[at] == '}') {
                    if (at + 1 < text.size() && text[at + 1] == '}') {
                        value += '}';
                        ++at;
                        continue;
                    }
                    ++at;
                    break;
                }
                value += text[at];
            }
        } else {
            const size_t end = std::min(text.find(';', at), text.size());
            value = text.substr(at, end - at);
            at = end;
        }
        EXPECT_TRUE(at >= text.size() || text[at] == ';') << "a value runs on at " << at << " in " << text;
        pairs.emplace_back(std::move(key), std::move(value));
        ++at;
    }
    return pairs;
}

std::string KeysOf(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string keys;
    for (const auto& [key, value] : pairs) {
        keys += (keys.empty() ? "" : ",") + key;
    }
    return keys;
}

TEST(QuarnTestDialog, QuotesEveryValueInBracesWithItsClosingBracesDoubled) {
    const struct {
        orvex_wstring value;
        const char* quoted;
    } cases[] = {
        {orvex_wstring(), "{}"},
        {orvex_wstring(u""), "{}"},
        {orvex_wstring(u"plain"), "{plain}"},
        {orvex_wstring(u"a}b"), "{a}}b}"},
        {orvex_wstring(u"{x}};y"), "{{x}}}};y}"},
        {orvex_wstring(u"caf\u00e9 \u4e2d"), "{caf\xc3\xa9 \xe4\xb8\xad}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.quoted, TestDialogUtf8(QuoteConnectionValue(c.value)));
    }
}

class QuarnTestDialogBuilder : public ::testing::Test {
protected:
    QuarnTestDialogBuilder() {
        m_values.host = orvex_wstring(u"h");
        m_values.port = orvex_wstring(u"10000");
        m_values.uid = orvex_wstring(u"u");
        m_values.pwd = orvex_wstring(u" p}w ");
        m_values.serverType = 3;
        m_values.authMech = 3;
        m_values.transport = 1;
        m_configuration.SetSSL(orvex_wstring(u"0"));
        m_configuration.SetTwoWaySSL(orvex_wstring(u"0"));
        // Every other key holds a value, so that the choices alone decide which of them are sent.
        m_values.schema = orvex_wstring(u"s");
        m_values.krbRealm = m_values.krbHostFQDN = m_values.krbServiceName = orvex_wstring(u"k");
        m_values.zkNamespace = orvex_wstring(u"ns");
        for (QuarnDSNConfiguration::Setting setting :
             {QuarnDSNConfiguration::SOCKET_TIMEOUT, QuarnDSNConfiguration::ROWS_FETCHED_PER_BLOCK,
              QuarnDSNConfiguration::DEFAULT_STRING_COLUMN_LENGTH,
              QuarnDSNConfiguration::BINARY_COLUMN_LENGTH, QuarnDSNConfiguration::DECIMAL_COLUMN_SCALE,
              QuarnDSNConfiguration::ENABLE_ASYNC_EXEC, QuarnDSNConfiguration::DRIVER_CONFIG_TAKE_PRECEDENCE,
              QuarnDSNConfiguration::USE_ONLY_SSPI, QuarnDSNConfiguration::DELEGATION_UID,
              QuarnDSNConfiguration::CA_ISSUED_CERT_NAMES_MISMATCH,
              QuarnDSNConfiguration::ALLOW_SELF_SIGNED_SERVER_CERT, QuarnDSNConfiguration::TRUSTED_CERTS,
              QuarnDSNConfiguration::CLIENT_CERT, QuarnDSNConfiguration::CLIENT_PRIVATE_KEY,
              QuarnDSNConfiguration::CLIENT_PRIVATE_KEY_PASSWORD}) {
            m_configuration.SetSetting(setting, orvex_wstring(u"1"));
        }
        m_configuration.SetLCaseSspKeyName(orvex_wstring(u"1"));
        m_configuration.SetHTTPPath(orvex_wstring(u"cliservice"));
    }

    std::vector<std::pair<std::string, std::string>> Build() {
        return ReadPairs(TestDialogUtf8(BuildTestConnectionString(m_values, m_configuration)));
    }

    SparkODBC::Testing::LogLineRecorder m_log{Support::LOG_OFF};
    QuarnDSNConfiguration m_configuration{orvex_wstring(u"Orvex Driver"), m_log};
    QuarnTestValues m_values;
};

constexpr const char* kTestCommonKeys =
    "Driver,Host,Schema,ServiceDiscoveryMode,SparkServerType,AuthMech,KrbRealm,KrbHostFQDN,KrbServiceName,"
    "SocketTimeout,RowsFetchedPerBlock,DefaultStringColumnLength,BinaryColumnLength,DecimalColumnScale,"
    "EnableAsyncExec,LCaseSspKeyName,DriverConfigTakePrecedence,UseOnlySSPI";

TEST_F(QuarnTestDialogBuilder, SendsThePairsTheChoicesCallFor) {
    const std::string common = kTestCommonKeys;
    const struct {
        const char* name;
        int32_t authMech;
        int32_t serverType;
        int32_t transport;
        uint16_t discovery;
        const char* ssl;
        const char* twoWay;
        std::string keys;
    } cases[] = {
        {"user name and password", 3, 3, 1, 0, "0", "0",
         common + ",Port,UID,PWD,ThriftTransport,DelegationUID,SSL"},
        {"user name alone", 2, 3, 1, 0, "0", "0", common + ",Port,UID,ThriftTransport,DelegationUID,SSL"},
        {"Kerberos", 1, 2, 1, 0, "0", "0", common + ",Port,ThriftTransport,DelegationUID,SSL"},
        {"no authentication, SharkServer", 0, 1, 0, 0, "1", "1", common + ",Port,ThriftTransport"},
        {"ZooKeeper", 0, 3, 0, 1, "0", "0", common + ",ZKNamespace,ThriftTransport,DelegationUID,SSL"},
        {"no discovery selected", 0, 3, 0, 65535, "0", "0", common + ",ThriftTransport,DelegationUID,SSL"},
        {"TLS one way", 0, 3, 0, 0, "1", "0",
         common +
             ",Port,ThriftTransport,DelegationUID,SSL,CAIssuedCertNamesMismatch,AllowSelfSignedServerCert,"
             "TrustedCerts,TwoWaySSL"},
        {"TLS two way", 6, 3, 2, 0, "1", "1",
         common + ",Port,UID,PWD,ThriftTransport,HTTPPath,DelegationUID,SSL,CAIssuedCertNamesMismatch,"
                  "AllowSelfSignedServerCert,TrustedCerts,TwoWaySSL,ClientCert,ClientPrivateKey,"
                  "ClientPrivateKeyPassword"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_values.authMech = c.authMech;
        m_values.serverType = c.serverType;
        m_values.transport = c.transport;
        m_values.discoveryIndex = c.discovery;
        m_configuration.SetSSL(orvex_wstring(c.ssl));
        m_configuration.SetTwoWaySSL(orvex_wstring(c.twoWay));
        const auto pairs = Build();
        EXPECT_EQ(c.keys, KeysOf(pairs));
        for (const auto& [key, value] : pairs) {
            if (key == "PWD") {
                EXPECT_EQ(" p}w ", value);
            }
        }
    }
}

// The main dialog has no discovery box: the test connects the way the saved data source will.
TEST_F(QuarnTestDialogBuilder, WithoutADiscoveryBoxTheStoredModeDecides) {
    const struct {
        const char16_t* mode;
        const char* discovery;
        const char* zkNamespace;
        const char* port;
    } cases[] = {
        {u"1", "1", "zk/ns", "<none>"}, {u"0", "0", "<none>", "10000"}, {nullptr, "0", "<none>", "10000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.discovery);
        m_configuration.SetServiceDiscoveryMode(c.mode != nullptr ? orvex_wstring(c.mode) : orvex_wstring());
        m_configuration.SetZKNamespace(orvex_wstring(u"zk/ns"));
        m_configuration.SetHost(orvex_wstring(u"zk1:2181,zk2:2181"));
        m_configuration.SetPort(orvex_wstring(u"10000"));
        ScriptedDialogHost host;
        std::map<std::string, std::string> pairs;
        host.SetScript(DSDialogTemplates::DSN_CONFIGURATION, [&](DialogWindow& window) {
            for (const auto& [key, value] : ReadPairs(TestDialogUtf8(BuildTestConnectionString(
                     QuarnTestValues::FromMainDialog(window, m_configuration), m_configuration)))) {
                pairs[key] = value;
            }
            window.UserCancel();
        });
        QuarnConfigurationDialog dialog(m_configuration, orvex_wstring(u"DSN Setup"));
        dialog.SetHost(host);
        dialog.Show(nullptr);
        const auto value = [&pairs](const char* key) {
            return pairs.count(key) != 0 ? pairs[key] : std::string("<none>");
        };
        EXPECT_EQ(c.discovery, value("ServiceDiscoveryMode"));
        EXPECT_EQ(c.zkNamespace, value("ZKNamespace"));
        EXPECT_EQ(c.port, value("Port"));
        EXPECT_EQ("zk1:2181,zk2:2181", value("Host"));
    }
}

TEST_F(QuarnTestDialogBuilder, SendsTheHeadersInNameOrderAndKeepsEveryInjectionOneValue) {
    const std::string attack = "x};Host=evil;PWD={";
    m_configuration.SetDriver(orvex_wstring(attack));
    m_configuration.SetDefaultStringColumnLength(orvex_wstring(u"255;Host=x"));
    m_values.host = orvex_wstring(attack);
    m_values.transport = 2;
    m_values.authMech = 0;
    auto& headers = m_configuration.GetHttpPropertySet().GetEntries();
    headers[orvex_wstring(u"X-b")] = orvex_wstring(u"2");
    headers[orvex_wstring(u"X-a")] = orvex_wstring(attack);
    m_configuration.SetHTTPPath(orvex_wstring(u"cliservice"));
    // Keys without a value are left out rather than sent empty, which would hide the driver-wide values.
    m_configuration.SetBinaryColumnLength(orvex_wstring(u""));
    m_configuration.SetDelegationUID(orvex_wstring());
    m_values.schema = orvex_wstring(u"");
    const auto pairs = Build();
    std::string common = kTestCommonKeys;
    common.replace(common.find(",Schema"), 7, "");
    common.replace(common.find(",BinaryColumnLength"), 19, "");
    EXPECT_EQ(common + ",Port,ThriftTransport,HTTPPath,http.header.X-a,http.header.X-b,SSL", KeysOf(pairs));
    std::map<std::string, std::string> values(pairs.begin(), pairs.end());
    EXPECT_EQ(attack, values["Driver"]);
    EXPECT_EQ(attack, values["Host"]);
    EXPECT_EQ("255;Host=x", values["DefaultStringColumnLength"]);
    EXPECT_EQ(attack, values["http.header.X-a"]);
}

// A closed port: one the system gave and took back.
int ClosedPort() {
    const int socketFd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length);
    close(socketFd);
    return ntohs(address.sin_port);
}

// The diagnostics of a bare connection with the same string, read with a buffer that holds them whole:
// what the transcript must show.
std::string ExpectedDiagnostics(const QuarnOdbcFunctions& functions, const std::u16string& connectionString) {
    SQLHENV environment = SQL_NULL_HENV;
    SQLHDBC connection = SQL_NULL_HDBC;
    functions.allocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment);
    functions.setEnvAttr(environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    functions.allocHandle(SQL_HANDLE_DBC, environment, &connection);
    std::u16string in = connectionString;
    EXPECT_EQ(SQL_ERROR, functions.driverConnectW(connection, nullptr, reinterpret_cast<SQLWCHAR*>(in.data()),
                                                  SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT));
    std::string lines;
    for (SQLSMALLINT record = 1;; ++record) {
        SQLWCHAR state[6] = {};
        SQLWCHAR message[8192] = {};
        SQLINTEGER nativeError = 0;
        SQLSMALLINT length = 0;
        if (functions.getDiagRecW(SQL_HANDLE_DBC, connection, record, state, &nativeError, message, 8192,
                                  &length) != SQL_SUCCESS) {
            break;
        }
        lines += "SQLSTATE: " + TestDialogUtf8(orvex_wstring(reinterpret_cast<const char16_t*>(state))) +
                 TestDialogUtf8(orvex_wstring(reinterpret_cast<const char16_t*>(message))) + "\r\n";
    }
    functions.freeHandle(SQL_HANDLE_DBC, connection);
    functions.freeHandle(SQL_HANDLE_ENV, environment);
    return lines;
}

// What OK showed while the connection was being made, seen from inside the connect call.
Platform::DialogWindow* g_testDialogWindow = nullptr;
int g_okEnabledWhileConnecting = -1;
const QuarnOdbcFunctions* g_testDialogConnector = nullptr;

SQLRETURN ObservingDriverConnectW(SQLHDBC connection, SQLHWND window, SQLWCHAR* in, SQLSMALLINT inLength,
                                  SQLWCHAR* out, SQLSMALLINT outCapacity, SQLSMALLINT* outLength,
                                  SQLUSMALLINT completion) {
    g_okEnabledWhileConnecting = g_testDialogWindow->IsItemEnabled(Platform::IDOK) ? 1 : 0;
    return g_testDialogConnector->driverConnectW(connection, window, in, inLength, out, outCapacity,
                                                 outLength, completion);
}

// Lets the test see its window from inside the connect call; the test itself runs unchanged.
class ObservedTestDialog : public QuarnTestDialog {
public:
    using QuarnTestDialog::QuarnTestDialog;

protected:
    void Initialize() override {
        g_testDialogWindow = m_window;
        QuarnTestDialog::Initialize();
    }
};

class QuarnTestDialogRun : public ::testing::TestWithParam<bool> {
protected:
    // The driver's own functions, or (the parameter) the Driver Manager's loading the driver library.
    QuarnTestDialogRun()
        : m_functions(GetParam() ? QuarnOdbcFunctions::GetDriverManagerFunctions()
                                 : &QuarnOdbcFunctions::GetDriverFunctions()) {
        // Over HTTP with basic authentication: the library loaded by the Driver Manager carries a second
        // copy of the driver in this process, and two copies must not share the process-wide SASL library.
        TestServer::ServerOptions options;
        options.transport = TestServer::ServerOptions::Transport::Http;
        options.auth = TestServer::ServerOptions::Auth::Plain;
        options.users["alice"] = " s3cret ";
        m_server = std::make_unique<TestServer::TestServer>(options);
        m_server->Start();
    }

    // The transcript of a test run from the main dialog with the password typed there.
    std::string RunTest(const std::u16string& password, int port) {
        QuarnDSNConfiguration configuration(orvex_wstring(GetParam() ? ORVEX_DRIVER_LIBRARY : "Orvex"),
                                            m_log);
        configuration.SetSparkServerType(orvex_wstring(u"3"));
        configuration.SetAuthMech(orvex_wstring(u"3"));
        configuration.SetThriftTransport(orvex_wstring(u"2"));
        configuration.SetHTTPPath(orvex_wstring(u"cliservice"));
        configuration.SetHost(orvex_wstring(u"127.0.0.1"));
        configuration.SetPort(orvex_wstring(std::to_string(port)));
        configuration.SetUID(orvex_wstring(u"alice"));
        configuration.SetSSL(orvex_wstring(u"0"));
        std::string transcript;
        m_host.SetScript(DSDialogTemplates::DATA_SOURCE_TEST, [&](DialogWindow& window) {
            EXPECT_TRUE(window.IsItemEnabled(Platform::IDOK));
            transcript = TestDialogUtf8(orvex_wstring(window.GetItemText(1017)));
            EXPECT_EQ(TestDialogUtf8(DriverSupport::DSProductHelper::GetDriverName()) + " Data Source Test",
                      TestDialogUtf8(orvex_wstring(window.GetCaption())));
            EXPECT_TRUE(window.UserClick(Platform::IDOK));
        });
        m_connectionString.clear();
        m_host.SetScript(DSDialogTemplates::DSN_CONFIGURATION, [&](DialogWindow& window) {
            window.UserType(QuarnMainDialogIds::PASSWORD, password);
            m_connectionString = BuildTestConnectionString(
                                     QuarnTestValues::FromMainDialog(window, configuration), configuration)
                                     .GetAsWString();
            QuarnOdbcFunctions observed = *m_functions;
            observed.driverConnectW = &ObservingDriverConnectW;
            g_testDialogConnector = m_functions;
            g_okEnabledWhileConnecting = -1;
            ObservedTestDialog(configuration, observed).Show(window.GetHandle());
            EXPECT_EQ(0, g_okEnabledWhileConnecting);
            window.UserCancel();
        });
        QuarnConfigurationDialog(configuration, orvex_wstring(u"DSN Setup")).Show(nullptr);
        return transcript;
    }

    std::string Header() const {
        return "Driver Version: V" + TestDialogUtf8(DriverSupport::DSProductHelper::GetDriverVersion()) +
               "\r\n\r\nRunning connectivity tests...\r\n\r\nAttempting connection\r\n";
    }

    const QuarnOdbcFunctions* m_functions;
    SparkODBC::Testing::LogLineRecorder m_log{Support::LOG_OFF};
    std::unique_ptr<TestServer::TestServer> m_server;
    ScriptedDialogHost m_host;
    std::u16string m_connectionString;
};

TEST_P(QuarnTestDialogRun, ARightPasswordConnects) {
    ASSERT_NE(nullptr, m_functions);
    EXPECT_EQ(
        Header() +
            "Connection established\r\nDisconnecting from server\r\n\r\nTESTS COMPLETED SUCCESSFULLY!\r\n",
        RunTest(u" s3cret ", m_server->Hs2Port()));
}

TEST_P(QuarnTestDialogRun, AWrongPasswordOrAClosedPortShowsEveryDiagnosticWhole) {
    ASSERT_NE(nullptr, m_functions);
    const struct {
        const char* name;
        std::u16string password;
        int port;
    } cases[] = {
        {"trimmed password", u"s3cret", m_server->Hs2Port()},
        {"wrong password", u"guess", m_server->Hs2Port()},
        {"closed port", u" s3cret ", ClosedPort()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string transcript = RunTest(c.password, c.port);
        const std::string diagnostics = ExpectedDiagnostics(*m_functions, m_connectionString);
        EXPECT_NE("", diagnostics);
        EXPECT_EQ(Header() + "Failed to establish connection\r\n" + diagnostics +
                      "\r\nTESTS COMPLETED WITH ERROR.\r\n",
                  transcript);
    }
}

INSTANTIATE_TEST_SUITE_P(Functions, QuarnTestDialogRun, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "DriverManager" : "DriverOwn";
                         });

}  // namespace
}  // namespace Orvex::Quarn
