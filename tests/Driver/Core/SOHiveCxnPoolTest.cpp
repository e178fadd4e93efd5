#include "Driver/Core/SOHiveCxnPool.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <thrift/TApplicationException.h>

#include "Driver/Core/CoreTestSupport.h"
#include "Driver/Core/SOConnectionSettings.h"
#include "Driver/Core/SOCurrentDatabaseManager.h"
#include "Support/ErrorException.h"
#include "TestServer/TestServerClients.h"

namespace Orvex::SparkODBC::Testing {
namespace {

namespace hs2 = apache::hive::service::cli::thrift;

class SOHiveCxnPoolTest : public TestServer::Testing::TestServerTest {
protected:
    void SetUp() override {
        TestServerTest::SetUp();
        settings.m_host = "127.0.0.1";
        settings.m_port = static_cast<uint16_t>(server->Hs2Port());
        settings.m_serverType = SHARK_SERVER2;
        settings.m_authMech = AUTH_NONE;
        settings.m_thriftTransport = TRANSPORT_BINARY;
    }
    size_t Count(const std::string& text) const {
        const auto lines = log.Lines();
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), text));
    }
    // Works only over a live connection.
    static bool Answers(hs2::TCLIServiceIf& cxn) {
        hs2::TOpenSessionResp opened;
        cxn.OpenSession(opened, hs2::TOpenSessionReq());
        return opened.status.statusCode == hs2::TStatusCode::SUCCESS_STATUS;
    }

    CoreTestLog log{Support::LOG_DEBUG};
    SOConnectionSettings settings;
    SOCurrentDatabaseManager database{&log, settings};
    SOHiveCxnPool pool{settings, &log, nullptr, database};
};

TEST_F(SOHiveCxnPoolTest, KeepsAtMostTheIdleLimitAndLendsTheLastGivenBackFirst) {
    settings.m_maxNumIdleCxns = 2;
    std::vector<Support::AutoPtr<SOHS2BackendCxn>> handles;
    for (int i = 0; i < 3; ++i) {
        handles.push_back(pool.GetHS2Cxn());
    }
    std::vector<hs2::TCLIServiceIf*> cxns;
    for (const auto& handle : handles) {
        cxns.push_back(handle->GetCxn());
    }
    handles.clear();  // gives back the first, the second, then the third
    EXPECT_EQ(Count("Add HS2 connection back to pool."), 2u);
    EXPECT_EQ(Count("Close HS2 connection."), 1u);

    auto again = pool.GetHS2Cxn();
    EXPECT_EQ(again->GetCxn(), cxns[1]);
    EXPECT_TRUE(Answers(*again->GetCxn()));
    auto next = pool.GetHS2Cxn();
    EXPECT_EQ(next->GetCxn(), cxns[0]);
    EXPECT_EQ(Count("Get HS2 connection from pool."), 2u);
    auto fresh = pool.GetHS2Cxn();
    EXPECT_EQ(Count("Create HS2 connection."), 4u);
}

TEST_F(SOHiveCxnPoolTest, HandleFromThePoolCarriesTheCurrentServer) {
    hs2::TCLIServiceIf* cxn = pool.GetHS2Cxn()->GetCxn();
    settings.m_host = "localhost";
    auto handle = pool.GetHS2Cxn();
    EXPECT_EQ(handle->GetCxn(), cxn);
    EXPECT_EQ(handle->GetHost(), "localhost");
    EXPECT_EQ(handle->GetPort(), settings.m_port);
}

TEST_F(SOHiveCxnPoolTest, ChangedSocketTimeOutReachesEveryConnection) {
    auto lent = pool.GetHS2Cxn();
    pool.GetHS2Cxn().reset();
    settings.m_socketTimeout = 0;
    auto handle = pool.GetHS2Cxn();
    EXPECT_EQ(Count("Close HS2 connection."), 1u);
    EXPECT_EQ(Count("Create HS2 connection."), 3u);
    EXPECT_TRUE(Answers(*handle->GetCxn()));
    lent.reset();
    EXPECT_EQ(Count("Close HS2 connection."), 2u);
    handle.reset();
    EXPECT_EQ(Count("Add HS2 connection back to pool."), 2u);
}

