// TestZooKeeperServer: Debian's stand-alone ZooKeeper server on a free loopback port, with a temporary
// configuration and data directory, for tests of server discovery; stopped and removed with its owner.
// The test program links the multi-threaded ZooKeeper client library (THREADED), whose synchronous
// calls create and delete the znodes a test registers servers with.
#pragma once

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <zookeeper/zookeeper.h>

#include "Driver/LoopbackService.h"

namespace Orvex::Testing {

class TestZooKeeperServer {
public:
    static constexpr const char* kServerJar = "/usr/share/java/zookeeper.jar";

    // Whether Debian's zookeeper package is there to be started.
    static bool Installed() { return access(kServerJar, R_OK) == 0; }

    TestZooKeeperServer() : m_port(FreePort()) {
        char pattern[] = "/tmp/orvex-zk-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            return;
        }
        m_dir = pattern;
        std::ofstream(m_dir + "/zoo.cfg")
            << "tickTime=500\ndataDir=" << m_dir << "/data\nclientPort=" << m_port
            << "\nclientPortAddress=127.0.0.1\nadmin.enableServer=false\n";
        m_process = std::make_unique<ChildService>(
            std::vector<std::string>{"java", "-Xmx64m", "-cp", kServerJar,
                                     "org.apache.zookeeper.server.ZooKeeperServerMain", m_dir + "/zoo.cfg"},
            m_dir + "/server.log", m_port);
    }
    ~TestZooKeeperServer() {
        m_process.reset();
        if (!m_dir.empty()) {
            std::filesystem::remove_all(m_dir);
        }
    }
    TestZooKeeperServer(const TestZooKeeperServer&) = delete;
    TestZooKeeperServer& operator=(const TestZooKeeperServer&) = delete;

    // The ensemble goes away, as a whole ensemble may: its port refuses from now on.
    void Stop() { m_process.reset(); }

    bool Running() const { return m_process != nullptr && m_process->Started() && Listening(m_port); }
    std::string Ensemble() const { return "127.0.0.1:" + std::to_string(m_port); }

    // Creates the znodes, parents first; true when each exists afterwards.
    bool Create(const std::vector<std::string>& paths) const {
        return Apply(paths, [](zhandle_t* handle, const std::string& path) {
            const int result = zoo_create(handle, path.c_str(), "", 0, &ZOO_OPEN_ACL_UNSAFE, 0, nullptr, 0);
            return result == ZNODEEXISTS ? ZOK : result;
        });
    }

    // Deletes the znodes, children first; true when each is gone afterwards.
    bool Delete(const std::vector<std::string>& paths) const {
        return Apply(paths, [](zhandle_t* handle, const std::string& path) {
            const int result = zoo_delete(handle, path.c_str(), -1);
            return result == ZNONODE ? ZOK : result;
        });
    }

private:
    // Applies the change to each path over a session of its own. A loaded machine may take a while to
    // finish the session, and a change lost with the connection may still have been made, so each is
    // tried again until it holds.
    template <class Operation>
    bool Apply(const std::vector<std::string>& paths, Operation&& change) const {
        zhandle_t* handle =
            zookeeper_init2(Ensemble().c_str(), nullptr, 10000, nullptr, nullptr, 0, [](const char*) {});
        if (handle == nullptr) {
            return false;
        }
        for (int i = 0; i < 400 && zoo_state(handle) != ZOO_CONNECTED_STATE; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        bool all = true;
        for (const std::string& path : paths) {
            int result = ZCONNECTIONLOSS;
            for (int i = 0; i < 100 && result != ZOK; ++i) {
                result = change(handle, path);
                if (result != ZOK) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                }
            }
            all = all && result == ZOK;
        }
        zookeeper_close(handle);
        return all;
    }

    int m_port;
    std::string m_dir;
    std::unique_ptr<ChildService> m_process;
};

}  // namespace Orvex::Testing
