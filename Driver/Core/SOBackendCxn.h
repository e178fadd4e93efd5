// SOBackendCxn: what the pool's two handle kinds share: the lent connection and where it leads.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace Orvex::SparkODBC {

class SOHiveCxnPool;

template <class Cxn>
class SOBackendCxn {
public:
    SOBackendCxn(const std::string& host, SOHiveCxnPool* pool, Cxn* cxn, uint16_t port)
        : m_host(host), m_pool(pool), m_cxn(cxn), m_port(port) {}
    SOBackendCxn(const SOBackendCxn&) = delete;
    SOBackendCxn& operator=(const SOBackendCxn&) = delete;

    // Null once the pool took the connection back (Reconnect); the pool owns the object.
    Cxn* GetCxn() const { return m_cxn; }
    // The handle no longer gives the connection back; the caller now answers for it.
    Cxn* TakeCxn() { return std::exchange(m_cxn, nullptr); }

    // Where the pool's settings pointed when the handle was made, which a reconnect compares with
    // where they point now.
    const std::string& GetHost() const { return m_host; }
    uint16_t GetPort() const { return m_port; }

protected:
    // A handle is destroyed as its own kind, which gives the connection back.
    ~SOBackendCxn() = default;

    std::string m_host;
    SOHiveCxnPool* m_pool;
    Cxn* m_cxn;
    uint16_t m_port;
};

}  // namespace Orvex::SparkODBC
