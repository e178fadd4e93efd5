// Server discovery through ZooKeeper, through the Driver Manager against a ZooKeeper server of the
// test's own: a connection whose server stops goes on on the server registered in its place, and the
// login time-out bounds the discovery itself.
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/ServerTransports.h"
#include "EndToEnd/SilentListener.h"
#include "EndToEnd/StatementSteps.h"
#include "Watchdog.h"
#include "ZooKeeper/TestZooKeeperServer.h"

namespace Orvex::EndToEnd {
namespace {

using Clock = std::chrono::steady_clock;
using Orvex::Testing::TestZooKeeperServer;
using std::chrono::milliseconds;
using std::chrono::seconds;

// The keys of a connection that finds its server in the namespace of the ensemble.
std::string DiscoveryText(const std::string& ensemble, const std::string& zkNamespace,
                          const ServerTransport& transport) {
    // The first of two equal keys counts: SASL names its own mechanism.
    return "DRIVER={OrvexSpark};Host=" + ensemble + ";ServiceDiscoveryMode=1;ZKNamespace=" + zkNamespace +
           ";" + transport.keys + "AuthMech=0;";
}

// A test server registered in a namespace as a server registers itself, until it stops.
class RegisteredServer {
public:
    RegisteredServer(const TestZooKeeperServer& ensemble, const std::string& zkNamespace,
                     const ServerTransport& transport, int sequence)
        : m_ensemble(ensemble), m_server(std::make_unique<TestServerProcess>(transport.serverArguments)) {
        m_znode = "/" + zkNamespace + "/serverUri=127.0.0.1:" + std::to_string(m_server->Hs2Port()) +
                  ";version=3.1.3;sequence=000000000" + std::to_string(sequence);
        EXPECT_TRUE(m_ensemble.Create({"/" + zkNamespace, m_znode}));
    }
    ~RegisteredServer() { Stop(); }
    RegisteredServer(const RegisteredServer&) = delete;
    RegisteredServer& operator=(const RegisteredServer&) = delete;

    // The server goes, then its entry, as a server's ends with its ZooKeeper session.
    void Stop() {
        if (m_server != nullptr) {
            m_server.reset();
            EXPECT_TRUE(m_ensemble.Delete({m_znode}));
        }
    }

private:
    const TestZooKeeperServer& m_ensemble;
    std::unique_ptr<TestServerProcess> m_server;
    std::string m_znode;
};

// Server A stops and its entry goes, and B registers: the next statement of the connection runs on B
// and so do the ones after it, on every transport, as does a new connection; whether the statement's
// first call is its execution (sent as written) or a catalog call of the driver's engine.
TEST(ServiceDiscovery, AConnectionWhoseServerStoppedGoesOnOnTheServerRegisteredNext) {
    const Testing::Watchdog watchdog(seconds(120), "discovery after a lost server");
    ASSERT_TRUE(TestZooKeeperServer::Installed()) << TestZooKeeperServer::kServerJar << " is missing";
    TestZooKeeperServer ensemble;
    ASSERT_TRUE(ensemble.Running()) << "the ZooKeeper server did not start";
    const struct {
        const char* name;
        const char* keys;
    } roads[] = {{"as written", "UseNativeQuery=1;"}, {"through the engine", "UseNativeQuery=0;"}};
    int sequence = 0;
    for (const ServerTransport& transport : AllTransports()) {
        for (const auto& road : roads) {
            SCOPED_TRACE(std::string(transport.name) + ", " + road.name);
            const std::string zkNamespace = "lost" + std::to_string(++sequence);
            const DriverManagerConnection::ConnectionText text{
                DiscoveryText(ensemble.Ensemble(), zkNamespace, transport) + road.keys, 0};
            RegisteredServer first(ensemble, zkNamespace, transport, 1);
            DriverManagerConnection connection(text);
            ASSERT_TRUE(connection.Connected()) << connection.Error();
            EXPECT_EQ(ConnectionRowsStep(connection, "SELECT id FROM small ORDER BY id"), kSmallIds);

            first.Stop();
            RegisteredServer second(ensemble, zkNamespace, transport, 2);
            for (const char* statement : {"the next statement", "the one after it"}) {
                SCOPED_TRACE(statement);
                EXPECT_EQ(ConnectionRowsStep(connection, "SELECT id FROM small ORDER BY id"), kSmallIds);
            }
            DriverManagerConnection fresh(text);
            ASSERT_TRUE(fresh.Connected()) << fresh.Error();
            EXPECT_EQ(ConnectionRowsStep(fresh, "SELECT id FROM small ORDER BY id"), kSmallIds);
        }
    }
}

// An ensemble that refuses every connection, and one that takes them and never answers, keep the
// connect, and the free of the connection after it, no longer than the login time-out, which the error
// names, although the ZooKeeper session time-out is longer.
TEST(ServiceDiscovery, TheLoginTimeoutBoundsTheDiscovery) {
    const Testing::Watchdog watchdog(seconds(120), "discovery past the login time-out");
    SilentListener silent;
    const struct {
        const char* name;
        int port;
    } ensembles[] = {{"refusing", Orvex::Testing::FreePort()}, {"silent", silent.Port()}};
    // Each case waits for its time-out: they run side by side.
    std::vector<std::thread> threads;
    for (const auto& each : ensembles) {
        for (const ServerTransport& transport : AllTransports()) {
            threads.emplace_back([each, transport] {
                SCOPED_TRACE(std::string(each.name) + " " + transport.name);
                const auto start = Clock::now();
                {
                    DriverManagerConnection connection(DriverManagerConnection::ConnectionText{
                        DiscoveryText("127.0.0.1:" + std::to_string(each.port), "hiveserver2", transport) +
                            "ZKSessionTimeout=30;",
                        3});
                    EXPECT_FALSE(connection.Connected());
                    EXPECT_NE(connection.Error().find("HYT00"), std::string::npos) << connection.Error();
                    EXPECT_NE(connection.Error().find("within the login time-out"), std::string::npos)
                        << connection.Error();
                }
                const auto waited = std::chrono::duration_cast<milliseconds>(Clock::now() - start).count();
                EXPECT_GE(waited, 2900);
                EXPECT_LT(waited, 6000);
            });
        }
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

}  // namespace
}  // namespace Orvex::EndToEnd
