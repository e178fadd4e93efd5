#include "Driver/Core/SOHiveCxnFactory.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/protocol/TProtocolException.h>
#include <thrift/transport/TBufferTransports.h>
#include <thrift/transport/TTransportException.h>

#include "Driver/Core/CoreTestSupport.h"
#include "Driver/Core/SOConnectionSettings.h"
#include "Driver/Core/SOCurrentDatabaseManager.h"
#include "Driver/ThriftExtension/Base64.h"
#include "Driver/ThriftExtension/TransportTestSupport.h"
#include "Kerberos/TestKdc.h"
#include "Support/ErrorException.h"
#include "Support/Security/CredentialFactoryProvider.h"
#include "Support/Security/ICredentialFactory.h"
#include "Support/Security/ICredentials.h"
#include "TestServer/TestServerClients.h"

namespace Orvex::SparkODBC::Testing {
namespace {

namespace hs2 = apache::hive::service::cli::thrift;
namespace hs1 = Apache::Hadoop::Hive;
using TestServer::ServerOptions;
using ThriftExtension::Testing::TestCertificates;

std::string SOHiveCxnFactoryKey(const Support::ErrorException& error) {
    return error.GetMessageKeyOrText().GetAsEncodedString(Support::ENC_UTF8);
}

// The objects a connection factory borrows, pointed at a test server.
struct FactoryObjects {
    FactoryObjects() {
        settings.m_host = "127.0.0.1";
        settings.m_serverType = SHARK_SERVER2;
        settings.m_authMech = AUTH_NONE;
        settings.m_thriftTransport = TRANSPORT_BINARY;
        settings.m_socketTimeout = 20;
        settings.m_trustedCertsPath = TestCertificates::Get().File("ca.pem");
    }
    CoreTestLog log{Support::LOG_DEBUG};
    SOConnectionSettings settings;
    SOCurrentDatabaseManager database{&log, settings};
    SOHiveCxnFactory factory{settings, &log, nullptr, database};
};

// Opens a session and runs a query over the connection; returns the first cell.
std::string QueryOverHs2(hs2::TCLIServiceIf& cxn, const std::string& statement) {
    hs2::TOpenSessionReq open;
    hs2::TOpenSessionResp opened;
    cxn.OpenSession(opened, open);
    EXPECT_EQ(opened.status.statusCode, hs2::TStatusCode::SUCCESS_STATUS) << opened.status.errorMessage;
    return FirstCell(cxn, opened.sessionHandle, statement);
}

TEST(SOHiveCxnFactory, ConnectsOverEveryTransport) {
    struct Case {
        const char* name;
        ServerOptions::Transport serverTransport;
        ServerOptions::Auth serverAuth;
        bool tls;
        SOThriftTransport transport;
        bool login;
    };
    const Case cases[] = {
        {"Binary", ServerOptions::Transport::Binary, ServerOptions::Auth::None, false, TRANSPORT_BINARY,
         false},
        {"BinaryTls", ServerOptions::Transport::Binary, ServerOptions::Auth::None, true, TRANSPORT_BINARY,
         false},
        {"SaslPlain", ServerOptions::Transport::Binary, ServerOptions::Auth::Plain, false, TRANSPORT_SASL,
         true},
        {"SaslPlainTls", ServerOptions::Transport::Binary, ServerOptions::Auth::Plain, true, TRANSPORT_SASL,
         true},
        {"HttpBasic", ServerOptions::Transport::Http, ServerOptions::Auth::Plain, false, TRANSPORT_HTTP,
         true},
        {"HttpsBasic", ServerOptions::Transport::Http, ServerOptions::Auth::Plain, true, TRANSPORT_HTTP,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServerOptions options;
        options.transport = c.serverTransport;
        options.auth = c.serverAuth;
        options.users = {{"alice", "s3cret"}};
        if (c.tls) {
            options.tlsCert = TestCertificates::Get().File("server.pem");
            options.tlsKey = TestCertificates::Get().File("server.key");
        }
        TestServer::TestServer server(options);
        server.Start();
        FactoryObjects objects;
        SOConnectionSettings& settings = objects.settings;
        settings.m_host = c.tls ? "localhost" : "127.0.0.1";
        settings.m_port = static_cast<uint16_t>(server.Hs2Port());
        settings.m_useSSL = c.tls;
        settings.m_thriftTransport = c.transport;
        settings.m_httpPath = "cliservice";
        if (c.login) {
            settings.m_userName = "alice";
            settings.m_password = "s3cret";
            settings.m_saslAuthMech = ThriftExtension::SASL_PLAIN;
            settings.m_httpAuthType = ThriftExtension::HTTP_BASIC;
            settings.m_httpBasicCredentials = "alice:s3cret";
            ThriftExtension::Base64EncodeInPlace(settings.m_httpBasicCredentials);
        }
        Support::AutoPtr<hs2::TCLIServiceIf> cxn = objects.factory.CreateHS2Cxn();
        EXPECT_EQ(QueryOverHs2(*cxn, "SELECT 'over " + std::string(c.name) + "'"),
                  "over " + std::string(c.name));
        EXPECT_EQ(objects.log.Contains("Create HS2 HTTP transport."), c.transport == TRANSPORT_HTTP);
    }
}

TEST(SOHiveCxnFactory, HttpConnectionOpensAtItsFirstCall) {
    ServerOptions options;
    options.transport = ServerOptions::Transport::Http;
    TestServer::TestServer server(options);
    FactoryObjects objects;
    objects.settings.m_thriftTransport = TRANSPORT_HTTP;
    objects.settings.m_httpPath = "cliservice";
    // Nothing listens yet: making the connection must not reach for the server.
    objects.settings.m_port = static_cast<uint16_t>(Orvex::Testing::FreePort());
    Support::AutoPtr<hs2::TCLIServiceIf> cxn = objects.factory.CreateHS2Cxn();
    EXPECT_THROW(QueryOverHs2(*cxn, "SELECT 1"), apache::thrift::transport::TTransportException);
}

TEST(SOHiveCxnFactory, SocketTimeOutEndsAWaitForASlowServer) {
    TestServer::TestServer server{ServerOptions()};
    server.Start();
    FactoryObjects objects;
    objects.settings.m_port = static_cast<uint16_t>(server.Hs2Port());
    objects.settings.m_socketTimeout = 1;
    Support::AutoPtr<hs2::TCLIServiceIf> cxn = objects.factory.CreateHS2Cxn();
    const auto start = std::chrono::steady_clock::now();
    try {
        QueryOverHs2(*cxn, "/*+ fault=slow=1500 */ SELECT 1");
        ADD_FAILURE() << "the slow reply was waited for";
    } catch (const apache::thrift::transport::TTransportException& error) {
        EXPECT_EQ(error.getType(), apache::thrift::transport::TTransportException::TIMED_OUT) << error.what();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1400));
}

// A server that answers the first request of its one connection with fixed bytes, then waits for the
// client to hang up.
class OneReplyServer {
public:
    explicit OneReplyServer(std::string reply) {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            listen(m_listener, 1) != 0 ||
            getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            throw std::runtime_error("cannot listen on the loopback interface");
        }
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this, reply = std::move(reply)] {
            const int peer = accept(m_listener, nullptr, nullptr);
            if (peer < 0) {
                return;
            }
            char buffer[4096];
            if (read(peer, buffer, sizeof buffer) > 0 && write(peer, reply.data(), reply.size()) >= 0) {
                while (read(peer, buffer, sizeof buffer) > 0) {
                }
            }
            close(peer);
        });
    }
    ~OneReplyServer() {
        shutdown(m_listener, SHUT_RDWR);
        m_thread.join();
        close(m_listener);
    }
    uint16_t Port() const { return m_port; }

