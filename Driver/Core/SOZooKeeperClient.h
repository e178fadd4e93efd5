// SOZooKeeperClient: finds a HiveServer2 instance through ZooKeeper: lists the instances registered
// under the namespace znode and picks one of them at random.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include <zookeeper/zookeeper.h>

namespace Orvex::Support {
class ILogger;
}

namespace Orvex::SparkODBC {

class SOZooKeeperClient {
public:
    // What discovery reads from the connection's settings.
    struct Settings {
        // host:port pairs, comma-separated.
        std::string ensemble;
        // The namespace znode, beginning with "/".
        std::string zkNamespace;
        std::string uriLookupKey = "serverUri";
        std::string authScheme;
        std::string authCert;
        int32_t sessionTimeoutMs = 30000;
    };

    // Fills host and port with the chosen instance, waiting for the ensemble no longer than the session
    // time-out and the thread's call deadline (SOCallTimeout) allow. Throws ErrorException
    // QuarnZkConnError when the ensemble cannot be used, QuarnZkNoServerHostError when no instance is
    // registered in a usable form.
    static void DiscoverServerInstance(const Settings& settings, std::string& host, uint16_t& port,
                                       Support::ILogger* log);

    // Picks one of the registered names that carries "<key>=host:port"; throws QuarnZkNoServerHostError
    // when none does.
    static void SelectOneServerInstance(const std::vector<std::string>& children, const Settings& settings,
                                        std::string& host, uint16_t& port, Support::ILogger* log);

    // Whether text is "host:port" with a host name or IPv4 address and a port from 1 to 65535.
    static bool IsValidHostAndPort(const std::string& text);

    explicit SOZooKeeperClient(Support::ILogger* log);
    ~SOZooKeeperClient();
    SOZooKeeperClient(const SOZooKeeperClient&) = delete;
    SOZooKeeperClient& operator=(const SOZooKeeperClient&) = delete;

private:
    static bool DiscoverServerInstanceInternal(SOZooKeeperClient& client, const Settings& settings,
                                               std::string& host, uint16_t& port, Support::ILogger* log);
    static void SOZooKeeperWatcher(zhandle_t* handle, int type, int state, const char* path, void* context);
    int GetState();

    std::mutex m_lock;
    std::condition_variable m_signal;
    bool m_signalled = false;
    Support::ILogger* m_log;
    zhandle_t* m_handle = nullptr;
    String_vector m_children{};
    int m_state;
};

}  // namespace Orvex::SparkODBC
