#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include <gtest/gtest.h>

#include "TestServer/TestServerClients.h"

namespace Orvex::TestServer::Testing {
namespace {

class MalformedInputTest : public TestServerTest {};

// Sends raw bytes and reports whether the server closed the connection (rather than waiting for more).
bool ServerClosesAfter(int port, const std::string& bytes) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    timeval timeout{10, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    bool closed = false;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size())) {
        char buffer[4096];
        ssize_t n = 0;
        while ((n = recv(fd, buffer, sizeof buffer, 0)) > 0) {
        }
        closed = n == 0;
    }
    close(fd);
    return closed;
}

std::string Be32(uint32_t value) {
    const uint32_t big = htonl(value);
    return std::string(reinterpret_cast<const char*>(&big), 4);
}

TEST_F(MalformedInputTest, BadFramesCloseTheConnectionAndTheServerGoesOn) {
    const std::string call = Be32(0x80010001);  // strict binary protocol, version 1, CALL
    const std::string name = Be32(16) + "ExecuteStatement" + Be32(0);
    const std::string cases[] = {
        std::string("GET / HTTP/1.1\r\n\r\n"),
        call + Be32(0x7FFFFFF0) + "x",  // method name of 2 GB
        call + name + std::string("\x0C\x00\x01", 3) + std::string("\x0B\x00\x02", 3) +
            Be32(0x7FFFFFF0),                                                 // huge string
        call + name + std::string("\x0F\x00\x01\x0C", 4) + Be32(0x7FFFFFF0),  // huge list
        std::string(100, '\xFF'),
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(testing::PrintToString(bytes.substr(0, 40)));
        EXPECT_TRUE(ServerClosesAfter(server->Hs2Port(), bytes));
        EXPECT_TRUE(ServerClosesAfter(server->Hs1Port(), bytes));
    }
    Hs2Session session(server->Hs2Port());
    EXPECT_EQ(session.Rows(session.Run("SELECT 1")), (std::vector<std::vector<std::string>>{{"1"}}));
}

}  // namespace
}  // namespace Orvex::TestServer::Testing
