#include <gtest/gtest.h>

#include "TestServer/TestServerClients.h"

namespace Orvex::TestServer::Testing {
namespace {

class SaslPlainTest : public TestServerTest {
protected:
    void SetUp() override {
        ServerOptions options;
        options.auth = ServerOptions::Auth::Plain;
        options.users = {{"alice", "s3cret"}, {"bob", ""}};
        options.maxMessageBytes = 64 * 1024;
        StartServer(options);
    }

    std::string Login(const std::string& authzid, const std::string& user, const std::string& password) {
        return SaslMessage(1, "PLAIN") + SaslMessage(2, authzid + '\0' + user + '\0' + password);
    }
};

TEST_F(SaslPlainTest, KnownUsersQueryOverFrames) {
    for (const PlainLogin& login : {PlainLogin{"alice", "s3cret"}, PlainLogin{"bob", ""}}) {
        Hs2Session session(server->Hs2Port(), hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V8, &login);
        EXPECT_EQ(session.Rows(session.Run("SELECT 1, 'x'")),
                  (std::vector<std::vector<std::string>>{{"1", "x"}}));
    }
    // Results larger than one socket read still arrive whole, frame after frame.
    const PlainLogin alice{"alice", "s3cret"};
    Hs2Session session(server->Hs2Port(), hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V8, &alice);
    EXPECT_EQ(session.Rows(session.Run("SELECT id FROM bench WHERE id <= 5000"), 2000).size(), 5000u);
}

TEST_F(SaslPlainTest, RefusedLoginsGetAStatusAndAClosedConnection) {
    const struct {
        const char* name;
        std::string bytes;
        uint8_t status;
    } cases[] = {
        {"wrong password", Login("", "alice", "wrong"), 3},
        {"password prefix", Login("", "alice", "s3cre"), 3},
        {"unknown user", Login("", "carol", "s3cret"), 3},
        {"acting as another user", Login("bob", "alice", "s3cret"), 3},
        {"missing separator", SaslMessage(1, "PLAIN") + SaslMessage(2, std::string("alice\0s3cret", 12)), 3},
        {"other mechanism", SaslMessage(1, "GSSAPI"), 3},
        {"no START", SaslMessage(2, "PLAIN"), 4},
        {"unknown status", SaslMessage(9, "PLAIN"), 4},
        {"oversized message", std::string("\x01", 1) + Be32(0x7FFFFFF0) + "PLAIN", 4},
        {"just over the limit", std::string("\x01", 1) + Be32(64 * 1024 + 1), 4},
        {"bare binary client", Be32(0x80010001) + Be32(11) + "OpenSession" + Be32(0), 4},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ExpectSaslRefusal(server->Hs2Port(), testCase.bytes, testCase.status);
    }
    const PlainLogin alice{"alice", "s3cret"};
    Hs2Session session(server->Hs2Port(), hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V8, &alice);
    EXPECT_EQ(session.Rows(session.Run("SELECT 2")), (std::vector<std::vector<std::string>>{{"2"}}));
}

TEST_F(SaslPlainTest, BadFramesAfterLoginCloseTheConnection) {
    const std::string login = Login("", "alice", "s3cret");
    const std::string complete = SaslMessage(5, "");
    const std::string cases[] = {
        Be32(0x7FFFFFF0) + "x",            // larger than the largest message
        Be32(64 * 1024 + 1),               // just over it
        Be32(0xFFFFFFFF),                  // negative
        Be32(8) + std::string(8, '\xFF'),  // a frame that holds no message
    };
    for (const std::string& frame : cases) {
        SCOPED_TRACE(testing::PrintToString(frame.substr(0, 8)));
        const RawAnswer answer = RawExchange(server->Hs2Port(), login + frame);
        EXPECT_TRUE(answer.closed);
        EXPECT_EQ(answer.received, complete);
    }
}

}  // namespace
}  // namespace Orvex::TestServer::Testing
