// The SASL transport's Kerberos login against the test KDC and a Cyrus SASL server, with the
// security layer it negotiates wrapping every frame. The server runs in a child process on one end
// of a socket pair, so that the test has no threads of its own.
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <sasl/sasl.h>
#include <thrift/transport/TSocket.h>

#include "Driver/ThriftExtension/SaslException.h"
#include "Driver/ThriftExtension/TESettings.h"
#include "Driver/ThriftExtension/TETSaslClientTransport.h"
#include "Kerberos/TestKdc.h"

namespace Orvex::ThriftExtension::Testing {
namespace {

using Orvex::Test::TestKdc;

bool ReadExactly(int fd, void* buffer, size_t length) {
    auto* bytes = static_cast<char*>(buffer);
    while (length > 0) {
        const ssize_t got = ::read(fd, bytes, length);
        if (got <= 0) {
            return false;
        }
        bytes += got;
        length -= static_cast<size_t>(got);
    }
    return true;
}

bool WriteAll(int fd, const void* buffer, size_t length) {
    return ::write(fd, buffer, length) == static_cast<ssize_t>(length);
}

uint32_t SaslGssapiBe32(const unsigned char* bytes) {
    return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
           static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
}

bool ReadMessage(int fd, std::string& payload) {
    unsigned char header[5];
    if (!ReadExactly(fd, header, 5) || SaslGssapiBe32(header + 1) > 1024 * 1024) {
        return false;
    }
    payload.resize(SaslGssapiBe32(header + 1));
    return ReadExactly(fd, payload.data(), payload.size());
}

bool SendMessage(int fd, uint8_t status, const char* payload, unsigned length) {
    const unsigned char header[5] = {
        status, static_cast<unsigned char>(length >> 24), static_cast<unsigned char>(length >> 16),
        static_cast<unsigned char>(length >> 8), static_cast<unsigned char>(length)};
    return WriteAll(fd, header, 5) && WriteAll(fd, payload, length);
}

// The server's side: the Thrift SASL login with GSSAPI, then one wrapped frame answered with
// "pong:" and the text received. Returns the exit code of the child.
int Serve(int fd) {
    sasl_conn_t* connection = nullptr;
    if (sasl_server_init(nullptr, "orvex-test") != SASL_OK ||
        sasl_server_new("orvex", "service.orvex.test", nullptr, nullptr, nullptr, nullptr, 0, &connection) !=
            SASL_OK) {
        return 10;
    }
    sasl_security_properties_t properties{};
    properties.max_ssf = 256;
    properties.maxbufsize = 0xFFFFFF;
    sasl_setprop(connection, SASL_SEC_PROPS, &properties);
    std::string mechanism;
    std::string token;
    if (!ReadMessage(fd, mechanism) || !ReadMessage(fd, token)) {
        return 11;
    }
    const char* out = nullptr;
    unsigned outLength = 0;
    int result = sasl_server_start(connection, mechanism.c_str(), token.data(),
                                   static_cast<unsigned>(token.size()), &out, &outLength);
    while (result == SASL_CONTINUE) {
        if (!SendMessage(fd, 2, out, outLength) || !ReadMessage(fd, token)) {
            return 12;
        }
        result =
            sasl_server_step(connection, token.data(), static_cast<unsigned>(token.size()), &out, &outLength);
    }
    if (result != SASL_OK) {
        SendMessage(fd, 3, "refused", 7);
        return 13;
    }
    SendMessage(fd, 5, out, outLength);
    unsigned char length[4];
    if (!ReadExactly(fd, length, 4)) {
        return 14;
    }
    std::string frame(reinterpret_cast<char*>(length), 4);
    frame.resize(4 + SaslGssapiBe32(length));
    if (!ReadExactly(fd, frame.data() + 4, frame.size() - 4)) {
        return 15;
    }
    const char* plain = nullptr;
    unsigned plainLength = 0;
    if (sasl_decode(connection, frame.data(), static_cast<unsigned>(frame.size()), &plain, &plainLength) !=
        SASL_OK) {
        return 16;
    }
    const std::string reply = "pong:" + std::string(plain, plainLength);
    const char* encoded = nullptr;
    unsigned encodedLength = 0;
    if (sasl_encode(connection, reply.data(), static_cast<unsigned>(reply.size()), &encoded,
                    &encodedLength) != SASL_OK ||
        !WriteAll(fd, encoded, encodedLength)) {
        return 17;
    }
    sasl_dispose(&connection);
    return 0;
}

class SaslGssapi : public ::testing::Test {
protected:
    void SetUp() override {
        try {
            m_kdc = std::make_unique<TestKdc>();
        } catch (const std::exception& error) {
            GTEST_SKIP() << "The test KDC could not be started (krb5-kdc missing?): " << error.what();
        }
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, m_fds), 0);
        m_settings.m_saslAuthMech = SASL_KERBEROS;
        m_settings.m_krbServiceName = "orvex";
        m_settings.m_krbHostFQDN = "_HOST";
    }
    void TearDown() override {
        if (m_fds[0] >= 0) {
            ::close(m_fds[0]);
        }
    }

    // Starts the server child on the far end; the returned transport speaks to it.
    std::unique_ptr<TETSaslClientTransport> StartServer() {
        m_child = fork();
        if (m_child == 0) {
            ::close(m_fds[0]);
            _exit(Serve(m_fds[1]));
        }
        ::close(m_fds[1]);
        auto socket = std::make_shared<apache::thrift::transport::TSocket>(m_fds[0]);
        m_fds[0] = -1;  // the socket owns it now
        return std::make_unique<TETSaslClientTransport>(socket, &m_settings, "Service.Orvex.Test", nullptr);
    }
    int ChildStatus() {
        int status = 0;
        waitpid(m_child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::unique_ptr<TestKdc> m_kdc;
    TESettings m_settings;
    int m_fds[2] = {-1, -1};
    pid_t m_child = -1;
};

TEST_F(SaslGssapi, KerberosLoginWrapsEveryFrame) {
    m_kdc->Kinit(TestKdc::kClient);
    auto transport = StartServer();
    transport->open();
    EXPECT_TRUE(transport->IsWrapped());
    const std::string ping = "ping";
    transport->write(reinterpret_cast<const uint8_t*>(ping.data()), static_cast<uint32_t>(ping.size()));
    transport->flush();
    std::string answer(9, '\0');
    transport->readAll(reinterpret_cast<uint8_t*>(answer.data()), static_cast<uint32_t>(answer.size()));
    EXPECT_EQ(answer, "pong:ping");
    transport->close();
    EXPECT_EQ(ChildStatus(), 0);
}

TEST_F(SaslGssapi, NoTicketFailsTheLogin) {
    auto transport = StartServer();
    EXPECT_THROW(transport->open(), sasl::SaslException);
    transport->close();
    ChildStatus();
}

}  // namespace
}  // namespace Orvex::ThriftExtension::Testing
