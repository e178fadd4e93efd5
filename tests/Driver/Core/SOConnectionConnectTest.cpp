// Connecting a driver connection to the test server, and the establishment's time-out.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "DSI/IDataEngine.h"
#include "DSI/IQueryExecutor.h"
#include "DSI/IResult.h"
#include "DSI/IResults.h"
#include "DSI/IStatement.h"
#include "Driver/Core/DriverObjectsFixture.h"
#include "Driver/Core/SOHiveClient.h"
#include "Driver/Core/SOStatement.h"
#include "Driver/ThriftExtension/TransportTestSupport.h"
#include "Support/AttributeData.h"
#include "Support/ErrorException.h"
#include "TestServer/TestServer.h"

namespace Orvex::SparkODBC {
namespace {

using Support::orvex_wstring;

std::string SOConnectionConnectUtf8(const orvex_wstring& text) {
    return text.GetAsEncodedString(Support::ENC_UTF8);
}

class SOConnectionConnect : public DriverObjectsFixture {
protected:
    static std::string ConnectError(SOConnection& connection,
                                    const Support::DSIConnSettingRequestMap& settings) {
        try {
            connection.Connect(settings);
        } catch (const Support::ErrorException& error) {
            return SOConnectionConnectUtf8(error.GetMessageKeyOrText());
        }
        return "connected";
    }
};

TEST_F(SOConnectionConnect, ConnectsLearnsTheServerAndDisconnects) {
    TestServer::ServerOptions options;
    options.dbmsVersion = "2.4.8";
    TestServer::TestServer server(options);
    server.Start();
    auto connection = NewConnection();
    connection->Connect(Settings(server.Hs2Port(), "Schema=Default"));
    EXPECT_TRUE(connection->IsConnected());
    EXPECT_EQ(SOConnectionConnectUtf8(*connection->GetProperty(42)->GetWStringValue()), "2.4.8");
    const SOConnectionSettings& settings = connection->GetSettings();
    EXPECT_EQ(settings.m_serverMajorVersion, 2);
    EXPECT_EQ(settings.m_serverMinorVersion, 4);
    EXPECT_EQ(settings.m_serverPatchVersion, 8);
    EXPECT_EQ(settings.m_schema, "default");
    // The environment names the Hive version the server was built with.
    EXPECT_EQ(settings.m_hiveVersion, "2.3.9");
    EXPECT_EQ(settings.m_hiveMajorVersion, 2);
    EXPECT_EQ(settings.m_hiveMinorVersion, 3);
    EXPECT_EQ(settings.m_capabilityLevel, 4);
    EXPECT_EQ(settings.m_distribution, "UNKNOWN");
    EXPECT_EQ(connection->GetProperty(109)->GetUInt32Value() & 0x1, 0x1u);  // CHAR converts to CHAR
    connection->Disconnect();
    EXPECT_FALSE(connection->IsConnected());
}

// A time-out the connection names holds whatever the execution; without one the calls after the
// connect wait without a bound, polled or not, since a long statement or fetch would otherwise fail at
// the time-out.
TEST_F(SOConnectionConnect, SocketTimeoutNamedHoldsElseNoneWhateverTheExecution) {
    const struct {
        const char* dbmsVersion;
        const char* keys;
        bool async;
        int32_t socketTimeout;
    } cases[] = {
        {"2.4.8", "SocketTimeout=45", true, 45},
        {"2.4.8", "SocketTimeout=45;ForceSynchronousExec=1", false, 45},
        {"2.4.8", "ForceSynchronousExec=1", false, 0},
        {"2.4.8", "", true, 0},
        {"1.3.1", "SocketTimeout=45", false, 45},
        {"1.3.1", "", false, 0},
        {"1.3.1", "SocketTimeout=45;EnableAsyncExec=1;AsyncExecPollInterval=7", true, 45},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dbmsVersion) + " " + c.keys);
        TestServer::ServerOptions options;
        options.dbmsVersion = c.dbmsVersion;
        TestServer::TestServer server(options);
        server.Start();
        auto connection = NewConnection();
        connection->Connect(Settings(server.Hs2Port(), c.keys));
        EXPECT_EQ(connection->GetSettings().m_isAsyncExecEnabled, c.async);
        EXPECT_EQ(connection->GetSettings().m_socketTimeout, c.socketTimeout);
        // The connection still serves after its backend connections were made anew.
        connection->Disconnect();
        connection->Connect(Settings(server.Hs2Port(), c.keys));
        EXPECT_TRUE(connection->IsConnected());
    }
}

