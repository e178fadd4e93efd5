#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "DSI/RecordingLogger.h"
#include "Driver/Core/QuarnUtils.h"
#include "Driver/Core/SOConnSettingReader.h"
#include "DriverSupport/DSProductHelper.h"
#include "Support/ErrorException.h"
#include "Support/OrvexSettingReader.h"
#include "Support/TemporaryRegistry.h"

namespace Orvex::SparkODBC {
namespace {

using Support::DSIConnSettingRequestMap;
using Support::orvex_wstring;
using Entries = std::initializer_list<std::pair<const char*, const char*>>;

DSIConnSettingRequestMap MapOf(Entries entries) {
    DSIConnSettingRequestMap map;
    for (const auto& [key, value] : entries) {
        map[orvex_wstring(key)] = Support::Variant(orvex_wstring(value));
    }
    return map;
}

std::string SOConnSettingReaderMessageKey(const Support::ErrorException& error) {
    return error.GetMessageKeyOrText().GetAsEncodedString(Support::ENC_UTF8);
}

bool HasLine(const DSI::Testing::RecordingLogger& log, const std::string& text) {
    for (const std::string& line : log.Lines()) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// A minimal HiveServer2 connection: everything else comes from each case.
const DSIConnSettingRequestMap BASE = MapOf({{"Host", "hs2.example"}, {"Port", "10000"}});

DSIConnSettingRequestMap With(const DSIConnSettingRequestMap& base, Entries extra) {
    DSIConnSettingRequestMap map = base;
    for (const auto& [key, value] : extra) {
        map[orvex_wstring(key)] = Support::Variant(orvex_wstring(value));
    }
    return map;
}

// Stored passwords read the pass phrase from the driver-wide settings.
class ConnSettingReader : public ::testing::Test {
protected:
    void SetUp() override {
        Support::OrvexSettingReader::Initialize(orvex_wstring(u"Orvex"), orvex_wstring(u"Driver"));
    }
    void TearDown() override { Support::OrvexSettingReader::Destroy(); }

    SOConnectTimeouts Connect(const DSIConnSettingRequestMap& request,
                              const DSIConnSettingRequestMap& driver = {}, bool kerberosCredentials = false) {
        SOConnSettingReader reader(request, driver, &m_log);
        return reader.ReadForConnect(*m_settings, kerberosCredentials);
    }

    // On a fresh record each time.
    std::string ConnectError(const DSIConnSettingRequestMap& request) {
        m_settings = std::make_unique<SOConnectionSettings>();
        try {
            Connect(request);
        } catch (const Support::ErrorException& error) {
            return SOConnSettingReaderMessageKey(error);
        }
        return "no error";
    }

    Support::TemporaryRegistry m_registry;
    DSI::Testing::RecordingLogger m_log{Support::LOG_TRACE};
    std::unique_ptr<SOConnectionSettings> m_settings = std::make_unique<SOConnectionSettings>();
};

TEST_F(ConnSettingReader, AliasesAndTheOrderOfTheTwoSources) {
    Connect(With(BASE, {{"UserName", "alias"}}));
    EXPECT_EQ("alias", m_settings->m_userName);
    Connect(With(BASE, {{"UserName", "alias"}, {"uid", "canonical"}}));
    EXPECT_EQ("canonical", m_settings->m_userName);

    const DSIConnSettingRequestMap driver =
        MapOf({{"Port", "20000"}, {"HS2AuthMech", "3"}, {"PWD", "driverwide"}});
    Connect(With(BASE, {{"UID", "u"}, {"PWD", "own"}}), driver);
    EXPECT_EQ(10000, m_settings->m_port);
    EXPECT_EQ("own", m_settings->m_password);
    EXPECT_EQ(AUTH_USER_NAME_PASSWORD, m_settings->m_authMech);

    Connect(With(BASE, {{"UID", "u"}, {"PWD", "own"}, {"DriverConfigTakePrecedence", "1"}}), driver);
    EXPECT_EQ(20000, m_settings->m_port);
    EXPECT_EQ("driverwide", m_settings->m_password);
}

// Each case starts from a fresh record.
TEST_F(ConnSettingReader, NumbersOutOfRangeKeepTheirDefaults) {
    const struct {
        const char* key;
        const char* value;
        int64_t (*field)(const SOConnectionSettings&);
        int64_t expected;
    } cases[] = {
        {"DecimalColumnScale", "40",
         [](const SOConnectionSettings& s) -> int64_t { return s.m_decimalColumnScale; }, 38},
        {"DecimalColumnScale", "70000",
         [](const SOConnectionSettings& s) -> int64_t { return s.m_decimalColumnScale; }, 10},
        {"DecimalColumnScale", "-5",
         [](const SOConnectionSettings& s) -> int64_t { return s.m_decimalColumnScale; }, 10},
        {"DecimalColumnScale", "0",
         [](const SOConnectionSettings& s) -> int64_t { return s.m_decimalColumnScale; }, 0},
        {"MaxNumIdleCxns", "0", [](const SOConnectionSettings& s) -> int64_t { return s.m_maxNumIdleCxns; },
         5},
        {"MaxNumIdleCxns", "70000",
         [](const SOConnectionSettings& s) -> int64_t { return s.m_maxNumIdleCxns; }, 5},
        {"BinaryColumnLength", "-1",
         [](const SOConnectionSettings& s) -> int64_t { return s.m_binaryColumnLength; }, 32767},
        {"RowsFetchedPerBlock", "0",
         [](const SOConnectionSettings& s) -> int64_t { return s.m_rowsFetchedPerBlock; }, 10000},
        {"RowsFetchedPerBlock", "250",
         [](const SOConnectionSettings& s) -> int64_t { return s.m_rowsFetchedPerBlock; }, 250},
        {"DefaultStringColumnLength", "-1",
         [](const SOConnectionSettings& s) -> int64_t { return s.m_defaultStringColumnLength; }, 255},
        {"DefaultStringColumnLength", "4000",
         [](const SOConnectionSettings& s) -> int64_t { return s.m_defaultStringColumnLength; }, 4000},
        {"FastSQLPrepare", "2", [](const SOConnectionSettings& s) -> int64_t { return s.m_fastSQLPrepare; },
         0},
        {"FastSQLPrepare", "1x", [](const SOConnectionSettings& s) -> int64_t { return s.m_fastSQLPrepare; },
         0},
        {"FastSQLPrepare", "1", [](const SOConnectionSettings& s) -> int64_t { return s.m_fastSQLPrepare; },
         1},
        {"SparkServerType", "4", [](const SOConnectionSettings& s) -> int64_t { return s.m_serverType; }, 2},
        {"SparkServerType", "3", [](const SOConnectionSettings& s) -> int64_t { return s.m_serverType; }, 2},
        {"SocketTimeout", "5000000",
         [](const SOConnectionSettings& s) -> int64_t { return s.m_socketTimeout; }, 30},
        {"SocketTimeout", "-1", [](const SOConnectionSettings& s) -> int64_t { return s.m_socketTimeout; },
         30},
        {"SocketTimeout", "90", [](const SOConnectionSettings& s) -> int64_t { return s.m_socketTimeout; },
         90},
        {"TSaslTransportBufSize", "-1",
         [](const SOConnectionSettings& s) -> int64_t { return s.m_saslReadBufferSize; }, 2048},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        m_settings = std::make_unique<SOConnectionSettings>();
        Connect(With(BASE, {{c.key, c.value}}));
        EXPECT_EQ(c.expected, c.field(*m_settings));
    }
    EXPECT_TRUE(HasLine(m_log, "RowsFetchedPerBlock 0 is not above 0. Using 10000 instead."));
}

TEST_F(ConnSettingReader, TimeOutsHandedBackToTheConnect) {
    const struct {
        Entries entries;
        int32_t connectionTestTimeout;
        int32_t requestedSocketTimeout;
    } cases[] = {
        {{}, 0, 30},
        {{{"ConnectionTestTimeout", "5"}, {"SocketTimeout", "0"}}, 5, 0},
        {{{"ConnectionTestTimeout", "3000000"}, {"SocketTimeout", "-4"}}, 0, 0},
        {{{"ConnectionTestTimeout", "-2"}, {"SocketTimeout", "x"}}, 0, 30},
        // The HDInsight service's own time-out overrides the establishment time-out.
        {{{"ConnectionTestTimeout", "5"},
          {"AuthMech", "6"},
          {"UID", "u"},
          {"PWD", "p"},
          {"WdSocketTimeout", "9"}},
         9,
         30},
        {{{"ConnectionTestTimeout", "5"},
          {"AuthMech", "6"},
          {"UID", "u"},
          {"PWD", "p"},
          {"WdSocketTimeout", "-9"}},
         5,
         30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.connectionTestTimeout << "/" << c.requestedSocketTimeout);
        const SOConnectTimeouts timeouts = Connect(With(BASE, c.entries));
        EXPECT_EQ(c.connectionTestTimeout, timeouts.m_connectionTestTimeout);
        EXPECT_EQ(c.requestedSocketTimeout, timeouts.m_requestedSocketTimeout);
    }
    EXPECT_EQ(5, m_settings->m_connEstablishTimeoutOverride);
    EXPECT_TRUE(
        HasLine(m_log, "Invalid connection establishment timeout specified 0. Using no timeout instead."));
}

TEST_F(ConnSettingReader, SchemaIsLowerCasedAndNeverEmpty) {
    Connect(With(BASE, {{"Schema", "Sales_EU"}}));
    EXPECT_EQ("sales_eu", m_settings->m_schema);
    m_settings = std::make_unique<SOConnectionSettings>();
    Connect(With(BASE, {{"Schema", ""}}));
    EXPECT_EQ("default", m_settings->m_schema);
}

// Each key read without a value from one source (empty, as an installer's template or an older setup
// leaves it, a blank, braced or decoded from braces, or a text the key cannot take) over a value in the
// other: the value applies whichever source comes first; with neither the default does, or a required
// key is missing.
TEST_F(ConnSettingReader, AValueThatIsNoValueYieldsToTheOtherSourceOrTheDefault) {
    using Field = std::string (*)(const SOConnectionSettings&);
    const struct {
        const char* key;
        const char* value;
        Field field;
        const char* fallback;    // Null for a required key.
        const char* unreadable;  // Null for a text key.
    } cases[] = {
        {"SSL", "1", [](const SOConnectionSettings& s) { return std::to_string(s.m_useSSL); }, "0", "maybe"},
        {"DefaultStringColumnLength", "280",
         [](const SOConnectionSettings& s) { return std::to_string(s.m_defaultStringColumnLength); }, "255",
         "abc"},
        {"TrustedCerts", "/etc/ca.pem", [](const SOConnectionSettings& s) { return s.m_trustedCertsPath; },
         "", nullptr},
        {"HTTPPath", "/cliservice", [](const SOConnectionSettings& s) { return s.m_httpPath; }, "/", nullptr},
        {"Schema", "sales", [](const SOConnectionSettings& s) { return s.m_schema; }, "default", nullptr},
        {"DelegationUID", "bob", [](const SOConnectionSettings& s) { return s.m_delegationUID; }, "",
         nullptr},
        {"SocketTimeout", "45",
         [](const SOConnectionSettings& s) { return std::to_string(s.m_socketTimeout); }, "30", "4x5"},
        {"Port", "20000", [](const SOConnectionSettings& s) { return std::to_string(s.m_port); }, nullptr,
         "70000"},
        {"ThriftTransport", "2",
         [](const SOConnectionSettings& s) { return std::to_string(s.m_thriftTransport); }, "1", "3"},
        {"UID", "ann", [](const SOConnectionSettings& s) { return s.m_userName; }, nullptr, nullptr},
        // Given only empty, the password is the empty one an account may have.
        {"PWD", "secret", [](const SOConnectionSettings& s) { return s.m_password; }, "", nullptr},
        {"SSP_mode", "fast",
         [](const SOConnectionSettings& s) {
             const auto found = s.m_serverSideProperties.find("mode");
             return found == s.m_serverSideProperties.end() ? std::string("<none>") : found->second;
         },
         "<none>", nullptr},
        {"http.header.X-Trace", "t",
         [](const SOConnectionSettings& s) {
             const auto found = s.m_httpHeaders.find("X-Trace");
             return found == s.m_httpHeaders.end() ? std::string("<none>") : found->second;
         },
         "<none>", nullptr},
    };
    // HTTP with TLS and a password reads every key above.
    const DSIConnSettingRequestMap base = MapOf({{"Host", "h"},
                                                 {"Port", "10000"},
                                                 {"ThriftTransport", "2"},
                                                 {"SSL", "1"},
                                                 {"AuthMech", "3"},
                                                 {"UID", "u"},
                                                 {"PWD", "p"}});
    for (const auto& c : cases) {
        for (const char* precedence : {"0", "1"}) {
            for (const char* spelling : {"", " ", "{}", "{ }", c.unreadable}) {
                if (spelling == nullptr) {
                    continue;
                }
                SCOPED_TRACE(std::string(c.key) + "=" + spelling +
                             ", DriverConfigTakePrecedence=" + precedence);
                const DSIConnSettingRequestMap empty = With(base, {{c.key, spelling}});
                const DSIConnSettingRequestMap given = With(base, {{c.key, c.value}});
                const bool driverFirst = precedence[0] == '1';
                m_settings = std::make_unique<SOConnectionSettings>();
                Connect(With(driverFirst ? given : empty, {{"DriverConfigTakePrecedence", precedence}}),
                        driverFirst ? empty : given);
                EXPECT_EQ(c.value, c.field(*m_settings));

                m_settings = std::make_unique<SOConnectionSettings>();
                const DSIConnSettingRequestMap bothEmpty =
                    With(empty, {{"DriverConfigTakePrecedence", precedence}});
                if (c.fallback == nullptr) {
                    EXPECT_EQ("DSIReqSettingNotFound", ConnectError(bothEmpty));
                } else {
                    Connect(bothEmpty, empty);
                    EXPECT_EQ(c.fallback, c.field(*m_settings));
                }
            }
        }
    }
}

// A connection string's text the key cannot take leaves the data source's own value in force, under
// either precedence, before the driver-wide one: no TLS the data source asks for is lost to it.
TEST_F(ConnSettingReader, AnUnreadableConnectionValueYieldsToTheDataSourcesOwn) {
    const DSIConnSettingRequestMap request = With(BASE, {{"AuthMech", "3"},
                                                         {"UID", "u"},
                                                         {"PWD", "p"},
                                                         {"SSL", "maybe"},
                                                         {"DefaultStringColumnLength", "abc"}});
    const DSIConnSettingRequestMap dataSource = MapOf({{"SSL", "1"}, {"DefaultStringColumnLength", "290"}});
    const DSIConnSettingRequestMap driver = MapOf({{"SSL", "0"}, {"DefaultStringColumnLength", "280"}});
    SOConnSettingReader(request, dataSource, driver, &m_log).ReadForConnect(*m_settings, false);
    EXPECT_TRUE(m_settings->m_useSSL);
    EXPECT_EQ(290, m_settings->m_defaultStringColumnLength);

    m_settings = std::make_unique<SOConnectionSettings>();
    const DSIConnSettingRequestMap unreadableDriver =
        MapOf({{"SSL", "{ }"}, {"DriverConfigTakePrecedence", "1"}});
    SOConnSettingReader(With(request, {{"DriverConfigTakePrecedence", "1"}}), dataSource, unreadableDriver,
                        &m_log)
        .ReadForConnect(*m_settings, false);
    EXPECT_TRUE(m_settings->m_useSSL);
}

// A flag reads as the words people write for it, ASCII letters in any case, any spelling of 0 or 1, and
// the blanks an unbraced value keeps before its ";", over the other source's opposite value.
TEST_F(ConnSettingReader, FlagsReadInTheirCommonSpellings) {
    const struct {
        const char* spelling;
        bool on;
    } cases[] = {{"1", true},   {"true", true},   {"TRUE", true}, {"Yes", true},  {"on", true},
                 {"ON", true},  {"01", true},     {"+1", true},   {"1 ", true},   {" yes ", true},
                 {"0", false},  {"false", false}, {"No", false},  {"off", false}, {"oFF", false},
                 {"00", false}, {"+0", false},    {"0 ", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spelling);
        m_settings = std::make_unique<SOConnectionSettings>();
        Connect(With(BASE, {{"AuthMech", "3"},
                            {"UID", "u"},
                            {"PWD", "p"},
                            {"SSL", c.spelling},
                            {"UseNativeQuery", c.spelling}}),
                MapOf({{"SSL", c.on ? "0" : "1"}, {"UseNativeQuery", c.on ? "0" : "1"}}));
        EXPECT_EQ(c.on, m_settings->m_useSSL);
        EXPECT_EQ(c.on, m_settings->m_useNativeQuery);
    }
}

// A number keeps its value beside the blanks an unbraced value keeps before its ";".
TEST_F(ConnSettingReader, NumbersReadBesideBlanks) {
    Connect(With(BASE, {{"Port", "10001 "}, {"DefaultStringColumnLength", " 290 "}}), MapOf({}));
    EXPECT_EQ(10001, m_settings->m_port);
    EXPECT_EQ(290, m_settings->m_defaultStringColumnLength);
}

// What reaches the transports for each requested mechanism, transport and TLS choice.
TEST_F(ConnSettingReader, AuthenticationMechanismTransportAndTls) {
    using namespace ThriftExtension;
    const struct {
        const char* authMech;
        const char* transport;
        const char* ssl;
        SOAuthMech authMechAfter;
        SOThriftTransport transportAfter;
        bool sslAfter;
        TESaslAuthMech sasl;
        TEHttpAuthType http;
    } cases[] = {
        {"0", "1", "0", AUTH_NONE, TRANSPORT_BINARY, false, SASL_UNKNOWN, HTTP_NO_AUTHORIZATION},
        {"0", "2", "1", AUTH_NONE, TRANSPORT_HTTP, true, SASL_UNKNOWN, HTTP_NO_AUTHORIZATION},
        {"1", "0", "0", AUTH_KERBEROS, TRANSPORT_SASL, false, SASL_KERBEROS, HTTP_NO_AUTHORIZATION},
        {"1", "2", "1", AUTH_KERBEROS, TRANSPORT_HTTP, true, SASL_UNKNOWN, HTTP_NEGOTIATE},
        {"2", "2", "1", AUTH_USER_NAME, TRANSPORT_SASL, false, SASL_PLAIN, HTTP_NO_AUTHORIZATION},
        {"3", "0", "0", AUTH_USER_NAME_PASSWORD, TRANSPORT_BINARY, false, SASL_UNKNOWN,
         HTTP_NO_AUTHORIZATION},
        {"3", "1", "1", AUTH_USER_NAME_PASSWORD, TRANSPORT_SASL, true, SASL_PLAIN, HTTP_NO_AUTHORIZATION},
        {"3", "2", "0", AUTH_USER_NAME_PASSWORD, TRANSPORT_HTTP, false, SASL_UNKNOWN, HTTP_BASIC},
        {"4", "0", "0", AUTH_USER_NAME_PASSWORD, TRANSPORT_SASL, true, SASL_PLAIN, HTTP_NO_AUTHORIZATION},
        {"5", "1", "1", AUTH_USER_NAME_PASSWORD, TRANSPORT_HTTP, false, SASL_UNKNOWN, HTTP_BASIC},
        {"6", "0", "0", AUTH_USER_NAME_PASSWORD, TRANSPORT_HTTP, true, SASL_UNKNOWN, HTTP_BASIC},
        {"7", "1", "1", AUTH_USER_NAME_PASSWORD, TRANSPORT_HTTP, false, SASL_UNKNOWN, HTTP_BASIC},
        {"8", "0", "0", AUTH_USER_NAME_PASSWORD, TRANSPORT_HTTP, true, SASL_UNKNOWN, HTTP_BASIC},
        // Not a mechanism the keys accept: the product default (user name) stays.
        {"9", "2", "1", AUTH_USER_NAME, TRANSPORT_SASL, false, SASL_PLAIN, HTTP_NO_AUTHORIZATION},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("AuthMech ") + c.authMech + ", transport " + c.transport + ", SSL " + c.ssl);
        m_settings = std::make_unique<SOConnectionSettings>();
        Connect(With(BASE, {{"AuthMech", c.authMech},
                            {"ThriftTransport", c.transport},
                            {"SSL", c.ssl},
                            {"UID", "u"},
                            {"PWD", "p"},
                            {"KrbHostFQDN", "h"},
                            {"KrbServiceName", "hive"}}),
                {}, true);
        EXPECT_EQ(c.authMechAfter, m_settings->m_authMech);
        EXPECT_EQ(c.transportAfter, m_settings->m_thriftTransport);
        EXPECT_EQ(c.sslAfter, m_settings->m_useSSL);
        EXPECT_EQ(c.sasl, m_settings->m_saslAuthMech);
        EXPECT_EQ(c.http, m_settings->m_httpAuthType);
    }
    EXPECT_TRUE(HasLine(
        m_log, "AuthMech connection attribute not specified or not a mechanism. Using default auth mech."));
}

TEST_F(ConnSettingReader, CredentialsByMechanism) {
    Connect(With(BASE, {{"AuthMech", "2"}}));
    EXPECT_EQ("anonymous", m_settings->m_userName);
    EXPECT_EQ("guestpass", m_settings->m_password);

    Connect(With(BASE, {{"AuthMech", "3"}, {"ThriftTransport", "2"}, {"UID", "ann"}, {"PWD", "s3cret"}}));
    EXPECT_EQ("YW5uOnMzY3JldA==", m_settings->m_httpBasicCredentials);
    EXPECT_FALSE(m_settings->m_isHDInsight);

    Connect(With(BASE, {{"AuthMech", "6"}, {"UID", "u"}, {"PWD", "p"}, {"AllowSelfSignedServerCert", "1"}}));
    EXPECT_TRUE(m_settings->m_isHDInsight);
    EXPECT_TRUE(m_settings->m_isTcpKeepAlive);
    EXPECT_FALSE(m_settings->m_isTlsCloseWaitsForPeer);
    EXPECT_FALSE(m_settings->m_isAllowSelfSignedCerts);
    EXPECT_EQ("/sparkhive2", m_settings->m_httpPath);
}

TEST_F(ConnSettingReader, MissingOrUnreadableRequiredKeys) {
    EXPECT_EQ("DSIReqSettingNotFound", ConnectError(MapOf({{"Port", "10000"}})));
    EXPECT_EQ("DSIReqSettingNotFound", ConnectError(MapOf({{"Host", "h"}, {"Port", "ten"}})));
    EXPECT_EQ("DSIReqSettingNotFound", ConnectError(With(BASE, {{"AuthMech", "3"}, {"UID", "u"}})));
    EXPECT_EQ("DSIReqSettingNotFound", ConnectError(With(BASE, {{"AuthMech", "1"}, {"KrbHostFQDN", "h"}})));
    EXPECT_EQ("DSIReqSettingNotFound",
              ConnectError(With(
                  BASE, {{"AuthMech", "0"}, {"SSL", "1"}, {"TwoWaySSL", "1"}, {"ClientCert", "c.pem"}})));
    EXPECT_EQ("QuarnNoKerberosCredentials", ConnectError(With(BASE, {{"AuthMech", "1"},
                                                                     {"ThriftTransport", "2"},
                                                                     {"KrbHostFQDN", "h"},
                                                                     {"KrbServiceName", "hive"}})));
    // A stored password that does not open is an error, never sent as typed.
    EXPECT_EQ("QuarnStoredPasswordDecodeError",
              ConnectError(With(BASE, {{"AuthMech", "3"}, {"UID", "u"}, {"EncryptedPWD", "_"}})));
    EXPECT_EQ("QuarnStoredPasswordDecodeError",
              ConnectError(With(BASE, {{"AuthMech", "0"},
                                       {"SSL", "1"},
                                       {"TwoWaySSL", "1"},
                                       {"ClientCert", "c.pem"},
                                       {"ClientPrivateKey", "k.pem"},
                                       {"EncryptedClientPrivateKeyPWD", "_00"}})));

    EXPECT_EQ("DSIReqSettingNotFound", ConnectError(MapOf({{"Host", ""}, {"Port", "1"}})));
}

TEST_F(ConnSettingReader, StoredPasswordsAndTheTypedOneOverThem) {
    orvex_wstring stored(u"from-store");
    QuarnUtils::EncryptPassword(stored);
    const std::string storedText = stored.GetAsEncodedString(Support::ENC_UTF8);
    Connect(With(BASE, {{"AuthMech", "3"}, {"UID", "u"}, {"EncryptedPWD", storedText.c_str()}}));
    EXPECT_EQ("from-store", m_settings->m_password);
    Connect(With(BASE,
                 {{"AuthMech", "3"}, {"UID", "u"}, {"EncryptedPWD", storedText.c_str()}, {"PWD", "typed"}}));
    EXPECT_EQ("typed", m_settings->m_password);

    Connect(With(BASE, {{"AuthMech", "0"},
                        {"SSL", "1"},
                        {"TwoWaySSL", "1"},
                        {"ClientCert", "c.pem"},
                        {"ClientPrivateKey", "k.pem"},
                        {"EncryptedClientPrivateKeyPWD", storedText.c_str()}}));
    EXPECT_EQ("from-store", m_settings->m_clientPrivateKeyPassword);
    EXPECT_EQ("k.pem", m_settings->m_clientPrivateKeyFile);
}

TEST_F(ConnSettingReader, HttpPathFromPrefixAndPath) {
    const struct {
        const char* prefix;
        const char* path;
        const char* expected;
    } cases[] = {
        {nullptr, "cliservice", "/cliservice"},
        {nullptr, "/cliservice", "/cliservice"},
        {"/gateway/", "cliservice", "/gateway/cliservice"},
        {"/gateway/", "/cliservice", "/gateway/cliservice"},
        {"/gw", "cliservice", "/gw/cliservice"},
        {"/gw", "/cliservice", "/gw/cliservice"},
        {nullptr, nullptr, "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.prefix ? c.prefix : "(none)") + " + " + (c.path ? c.path : "(none)"));
        DSIConnSettingRequestMap request = With(BASE, {{"ThriftTransport", "2"}, {"AuthMech", "0"}});
        if (c.prefix != nullptr) {
            request[orvex_wstring("HttpPathPrefix")] = Support::Variant(orvex_wstring(c.prefix));
        }
        if (c.path != nullptr) {
            request[orvex_wstring("HTTPPath")] = Support::Variant(orvex_wstring(c.path));
        }
        // Twice on one record: a second connect builds the path anew.
        Connect(request);
        Connect(request);
        EXPECT_EQ(c.expected, m_settings->m_httpPath);
    }
}

TEST_F(ConnSettingReader, ZooKeeperModeAndHiveServer1) {
    m_settings->m_host = "left.from.before";
    Connect(MapOf({{"ServiceDiscoveryMode", "1"},
                   {"Host", "zk1:2181,zk2:2181"},
                   {"ZKNamespace", "hs2"},
                   {"ZKSessionTimeout", "3000000"}}));
    EXPECT_EQ(DISCOVERY_ZOOKEEPER, m_settings->m_serviceDiscoveryMode);
    EXPECT_EQ("zk1:2181,zk2:2181", m_settings->m_zkEnsemble);
    EXPECT_EQ("", m_settings->m_host);
    EXPECT_EQ("/hs2", m_settings->m_zkNamespace);
    EXPECT_EQ(30000, m_settings->m_zkSessionTimeoutMs);
    EXPECT_EQ("DSIReqSettingNotFound", ConnectError(MapOf({{"ServiceDiscoveryMode", "1"}, {"Host", "zk"}})));

    DriverSupport::DSProductHelper::SetProductSetting("supress-service-discovery", orvex_wstring("1"));
    Connect(With(BASE, {{"ServiceDiscoveryMode", "1"}}));
    DriverSupport::DSProductHelper::SetProductSetting("supress-service-discovery", orvex_wstring());
    EXPECT_EQ(DISCOVERY_NONE, m_settings->m_serviceDiscoveryMode);
    EXPECT_EQ("hs2.example", m_settings->m_host);

    Connect(With(BASE, {{"SparkServerType", "1"}, {"AuthMech", "3"}, {"SSL", "1"}}));
    EXPECT_EQ(SHARK_SERVER, m_settings->m_serverType);
    EXPECT_EQ(AUTH_NONE, m_settings->m_authMech);
    EXPECT_EQ(TRANSPORT_BINARY, m_settings->m_thriftTransport);
    EXPECT_FALSE(m_settings->m_useSSL);
}

TEST_F(ConnSettingReader, ActiveDirectoryUserNameCase) {
    const struct {
        const char* value;
        ThriftExtension::TEADUserNameCase expected;
    } cases[] = {{"upper", ThriftExtension::AD_UPPER_CASE},
                 {"LoWeR", ThriftExtension::AD_LOWER_CASE},
                 {"uppercase", ThriftExtension::AD_UNCHANGED},
                 {"", ThriftExtension::AD_UNCHANGED}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        Connect(With(BASE, {{"AuthMech", "1"},
                            {"KrbHostFQDN", "h"},
                            {"KrbServiceName", "hive"},
                            {"ADUserNameCase", c.value}}));
        EXPECT_EQ(c.expected, m_settings->m_krbADUserNameCase);
    }
}

TEST_F(ConnSettingReader, ServerSidePropertiesAndHttpHeaders) {
    const DSIConnSettingRequestMap driver =
        MapOf({{"SSP_hive.exec.Mode", "driverwide"}, {"SSP_only.driver", "d"}, {"http.header.X-Trace", "d"}});
    Connect(With(BASE, {{"ssp_Hive.Exec.Mode", "own"},
                        {"  SSP_padded ", "p"},
                        {"SSP_", "ignored"},
                        {"ThriftTransport", "2"},
                        {"AuthMech", "0"},
                        {"HTTP.HEADER.X-Trace", "own"},
                        {"http.header.", "ignored"}}),
            driver);
    const std::map<std::string, std::string> expected = {
        {"hive.exec.mode", "own"}, {"only.driver", "d"}, {"padded ", "p"}};
    EXPECT_EQ(expected, m_settings->m_serverSideProperties);
    EXPECT_EQ((std::map<std::string, std::string>{{"X-Trace", "own"}}), m_settings->m_httpHeaders);

    // Names keep their case without LCaseSspKeyName; the driver-wide value wins with precedence; what an
    // earlier connect set stays.
    Connect(With(BASE, {{"SSP_Mixed.Case", "v"},
                        {"SSP_hive.exec.Mode", "own"},
                        {"LCaseSspKeyName", "0"},
                        {"DriverConfigTakePrecedence", "1"}}),
            driver);
    EXPECT_EQ("v", m_settings->m_serverSideProperties["Mixed.Case"]);
    EXPECT_EQ("driverwide", m_settings->m_serverSideProperties["hive.exec.Mode"]);
    EXPECT_EQ("p", m_settings->m_serverSideProperties["padded "]);
}

TEST_F(ConnSettingReader, WarnsOnceWhenAPasswordTravelsWithoutTls) {
    Connect(With(BASE, {{"AuthMech", "3"}, {"UID", "u"}, {"PWD", "p"}}));
    size_t warnings = 0;
    for (const std::string& line : m_log.Lines()) {
        warnings += line.find("without TLS") != std::string::npos;
    }
    EXPECT_EQ(1u, warnings);
    EXPECT_FALSE(HasLine(m_log, "=p"));

    DSI::Testing::RecordingLogger quiet(Support::LOG_TRACE);
    const DSIConnSettingRequestMap request =
        With(BASE, {{"AuthMech", "3"}, {"UID", "u"}, {"PWD", "p"}, {"SSL", "1"}});
    const DSIConnSettingRequestMap driver;
    SOConnSettingReader(request, driver, &quiet).ReadForConnect(*m_settings, false);
    EXPECT_FALSE(HasLine(quiet, "without TLS"));
}

struct Needed {
    const char* key;
    bool required;
};

void ExpectNeeded(const DSIConnSettingRequestMap& request, const DSIConnSettingRequestMap& driver,
                  std::initializer_list<Needed> needed, std::initializer_list<const char*> absent) {
    DSI::DSIConnSettingResponseMap response;
    SOConnSettingReader(request, driver, nullptr).UpdateConnectionSettings(response);
    for (const Needed& n : needed) {
        SCOPED_TRACE(n.key);
        auto found = response.find(orvex_wstring(n.key));
        ASSERT_NE(response.end(), found);
        EXPECT_EQ(n.required, found->second->IsRequired());
    }
    for (const char* key : absent) {
        EXPECT_EQ(response.end(), response.find(orvex_wstring(key))) << key;
    }
}

TEST(ConnSettingReaderBrowse, ListsWhatIsStillNeeded) {
    // Nothing given: the product default mechanism (user name) needs no password.
    ExpectNeeded({}, {},
                 {{"Host", true}, {"Port", true}, {"UID", false}, {"Schema", false}, {"AuthMech", false}},
                 {"PWD", "KrbHostFQDN", "ZKNamespace", "TrustedCerts"});
    // Keys the request has are not listed again; one the driver-wide settings have is only optional.
    ExpectNeeded(
        MapOf({{"Host", "h"}, {"AuthMech", "3"}, {"SSL", "1"}}), MapOf({{"UID", "u"}}),
        {{"UID", false}, {"PWD", true}, {"Port", true}, {"TrustedCerts", false}, {"UseOnlySSPI", false}},
        {"Host", "AuthMech", "ClientCert"});
    ExpectNeeded(MapOf({{"AuthMech", "3"}, {"UID", "u"}}), MapOf({{"EncryptedPWD", "_00"}}), {{"PWD", false}},
                 {});
    ExpectNeeded(MapOf({{"AuthMech", "1"}, {"ThriftTransport", "2"}, {"ServiceDiscoveryMode", "1"}}), {},
                 {{"KrbHostFQDN", true},
                  {"KrbServiceName", true},
                  {"KrbRealm", false},
                  {"HTTPPath", false},
                  {"ZKNamespace", true}},
                 {"Port", "UID"});
    ExpectNeeded(MapOf({{"SparkServerType", "1"}}), {}, {{"Port", true}, {"Host", true}},
                 {"ThriftTransport", "SSL", "UID"});
    ExpectNeeded(MapOf({{"AuthMech", "0"}, {"SSL", "1"}, {"TwoWaySSL", "1"}}), {},
                 {{"ClientCert", true}, {"ClientPrivateKey", true}, {"ClientPrivateKeyPassword", false}}, {});
}

TEST(ConnSettingReaderBrowse, LogsBothMapsWithoutSecrets) {
    const DSIConnSettingRequestMap request =
        MapOf({{"PWD", "hunter2"}, {"http.header.Authorization", "Basic aHVudGVyMg=="}, {"Schema", "sales"}});
    const DSIConnSettingRequestMap driver;
    DSI::Testing::RecordingLogger log(Support::LOG_DEBUG);
    DSI::DSIConnSettingResponseMap response;
    SOConnSettingReader(request, driver, &log).UpdateConnectionSettings(response);
    EXPECT_TRUE(HasLine(log, "DSIConnSettingRequestMap: "));
    EXPECT_TRUE(HasLine(log, "Schema: sales"));
    EXPECT_TRUE(HasLine(log, "http.header.Authorization: ****"));
    EXPECT_TRUE(HasLine(log, "Required setting: Host=?"));
    EXPECT_TRUE(HasLine(log, "Optional setting: SocketTimeout=?"));
    EXPECT_TRUE(HasLine(log, "End of DSIConnSettingResponseMap."));
    EXPECT_FALSE(HasLine(log, "hunter2"));
    EXPECT_FALSE(HasLine(log, "aHVudGVyMg"));
}

}  // namespace
}  // namespace Orvex::SparkODBC