private:
    int m_listener = -1;
    uint16_t m_port = 0;
    std::thread m_thread;
};

TEST(SOHiveCxnFactory, ReplyAnnouncingMoreThanItCouldHoldIsRefusedBeforeAllocation) {
    using apache::thrift::protocol::TProtocolException;
    using apache::thrift::protocol::TType;
    // A FetchResults reply that stops right after announcing the size of a row list or of the status
    // text: a few dozen bytes that would otherwise make the decoder reserve gigabytes.
    const struct {
        const char* name;
        bool list;
        int32_t announced;
    } cases[] = {
        {"row list", true, 200000000},
        {"status text", false, 1 << 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bytes = std::make_shared<apache::thrift::transport::TMemoryBuffer>();
        apache::thrift::protocol::TBinaryProtocol writer(bytes);
        // The number of the first call over a connection, which a reply must carry.
        writer.writeMessageBegin("FetchResults", apache::thrift::protocol::T_REPLY, 1);
        writer.writeStructBegin("result");
        writer.writeFieldBegin("success", TType::T_STRUCT, 0);
        writer.writeStructBegin("TFetchResultsResp");
        writer.writeFieldBegin("status", TType::T_STRUCT, 1);
        writer.writeStructBegin("TStatus");
        writer.writeFieldBegin("statusCode", TType::T_I32, 1);
        writer.writeI32(0);
        if (c.list) {
            writer.writeFieldStop();
            writer.writeFieldBegin("results", TType::T_STRUCT, 3);
            writer.writeStructBegin("TRowSet");
            writer.writeFieldBegin("startRowOffset", TType::T_I64, 1);
            writer.writeI64(0);
            writer.writeFieldBegin("rows", TType::T_LIST, 2);
            writer.writeListBegin(TType::T_STRUCT, static_cast<uint32_t>(c.announced));
        } else {
            writer.writeFieldBegin("errorMessage", TType::T_STRING, 5);
            writer.writeI32(c.announced);
        }
        OneReplyServer server(bytes->getBufferAsString());
        FactoryObjects objects;
        objects.settings.m_port = server.Port();
        Support::AutoPtr<hs2::TCLIServiceIf> cxn = objects.factory.CreateHS2Cxn();
        hs2::TFetchResultsResp response;
        try {
            cxn->FetchResults(response, hs2::TFetchResultsReq());
            ADD_FAILURE() << "the announced size was trusted";
        } catch (const TProtocolException& error) {
            EXPECT_EQ(error.getType(), TProtocolException::SIZE_LIMIT) << error.what();
        }
    }
}

TEST(SOHiveCxnFactory, DiscoveryIsAskedOnlyWithoutAHost) {
    TestServer::TestServer server{ServerOptions()};
    server.Start();
    FactoryObjects objects;
    objects.settings.m_port = static_cast<uint16_t>(server.Hs2Port());
    objects.settings.m_serviceDiscoveryMode = DISCOVERY_ZOOKEEPER;
    objects.settings.m_zkEnsemble = "";
    Support::AutoPtr<hs2::TCLIServiceIf> cxn = objects.factory.CreateHS2Cxn();
    EXPECT_EQ(QueryOverHs2(*cxn, "SELECT 'direct'"), "direct");

    objects.settings.m_host.clear();
    try {
        objects.factory.CreateHS2Cxn();
        ADD_FAILURE() << "connected without a host";
    } catch (const Support::ErrorException& error) {
        EXPECT_EQ(SOHiveCxnFactoryKey(error), "QuarnZkConnError");
    }
}

class Hs1SetUp : public TestServer::Testing::TestServerTest {
protected:
    void SetUp() override {
        TestServerTest::SetUp();
        objects.settings.m_serverType = SHARK_SERVER;
        objects.settings.m_port = static_cast<uint16_t>(server->Hs1Port());
        objects.settings.m_hiveMajorVersion = 0;
        objects.settings.m_hiveMinorVersion = 8;
        // HiveServer1 speaks neither SASL nor HTTP, whatever the setting says.
        objects.settings.m_thriftTransport = TRANSPORT_SASL;
    }
    FactoryObjects objects;
};

TEST_F(Hs1SetUp, PropertiesAndDatabaseAreSetOnEveryNewConnection) {
    objects.settings.m_serverSideProperties = {{"orvex.b", "2"}, {"orvex.a", "x y"}};
    objects.database.SetCurrentDatabase("DEFAULT");
    Support::AutoPtr<hs1::ThriftHiveIf> cxn = objects.factory.CreateHS1Cxn();
    cxn->execute("set orvex.a");
    std::string row;
    cxn->fetchOne(row);
    EXPECT_EQ(row, "orvex.a=x y");
    EXPECT_EQ(objects.database.GetCurrentDatabase(), "DEFAULT");
}

TEST_F(Hs1SetUp, UnsafePropertiesAreRefused) {
    for (const auto& [key, value] : {std::pair<std::string, std::string>{"a b", "1"},
                                     {"a", "1;drop table t"},
                                     {"a", "1\nuse x"},
                                     {"", "1"}}) {
        SCOPED_TRACE(key + "=" + value);
        objects.settings.m_serverSideProperties = {{key, value}};
        try {
            objects.factory.CreateHS1Cxn();
            ADD_FAILURE() << "sent";
        } catch (const Support::ErrorException& error) {
            EXPECT_EQ(SOHiveCxnFactoryKey(error), "QuarnInvalidServerSidePropertyError");
        }
    }
}

TEST_F(Hs1SetUp, UnknownDatabaseGivesBothServerErrors) {
    const struct {
        const char* name;
        bool bareTried;
    } cases[] = {{"nosuch", true}, {"no such", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        objects.database.SetCurrentDatabase(c.name);
        try {
            objects.factory.CreateHS1Cxn();
            ADD_FAILURE() << "connected";
        } catch (const Support::ErrorException& error) {
            EXPECT_EQ(SOHiveCxnFactoryKey(error), "QuarnSetInitialDatabaseError");
            const auto& params = error.GetMessageParams();
            ASSERT_EQ(params.size(), 3u);
            EXPECT_EQ(params[0].GetAsEncodedString(Support::ENC_UTF8), c.name);
            EXPECT_NE(params[1].GetAsEncodedString(Support::ENC_UTF8).find(c.name), std::string::npos);
            EXPECT_EQ(params[2].GetLength() != 0, c.bareTried);
        }
    }
}

// Kerberos logins through the factory, with the connection's own credentials and token source.
class KerberosConnections : public ::testing::Test {
protected:
    void SetUp() override {
        try {
            kdc = std::make_unique<Orvex::Test::TestKdc>();
        } catch (const std::exception& error) {
            GTEST_SKIP() << "The test KDC could not be started (krb5-kdc missing?): " << error.what();
        }
        kdc->Kinit(Orvex::Test::TestKdc::kClient);
    }
    std::unique_ptr<Orvex::Test::TestKdc> kdc;
};

TEST_F(KerberosConnections, SaslGssapiAndHttpNegotiate) {
    for (const auto transport : {ServerOptions::Transport::Binary, ServerOptions::Transport::Http}) {
        const bool http = transport == ServerOptions::Transport::Http;
        SCOPED_TRACE(http ? "HTTP" : "SASL");
        ServerOptions options;
        options.transport = transport;
        options.auth = ServerOptions::Auth::Kerberos;
        options.keytab = kdc->ServiceKeytab();
        options.principal = Orvex::Test::TestKdc::kService;
        TestServer::TestServer server(options);
        server.Start();
        FactoryObjects objects;
        Support::CredentialFactoryProvider provider;
        auto credentialFactory = provider.CreateCredentialFactory(objects.log);
        auto credentials = credentialFactory->GetLocalCredentials();
        SOHiveCxnFactory factory(objects.settings, &objects.log, credentials.get(), objects.database);
        SOConnectionSettings& settings = objects.settings;
        settings.m_port = static_cast<uint16_t>(server.Hs2Port());
        settings.m_authMech = AUTH_KERBEROS;
        settings.m_thriftTransport = http ? TRANSPORT_HTTP : TRANSPORT_SASL;
        settings.m_saslAuthMech = ThriftExtension::SASL_KERBEROS;
        settings.m_httpAuthType = ThriftExtension::HTTP_NEGOTIATE;
        settings.m_httpPath = "cliservice";
        settings.m_krbServiceName = "orvex";
        settings.m_krbHostFQDN = "service.orvex.test";
        Support::AutoPtr<hs2::TCLIServiceIf> cxn = factory.CreateHS2Cxn();
        EXPECT_EQ(QueryOverHs2(*cxn, "SELECT 'kerberos'"), "kerberos");
    }
}

}  // namespace
}  // namespace Orvex::SparkODBC::Testing