// The test server lists the session's properties among its environment rows, in key order, so
// server-side properties place rows before and after its own.
TEST_F(SOConnectionConnect, EnvironmentRowsAreReadInOrderUpToTheJavaCommand) {
    TestServer::TestServer server{TestServer::ServerOptions()};
    server.Start();
    auto first = NewConnection();
    first->Connect(Settings(server.Hs2Port(),
                            "SSP_aaa.jar=/opt/lib/hive-0.12.0.jar;SSP_aaa.password=hunter2;"
                            "SSP_bbb.home=/usr/Hortonworks/2.6"));
    // The first row that shows a Hive version wins over the later spark.sql.hive.version row;
    // distributions are matched without regard to case.
    EXPECT_EQ(first->GetSettings().m_hiveVersion, "0.12");
    EXPECT_EQ(first->GetSettings().m_capabilityLevel, 3);
    EXPECT_EQ(first->GetSettings().m_distribution, "HORTONWORKS");
    EXPECT_EQ(first->GetSettings().m_serverIdentity, "");

    auto second = NewConnection();
    second->Connect(Settings(server.Hs2Port(),
                             "SSP_hiveconf:system:sun.java.command=org.example.SparkSubmit --verbose;"
                             "SSP_zzz.vendor=mapr-5"));
    EXPECT_EQ(second->GetSettings().m_serverIdentity, "ORG.EXAMPLE.SPARKSUBMIT --VERBOSE");
    // The row after the java command is not read.
    EXPECT_EQ(second->GetSettings().m_distribution, "UNKNOWN");

    std::string logged;
    for (const auto& entry : std::filesystem::directory_iterator(m_logDir)) {
        std::ifstream file(entry.path());
        logged.append(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    EXPECT_NE(logged.find("aaa.password=****"), std::string::npos);
    EXPECT_EQ(logged.find("hunter2"), std::string::npos);
}

TEST_F(SOConnectionConnect, StatementsKeepOneClientAndBrowseConnectListsWhatIsMissing) {
    TestServer::TestServer server{TestServer::ServerOptions()};
    server.Start();
    auto connection = NewConnection();
    Support::DSIConnSettingRequestMap settings = Settings(server.Hs2Port());
    DSI::DSIConnSettingResponseMap response;
    connection->UpdateConnectionSettings(settings, response);
    for (const auto& [key, setting] : response) {
        EXPECT_FALSE(setting->IsRequired()) << SOConnectionConnectUtf8(key);
    }
    settings.erase(orvex_wstring("Host"));
    response.clear();
    connection->UpdateConnectionSettings(settings, response);
    ASSERT_EQ(response.count(orvex_wstring("Host")), 1u);
    EXPECT_TRUE(response[orvex_wstring("Host")]->IsRequired());

    connection->Connect(Settings(server.Hs2Port()));
    Support::AutoPtr<DSI::IStatement> statement = connection->CreateStatement();
    SOStatement& soStatement = static_cast<SOStatement&>(*statement);
    SOHiveClient* first = &soStatement.GetClient();
    EXPECT_EQ(&soStatement.GetClient(), first);
}

TEST_F(SOConnectionConnect, FailuresLeaveTheConnectionUnconnected) {
    TestServer::TestServer server{TestServer::ServerOptions()};
    server.Start();
    const int port = server.Hs2Port();
    server.Stop();
    auto connection = NewConnection();
    Support::DSIConnSettingRequestMap withoutHost = Settings(port);
    withoutHost.erase(orvex_wstring("Host"));
    EXPECT_EQ(ConnectError(*connection, withoutHost), "DSIReqSettingNotFound");
    // A refused connection fails at once with its own error, whether or not the establishment has a
    // time-out.
    for (const char* timeout : {"0", "30"}) {
        SCOPED_TRACE(timeout);
        const auto start = std::chrono::steady_clock::now();
        const std::string error =
            ConnectError(*connection, Settings(port, std::string("ConnectionTestTimeout=") + timeout));
        EXPECT_NE(error, "connected");
        EXPECT_NE(error, "QuarnConnTimeoutError");
        EXPECT_NE(error, "QuarnConnFailedWithUnknownError");
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        EXPECT_FALSE(connection->IsConnected());
    }
}

// The size a prepared statement describes a STRING column with.
uint32_t DescribedStringSize(SOConnection& connection) {
    // Declared in this order so that the executor goes first, then the engine, then the statement.
    const Support::AutoPtr<DSI::IStatement> statement = connection.CreateStatement();
    const Support::AutoPtr<DSI::IDataEngine> engine = statement->CreateDataEngine();
    const Support::AutoPtr<DSI::IQueryExecutor> executor = engine->Prepare(u"SELECT c_string FROM all_types");
    return executor->GetResults()->GetCurrentResult()->GetSelectColumns()->GetColumn(0)->GetColumnSize();
}

// A connection connected again holds nothing of its earlier connect, made or failed: a key the new
// settings leave out has its default. After a connect that took a self-signed certificate, one that
// does not allow it checks the certificate and refuses it, and one without SSL speaks in the clear.
TEST_F(SOConnectionConnect, AKeyTheNextConnectLeavesOutHasItsDefault) {
    using ThriftExtension::Testing::TestCertificates;
    const struct {
        const char* name;
        TestServer::ServerOptions::Transport transport;
        std::string keys;
    } transports[] = {
        {"binary", TestServer::ServerOptions::Transport::Binary, "ThriftTransport=0;"},
        {"HTTP", TestServer::ServerOptions::Transport::Http, "ThriftTransport=2;HTTPPath=cliservice;"},
    };
    for (const auto& t : transports) {
        SCOPED_TRACE(t.name);
        TestServer::ServerOptions options;
        options.transport = t.transport;
        TestServer::TestServer clear(options);
        clear.Start();
        options.tlsCert = TestCertificates::Get().File("self-signed.pem");
        options.tlsKey = TestCertificates::Get().File("self-signed.key");
        TestServer::TestServer selfSigned(options);
        selfSigned.Start();
        auto connection = NewConnection();
        connection->Connect(
            Settings(selfSigned.Hs2Port(),
                     t.keys + "SSL=1;AllowSelfSignedServerCert=1;DefaultStringColumnLength=1000"));
        EXPECT_EQ(DescribedStringSize(*connection), 1000u);
        connection->Disconnect();

        std::string refusal = "connected";
        try {
            connection->Connect(Settings(selfSigned.Hs2Port(), t.keys + "SSL=1;TrustedCerts=" +
                                                                   TestCertificates::Get().File("ca.pem")));
        } catch (const Support::ErrorException& error) {
            refusal = SOConnectionConnectUtf8(error.GetMessageKeyOrText());
            for (const orvex_wstring& parameter : error.GetMessageParams()) {
                refusal += " " + SOConnectionConnectUtf8(parameter);
            }
        }
        EXPECT_NE(refusal.find("certificate verify failed"), std::string::npos) << refusal;
        EXPECT_EQ(ConnectError(*connection, Settings(clear.Hs2Port(), t.keys)), "connected");
        EXPECT_EQ(DescribedStringSize(*connection), 255u);
        connection->Disconnect();
    }
}

}  // namespace
}  // namespace Orvex::SparkODBC
