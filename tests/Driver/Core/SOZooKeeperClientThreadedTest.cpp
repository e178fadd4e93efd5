// Discovery against Debian's ZooKeeper server, started per test on loopback with a temporary
// configuration and stopped afterwards. Skipped with a message where the server is not installed.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Driver/Core/CoreTestSupport.h"
#include "Driver/Core/SOZooKeeperClient.h"
#include "Driver/LoopbackService.h"
#include "Support/ErrorException.h"
#include "Watchdog.h"

namespace Orvex::SparkODBC {
namespace {

constexpr const char* kServerJar = "/usr/share/java/zookeeper.jar";

using Orvex::Testing::FreePort;
using Orvex::Testing::Listening;

// A stand-alone ZooKeeper server in a temporary directory.
class ZooKeeperServer {
public:
    ZooKeeperServer() : m_port(FreePort()) {
        char pattern[] = "/tmp/orvex-zk-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            return;
        }
        m_dir = pattern;
        std::ofstream(m_dir + "/zoo.cfg")
            << "tickTime=500\ndataDir=" << m_dir << "/data\nclientPort=" << m_port
            << "\nclientPortAddress=127.0.0.1\nadmin.enableServer=false\n";
        m_process = std::make_unique<Orvex::Testing::ChildService>(
            std::vector<std::string>{"java", "-Xmx64m", "-cp", kServerJar,
                                     "org.apache.zookeeper.server.ZooKeeperServerMain", m_dir + "/zoo.cfg"},
            m_dir + "/server.log", m_port);
    }
    ~ZooKeeperServer() {
        m_process.reset();
        if (!m_dir.empty()) {
            std::filesystem::remove_all(m_dir);
        }
    }
    bool Running() const { return m_process != nullptr && m_process->Started() && Listening(m_port); }
    std::string Ensemble() const { return "127.0.0.1:" + std::to_string(m_port); }

    // Creates the znodes, parents first.
    void Create(const std::vector<std::string>& paths) const {
        zhandle_t* handle =
            zookeeper_init2(Ensemble().c_str(), nullptr, 10000, nullptr, nullptr, 0, [](const char*) {});
        ASSERT_NE(handle, nullptr);
        // A loaded machine may take a while to finish the session; a create lost with the
        // connection may still have been made.
        for (int i = 0; i < 400 && zoo_state(handle) != ZOO_CONNECTED_STATE; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        for (const std::string& path : paths) {
            int result = ZCONNECTIONLOSS;
            for (int i = 0; i < 100 && result != ZOK && result != ZNODEEXISTS; ++i) {
                result = zoo_create(handle, path.c_str(), "", 0, &ZOO_OPEN_ACL_UNSAFE, 0, nullptr, 0);
                if (result != ZOK && result != ZNODEEXISTS) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                }
            }
            EXPECT_TRUE(result == ZOK || result == ZNODEEXISTS) << path << ": " << result;
        }
        zookeeper_close(handle);
    }

private:
    int m_port;
    std::string m_dir;
    std::unique_ptr<Orvex::Testing::ChildService> m_process;
};

std::string Discover(const SOZooKeeperClient::Settings& settings) {
    std::string host;
    uint16_t port = 0;
    try {
        SOZooKeeperClient::DiscoverServerInstance(settings, host, port, nullptr);
    } catch (const Support::ErrorException& error) {
        return error.GetMessageKeyOrText().GetAsEncodedString(Support::ENC_UTF8);
    }
    return host + ":" + std::to_string(port);
}

TEST(SOZooKeeperDiscovery, FindsTheRegisteredServerOrSaysWhyNot) {
    if (access(kServerJar, R_OK) != 0) {
        GTEST_SKIP() << "Debian's zookeeper package is not installed: " << kServerJar << " is missing";
    }
    ZooKeeperServer server;
    if (!server.Running()) {
        GTEST_SKIP() << "the ZooKeeper server did not start (is a Java runtime installed?)";
    }
    server.Create({"/hs2", "/hs2/serverUri=127.0.0.1:10001;version=1.2.1;sequence=0000000001", "/hs2/broken",
                   "/empty", "/bad", "/bad/serverUri=127.0.0.1:port;", "/bad/serverUri=two words:1;"});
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
    if (access(kServerJar, R_OK) != 0) {
        GTEST_SKIP() << "Debian's zookeeper package is not installed: " << kServerJar << " is missing";
    }
    ZooKeeperServer server;
    if (!server.Running()) {
        GTEST_SKIP() << "the ZooKeeper server did not start (is a Java runtime installed?)";
    }
    server.Create({"/hs2", "/hs2/serverUri=127.0.0.1:10001;"});
    ::Orvex::Testing::Watchdog watchdog(std::chrono::seconds(90), "ZooKeeper log test");

    Testing::CoreTestLog stayingLog;
    SOZooKeeperClient::Settings unreachable;
    unreachable.ensemble = "127.0.0.1:" + std::to_string(FreePort());
    unreachable.zkNamespace = "/hs2";
    unreachable.sessionTimeoutMs = 4000;
    std::thread staying([&] {
        std::string host;
        uint16_t port = 0;
        EXPECT_THROW(SOZooKeeperClient::DiscoverServerInstance(unreachable, host, port, &stayingLog),
                     Support::ErrorException);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    SOZooKeeperClient::Settings reachable;
    reachable.ensemble = server.Ensemble();
    reachable.zkNamespace = "/hs2";
    reachable.sessionTimeoutMs = 10000;
    auto leavingLog = std::make_unique<Testing::CoreTestLog>();
    std::string host;
    uint16_t port = 0;
    SOZooKeeperClient::DiscoverServerInstance(reachable, host, port, leavingLog.get());
    EXPECT_EQ(host + ":" + std::to_string(port), "127.0.0.1:10001");
    leavingLog.reset();
    const size_t before = LibraryLines(stayingLog);

    staying.join();
    EXPECT_GT(LibraryLines(stayingLog), before);
}

TEST(SOZooKeeperDiscovery, UnreachableEnsembleFailsWithinTheSessionTimeout) {
    SOZooKeeperClient::Settings settings;
    settings.ensemble = "127.0.0.1:" + std::to_string(FreePort());
    settings.zkNamespace = "/hs2";
    settings.sessionTimeoutMs = 1500;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Discover(settings), "QuarnZkConnError");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

}  // namespace
}  // namespace Orvex::SparkODBC
