#include "Driver/Core/SOZooKeeperClient.h"

#include <arpa/inet.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <random>
#include <vector>

#include "Driver/Core/SOCallTimeout.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"

namespace Orvex::SparkODBC {

namespace {

constexpr const char* kSOZooKeeperClientNamespace = "Orvex::SparkODBC";
constexpr const char* kSOZooKeeperClientClass = "SOZooKeeperClient";
constexpr int32_t SO_ZOO_KEEPER_CLIENT_DRIVER_COMPONENT_ID = 100;
constexpr int kAttempts = 5;

struct CodeName {
    int code;
    const char* name;
};

constexpr CodeName kEvents[] = {
    {1, "ZOO_CREATED_EVENT"}, {2, "ZOO_DELETED_EVENT"},  {3, "ZOO_CHANGED_EVENT"},
    {4, "ZOO_CHILD_EVENT"},   {-1, "ZOO_SESSION_EVENT"}, {-2, "ZOO_NOTWATCHING_EVENT"},
};
static_assert(std::size(kEvents) == 6);

constexpr CodeName kStates[] = {
    {-112, "ZOO_EXPIRED_SESSION_STATE"}, {-113, "ZOO_AUTH_FAILED_STATE"}, {1, "ZOO_CONNECTING_STATE"},
    {2, "ZOO_ASSOCIATING_STATE"},        {3, "ZOO_CONNECTED_STATE"},
};
static_assert(std::size(kStates) == 5);

constexpr CodeName kErrors[] = {
    {-2, "ZRUNTIMEINCONSISTENCY: A runtime inconsistency was found"},
    {-3, "ZDATAINCONSISTENCY: A data inconsistency was found"},
    {-4, "ZCONNECTIONLOSS: Connection to the server has been lost"},
    {-5, "ZMARSHALLINGERROR: Error while marshalling or unmarshalling data"},
    {-6, "ZUNIMPLEMENTED: Operation is unimplemented"},
    {-7, "ZOPERATIONTIMEOUT: Operation timeout"},
    {-8, "ZBADARGUMENTS: Invalid arguments"},
    {-9, "ZINVALIDSTATE: Invliad zhandle state"},
    {-101, "ZNONODE: Node does not exist"},
    {-102, "ZNOAUTH: Not authenticated"},
    {-103, "ZBADVERSION: Version conflict"},
    {-108, "ZNOCHILDRENFOREPHEMERALS: Ephemeral nodes may not have children"},
    {-110, "ZNODEEXISTS: The node already exists"},
    {-111, "ZNOTEMPTY: The node has children"},
    {-112, "ZSESSIONEXPIRED: The session has been expired by the server"},
    {-113, "ZINVALIDCALLBACK: Invalid callback specified"},
    {-114, "ZINVALIDACL:Invalid ACL specified"},
    {-115, "ZAUTHFAILED: Client authentication failed"},
    {-116, "ZCLOSING: ZooKeeper is closing"},
    {-117, "ZNOTHING: (not error) no server responses to process"},
    {-118, "ZSESSIONMOVED: session moved to another server, so operation is ignored"},
};
static_assert(std::size(kErrors) == 21);

template <size_t N>
const char* NameOf(const CodeName (&table)[N], int code, const char* fallback) {
    for (const CodeName& entry : table) {
        if (entry.code == code) {
            return entry.name;
        }
    }
    return fallback;
}

const char* ErrorText(int code) {
    return NameOf(kErrors, code, "Unknown ZooKeeper error code");
}

void LogApiError(Support::ILogger* log, const char* function, int code) {
    if (log != nullptr && log->GetLogLevel() >= Support::LOG_DEBUG) {
        log->LogDebug(kSOZooKeeperClientNamespace, kSOZooKeeperClientClass, function,
                      "ZooKeeper API function %s returned error (error code: %d) %s", function, code,
                      ErrorText(code));
    }
}

Support::ErrorException DriverError(const char* key) {
    return Support::ErrorException(Support::DIAG_GENERAL_ERROR, SO_ZOO_KEEPER_CLIENT_DRIVER_COMPONENT_ID,
                                   key);
}

// The library's own messages go to the driver log of a discovery that is running. The callback has
// no context argument, so it cannot tell whose message it carries: it writes to the log of the latest
// discovery still running. A discovery's log leaves the list when the discovery ends, as its
// connection may then free it while other discoveries' handles keep logging.
std::mutex g_libraryLogLock;
std::vector<Support::ILogger*> g_libraryLogs;

class LibraryLogScope {
public:
    explicit LibraryLogScope(Support::ILogger* log) : m_log(log) {
        if (m_log != nullptr) {
            std::lock_guard<std::mutex> lock(g_libraryLogLock);
            g_libraryLogs.push_back(m_log);
        }
    }
    ~LibraryLogScope() {
        if (m_log != nullptr) {
            std::lock_guard<std::mutex> lock(g_libraryLogLock);
            g_libraryLogs.erase(std::find(g_libraryLogs.rbegin(), g_libraryLogs.rend(), m_log).base() - 1);
        }
    }
    LibraryLogScope(const LibraryLogScope&) = delete;
    LibraryLogScope& operator=(const LibraryLogScope&) = delete;

private:
    Support::ILogger* const m_log;
};

void LibraryLogCallback(const char* message) {
    std::lock_guard<std::mutex> lock(g_libraryLogLock);
    if (!g_libraryLogs.empty() && message != nullptr) {
        g_libraryLogs.back()->LogDebug(kSOZooKeeperClientNamespace, kSOZooKeeperClientClass,
                                       "ZooKeeperLibrary", "%s", message);
    }
}

bool IsHostName(const std::string& host) {
    if (host.empty() || host.size() > 253 || host.front() == '-' || host.front() == '.' ||
        host.back() == '-') {
        return false;
    }
    for (char c : host) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                             c == '-' || c == '.' || c == '_';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

std::mt19937& Random() {
    thread_local std::mt19937 generator{std::random_device{}()};
    return generator;
}

}  // namespace

SOZooKeeperClient::SOZooKeeperClient(Support::ILogger* log)
    : m_log(log), m_state(1 /* ZOO_CONNECTING_STATE */) {}

SOZooKeeperClient::~SOZooKeeperClient() {
    deallocate_String_vector(&m_children);
    if (m_handle != nullptr) {
        const int result = zookeeper_close(m_handle);
        if (result != ZOK) {
            LogApiError(m_log, "zookeeper_close", result);
        }
    }
}

int SOZooKeeperClient::GetState() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_state;
}

std::vector<SOZooKeeperClient::Instance> SOZooKeeperClient::DiscoverServerInstances(const Settings& settings,
                                                                                    Support::ILogger* log) {
    if (log != nullptr) {
        log->LogFunctionEntrance(kSOZooKeeperClientNamespace, kSOZooKeeperClientClass,
                                 "DiscoverServerInstances");
    }
    const LibraryLogScope libraryLog(log);
    // The session lives only as long as the discovery, which the caller's bound and a statement's or
    // connect's time-out bound too: a dead or silent ensemble is given up on when the first of them ends.
    const int ownBound = settings.waitBoundMs > 0 ? std::min(settings.sessionTimeoutMs, settings.waitBoundMs)
                                                  : settings.sessionTimeoutMs;
    std::vector<Instance> instances;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const int timeoutMs = SOCallTimeout::SocketMilliseconds(ownBound, false);
        SOZooKeeperClient client(log);
        if (DiscoverServerInstanceInternal(client, settings, timeoutMs, instances, log)) {
            return instances;
        }
        if (client.GetState() != ZOO_EXPIRED_SESSION_STATE) {
            // The user is told which time-out to raise when one shorter than the session's ended the wait.
            if (client.m_waitEnded && timeoutMs < settings.sessionTimeoutMs) {
                throw Support::ErrorException(Support::SQLState("HYT00"),
                                              SO_ZOO_KEEPER_CLIENT_DRIVER_COMPONENT_ID,
                                              "QuarnZkTimeoutError");
            }
            throw DriverError("QuarnZkConnError");
        }
    }
    throw DriverError("QuarnZkConnError");
}

