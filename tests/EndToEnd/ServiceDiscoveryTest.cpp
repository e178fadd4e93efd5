// Server discovery through ZooKeeper, through the Driver Manager against a ZooKeeper server of the
// test's own: a connection whose server stops goes on on the server registered in its place, a server
// that cannot be reached gives way to another registered one, and the login time-out, a statement's
// time-outs and a close keep their waits for a dead ensemble short.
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

// The tests that register servers, each with an ensemble of its own.
class ServiceDiscoveryEnsemble : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(TestZooKeeperServer::Installed()) << TestZooKeeperServer::kServerJar << " is missing";
        ASSERT_TRUE(ensemble.Running()) << "the ZooKeeper server did not start";
    }
    TestZooKeeperServer ensemble;
};

// Server A stops and its entry goes, and B registers: the next statement of the connection runs on B
// and so do the ones after it, on every transport, as does a new connection; whether the statement's
// first call is its execution (sent as written) or a catalog call of the driver's engine.
TEST_F(ServiceDiscoveryEnsemble, AConnectionWhoseServerStoppedGoesOnOnTheServerRegisteredNext) {
    const Testing::Watchdog watchdog(seconds(120), "discovery after a lost server");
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

// How long the step takes, in milliseconds.
template <class Step>
int64_t MillisecondsOf(Step&& step) {
    const auto start = Clock::now();
    step();
    return std::chrono::duration_cast<milliseconds>(Clock::now() - start).count();
}

// The server dies and then the ensemble stops, so a discovery could only wait for its session time-out
// (30 s). A statement waits no longer than its query time-out or the connection's SocketTimeout, and
// says which time-out acted; closing the connection looks nothing up and returns at once. Every case
// waits for its time-out: they run side by side.
TEST_F(ServiceDiscoveryEnsemble, WithTheEnsembleGoneAStatementWaitsItsTimeOutAndACloseNothing) {
    const Testing::Watchdog watchdog(seconds(120), "a statement and a close with the ensemble gone");
    const struct {
        const char* name;
        const char* keys;
        SQLULEN queryTimeout;
    } timeouts[] = {{"query time-out", "EnableAsyncExec=1;", 3}, {"SocketTimeout", "SocketTimeout=3;", 0}};
    std::vector<std::unique_ptr<RegisteredServer>> servers;
    std::vector<std::unique_ptr<DriverManagerConnection>> connections;
    std::vector<std::string> names;
    int sequence = 0;
    for (const ServerTransport& transport : AllTransports()) {
        for (const auto& timeout : timeouts) {
            names.push_back(std::string(transport.name) + ", " + timeout.name);
            SCOPED_TRACE(names.back());
            const std::string zkNamespace = "gone" + std::to_string(++sequence);
            servers.push_back(std::make_unique<RegisteredServer>(ensemble, zkNamespace, transport, 1));
            connections.push_back(
                std::make_unique<DriverManagerConnection>(DriverManagerConnection::ConnectionText{
                    DiscoveryText(ensemble.Ensemble(), zkNamespace, transport) + timeout.keys, 0}));
            ASSERT_TRUE(connections.back()->Connected()) << connections.back()->Error();
            EXPECT_EQ(ConnectionRowsStep(*connections.back(), "SELECT id FROM small ORDER BY id"), kSmallIds);
        }
    }
    servers.clear();
    ensemble.Stop();

    std::vector<std::thread> threads;
    for (size_t i = 0; i < connections.size(); ++i) {
        threads.emplace_back([&, i] {
            SCOPED_TRACE(names[i]);
            const SQLULEN queryTimeout = timeouts[i % std::size(timeouts)].queryTimeout;
            std::string error;
            const int64_t statementWait = MillisecondsOf([&] {
                DriverManagerStatement statement(*connections[i]);
                SQLSetStmtAttr(statement.Handle(), SQL_ATTR_QUERY_TIMEOUT,
                               reinterpret_cast<SQLPOINTER>(queryTimeout), 0);
                EXPECT_FALSE(SQL_SUCCEEDED(ExecDirectStep(statement, "SELECT id FROM small")));
                error = statement.Error();
            });
            EXPECT_NE(error.find("HYT00"), std::string::npos) << error;
            EXPECT_NE(error.find("ZooKeeper"), std::string::npos) << error;
            EXPECT_LT(statementWait, 8000) << error;
            EXPECT_LT(MillisecondsOf([&] { connections[i].reset(); }), 2000);
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

// Of two registered servers one has gone (its entry outlives it for a while): every new connection
// reaches the other, whichever the random order offers first, on every transport.
TEST_F(ServiceDiscoveryEnsemble, AServerThatCannotBeReachedGivesWayToTheNextRegistered) {
    const Testing::Watchdog watchdog(seconds(120), "a stale entry beside a live one");
    int sequence = 0;
    for (const ServerTransport& transport : AllTransports()) {
        SCOPED_TRACE(transport.name);
        const std::string zkNamespace = "stale" + std::to_string(++sequence);
        const std::string stale = "/" + zkNamespace +
                                  "/serverUri=127.0.0.1:" + std::to_string(Orvex::Testing::FreePort()) +
                                  ";sequence=0000000000";
        RegisteredServer live(ensemble, zkNamespace, transport, 1);
        ASSERT_TRUE(ensemble.Create({stale}));
        // Half the connections would meet the gone server first: twelve all reaching the live one
        // leave one chance in four thousand to a choice that never tries another.
        for (int i = 0; i < 12; ++i) {
            DriverManagerConnection connection(DriverManagerConnection::ConnectionText{
                DiscoveryText(ensemble.Ensemble(), zkNamespace, transport), 10});
            ASSERT_TRUE(connection.Connected()) << connection.Error();
            EXPECT_EQ(ConnectionRowsStep(connection, "SELECT id FROM small ORDER BY id"), kSmallIds);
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
