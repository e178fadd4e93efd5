// SOHiveCxnPool: the Thrift connections of one ODBC connection, lent to its clients one at a time
// and kept for the next client when given back.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Driver/Core/SOHS1BackendCxn.h"
#include "Driver/Core/SOHS2BackendCxn.h"
#include "Support/AutoPtr.h"
#include "Support/CriticalSection.h"

namespace Orvex::Support {
class ICredentials;
class ILogger;
}  // namespace Orvex::Support

namespace Orvex::SparkODBC {

class SOCurrentDatabaseManager;
class SOHiveCxnFactory;
struct SOConnectionSettings;

class SOHiveCxnPool {
public:
    // Everything is borrowed and must outlive the pool; credentials may be null. The pool writes the
    // host (and discovery the port) into the settings, under its lock.
    SOHiveCxnPool(SOConnectionSettings& settings, Support::ILogger* log, Support::ICredentials* credentials,
                  SOCurrentDatabaseManager& currentDatabaseManager);
    // Closes every connection, lent ones too: every handle must be gone by now.
    ~SOHiveCxnPool();
    SOHiveCxnPool(const SOHiveCxnPool&) = delete;
    SOHiveCxnPool& operator=(const SOHiveCxnPool&) = delete;

    // The most recently given back connection, or a new one. A pooled connection that the server
    // closed meanwhile (seen without a round trip) is closed instead of lent; any other broken one
    // the client finds at its first call and replaces through Reconnect. Errors of making a
    // connection propagate and leave the pool as it was.
    Support::AutoPtr<SOHS1BackendCxn> GetHS1Cxn();
    Support::AutoPtr<SOHS2BackendCxn> GetHS2Cxn();
    // The same, but a new connection only to the server the settings name now, never one looked up
    // through ZooKeeper: for a close, which has nothing to find when that server is gone.
    Support::AutoPtr<SOHS2BackendCxn> GetHS2CxnWithoutDiscovery();

    // Keeps the connection for the next client, or closes it when enough are idle already. Null does
    // nothing.
    void ReleaseBackendCxn(Apache::Hadoop::Hive::ThriftHiveIf* cxn);
    void ReleaseBackendCxn(apache::hive::service::cli::thrift::TCLIServiceIf* cxn);

    // Closes the old handle's connection and returns a fresh one, never an idle one. With rediscover,
    // a server found through ZooKeeper is looked up again, but only while the old handle still points
    // where the settings do.
    Support::AutoPtr<SOHS1BackendCxn> Reconnect(Support::AutoPtr<SOHS1BackendCxn> old);
    Support::AutoPtr<SOHS2BackendCxn> Reconnect(Support::AutoPtr<SOHS2BackendCxn> old, bool rediscover);
    // Closes the old handle's connection, as Reconnect does, and makes none: for a connection given up
    // on, whose replacement the next call takes (and discovers) itself.
    void Drop(Support::AutoPtr<SOHS2BackendCxn> old, bool rediscover);

    // Connections of either kind.
    template <class Cxn>
    struct Connections {
        // Used as a stack: the last one given back is the first one lent again.
        std::vector<Cxn*> idle;
        // Every connection made and not yet closed, idle or lent, with the socket time-out (seconds)
        // it was made with. The pool owns them.
        std::map<Cxn*, int32_t> all;
    };

private:
    SOHiveCxnFactory& GetCxnFactory();
    Support::AutoPtr<SOHS1BackendCxn> CreateHS1Cxn();
    Support::AutoPtr<SOHS2BackendCxn> CreateHS2Cxn(bool discover = true);
    Support::AutoPtr<SOHS2BackendCxn> LendHS2Cxn(bool discover);
    void DropUnderLock(Support::AutoPtr<SOHS2BackendCxn> old, bool rediscover);

    SOConnectionSettings& m_settings;
    Support::ILogger* m_log;
    Support::ICredentials* m_credentials;
    Support::AutoPtr<SOHiveCxnFactory> m_cxnFactory;
    SOCurrentDatabaseManager& m_currentDatabaseManager;
    Connections<Apache::Hadoop::Hive::ThriftHiveIf> m_hs1;
    Connections<apache::hive::service::cli::thrift::TCLIServiceIf> m_hs2;
    // Guards the lists and every create, get, give-back and reconnect, network exchanges included:
    // the first lock of the driver core's order (pool, connection factory, current database, client).
    Support::CriticalSection m_lock;
};

}  // namespace Orvex::SparkODBC
