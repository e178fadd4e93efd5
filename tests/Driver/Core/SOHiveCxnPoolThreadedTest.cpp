// Pooled connections that the server closed while they waited in the pool, against the test server
// restarted on the same ports: the next statement goes out on a fresh connection and runs.
#include "Driver/Core/SOHiveCxnPool.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Driver/Core/CoreTestSupport.h"
#include "Driver/Core/SOConnectionSettings.h"
#include "Driver/Core/SOCurrentDatabaseManager.h"
#include "Driver/Core/SOHiveQueryContext.h"
#include "Driver/Core/SOSessionManager.h"
#include "Driver/Core/SOTCLIServiceClient.h"
#include "Driver/Core/SOThriftHiveClient.h"
#include "TestServer/TestServer.h"
#include "Watchdog.h"

namespace Orvex::SparkODBC::Testing {
namespace {

class PooledCxnAfterRestartTest : public ::testing::TestWithParam<bool> {
protected:
    bool HiveServer2() const { return GetParam(); }

    void SetUp() override {
        server = std::make_unique<TestServer::TestServer>(TestServer::ServerOptions());
        server->Start();
        settings.m_host = "127.0.0.1";
        settings.m_port = static_cast<uint16_t>(HiveServer2() ? server->Hs2Port() : server->Hs1Port());
        settings.m_authMech = AUTH_NONE;
        settings.m_thriftTransport = TRANSPORT_BINARY;
        settings.m_serverType = HiveServer2() ? SHARK_SERVER2 : SHARK_SERVER;
        settings.m_hiveMajorVersion = HiveServer2() ? 1 : 0;
        settings.m_hiveMinorVersion = HiveServer2() ? 2 : 8;
        settings.m_isHiveVersionKnown = true;
        settings.m_maxNumIdleCxns = 4;
    }

    // A client of the connection's protocol over the pool, as each statement of a connection gets.
    std::unique_ptr<SOHiveClient> Client() {
        if (HiveServer2()) {
            return std::make_unique<SOTCLIServiceClient>(&log, settings, nullptr, nullptr, &pool, &sessions);
        }
        return std::make_unique<SOThriftHiveClient>(&log, settings, nullptr, nullptr, &pool);
    }

    static void Run(SOHiveClient& client, const std::string& sql) {
        Support::AutoPtr<SOHiveQueryContext> context =
            client.CreateQueryContext(sql, nullptr, false, nullptr, nullptr);
        client.Execute(*context);
    }

    // Stops the server, which closes every connection to it, and starts a new one on the same ports.
    void Restart() {
        TestServer::ServerOptions options;
        options.hs2Port = server->Hs2Port();
        options.hs1Port = server->Hs1Port();
        server.reset();
        server = std::make_unique<TestServer::TestServer>(options);
        server->Start();
    }

    CoreTestLog log{Support::LOG_OFF};
    SOConnectionSettings settings;
    SOCurrentDatabaseManager database{&log, settings};
    SOHiveCxnPool pool{settings, &log, nullptr, database};
    SOSessionManager sessions{&log, settings, pool, database, nullptr};
    std::unique_ptr<TestServer::TestServer> server;
};

TEST_P(PooledCxnAfterRestartTest, FirstStatementOnEachPooledConnectionRuns) {
    ::Orvex::Testing::Watchdog watchdog(std::chrono::seconds(60), "pooled connection test");
    {
        // Two statements at once leave two connections in the pool.
        std::unique_ptr<SOHiveClient> first = Client();
        std::unique_ptr<SOHiveClient> second = Client();
        Run(*first, "SELECT 1");
        Run(*second, "SELECT 2");
    }
    Restart();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::unique_ptr<SOHiveClient> client = Client();
        EXPECT_NO_THROW(Run(*client, "SELECT id FROM small WHERE id = 1"));
    }
}

INSTANTIATE_TEST_SUITE_P(Protocols, PooledCxnAfterRestartTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "HiveServer2" : "HiveServer1";
                         });

}  // namespace
}  // namespace Orvex::SparkODBC::Testing
