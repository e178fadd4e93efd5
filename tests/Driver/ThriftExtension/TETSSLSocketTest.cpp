#include <chrono>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <thrift/transport/TSSLSocket.h>

#include "Driver/ThriftExtension/TESettings.h"
#include "Driver/ThriftExtension/TETSSLSocket.h"
#include "Driver/ThriftExtension/TETSSLSocketFactory.h"
#include "Driver/ThriftExtension/TEUtils.h"
#include "Driver/ThriftExtension/TransportTestSupport.h"
#include "Support/ErrorException.h"
#include "TestServer/TestServerClients.h"

namespace Orvex::ThriftExtension::Testing {
namespace {

using apache::thrift::transport::TSSLException;
using apache::thrift::transport::TTransportException;
using TestServer::ServerOptions;
using TestServer::Testing::Hs2Session;
namespace hs2 = TestServer::Testing::hs2;

std::string File(const std::string& name) {
    return TestCertificates::Get().File(name);
}

// A test server with TLS from the given certificate (name without extension), optionally asking
// clients for a certificate from the test CA.
std::unique_ptr<TestServer::TestServer> StartTlsServer(const std::string& certificate,
                                                       bool clientCertificates = false,
                                                       ServerOptions options = ServerOptions()) {
    if (!certificate.empty()) {
        options.tlsCert = File(certificate + ".pem");
        options.tlsKey = File(certificate + ".key");
    }
    options.tlsClientCa = clientCertificates ? File("ca.pem") : "";
    auto server = std::make_unique<TestServer::TestServer>(options);
    server->Start();
    return server;
}

// Trusts the test CA and presents the client certificate, its key encrypted.
void UseTwoWayTls(TESettings& settings) {
    settings.m_trustedCertsPath = File("ca.pem");
    settings.m_useTwoWaySSL = true;
    settings.m_clientCert = File("client.pem");
    settings.m_clientPrivateKeyFile = File("client-encrypted.key");
    settings.m_clientPrivateKeyPassword = TestCertificates::Get().Passphrase();
}

struct TlsCase {
    const char* name;
    const char* serverCertificate;
    const char* trusted;
    const char* host;
    bool allowSelfSigned;
    bool allowNameMismatch;
    const char* error;  // null: the query works
};

constexpr TlsCase kCases[] = {
    {"TrustedByAddress", "server", "ca.pem", "127.0.0.1", false, false, nullptr},
    {"TrustedByName", "server", "ca.pem", "localhost", false, false, nullptr},
    {"UnknownCa", "server", "other-ca.pem", "127.0.0.1", false, false,
     "SSL_connect: certificate verify failed"},
    {"Expired", "expired", "ca.pem", "127.0.0.1", false, false, "SSL_connect: certificate verify failed"},
    {"ExpiredEvenWhenSelfSignedIsAllowed", "expired", "ca.pem", "127.0.0.1", true, false,
     "SSL_connect: certificate verify failed"},
    {"SelfSigned", "self-signed", "ca.pem", "127.0.0.1", false, false,
     "SSL_connect: certificate verify failed"},
    {"SelfSignedAllowed", "self-signed", "ca.pem", "127.0.0.1", true, false, nullptr},
    {"WrongHost", "other-name", "other-name.pem", "127.0.0.1", false, false,
     "SSL_connect: certificate verify failed"},
    {"WrongHostAllowed", "other-name", "other-name.pem", "127.0.0.1", false, true, nullptr},
    {"WrongHostOfAllowedSelfSigned", "other-name", "ca.pem", "127.0.0.1", true, false, nullptr},
    {"MismatchAllowanceStillNeedsTrust", "other-name", "ca.pem", "127.0.0.1", false, true,
     "SSL_connect: certificate verify failed"},
};

TEST(TETSSLSocket, TrustsOnlyWhatTheSettingsAllow) {
    for (const TlsCase& c : kCases) {
        SCOPED_TRACE(c.name);
        auto server = StartTlsServer(c.serverCertificate);
        TESettings settings;
        settings.m_trustedCertsPath = File(c.trusted);
        settings.m_isAllowSelfSignedCerts = c.allowSelfSigned;
        settings.m_isAllowCommonNameMismatch = c.allowNameMismatch;
        TETSSLSocketFactory factory(&settings, nullptr);
        const auto start = std::chrono::steady_clock::now();
        try {
            Hs2Session session(server->Hs2Port(), hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V8,
                               nullptr,
                               factory.newSocket(c.host, static_cast<uint16_t>(server->Hs2Port()), nullptr));
            EXPECT_EQ(session.Rows(session.Run("SELECT 1")), (std::vector<std::vector<std::string>>{{"1"}}));
            EXPECT_EQ(c.error, nullptr) << "the connection was trusted";
        } catch (const TSSLException& error) {
            ASSERT_NE(c.error, nullptr) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    }
}

TEST(TETSSLSocket, TwoWayTlsWithAnEncryptedClientKey) {
    auto server = StartTlsServer("server", true);
    TESettings settings;
    UseTwoWayTls(settings);
    {
        TETSSLSocketFactory factory(&settings, nullptr);
        Hs2Session session(server->Hs2Port(), hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V8, nullptr,
                           factory.newSocket("localhost", static_cast<uint16_t>(server->Hs2Port()), nullptr));
        // A result of many TLS records arrives whole.
        EXPECT_EQ(session.Rows(session.Run("SELECT id FROM bench WHERE id <= 20000"), 5000).size(), 20000u);
    }
    settings.m_clientPrivateKeyPassword = "wrong";
    EXPECT_THROW(TETSSLSocketFactory(&settings, nullptr), TSSLException);
    settings.m_useTwoWaySSL = false;
    TETSSLSocketFactory withoutCertificate(&settings, nullptr);
    EXPECT_THROW(Hs2Session(server->Hs2Port(), hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V8, nullptr,
                            withoutCertificate.newSocket("localhost",
                                                         static_cast<uint16_t>(server->Hs2Port()), nullptr)),
                 TTransportException);
}

TEST(TETSSLSocket, PlainServerGivesAClearErrorWithoutHanging) {
    auto server = StartTlsServer("");
    TESettings settings;
    settings.m_trustedCertsPath = File("ca.pem");
    TETSSLSocketFactory factory(&settings, nullptr);
    auto socket = factory.newSocket("127.0.0.1", static_cast<uint16_t>(server->Hs2Port()), nullptr);
    socket->setRecvTimeout(5000);
    socket->open();
    const auto start = std::chrono::steady_clock::now();
    try {
        const uint8_t bytes[] = {0, 0, 0, 0};
        socket->write(bytes, sizeof bytes);
        ADD_FAILURE() << "a handshake with a plain server succeeded";
    } catch (const TSSLException& error) {
        EXPECT_THROW(TEUtils::CheckSSLException(error, false), Support::ErrorException) << error.what();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(7));
    // A failed handshake leaves no TLS state: flush and close do nothing TLS-related and do not throw.
    EXPECT_NO_THROW(socket->flush());
    EXPECT_NO_THROW(socket->close());
    EXPECT_NO_THROW(socket->close());
}

TEST(TETSSLSocket, FilesThatCannotBeUsedAreRefused) {
    TESettings settings;
    settings.m_trustedCertsPath = File("missing.pem");
    EXPECT_THROW(TETSSLSocketFactory(&settings, nullptr), TSSLException);
    settings.m_trustedCertsPath = File("ca.pem");
    TETSSLSocketFactory factory(&settings, nullptr);
    try {
        factory.loadCertificateChain(File("client.pem").c_str(), "DER");
        ADD_FAILURE() << "a DER chain was taken";
    } catch (const TSSLException& error) {
        EXPECT_STREQ(error.what(), "Unsupported certificate format: DER");
    }
    EXPECT_NO_THROW(factory.loadPrivateKey(File("missing.key").c_str(), "DER"));
    EXPECT_THROW(factory.setCipherList("NO-SUCH-CIPHER"), TSSLException);
}

// `openssl s_server` is a TLS peer that shares no code with the client.
TEST(TETSSLSocket, SpeaksToAnIndependentTlsServer) {
    OpenSslServer twoWay(
        {"-cert", File("server.pem"), "-key", File("server.key"), "-Verify", "1", "-CAfile", File("ca.pem")});
    if (!twoWay.Running()) {
        GTEST_SKIP() << "openssl s_server could not be started";
    }
    TESettings settings;
    UseTwoWayTls(settings);
    settings.m_isTcpKeepAlive = true;
    TETSSLSocketFactory factory(&settings, nullptr);
    auto socket = factory.newSocket("localhost", static_cast<uint16_t>(twoWay.Port()), nullptr);
    socket->setRecvTimeout(10000);
    socket->open();
    const std::string line = "orvex\n";
    socket->write(reinterpret_cast<const uint8_t*>(line.data()), static_cast<uint32_t>(line.size()));
    socket->flush();
    std::string answer;
    uint8_t buffer[64];
    while (answer.find('\n') == std::string::npos) {
        const uint32_t got = socket->read(buffer, sizeof buffer);
        ASSERT_GT(got, 0u);
        answer.append(reinterpret_cast<const char*>(buffer), got);
    }
    EXPECT_EQ(answer, "xevro\n");
    EXPECT_TRUE(socket->isOpen());
    socket->close();
    EXPECT_FALSE(socket->isOpen());

    OpenSslServer selfSigned({"-cert", File("self-signed.pem"), "-key", File("self-signed.key")});
    settings.m_useTwoWaySSL = false;
    TETSSLSocketFactory refusing(&settings, nullptr);
    auto refused = refusing.newSocket("localhost", static_cast<uint16_t>(selfSigned.Port()), nullptr);
    refused->open();
    EXPECT_THROW(refused->peek(), TSSLException);
}

}  // namespace
}  // namespace Orvex::ThriftExtension::Testing