bool SOZooKeeperClient::DiscoverServerInstanceInternal(SOZooKeeperClient& client, const Settings& settings,
                                                       int timeoutMs, std::vector<Instance>& instances,
                                                       Support::ILogger* log) {
    client.m_handle = zookeeper_init2(settings.ensemble.c_str(), SOZooKeeperWatcher, timeoutMs, nullptr,
                                      &client, 0, LibraryLogCallback);
    if (client.m_handle == nullptr) {
        return false;
    }
    if (!settings.authScheme.empty()) {
        const int result =
            zoo_add_auth(client.m_handle, settings.authScheme.c_str(), settings.authCert.data(),
                         static_cast<int>(settings.authCert.size()), nullptr, nullptr);
        if (result != ZOK) {
            LogApiError(log, "zoo_add_auth", result);
            return false;
        }
    }
    {
        std::unique_lock<std::mutex> lock(client.m_lock);
        client.m_waitEnded = !client.m_signal.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                                       [&client] { return client.m_signalled; });
        if (client.m_state != ZOO_CONNECTED_STATE) {
            return false;
        }
    }
    const int result = zoo_get_children(client.m_handle, settings.zkNamespace.c_str(), 0, &client.m_children);
    if (result != ZOK) {
        LogApiError(log, "zoo_get_children", result);
        return false;
    }
    std::vector<std::string> children;
    for (int32_t i = 0; i < client.m_children.count; ++i) {
        children.emplace_back(client.m_children.data[i]);
    }
    instances = SelectServerInstances(children, settings, log);
    return true;
}

