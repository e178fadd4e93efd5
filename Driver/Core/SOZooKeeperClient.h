// SOZooKeeperClient: finds HiveServer2 instances through ZooKeeper: lists the instances registered
// under the namespace znode, in random order, so that connections spread over them and a caller whose
// first choice cannot be reached goes on to the next.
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
        // A bound of the caller's own on the wait for the ensemble (0: none), such as the connection's
        // socket time-out.
        int32_t waitBoundMs = 0;
    };

    struct Instance {
        std::string host;
        uint16_t port;
    };

    // Every instance registered in a usable form, at least one, in random order; the ensemble is waited
    // for no longer than the session time-out, the wait bound and the thread's call deadline
    // (SOCallTimeout) allow. Throws ErrorException QuarnZkConnError when the ensemble
    // cannot be used, QuarnZkTimeoutError (HYT00) when a bound shorter than the session time-out ended
    // the wait, QuarnZkNoServerHostError when no instance is registered in a usable form.
    static std::vector<Instance> DiscoverServerInstances(const Settings& settings, Support::ILogger* log);

    // The instances of the registered names that carry "<key>=host:port", in random order; throws
    // QuarnZkNoServerHostError when none does.
    static std::vector<Instance> SelectServerInstances(const std::vector<std::string>& children,
                                                       const Settings& settings, Support::ILogger* log);

    // Whether text is "host:port" with a host name or IPv4 address and a port from 1 to 65535.
    static bool IsValidHostAndPort(const std::string& text);

    explicit SOZooKeeperClient(Support::ILogger* log);
    ~SOZooKeeperClient();
    SOZooKeeperClient(const SOZooKeeperClient&) = delete;
    SOZooKeeperClient& operator=(const SOZooKeeperClient&) = delete;

private:
    static bool DiscoverServerInstanceInternal(SOZooKeeperClient& client, const Settings& settings,
                                               int timeoutMs, std::vector<Instance>& instances,
                                               Support::ILogger* log);
    static void SOZooKeeperWatcher(zhandle_t* handle, int type, int state, const char* path, void* context);
    int GetState();

    std::mutex m_lock;
    std::condition_variable m_signal;
    bool m_signalled = false;
    // Whether the wait for the session ended with no word from the watcher.
    bool m_waitEnded = false;
    Support::ILogger* m_log;
    zhandle_t* m_handle = nullptr;
    String_vector m_children{};
    int m_state;
};

}  // namespace Orvex::SparkODBC
