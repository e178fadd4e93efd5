// The transports and the two protocols through the unixODBC Driver Manager against the test server:
// what an application writes in its connection string reaches the server as the transport needs it,
// and what the server sends back reads alike on both protocols.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/DriverManagerSession.h"
#include "EndToEnd/ServerTransports.h"
#include "EndToEnd/SilentListener.h"
#include "EndToEnd/StatementSteps.h"
#include "SourceTree.h"

namespace Orvex::EndToEnd {
namespace {

// The server answers HTTP at /cliservice only: prefix and path are joined with one slash however
// the application writes them.
TEST(Transports, HttpPathReachesTheServerWithOneSlash) {
    TestServerProcess server({"--transport", "http"});
    for (const char* keys :
         {"HTTPPath=/cliservice;", "HTTPPath=cliservice;", "HttpPathPrefix=/;HTTPPath=/cliservice;"}) {
        SCOPED_TRACE(keys);
        DriverManagerConnection connection(server.Hs2Port(), std::string("ThriftTransport=2;") + keys);
        EXPECT_TRUE(connection.Connected()) << connection.Error();
    }
}

// A server that asks for a client certificate refuses a connection without one, after a TLS 1.3
// handshake has already finished on the client's side: the application learns that, not a guess about
// SASL.
TEST(Transports, ClientCertificateRefusalIsReportedAsSuch) {
    char pattern[] = "/tmp/orvex-e2e-certs-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    ASSERT_EQ(std::system((Orvex::Testing::MakeTestCertsCommand() + " " + dir + " >/dev/null").c_str()), 0);
    {
        TestServerProcess server({"--tls-cert", dir + "/server.pem", "--tls-key", dir + "/server.key",
                                  "--tls-client-ca", dir + "/ca.pem"});
        const std::string tls = "SSL=1;TrustedCerts=" + dir + "/ca.pem;";
        for (const char* transport : {"ThriftTransport=0;", "ThriftTransport=1;AuthMech=3;UID=u;PWD=p;"}) {
            SCOPED_TRACE(transport);
            DriverManagerConnection refused(server.Hs2Port(), tls + transport);
            EXPECT_FALSE(refused.Connected());
            EXPECT_NE(refused.Error().find("refused the TLS connection"), std::string::npos)
                << refused.Error();
            EXPECT_EQ(refused.Error().find("SASL"), std::string::npos) << refused.Error();
        }
        DriverManagerConnection accepted(server.Hs2Port(),
                                         tls + "ThriftTransport=0;TwoWaySSL=1;ClientCert=" + dir +
                                             "/client.pem;ClientPrivateKey=" + dir + "/client.key;");
        EXPECT_TRUE(accepted.Connected()) << accepted.Error();
    }
    std::filesystem::remove_all(dir);
}

// A TLS connection that meets a server without TLS, or one that wants a client certificate, is told so
// in the refusal's own words wherever the connection is opened: at the connect, and where a connection
// that served is opened anew (and its statement sent again) after another server took the port.
TEST(Transports, EveryTlsRefusalKeepsItsOwnTextWhereverTheConnectionOpens) {
    char pattern[] = "/tmp/orvex-e2e-certs-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    ASSERT_EQ(std::system((Orvex::Testing::MakeTestCertsCommand() + " " + dir + " >/dev/null").c_str()), 0);
    const std::vector<std::string> tls{"--tls-cert", dir + "/server.pem", "--tls-key", dir + "/server.key"};
    std::vector<std::string> clientCertificate = tls;
    clientCertificate.insert(clientCertificate.end(), {"--tls-client-ca", dir + "/ca.pem"});
    const struct {
        const char* name;
        std::vector<std::string> serverArguments;
        const char* text;
    } refusals[] = {
        {"no TLS", {}, "The TLS handshake failed: the server may not use TLS"},
        {"client certificate", clientCertificate, "refused the TLS connection"},
    };
    const std::string keys = "SSL=1;TrustedCerts=" + dir + "/ca.pem;";
    for (const ServerTransport& transport : AllTransports()) {
        for (const auto& refusal : refusals) {
            SCOPED_TRACE(std::string(transport.name) + ", " + refusal.name);
            {
                SCOPED_TRACE("the connect");
                TestServerProcess refusing(Joined(transport.serverArguments, refusal.serverArguments));
                DriverManagerConnection refused(refusing.Hs2Port(), keys + transport.keys);
                EXPECT_FALSE(refused.Connected());
                EXPECT_NE(refused.Error().find(refusal.text), std::string::npos) << refused.Error();
            }
            SCOPED_TRACE("opened anew");
            auto serving = std::make_unique<TestServerProcess>(Joined(transport.serverArguments, tls));
            const int port = serving->Hs2Port();
            DriverManagerConnection connection(port, keys + transport.keys);
            ASSERT_TRUE(connection.Connected()) << connection.Error();
            EXPECT_EQ(ConnectionRowsStep(connection, "SELECT id FROM small ORDER BY id"),
                      (std::vector<StepRow>{{"1"}, {"2"}, {"3"}}));
            serving.reset();
            TestServerProcess refusing(Joined(Joined(transport.serverArguments, refusal.serverArguments),
                                              {"--hs2-port", std::to_string(port)}));
            DriverManagerStatement statement(connection);
            EXPECT_EQ(ExecDirectStep(statement, "SELECT id FROM small ORDER BY id"), SQL_ERROR);
            EXPECT_NE(statement.Error().find(refusal.text), std::string::npos) << statement.Error();
        }
    }
    std::filesystem::remove_all(dir);
}

// ConnectionTestTimeout bounds the whole connect as the application sees it: SQLDriverConnect gives up
// in time, and freeing the connection afterwards waits on nothing left running, whatever the (longer)
// socket time-out.
TEST(Transports, ConnectionTestTimeoutBoundsTheConnectAndTheFreeAfterIt) {
    SilentListener silent;
    for (const char* transport : {"ThriftTransport=0;", "ThriftTransport=2;HTTPPath=cliservice;"}) {
        SCOPED_TRACE(transport);
        const auto start = std::chrono::steady_clock::now();
        std::chrono::steady_clock::duration connecting{};
        {
            DriverManagerConnection connection(
                silent.Port(), std::string("ConnectionTestTimeout=2;SocketTimeout=20;") + transport);
            connecting = std::chrono::steady_clock::now() - start;
            EXPECT_FALSE(connection.Connected());
            EXPECT_NE(connection.Error().find("HYT01"), std::string::npos) << connection.Error();
        }
        const auto total = std::chrono::steady_clock::now() - start;
        EXPECT_GE(connecting, std::chrono::milliseconds(1900));
        EXPECT_LT(total, std::chrono::seconds(5));
    }
}

// Once connected, statements wait for their answers as long as SocketTimeout allows, not the shorter
// time the connect was given.
TEST(Transports, StatementsAfterATimedConnectKeepTheSocketTimeOut) {
    const struct {
        std::vector<std::string> serverArguments;
        const char* keys;
    } cases[] = {
        {{}, "ThriftTransport=0;"},
        {{"--transport", "http"}, "ThriftTransport=2;HTTPPath=cliservice;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        TestServerProcess server(c.serverArguments);
        DriverManagerConnection connection(
            server.Hs2Port(),
            std::string("ConnectionTestTimeout=1;SocketTimeout=30;ForceSynchronousExec=1;") + c.keys);
        ASSERT_TRUE(connection.Connected()) << connection.Error();
        DriverManagerStatement statement(connection);
        char sql[] = "/*+ fault=slow=2500 */ SELECT 1";
        EXPECT_TRUE(
            SQL_SUCCEEDED(SQLExecDirect(statement.Handle(), reinterpret_cast<SQLCHAR*>(sql), SQL_NTS)))
            << statement.Error();
    }
}

// The largest single arrives from HiveServer1 as its shortest text, which lies just above it as a
// double: it still reads as that single, on both protocols.
TEST(ProtocolValues, LargestSingleReadsOnBothProtocols) {
    TestServerProcess server;
    for (const bool hs1 : {true, false}) {
        SCOPED_TRACE(hs1 ? "HiveServer1" : "HiveServer2");
        DriverManagerConnection connection(hs1 ? server.Hs1Port() : server.Hs2Port(),
                                           hs1 ? "SparkServerType=1;" : "");
        ASSERT_TRUE(connection.Connected()) << connection.Error();
        DriverManagerStatement statement(connection);
        char sql[] = "SELECT c_float FROM all_types WHERE id IN (2, 3) ORDER BY id";
        ASSERT_TRUE(
            SQL_SUCCEEDED(SQLExecDirect(statement.Handle(), reinterpret_cast<SQLCHAR*>(sql), SQL_NTS)))
            << statement.Error();
        for (const float expected : {-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}) {
            ASSERT_TRUE(SQL_SUCCEEDED(SQLFetch(statement.Handle()))) << statement.Error();
            float value = 0;
            SQLLEN indicator = 0;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLGetData(statement.Handle(), 1, SQL_C_FLOAT, &value, 0, &indicator)))
                << statement.Error();
            EXPECT_EQ(value, expected);
        }
    }
}

}  // namespace
}  // namespace Orvex::EndToEnd