void SOZooKeeperClient::SOZooKeeperWatcher(zhandle_t* handle, int type, int state, const char* path,
                                           void* context) {
    auto* client = static_cast<SOZooKeeperClient*>(context);
    Support::ILogger* log = client->m_log;
    const bool debug = log != nullptr && log->GetLogLevel() >= Support::LOG_DEBUG;
    if (debug) {
        log->LogDebug(kSOZooKeeperClientNamespace, kSOZooKeeperClientClass, "SOZooKeeperWatcher",
                      "ZooKeeper Event: %s", NameOf(kEvents, type, "Unknown ZooKeeper event"));
        log->LogDebug(kSOZooKeeperClientNamespace, kSOZooKeeperClientClass, "SOZooKeeperWatcher",
                      "ZooKeeper State: %s", NameOf(kStates, state, "Unknown ZooKeeper state"));
        if (path != nullptr && *path != '\0') {
            log->LogDebug(kSOZooKeeperClientNamespace, kSOZooKeeperClientClass, "SOZooKeeperWatcher",
                          "ZooKeeper znode path: %s", path);
        }
    }
    if (type != ZOO_SESSION_EVENT) {
        return;
    }
    if (state == ZOO_CONNECTED_STATE && debug) {
        log->LogDebug(kSOZooKeeperClientNamespace, kSOZooKeeperClientClass, "SOZooKeeperWatcher",
                      "Negotiated ZooKeeper session timeout: %d miiilseconds", zoo_recv_timeout(handle));
    }
    if (state == ZOO_CONNECTED_STATE || state == ZOO_AUTH_FAILED_STATE ||
        state == ZOO_EXPIRED_SESSION_STATE) {
        std::lock_guard<std::mutex> lock(client->m_lock);
        client->m_state = state;
        client->m_signalled = true;
        client->m_signal.notify_all();
    }
}

bool SOZooKeeperClient::IsValidHostAndPort(const std::string& text) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) {
        return false;
    }
    const std::string host = text.substr(0, colon);
    unsigned char address[sizeof(in_addr)];
    if (!IsHostName(host) && inet_pton(AF_INET, host.c_str(), address) != 1) {
        return false;
    }
    const char* first = text.data() + colon + 1;
    const char* last = text.data() + text.size();
    uint16_t port = 0;
    const auto [end, error] = std::from_chars(first, last, port);
    return error == std::errc() && end == last && port != 0;
}

std::vector<SOZooKeeperClient::Instance> SOZooKeeperClient::SelectServerInstances(
    const std::vector<std::string>& children, const Settings& settings, Support::ILogger* log) {
    const bool debug = log != nullptr && log->GetLogLevel() >= Support::LOG_DEBUG;
    const std::string& key = settings.uriLookupKey;
    std::vector<Instance> kept;
    for (size_t i = 0; i < children.size(); ++i) {
        const std::string& name = children[i];
        if (debug) {
            log->LogDebug(kSOZooKeeperClientNamespace, kSOZooKeeperClientClass, "SelectServerInstances",
                          "Server znode %d: %s", static_cast<int>(i), name.c_str());
        }
        const size_t match = key.empty() ? 0 : name.find(key);
        if (match == std::string::npos) {
            continue;
        }
        const size_t equals = match + key.size();
        if (equals + 1 >= name.size() || name[equals] != '=') {
            continue;
        }
        const size_t end = name.find(';', equals + 1);
        const std::string value = name.substr(equals + 1, end == std::string::npos ? end : end - equals - 1);
        if (!IsValidHostAndPort(value)) {
            continue;
        }
        const size_t colon = value.find(':');
        Instance& instance = kept.emplace_back(Instance{value.substr(0, colon), 0});
        std::from_chars(value.data() + colon + 1, value.data() + value.size(), instance.port);
    }
    if (kept.empty()) {
        throw DriverError("QuarnZkNoServerHostError");
    }
    std::shuffle(kept.begin(), kept.end(), Random());
    if (debug) {
        log->LogDebug(kSOZooKeeperClientNamespace, kSOZooKeeperClientClass, "SelectServerInstances",
                      "Selected server URI from ZooKeeper: %s:%u", kept.front().host.c_str(),
                      static_cast<unsigned>(kept.front().port));
    }
    return kept;
}

}  // namespace Orvex::SparkODBC
