#include <gtest/gtest.h>

#include "TestServer/TestServerClients.h"

namespace Orvex::TestServer::Testing {
namespace {

class MalformedInputTest : public TestServerTest {};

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
        EXPECT_TRUE(RawExchange(server->Hs2Port(), bytes).closed);
        EXPECT_TRUE(RawExchange(server->Hs1Port(), bytes).closed);
    }
    Hs2Session session(server->Hs2Port());
    EXPECT_EQ(session.Rows(session.Run("SELECT 1")), (std::vector<std::vector<std::string>>{{"1"}}));
}

}  // namespace
}  // namespace Orvex::TestServer::Testing
