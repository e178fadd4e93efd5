#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <thrift/transport/TSSLSocket.h>

#include "TestServer/ServerOptions.h"
#include "TestServer/TestServerClients.h"
#include "tests/SourceTree.h"

namespace Orvex::TestServer::Testing {
namespace {

namespace transport = apache::thrift::transport;

// The client side of TLS: trusts one CA, checks the server's name, and presents a certificate when
// given one (its key possibly encrypted under a passphrase).
class ClientTls : public transport::TSSLSocketFactory {
public:
    explicit ClientTls(const std::string& trustedCa, const std::string& certificate = "",
                       const std::string& key = "", const std::string& passphrase = "",
                       transport::SSLProtocol protocol = transport::SSLTLS)
        : transport::TSSLSocketFactory(protocol), m_passphrase(passphrase) {
        loadTrustedCertificates(trustedCa.c_str());
        // OpenSSL checks the chain. No access manager: its host-name check runs after the handshake
        // and looks the peer up again, which fails at random once a TLS 1.3 server has refused the
        // client's certificate and closed, hiding the refusal the tests look for.
        authenticate(true);
        if (!certificate.empty()) {
            overrideDefaultPasswordCallback();
            loadCertificate(certificate.c_str());
            loadPrivateKey(key.c_str());
        }
    }

    std::shared_ptr<transport::TSocket> Socket(int port) { return createSocket("127.0.0.1", port); }

    // Under TLS 1.3 a server refuses a client certificate only after the client's handshake is over:
    // the client then meets either the alert or, if the server has already closed, a broken pipe.
    // Under TLS 1.2 the refusal is part of the handshake, so the client always learns why.
    void AtMostTls12() { SSL_CTX_set_max_proto_version(ctx_->get(), TLS1_2_VERSION); }

protected:
    void getPassword(std::string& password, int /*size*/) override { password = m_passphrase; }

private:
    std::string m_passphrase;
};

class TlsTest : public TestServerTest {
protected:
    // The certificates are made once for the whole program, into a directory removed after it.
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/orvex-tls-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        s_dir = pattern;
        const std::string command = Orvex::Testing::MakeTestCertsCommand() + " " + s_dir + " >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(s_dir); }

    void SetUp() override {}

    static std::string File(const std::string& name) { return s_dir + "/" + name; }

    void StartTls(const std::string& certificate, const std::string& clientCa = "",
                  ServerOptions options = ServerOptions()) {
        options.tlsCert = File(certificate + ".pem");
        options.tlsKey = File(certificate + ".key");
        options.tlsClientCa = clientCa.empty() ? "" : File(clientCa);
        StartServer(options);
    }

    // Runs a query over a fresh TLS connection made by `tls`.
    void ExpectQueryWorks(ClientTls& tls, const PlainLogin* login = nullptr) {
        Hs2Session session(server->Hs2Port(), hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V8, login,
                           tls.Socket(server->Hs2Port()));
        EXPECT_EQ(session.Rows(session.Run("SELECT 1, 'x'")),
                  (std::vector<std::vector<std::string>>{{"1", "x"}}));
    }

