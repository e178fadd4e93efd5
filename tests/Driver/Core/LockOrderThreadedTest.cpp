// The driver core's objects of one connection used from many threads at once against the test
// server: pool, session manager and current database manager take their locks in one order, so
// ThreadSanitizer finds no inversion and no race, and every thread ends up with a working session.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Driver/Core/CoreTestSupport.h"
#include "Driver/Core/SOConnectionSettings.h"
#include "Driver/Core/SOCurrentDatabaseManager.h"
#include "Driver/Core/SOHiveClient.h"
#include "Driver/Core/SOHiveClientFactory.h"
#include "Driver/Core/SOHiveCxnPool.h"
#include "Driver/Core/SOSessionManager.h"
#include "Support/ErrorException.h"
#include "TestServer/TestServerClients.h"

namespace Orvex::SparkODBC::Testing {
namespace {

namespace hs2 = apache::hive::service::cli::thrift;

TEST(DriverCoreLocks, ManyThreadsShareOneConnectionsObjects) {
    TestServer::TestServer server{TestServer::ServerOptions()};
    server.Start();
    CoreTestLog log{Support::LOG_WARNING};
    SOConnectionSettings settings;
    settings.m_host = "127.0.0.1";
    settings.m_port = static_cast<uint16_t>(server.Hs2Port());
    settings.m_serverType = SHARK_SERVER2;
    settings.m_authMech = AUTH_NONE;
    settings.m_thriftTransport = TRANSPORT_BINARY;
    settings.m_maxNumIdleCxns = 3;
    settings.m_serverSideProperties = {{"orvex.threads", "on"}};
    SOCurrentDatabaseManager database(&log, settings);
    auto factory = std::make_unique<SOHiveClientFactory>(settings, &log, nullptr, nullptr, database, nullptr);
    SOHiveCxnPool& pool = factory->GetBackendCxnPool();
    SOSessionManager* sessions = &factory->GetSessionManager();

    constexpr int THREADS = 8;
    constexpr int ROUNDS = 12;
    std::atomic<int> used{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
            // An application's statements: its use statements take the pool's and the session's locks
            // from inside the current database manager.
            Support::AutoPtr<SOHiveClient> client;
            factory->CreateClient(client, nullptr);
            for (int round = 0; round < ROUNDS; ++round) {
                if (round % 3 == 1) {
                    try {
                        database.ExecuteUseDatabaseStatement("use default", *client, nullptr);
                    } catch (const Support::ErrorException&) {
                        // The session was replaced twice over under the client: not what is tested.
                    }
                }
                auto cxn = pool.GetHS2Cxn();
                if ((t + round) % 5 == 4) {
                    cxn = pool.Reconnect(std::move(cxn), true);
                }
                hs2::TSessionHandle session = sessions->GetSession(*cxn->GetCxn());
                database.SetCurrentDatabase(round % 2 == 0 ? "default" : " Default ");
                bool entered = false;
                for (int attempt = 0; attempt < 20 && !entered; ++attempt) {
                    try {
                        entered =
                            database.ExecuteUseDatabaseStatement("use default", *cxn->GetCxn(), session);
                    } catch (const Support::ErrorException&) {
                        // Another thread replaced the session meanwhile: go on with the new one.
                        sessions->OpenNewSession(session, *cxn->GetCxn());
                    }
                }
                if (!entered) {
                    continue;
                }
                if ((t * ROUNDS + round) % 7 == 0) {
                    sessions->OpenNewSession(session, *cxn->GetCxn());
                }
                database.GetCurrentDatabase();
                sessions->GetServerProtocolVersion();
                used.fetch_add(1);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(used.load(), THREADS * ROUNDS);
    EXPECT_EQ(database.GetCurrentDatabase(), "default");
    factory.reset();
}

}  // namespace
}  // namespace Orvex::SparkODBC::Testing