TEST_F(SOHiveCxnPoolTest, ReconnectReplacesTheConnectionWithAFreshOne) {
    auto handle = pool.GetHS2Cxn();
    auto idleHandle = pool.GetHS2Cxn();
    hs2::TCLIServiceIf* idle = idleHandle->GetCxn();
    idleHandle.reset();  // an idle connection, which a reconnect must not take
    handle = pool.Reconnect(std::move(handle), false);
    ASSERT_NE(handle->GetCxn(), nullptr);
    EXPECT_NE(handle->GetCxn(), idle);
    EXPECT_TRUE(Answers(*handle->GetCxn()));
    EXPECT_EQ(pool.GetHS2Cxn()->GetCxn(), idle);

    // A handle that lost its connection (still the pool's to close) just gets a new one.
    handle->TakeCxn();
    handle = pool.Reconnect(std::move(handle), true);
    EXPECT_TRUE(Answers(*handle->GetCxn()));
    EXPECT_EQ(settings.m_host, "127.0.0.1");
}

TEST_F(SOHiveCxnPoolTest, RediscoveryOnlyForTheServerDiscoveryFound) {
    const struct {
        const char* name;
        SOServiceDiscoveryMode mode;
        bool moved;  // the settings point elsewhere than the old handle
        bool cleared;
    } cases[] = {
        {"Discovered", DISCOVERY_ZOOKEEPER, false, true},
        {"MovedSince", DISCOVERY_ZOOKEEPER, true, false},
        {"FixedHost", DISCOVERY_NONE, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings.m_host = "127.0.0.1";
        settings.m_serviceDiscoveryMode = c.mode;
        settings.m_zkEnsemble = "";
        auto handle = pool.GetHS2Cxn();
        if (c.moved) {
            settings.m_host = "localhost";
        }
        try {
            handle = pool.Reconnect(std::move(handle), true);
            EXPECT_FALSE(c.cleared);
            EXPECT_TRUE(Answers(*handle->GetCxn()));
        } catch (const Support::ErrorException& error) {
            // Discovery ran, against an ensemble that does not exist.
            EXPECT_TRUE(c.cleared);
            EXPECT_EQ(error.GetMessageKeyOrText(), Support::orvex_wstring("QuarnZkConnError"));
        }
        EXPECT_EQ(settings.m_host.empty(), c.cleared);
    }
}

// A connection whose stream a reply spoiled is closed when it comes back rather than lent again, over
// HTTP as over the binary transport.
TEST_F(SOHiveCxnPoolTest, ConnectionSpoiledByAReplyIsNotLentAgain) {
    for (const bool http : {false, true}) {
        SCOPED_TRACE(http ? "HTTP" : "binary");
        TestServer::ServerOptions options;
        options.fault = TestServer::Fault::Parse("wrong-name=OpenSession");
        options.faultTimes = 1;
        options.transport =
            http ? TestServer::ServerOptions::Transport::Http : TestServer::ServerOptions::Transport::Binary;
        server.reset();
        StartServer(options);
        settings.m_port = static_cast<uint16_t>(server->Hs2Port());
        settings.m_thriftTransport = http ? TRANSPORT_HTTP : TRANSPORT_BINARY;
        settings.m_httpPath = "cliservice";
        auto handle = pool.GetHS2Cxn();
        EXPECT_THROW(Answers(*handle->GetCxn()), apache::thrift::TApplicationException);
        handle.reset();
        const size_t closed = Count("Close HS2 connection.");
        handle = pool.GetHS2Cxn();
        EXPECT_EQ(Count("Close HS2 connection."), closed + 1);
        EXPECT_TRUE(Answers(*handle->GetCxn()));
    }
}

TEST_F(SOHiveCxnPoolTest, HiveServer1ConnectionsArePooledApart) {
    settings.m_serverType = SHARK_SERVER;
    settings.m_port = static_cast<uint16_t>(server->Hs1Port());
    Apache::Hadoop::Hive::ThriftHiveIf* cxn = pool.GetHS1Cxn()->GetCxn();
    auto handle = pool.GetHS1Cxn();
    EXPECT_EQ(handle->GetCxn(), cxn);
    handle = pool.Reconnect(std::move(handle));
    handle->GetCxn()->execute("SELECT 1");
    EXPECT_EQ(Count("Create HS1 connection."), 1u);
    EXPECT_EQ(Count("Get HS1 connection from pool."), 1u);
}

}  // namespace
}  // namespace Orvex::SparkODBC::Testing
