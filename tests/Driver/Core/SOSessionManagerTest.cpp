#include "Driver/Core/SOSessionManager.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Driver/Core/CoreTestSupport.h"
#include "Driver/Core/SOConnectionSettings.h"
#include "Driver/Core/SOCurrentDatabaseManager.h"
#include "Driver/Core/SOHiveCxnPool.h"
#include "Support/ErrorException.h"
#include "TestServer/TestServerClients.h"

namespace Orvex::SparkODBC::Testing {
namespace {

namespace hs2 = apache::hive::service::cli::thrift;
using TestServer::ServerOptions;

// A server that answers OpenSession with a fixed protocol version and keeps every request, for the
// exchanges a real server does not offer on demand.
class ScriptedServer : public hs2::TCLIServiceNull {
public:
    explicit ScriptedServer(int32_t answer) : m_answer(answer) {}
    void OpenSession(hs2::TOpenSessionResp& reply, const hs2::TOpenSessionReq& request) override {
        opened.push_back(request);
        reply.status.statusCode = hs2::TStatusCode::SUCCESS_STATUS;
        reply.serverProtocolVersion = static_cast<hs2::TProtocolVersion::type>(m_answer);
        reply.sessionHandle.sessionId.guid = "session" + std::to_string(opened.size());
        reply.sessionHandle.sessionId.secret = "secret";
    }
    void CloseSession(hs2::TCloseSessionResp& reply, const hs2::TCloseSessionReq& request) override {
        closed.push_back(request.sessionHandle.sessionId.guid);
        reply.status.statusCode = hs2::TStatusCode::SUCCESS_STATUS;
    }
    std::vector<hs2::TOpenSessionReq> opened;
    std::vector<std::string> closed;

private:
    int32_t m_answer;
};

// The objects of one ODBC connection that a session needs, over the test server.
struct ConnectionObjects {
    explicit ConnectionObjects(int port) {
        settings.m_host = "127.0.0.1";
        settings.m_port = static_cast<uint16_t>(port);
        settings.m_thriftTransport = TRANSPORT_BINARY;
        settings.m_authMech = AUTH_NONE;
        settings.m_serverType = SHARK_SERVER2;
    }
    SOSessionManager& Sessions() {
        if (sessions == nullptr) {
            sessions = std::make_unique<SOSessionManager>(&log, settings, pool, database, nullptr);
        }
        return *sessions;
    }
    CoreTestLog log;
    SOConnectionSettings settings;
    SOCurrentDatabaseManager database{&log, settings};
    SOHiveCxnPool pool{settings, &log, nullptr, database};
    std::unique_ptr<SOSessionManager> sessions;
};

TEST(SOSessionManager, ClientsOfOneConnectionShareOneSession) {
    TestServer::TestServer server{ServerOptions()};
    server.Start();
    ConnectionObjects connection(server.Hs2Port());
    auto first = connection.pool.GetHS2Cxn();
    auto second = connection.pool.GetHS2Cxn();
    ASSERT_NE(first->GetCxn(), second->GetCxn());
    const hs2::TSessionHandle session = connection.Sessions().GetSession(*first->GetCxn());
    EXPECT_EQ(connection.Sessions().GetSession(*second->GetCxn()), session);
    EXPECT_EQ(FirstCell(*second->GetCxn(), session, "SELECT 'same'"), "same");
}

TEST(SOSessionManager, ServerSidePropertiesReachTheSessionWithoutStatements) {
    TestServer::TestServer server{ServerOptions()};
    server.Start();
    ConnectionObjects connection(server.Hs2Port());
    connection.settings.m_applySSPWithQueries = true;
    // A value that would end a "set" statement and start another is harmless in the request.
    connection.settings.m_serverSideProperties = {{"orvex.color", "blue; drop table t"}, {"hivevar:x", "1"}};
    auto cxn = connection.pool.GetHS2Cxn();
    const hs2::TSessionHandle session = connection.Sessions().GetSession(*cxn->GetCxn());
    EXPECT_EQ(FirstCell(*cxn->GetCxn(), session, "set orvex.color"), "orvex.color=blue; drop table t");
    EXPECT_FALSE(connection.log.Contains("Apply SSP with query"));
}

TEST(SOSessionManager, InitialDatabaseIsEnteredQuotedAndAFailedOneLeavesNoSession) {
    TestServer::TestServer server{ServerOptions()};
    server.Start();
    ConnectionObjects connection(server.Hs2Port());
    auto cxn = connection.pool.GetHS2Cxn();
    for (const char* name : {"my-db", "a`b; drop"}) {
        SCOPED_TRACE(name);
        connection.database.SetCurrentDatabase(name);
        try {
            connection.Sessions().GetSession(*cxn->GetCxn());
            ADD_FAILURE() << "the server took an unknown database";
        } catch (const Support::ErrorException& error) {
            ASSERT_EQ(error.GetMessageParams().size(), 1u);
            // The server read the whole name as one identifier.
            EXPECT_EQ(error.GetMessageParams()[0].GetAsEncodedString(Support::ENC_UTF8),
                      std::string("Database does not exist: ") + name);
        }
    }
    connection.database.SetCurrentDatabase(" Default ");
    const hs2::TSessionHandle session = connection.Sessions().GetSession(*cxn->GetCxn());
    EXPECT_EQ(FirstCell(*cxn->GetCxn(), session, "SELECT 1"), "");
    EXPECT_FALSE(connection.log.Contains("Setting initial database with query: use ` Default `"));
}

TEST(SOSessionManager, HiveVersionLearntLaterRaisesTheProtocolOnce) {
    struct Case {
        int serverVersion;  // highest version the server speaks, 1 to 8
        uint16_t hiveMajor;
        uint16_t hiveMinor;
        hs2::TProtocolVersion::type expected;
    };
    const Case cases[] = {
        {6, 0, 13, hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V6},
        // What the server answers holds, not what its Hive version suggests.
        {3, 1, 2, hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V3},
        {8, 0, 11, hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serverVersion);
        ServerOptions options;
        options.protocolVersion = c.serverVersion;
        TestServer::TestServer server{options};
        server.Start();
        ConnectionObjects connection(server.Hs2Port());
        auto cxn = connection.pool.GetHS2Cxn();
        const hs2::TSessionHandle first = connection.Sessions().GetSession(*cxn->GetCxn());
        EXPECT_EQ(connection.Sessions().GetServerProtocolVersion(),
                  hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V1);
        connection.settings.m_hiveMajorVersion = c.hiveMajor;
        connection.settings.m_hiveMinorVersion = c.hiveMinor;
        connection.settings.m_isHiveVersionKnown = true;
        const hs2::TSessionHandle second = connection.Sessions().GetSession(*cxn->GetCxn());
        EXPECT_EQ(connection.Sessions().GetServerProtocolVersion(), c.expected);
        EXPECT_EQ(first == second, c.expected == hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V1);
        EXPECT_EQ(FirstCell(*cxn->GetCxn(), second, "SELECT 'ok'"), "ok");
    }
}

TEST(SOSessionManager, ServerAnsweringAHigherVersionIsAskedForItAtOnce) {
    const struct {
        int32_t answer;
        int32_t reopenedWith;
    } cases[] = {{hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V6,
                  hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V6},
                 {9, hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        ConnectionObjects connection(1);
        ScriptedServer server(c.answer);
        connection.Sessions().GetSession(server);
        ASSERT_EQ(server.opened.size(), 2u);
        EXPECT_EQ(server.opened[0].client_protocol, hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V1);
        EXPECT_EQ(server.opened[1].client_protocol, c.reopenedWith);
        EXPECT_EQ(server.closed, std::vector<std::string>{"session1"});

        hs2::TSessionHandle current = connection.Sessions().GetSession(server);
        connection.Sessions().OpenNewSession(current, server);
        ASSERT_EQ(server.opened.size(), 3u);
        EXPECT_EQ(server.opened[2].client_protocol, c.reopenedWith);
        EXPECT_EQ(current.sessionId.guid, "session3");
        connection.sessions->CleanUp(server);
    }
}

TEST(SOSessionManager, OpenNewSessionWithAReplacedHandleKeepsTheCurrentSession) {
    ConnectionObjects connection(1);
    ScriptedServer server(hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V1);
    hs2::TSessionHandle stale = connection.Sessions().GetSession(server);
    hs2::TSessionHandle current = stale;
    connection.Sessions().OpenNewSession(current, server);
    EXPECT_EQ(current.sessionId.guid, "session2");
    connection.Sessions().OpenNewSession(stale, server);
    EXPECT_EQ(stale.sessionId.guid, "session2");
    EXPECT_EQ(server.opened.size(), 2u);
    EXPECT_EQ(server.closed, std::vector<std::string>{"session1"});
    connection.sessions->CleanUp(server);
}

TEST(SOSessionManager, RequestCarriesPropertiesProxyUserAndLogin) {
    const struct {
        const char* name;
        bool withQueries;
        const char* delegation;
        SOAuthMech authMech;
        SOThriftTransport transport;
        std::map<std::string, std::string> configuration;
        bool login;
    } cases[] = {
        {"EntriesAsTheyStand",
         false,
         "",
         AUTH_USER_NAME_PASSWORD,
         TRANSPORT_BINARY,
         {{"b", "2"}, {"a", "1"}},
         true},
        {"EntriesAsSetStatements",
         true,
         "",
         AUTH_USER_NAME_PASSWORD,
         TRANSPORT_SASL,
         {{"set:a", "1"}, {"set:b", "2"}},
         false},
        {"ProxyUser",
         true,
         "joe",
         AUTH_NONE,
         TRANSPORT_BINARY,
         {{"set:a", "1"}, {"set:b", "2"}, {"hive.server2.proxy.user", "joe"}},
         false},
        {"ProxyUserReplacesAProperty",
         false,
         "joe",
         AUTH_KERBEROS,
         TRANSPORT_HTTP,
         {{"a", "1"}, {"b", "2"}, {"hive.server2.proxy.user", "joe"}},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConnectionObjects connection(1);
        connection.settings.m_serverSideProperties = {{"a", "1"}, {"b", "2"}};
        if (std::string(c.name) == "ProxyUserReplacesAProperty") {
            connection.settings.m_serverSideProperties["hive.server2.proxy.user"] = "someone";
        }
        connection.settings.m_applySSPWithQueries = c.withQueries;
        connection.settings.m_delegationUID = c.delegation;
        connection.settings.m_authMech = c.authMech;
        connection.settings.m_thriftTransport = c.transport;
        connection.settings.m_userName = "alice";
        connection.settings.m_password = "s3cret";
        ScriptedServer server(hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V1);
        connection.Sessions().GetSession(server);
        ASSERT_EQ(server.opened.size(), 1u);
        const hs2::TOpenSessionReq& request = server.opened[0];
        EXPECT_TRUE(request.__isset.configuration);
        EXPECT_EQ(request.configuration, c.configuration);
        EXPECT_EQ(request.__isset.username && request.__isset.password, c.login);
        EXPECT_EQ(request.password, c.login ? "s3cret" : "");
        connection.sessions->CleanUp(server);
    }
}

}  // namespace
}  // namespace Orvex::SparkODBC::Testing
