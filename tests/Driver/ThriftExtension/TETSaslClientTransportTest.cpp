#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TBufferTransports.h>
#include <thrift/transport/TSocket.h>

#include "Driver/ThriftExtension/SaslExceedRecBufSizeException.h"
#include "Driver/ThriftExtension/TESettings.h"
#include "Driver/ThriftExtension/TETSSLSocket.h"
#include "Driver/ThriftExtension/TETSSLSocketFactory.h"
#include "Driver/ThriftExtension/TETSaslClientTransport.h"
#include "Driver/ThriftExtension/TransportTestSupport.h"
#include "Support/ErrorException.h"
#include "TestServer/TestServerClients.h"

namespace Orvex::ThriftExtension::Testing {
namespace {

using apache::thrift::transport::TTransport;
using apache::thrift::transport::TTransportException;
using TestServer::ServerOptions;
namespace hs2 = TestServer::Testing::hs2;

void UsePlain(TESettings& settings, const std::string& user, const std::string& password) {
    settings.m_saslAuthMech = SASL_PLAIN;
    settings.m_userName = user;
    settings.m_password = password;
}

class SaslServerTest : public ::testing::Test {
protected:
    void Start(bool tls) {
        ServerOptions options;
        options.auth = ServerOptions::Auth::Plain;
        options.users = {{"alice", "s3cret"}};
        if (tls) {
            options.tlsCert = TestCertificates::Get().File("server.pem");
            options.tlsKey = TestCertificates::Get().File("server.key");
        }
        server = std::make_unique<TestServer::TestServer>(options);
        server->Start();
    }
    std::shared_ptr<TTransport> Socket(bool tls) {
        if (!tls) {
            auto socket =
                std::make_shared<apache::thrift::transport::TSocket>("127.0.0.1", server->Hs2Port());
            socket->setRecvTimeout(10000);
            return socket;
        }
        settings.m_trustedCertsPath = TestCertificates::Get().File("ca.pem");
        factory = std::make_unique<TETSSLSocketFactory>(&settings, nullptr);
        auto socket = factory->newSocket("localhost", static_cast<uint16_t>(server->Hs2Port()), nullptr);
        socket->setRecvTimeout(10000);
        return socket;
    }

