// The establishment on a thread of its own: its time-out, and a connect that follows one that timed out.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "Driver/Core/DriverObjectsFixture.h"
#include "Support/ErrorException.h"
#include "TestServer/TestServer.h"

namespace Orvex::SparkODBC {
namespace {

using SOConnEstablishThreadTest = DriverObjectsFixture;

// A listening socket that never accepts: a client's connect succeeds and its first read waits.
class SilentServer {
public:
    SilentServer() {
        m_socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(m_socket, 4) != 0 ||
            getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ADD_FAILURE() << "no silent server";
        }
        m_port = ntohs(address.sin_port);
    }
    ~SilentServer() { close(m_socket); }
    int Port() const { return m_port; }

private:
    int m_socket = -1;
    int m_port = 0;
};

TEST_F(SOConnEstablishThreadTest, ASilentServerTimesOutAndTheNextConnectWaitsForTheFirst) {
    SilentServer silent;
    auto connection = NewConnection();
    const auto start = std::chrono::steady_clock::now();
    try {
        // The socket's own time-out lies well past the connection's, so that on a slow machine (under
        // ThreadSanitizer, two cores) the socket's failure cannot overtake the connection's time-out.
        connection->Connect(Settings(silent.Port(), "ConnectionTestTimeout=1;SocketTimeout=4"));
        ADD_FAILURE() << "connected to a server that never answers";
    } catch (const Support::ErrorException& error) {
        EXPECT_EQ(error.GetMessageKeyOrText().GetAsEncodedString(Support::ENC_UTF8), "QuarnConnTimeoutError");
        EXPECT_STREQ(error.GetSQLState().GetText(), "HYT01");
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    EXPECT_FALSE(connection->IsConnected());

    // The establishment still runs until its socket times out; a new connect waits for it before it
    // rewrites the settings that establishment reads.
    TestServer::TestServer server{TestServer::ServerOptions()};
    server.Start();
    connection->Connect(Settings(server.Hs2Port()));
    EXPECT_TRUE(connection->IsConnected());
}

}  // namespace
}  // namespace Orvex::SparkODBC
