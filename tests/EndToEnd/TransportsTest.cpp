// The transports through the unixODBC Driver Manager against the test server: what an application
// writes in its connection string reaches the server as the transport needs it.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "EndToEnd/DriverManagerSession.h"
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

}  // namespace
}  // namespace Orvex::EndToEnd