    TESettings settings;
    std::unique_ptr<TETSSLSocketFactory> factory;
    std::unique_ptr<TestServer::TestServer> server;
};

TEST_F(SaslServerTest, PlainLoginCarriesQueriesOverPlainAndTlsSockets) {
    for (bool tls : {false, true}) {
        SCOPED_TRACE(tls ? "TLS" : "plain");
        Start(tls);
        UsePlain(settings, "alice", "s3cret");
        auto transport =
            std::make_shared<TETSaslClientTransport>(Socket(tls), &settings, "localhost", nullptr);
        const auto ids = QueryIds(transport, "SELECT id FROM bench WHERE id <= 3000");
        ASSERT_EQ(ids.size(), 3000u);
        EXPECT_EQ(ids.back(), 3000);
        EXPECT_FALSE(transport->IsWrapped());
    }
}

TEST_F(SaslServerTest, RefusedLoginIsTheAuthenticationError) {
    Start(false);
    for (const char* password : {"wrong", ""}) {
        SCOPED_TRACE(password);
        UsePlain(settings, "alice", password);
        TETSaslClientTransport transport(Socket(false), &settings, "localhost", nullptr);
        try {
            transport.open();
            ADD_FAILURE() << "the login was taken";
        } catch (const Support::ErrorException& error) {
            EXPECT_EQ(error.GetMessageKeyOrText(), Support::orvex_wstring("TEAuthError"));
            EXPECT_STREQ(error.GetSQLState().GetText(), "28000");
        }
    }
}

std::string Message(uint8_t status, const std::string& payload) {
    return std::string(1, static_cast<char>(status)) + Be32(static_cast<uint32_t>(payload.size())) + payload;
}

// A transport whose login the scripted peer completes at once, followed by the given bytes.
struct ScriptedSasl {
    explicit ScriptedSasl(const std::string& afterLogin, uint32_t bufferSize = 2048) {
        UsePlain(settings, "alice", "s3cret");
        settings.m_saslReadBufferSize = bufferSize;
        peer = std::make_shared<ScriptedPeer>(Message(5, "") + afterLogin);
        transport = std::make_unique<TETSaslClientTransport>(peer, &settings, "localhost", nullptr);
    }
    TESettings settings;
    std::shared_ptr<ScriptedPeer> peer;
    std::unique_ptr<TETSaslClientTransport> transport;
};

TEST(TETSaslClientTransport, SendsTheThriftSaslLogin) {
    ScriptedSasl sasl("");
    sasl.transport->open();
    EXPECT_EQ(sasl.peer->Written(), Message(1, "PLAIN") + Message(2, std::string("\0alice\0s3cret", 13)));
    const std::string payload = "hello";
    sasl.transport->write(reinterpret_cast<const uint8_t*>(payload.data()), 5);
    EXPECT_EQ(sasl.peer->Written().substr(sasl.peer->Written().size() - 9), Be32(5) + payload);
}

TEST(TETSaslClientTransport, BadNegotiationFromThePeer) {
    const struct {
        const char* name;
        std::string answer;
        const char* error;
    } cases[] = {
        {"StatusSix", std::string("\x06", 1) + Be32(0), "invalid sasl status 6"},
        {"StatusZero", std::string("\x00", 1) + Be32(0), "invalid sasl status 0"},
        {"StartFromServer", Message(1, "PLAIN"), "Expected COMPLETE or OK, got 1"},
        {"HugePayload", std::string("\x02", 1) + Be32(0xFFFFFFF0u), "too long"},
        {"ClosedEarly", std::string("\x05\x00", 2), "No more data to read."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TESettings settings;
        UsePlain(settings, "alice", "s3cret");
        TETSaslClientTransport transport(std::make_shared<ScriptedPeer>(c.answer), &settings, "h", nullptr);
        try {
            transport.open();
            ADD_FAILURE() << "the login ended well";
        } catch (const TTransportException& error) {
            EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
        }
    }
    TESettings settings;
    UsePlain(settings, "alice", "s3cret");
    TETSaslClientTransport refused(std::make_shared<ScriptedPeer>(Message(3, "no")), &settings, "h", nullptr);
    EXPECT_THROW(refused.open(), Support::ErrorException);
}

TEST(TETSaslClientTransport, ReadsFramesThroughItsBuffer) {
    std::string frame(3000, '\0');
    for (size_t i = 0; i < frame.size(); ++i) {
        frame[i] = static_cast<char>(i % 251);
    }
    ScriptedSasl sasl(Be32(3000) + frame + Be32(0x80000000u));
    sasl.transport->open();
    uint8_t buffer[3000];
    // A small read fills the buffer with as much of the frame as fits and hands out only what was asked.
    EXPECT_EQ(sasl.transport->read(buffer, 10), 10u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 10), frame.substr(0, 10));
    EXPECT_EQ(sasl.peer->Unread(), 3000u - 2048u + 4u);
    // The rest of the buffer, then the rest of the frame; a read never crosses into the next frame.
    EXPECT_EQ(sasl.transport->read(buffer, 3000), 3000u - 10u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 2990), frame.substr(10));
    try {
        sasl.transport->read(buffer, 1);
        ADD_FAILURE() << "a negative frame length was taken";
    } catch (const TTransportException& error) {
        EXPECT_STREQ(error.what(), "Frame size has negative value");
    }
}

// An empty frame carries nothing and is no end of the stream.
TEST(TETSaslClientTransport, EmptyFrameIsCorruptData) {
    ScriptedSasl sasl(Be32(0) + Be32(1) + "x");
    sasl.transport->open();
    uint8_t buffer[8];
    try {
        sasl.transport->read(buffer, 1);
        ADD_FAILURE() << "an empty frame was taken";
    } catch (const TTransportException& error) {
        EXPECT_EQ(error.getType(), TTransportException::CORRUPTED_DATA);
    }
}

TEST(TETSaslClientTransport, ReadBufferSizeIsClamped) {
    const struct {
        uint32_t asked;
        uint32_t used;
    } cases[] = {{100, 1024}, {2048, 2048}, {1000000, 65536}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        EXPECT_EQ(ScriptedSasl("", c.asked).transport->GetReadBufferSize(), c.used);
    }
}

}  // namespace
}  // namespace Orvex::ThriftExtension::Testing
