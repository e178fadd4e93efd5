// Discovery against Debian's ZooKeeper server, started per test on loopback with a temporary
// configuration and stopped afterwards. Skipped with a message where the server is not installed.
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Driver/Core/CoreTestSupport.h"
#include "Driver/Core/SOZooKeeperClient.h"
#include "Support/ErrorException.h"
#include "Watchdog.h"
#include "ZooKeeper/TestZooKeeperServer.h"

namespace Orvex::SparkODBC {
namespace {

using Orvex::Testing::FreePort;
using Orvex::Testing::TestZooKeeperServer;

std::string Discover(const SOZooKeeperClient::Settings& settings) {
    try {
        const std::vector<SOZooKeeperClient::Instance> instances =
            SOZooKeeperClient::DiscoverServerInstances(settings, nullptr);
        return instances.front().host + ":" + std::to_string(instances.front().port);
    } catch (const Support::ErrorException& error) {
        return error.GetMessageKeyOrText().GetAsEncodedString(Support::ENC_UTF8);
    }
}

TEST(SOZooKeeperDiscovery, FindsTheRegisteredServerOrSaysWhyNot) {
    if (!TestZooKeeperServer::Installed()) {
        GTEST_SKIP() << "Debian's zookeeper package is not installed: " << TestZooKeeperServer::kServerJar
                     << " is missing";
    }
    TestZooKeeperServer server;
    if (!server.Running()) {
        GTEST_SKIP() << "the ZooKeeper server did not start (is a Java runtime installed?)";
    }
    ASSERT_TRUE(server.Create({"/hs2", "/hs2/serverUri=127.0.0.1:10001;version=1.2.1;sequence=0000000001",
                               "/hs2/broken", "/empty", "/bad", "/bad/serverUri=127.0.0.1:port;",
                               "/bad/serverUri=two words:1;"}));
    SOZooKeeperClient::Settings settings;
    settings.ensemble = server.Ensemble();
    settings.sessionTimeoutMs = 10000;
    const struct {
        const char* zkNamespace;
        const char* expected;
    } cases[] = {
        {"/hs2", "127.0.0.1:10001"},
        {"/empty", "QuarnZkNoServerHostError"},
        {"/bad", "QuarnZkNoServerHostError"},
        {"/missing", "QuarnZkConnError"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zkNamespace);
        settings.zkNamespace = c.zkNamespace;
        EXPECT_EQ(Discover(settings), c.expected);
    }
}

size_t LibraryLines(const Testing::CoreTestLog& log) {
    const std::vector<std::string> lines = log.Lines();
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("ZOO_") != std::string::npos;
    }));
}

// Two connections discover at once; the one that started last ends first and frees its log while the
// other's handle keeps logging. The library's messages go on to the log still in use, never to the
// freed one (which the address sanitizer would report).
TEST(SOZooKeeperDiscovery, LibraryLogOutlivesNoDiscoveryThatEnded) {
    if (!TestZooKeeperServer::Installed()) {
        GTEST_SKIP() << "Debian's zookeeper package is not installed: " << TestZooKeeperServer::kServerJar
                     << " is missing";
    }
    TestZooKeeperServer server;
    if (!server.Running()) {
        GTEST_SKIP() << "the ZooKeeper server did not start (is a Java runtime installed?)";
    }
    ASSERT_TRUE(server.Create({"/hs2", "/hs2/serverUri=127.0.0.1:10001;"}));
    ::Orvex::Testing::Watchdog watchdog(std::chrono::seconds(90), "ZooKeeper log test");

    Testing::CoreTestLog stayingLog;
    SOZooKeeperClient::Settings unreachable;
    unreachable.ensemble = "127.0.0.1:" + std::to_string(FreePort());
    unreachable.zkNamespace = "/hs2";
    unreachable.sessionTimeoutMs = 4000;
    std::thread staying([&] {
        EXPECT_THROW(SOZooKeeperClient::DiscoverServerInstances(unreachable, &stayingLog),
                     Support::ErrorException);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    SOZooKeeperClient::Settings reachable;
    reachable.ensemble = server.Ensemble();
    reachable.zkNamespace = "/hs2";
    reachable.sessionTimeoutMs = 10000;
    auto leavingLog = std::make_unique<Testing::CoreTestLog>();
    const std::vector<SOZooKeeperClient::Instance> instances =
        SOZooKeeperClient::DiscoverServerInstances(reachable, leavingLog.get());
    EXPECT_EQ(instances.front().host + ":" + std::to_string(instances.front().port), "127.0.0.1:10001");
    leavingLog.reset();
    const size_t before = LibraryLines(stayingLog);

    staying.join();
    EXPECT_GT(LibraryLines(stayingLog), before);
}

// The session time-out ends the wait for an ensemble that refuses, or the caller's shorter bound, which
// the error then names so that the user knows which time-out acted.
TEST(SOZooKeeperDiscovery, UnreachableEnsembleFailsWithinTheShorterOfTheBounds) {
    const struct {
        const char* name;
        int32_t sessionTimeoutMs;
        int32_t waitBoundMs;
        const char* expected;
    } cases[] = {
        {"session time-out", 1500, 0, "QuarnZkConnError"},
        {"session time-out below the bound", 1500, 20000, "QuarnZkConnError"},
        {"the caller's bound", 30000, 1500, "QuarnZkTimeoutError"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SOZooKeeperClient::Settings settings;
        settings.ensemble = "127.0.0.1:" + std::to_string(FreePort());
        settings.zkNamespace = "/hs2";
        settings.sessionTimeoutMs = c.sessionTimeoutMs;
        settings.waitBoundMs = c.waitBoundMs;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(Discover(settings), c.expected);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    }
}

}  // namespace
}  // namespace Orvex::SparkODBC