    // The connection fails quickly with an error that says why, rather than hanging.
    void ExpectHandshakeFails(ClientTls& tls, const std::string& reason) {
        const auto start = std::chrono::steady_clock::now();
        try {
            Hs2Session session(server->Hs2Port(), hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V8,
                               nullptr, tls.Socket(server->Hs2Port()));
            ADD_FAILURE() << "the session opened";
        } catch (const transport::TTransportException& error) {
            EXPECT_NE(std::string(error.what()).find(reason), std::string::npos) << error.what();
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    }

    static std::string s_dir;
};

std::string TlsTest::s_dir;

TEST_F(TlsTest, QueryOverTlsTrustingTheTestCa) {
    StartTls("server");
    ClientTls tls(File("ca.pem"));
    ExpectQueryWorks(tls);
    // A result of many TLS records arrives whole.
    Hs2Session session(server->Hs2Port(), hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V8, nullptr,
                       tls.Socket(server->Hs2Port()));
    EXPECT_EQ(session.Rows(session.Run("SELECT id FROM bench WHERE id <= 20000"), 5000).size(), 20000u);
}

TEST_F(TlsTest, ClientRefusesAServerItCannotTrust) {
    const struct {
        const char* serverCertificate;
        const char* trustedCa;
        const char* reason;
    } cases[] = {
        {"server", "other-ca.pem", "certificate verify failed"},
        {"self-signed", "ca.pem", "certificate verify failed"},
        {"expired", "ca.pem", "certificate verify failed"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.serverCertificate);
        StartTls(testCase.serverCertificate);
        ClientTls untrusting(File(testCase.trustedCa));
        ExpectHandshakeFails(untrusting, testCase.reason);
        // A failed handshake leaves the server serving clients that trust it.
        if (std::string(testCase.serverCertificate) == "server") {
            ClientTls trusting(File("ca.pem"));
            ExpectQueryWorks(trusting);
        }
        server.reset();
    }
}

TEST_F(TlsTest, ClientsOlderThanTls12AreRefused) {
    StartTls("server");
    ClientTls tls11(File("ca.pem"), "", "", "", transport::TLSv1_1);
    // Lets this client offer TLS 1.1 at all, so that the refusal is the server's.
    tls11.ciphers("DEFAULT:@SECLEVEL=0");
    ExpectHandshakeFails(tls11, "protocol version");
    ClientTls tls12(File("ca.pem"), "", "", "", transport::TLSv1_2);
    ExpectQueryWorks(tls12);
}

TEST_F(TlsTest, PlainClientOnTheTlsPortIsClosed) {
    StartTls("server");
    for (const std::string& bytes : {Be32(0x80010001) + Be32(11) + "OpenSession" + Be32(0),
                                     SaslMessage(1, "PLAIN") + SaslMessage(2, std::string("\0a\0b", 4))}) {
        EXPECT_TRUE(RawExchange(server->Hs2Port(), bytes).closed);
    }
    ClientTls tls(File("ca.pem"));
    ExpectQueryWorks(tls);
}

TEST_F(TlsTest, SilentClientHoldsUpNeitherOthersNorStop) {
    StartTls("server");
    transport::TSocket silent("127.0.0.1", server->Hs2Port());
    silent.open();
    ClientTls tls(File("ca.pem"));
    ExpectQueryWorks(tls);
    const auto start = std::chrono::steady_clock::now();
    server->Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST_F(TlsTest, TwoWayTlsNeedsAClientCertificateFromTheCa) {
    StartTls("server", "ca.pem");
    std::string passphrase;
    std::ifstream(File("client-key.pass")) >> passphrase;
    {
        ClientTls withCertificate(File("ca.pem"), File("client.pem"), File("client.key"));
        ExpectQueryWorks(withCertificate);
        ClientTls withEncryptedKey(File("ca.pem"), File("client.pem"), File("client-encrypted.key"),
                                   passphrase);
        ExpectQueryWorks(withEncryptedKey);
    }
    ClientTls withoutCertificate(File("ca.pem"));
    withoutCertificate.AtMostTls12();
    ExpectHandshakeFails(withoutCertificate, "handshake failure");
    ClientTls fromAnotherCa(File("ca.pem"), File("other-client.pem"), File("other-client.key"));
    fromAnotherCa.AtMostTls12();
    ExpectHandshakeFails(fromAnotherCa, "unknown ca");
    ClientTls withCertificate(File("ca.pem"), File("client.pem"), File("client.key"));
    ExpectQueryWorks(withCertificate);
}

TEST_F(TlsTest, SaslPlainInsideTls) {
    ServerOptions options;
    options.auth = ServerOptions::Auth::Plain;
    options.users = {{"alice", "s3cret"}};
    StartTls("server", "", options);
    ClientTls tls(File("ca.pem"));
    const PlainLogin alice{"alice", "s3cret"};
    ExpectQueryWorks(tls, &alice);

    auto socket = tls.Socket(server->Hs2Port());
    socket->setRecvTimeout(10000);
    socket->open();
    const auto answer = SaslPlainHandshake(*socket, PlainLogin{"alice", "wrong"});
    EXPECT_EQ(answer.first, 3) << answer.second;
}

TEST_F(TlsTest, UnusableTlsSettingsAreRefused) {
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"--tls-cert", "a.pem"},
             {"--tls-key", "a.key"},
             {"--tls-client-ca", "ca.pem"},
         }) {
        EXPECT_THROW(ServerOptions::Parse(arguments), std::invalid_argument);
    }
    const struct {
        const char* certificate;
        const char* key;
        const char* culprit;  // the file the error names
    } cases[] = {
        {"missing.pem", "server.key", "missing.pem"},
        {"server.pem", "missing.key", "missing.key"},
        {"server.pem", "client.key", "client.key"},  // a key of another certificate
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.certificate + std::string(" ") + testCase.key);
        ServerOptions options;
        options.tlsCert = File(testCase.certificate);
        options.tlsKey = File(testCase.key);
        TestServer candidate(options);
        try {
            candidate.Start();
            ADD_FAILURE() << "the server started";
        } catch (const transport::TSSLException& error) {
            EXPECT_NE(std::string(error.what()).find(File(testCase.culprit)), std::string::npos)
                << error.what();
        }
    }
}

}  // namespace
}  // namespace Orvex::TestServer::Testing
