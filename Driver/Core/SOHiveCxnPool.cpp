#include "Driver/Core/SOHiveCxnPool.h"

#include <cassert>

#include "Driver/Core/SOConnectionSettings.h"
#include "Driver/Core/SOHS2HttpCxn.h"
#include "Driver/Core/SOHiveCxnFactory.h"
#include "Driver/Core/SOTCLIServiceThreadSafeClient.h"
#include "Driver/Core/SOThriftHiveThreadSafeClient.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ILogger.h"

namespace Orvex::SparkODBC {

namespace hs2 = apache::hive::service::cli::thrift;
using Apache::Hadoop::Hive::ThriftHiveIf;

namespace {

constexpr const char* SO_HIVE_CXN_POOL_NAMESPACE = "Orvex::SparkODBC";
constexpr const char* SO_HIVE_CXN_POOL_CLASS_NAME = "SOHiveCxnPool";

// The log texts of one protocol.
struct Texts {
    const char* create;
    const char* fromPool;
    const char* backToPool;
    const char* close;
};
constexpr Texts HS1_TEXTS = {"Create HS1 connection.", "Get HS1 connection from pool.",
                             "Add HS1 connection back to pool.", "Close HS1 connection."};
constexpr Texts HS2_TEXTS = {"Create HS2 connection.", "Get HS2 connection from pool.",
                             "Add HS2 connection back to pool.", "Close HS2 connection."};

template <class Cxn>
void Close(SOHiveCxnPool::Connections<Cxn>& cxns, Cxn* cxn) {
    cxns.all.erase(cxn);
    delete cxn;
}

// Whether an idle connection was closed: by the server (a restart, an idle time-out), where a request
// written to it would be lost after the write succeeded, so the caller could not tell that it was
// never run; or after a call that left its stream out of step.
bool ClosedByServer(ThriftHiveIf* cxn) {
    const auto* client = dynamic_cast<const SOThriftHiveThreadSafeClient*>(cxn);
    return client != nullptr && client->PeerClosed();
}

bool ClosedByServer(hs2::TCLIServiceIf* cxn) {
    if (const auto* client = dynamic_cast<const SOTCLIServiceThreadSafeClient*>(cxn)) {
        return client->PeerClosed();
    }
    const auto* http = dynamic_cast<const SOHS2HttpCxn*>(cxn);
    return http != nullptr && http->PeerClosed();
}

// A connection made with another socket time-out than the settings name now is closed instead of
// being lent again, so that a changed time-out reaches every connection and not only new ones; one
// the server closed meanwhile is closed too.
template <class Cxn>
Cxn* TakeIdle(SOHiveCxnPool::Connections<Cxn>& cxns, int32_t socketTimeout, Support::ILogger& log,
              const Texts& texts) {
    while (!cxns.idle.empty()) {
        Cxn* cxn = cxns.idle.back();
        cxns.idle.pop_back();
        if (cxns.all[cxn] == socketTimeout && !ClosedByServer(cxn)) {
            return cxn;
        }
        log.LogDebug(SO_HIVE_CXN_POOL_NAMESPACE, SO_HIVE_CXN_POOL_CLASS_NAME, "GetCxn", "%s", texts.close);
        Close(cxns, cxn);
    }
    return nullptr;
}

template <class Cxn>
void Release(SOHiveCxnPool::Connections<Cxn>& cxns, Cxn* cxn, const SOConnectionSettings& settings,
             Support::ILogger& log, const Texts& texts) {
    const auto found = cxns.all.find(cxn);
    assert(found != cxns.all.end());
    if (found->second == settings.m_socketTimeout && cxns.idle.size() < settings.m_maxNumIdleCxns) {
        log.LogDebug(SO_HIVE_CXN_POOL_NAMESPACE, SO_HIVE_CXN_POOL_CLASS_NAME, "ReleaseBackendCxn", "%s",
                     texts.backToPool);
        cxns.idle.push_back(cxn);
        return;
    }
    log.LogDebug(SO_HIVE_CXN_POOL_NAMESPACE, SO_HIVE_CXN_POOL_CLASS_NAME, "ReleaseBackendCxn", "%s",
                 texts.close);
    Close(cxns, cxn);
}

// Closing a connection that already failed may fail again; the caller wants a new one either way.
template <class Cxn>
void Discard(SOHiveCxnPool::Connections<Cxn>& cxns, Cxn* cxn) {
    if (cxn == nullptr) {
        return;
    }
    cxns.all.erase(cxn);
    try {
        delete cxn;
    } catch (...) {
    }
}

template <class Cxn>
void CloseAll(SOHiveCxnPool::Connections<Cxn>& cxns) {
    for (const auto& entry : cxns.all) {
        delete entry.first;
    }
    cxns.all.clear();
    cxns.idle.clear();
}

}  // namespace

SOHiveCxnPool::SOHiveCxnPool(SOConnectionSettings& settings, Support::ILogger* log,
                             Support::ICredentials* credentials,
                             SOCurrentDatabaseManager& currentDatabaseManager)
    : m_settings(settings),
      m_log(log),
      m_credentials(credentials),
      m_currentDatabaseManager(currentDatabaseManager) {
    m_log->LogFunctionEntrance(SO_HIVE_CXN_POOL_NAMESPACE, SO_HIVE_CXN_POOL_CLASS_NAME, "SOHiveCxnPool");
}

SOHiveCxnPool::~SOHiveCxnPool() {
    m_log->LogFunctionEntrance(SO_HIVE_CXN_POOL_NAMESPACE, SO_HIVE_CXN_POOL_CLASS_NAME, "~SOHiveCxnPool");
    CloseAll(m_hs1);
    CloseAll(m_hs2);
    m_cxnFactory.reset();
}

SOHiveCxnFactory& SOHiveCxnPool::GetCxnFactory() {
    m_log->LogFunctionEntrance(SO_HIVE_CXN_POOL_NAMESPACE, SO_HIVE_CXN_POOL_CLASS_NAME, "GetCxnFactory");
    if (m_cxnFactory == nullptr) {
        m_log->LogDebug(SO_HIVE_CXN_POOL_NAMESPACE, SO_HIVE_CXN_POOL_CLASS_NAME, "GetCxnFactory", "%s",
                        "Create backend connection factory.");
        m_cxnFactory.reset(new SOHiveCxnFactory(m_settings, m_log, m_credentials, m_currentDatabaseManager));
    }
    return *m_cxnFactory;
}

Support::AutoPtr<SOHS1BackendCxn> SOHiveCxnPool::GetHS1Cxn() {
    m_log->LogFunctionEntrance(SO_HIVE_CXN_POOL_NAMESPACE, SO_HIVE_CXN_POOL_CLASS_NAME, "GetHS1Cxn");
    Support::CriticalSectionLock lock(m_lock);
    if (ThriftHiveIf* cxn = TakeIdle(m_hs1, m_settings.m_socketTimeout, *m_log, HS1_TEXTS)) {
        m_log->LogDebug(SO_HIVE_CXN_POOL_NAMESPACE, SO_HIVE_CXN_POOL_CLASS_NAME, "GetHS1Cxn", "%s",
                        HS1_TEXTS.fromPool);
        return Support::AutoPtr<SOHS1BackendCxn>(
            new SOHS1BackendCxn(m_settings.m_host, this, cxn, m_settings.m_port));
    }
    m_log->LogDebug(SO_HIVE_CXN_POOL_NAMESPACE, SO_HIVE_CXN_POOL_CLASS_NAME, "GetHS1Cxn", "%s",
                    HS1_TEXTS.create);
    return CreateHS1Cxn();
}

Support::AutoPtr<SOHS2BackendCxn> SOHiveCxnPool::GetHS2Cxn() {
    m_log->LogFunctionEntrance(SO_HIVE_CXN_POOL_NAMESPACE, SO_HIVE_CXN_POOL_CLASS_NAME, "GetHS2Cxn");
    return LendHS2Cxn(true);
}

Support::AutoPtr<SOHS2BackendCxn> SOHiveCxnPool::GetHS2CxnWithoutDiscovery() {
    m_log->LogFunctionEntrance(SO_HIVE_CXN_POOL_NAMESPACE, SO_HIVE_CXN_POOL_CLASS_NAME,
                               "GetHS2CxnWithoutDiscovery");
    return LendHS2Cxn(false);
}

Support::AutoPtr<SOHS2BackendCxn> SOHiveCxnPool::LendHS2Cxn(bool discover) {
    Support::CriticalSectionLock lock(m_lock);
    if (hs2::TCLIServiceIf* cxn = TakeIdle(m_hs2, m_settings.m_socketTimeout, *m_log, HS2_TEXTS)) {
        m_log->LogDebug(SO_HIVE_CXN_POOL_NAMESPACE, SO_HIVE_CXN_POOL_CLASS_NAME, "GetHS2Cxn", "%s",
                        HS2_TEXTS.fromPool);
        return Support::AutoPtr<SOHS2BackendCxn>(
            new SOHS2BackendCxn(m_settings.m_host, this, cxn, m_settings.m_port));
    }
    m_log->LogDebug(SO_HIVE_CXN_POOL_NAMESPACE, SO_HIVE_CXN_POOL_CLASS_NAME, "GetHS2Cxn", "%s",
                    HS2_TEXTS.create);
    return CreateHS2Cxn(discover);
}

Support::AutoPtr<SOHS1BackendCxn> SOHiveCxnPool::CreateHS1Cxn() {
    m_log->LogFunctionEntrance(SO_HIVE_CXN_POOL_NAMESPACE, SO_HIVE_CXN_POOL_CLASS_NAME, "CreateHS1Cxn");
    const int32_t socketTimeout = m_settings.m_socketTimeout;
    Support::AutoPtr<ThriftHiveIf> cxn = GetCxnFactory().CreateHS1Cxn();
    Support::AutoPtr<SOHS1BackendCxn> handle(
        new SOHS1BackendCxn(m_settings.m_host, this, cxn.get(), m_settings.m_port));
    m_hs1.all.emplace(cxn.release(), socketTimeout);
    return handle;
}

Support::AutoPtr<SOHS2BackendCxn> SOHiveCxnPool::CreateHS2Cxn(bool discover) {
    m_log->LogFunctionEntrance(SO_HIVE_CXN_POOL_NAMESPACE, SO_HIVE_CXN_POOL_CLASS_NAME, "CreateHS2Cxn");
    const int32_t socketTimeout = m_settings.m_socketTimeout;
    Support::AutoPtr<hs2::TCLIServiceIf> cxn = GetCxnFactory().CreateHS2Cxn(discover);
    Support::AutoPtr<SOHS2BackendCxn> handle(
        new SOHS2BackendCxn(m_settings.m_host, this, cxn.get(), m_settings.m_port));
    m_hs2.all.emplace(cxn.release(), socketTimeout);
    return handle;
}

void SOHiveCxnPool::ReleaseBackendCxn(ThriftHiveIf* cxn) {
    m_log->LogFunctionEntrance(SO_HIVE_CXN_POOL_NAMESPACE, SO_HIVE_CXN_POOL_CLASS_NAME, "ReleaseBackendCxn");
    if (cxn == nullptr) {
        return;
    }
    Support::CriticalSectionLock lock(m_lock);
    Release(m_hs1, cxn, m_settings, *m_log, HS1_TEXTS);
}

void SOHiveCxnPool::ReleaseBackendCxn(hs2::TCLIServiceIf* cxn) {
    m_log->LogFunctionEntrance(SO_HIVE_CXN_POOL_NAMESPACE, SO_HIVE_CXN_POOL_CLASS_NAME, "ReleaseBackendCxn");
    if (cxn == nullptr) {
        return;
    }
    Support::CriticalSectionLock lock(m_lock);
    Release(m_hs2, cxn, m_settings, *m_log, HS2_TEXTS);
}

Support::AutoPtr<SOHS1BackendCxn> SOHiveCxnPool::Reconnect(Support::AutoPtr<SOHS1BackendCxn> old) {
    m_log->LogFunctionEntrance(SO_HIVE_CXN_POOL_NAMESPACE, SO_HIVE_CXN_POOL_CLASS_NAME, "Reconnect");
    Support::CriticalSectionLock lock(m_lock);
    if (old != nullptr) {
        Discard(m_hs1, old->TakeCxn());
    }
    old.reset();
    return CreateHS1Cxn();
}

Support::AutoPtr<SOHS2BackendCxn> SOHiveCxnPool::Reconnect(Support::AutoPtr<SOHS2BackendCxn> old,
                                                           bool rediscover) {
    m_log->LogFunctionEntrance(SO_HIVE_CXN_POOL_NAMESPACE, SO_HIVE_CXN_POOL_CLASS_NAME, "Reconnect");
    Support::CriticalSectionLock lock(m_lock);
    DropUnderLock(std::move(old), rediscover);
    return CreateHS2Cxn();
}

void SOHiveCxnPool::Drop(Support::AutoPtr<SOHS2BackendCxn> old, bool rediscover) {
    m_log->LogFunctionEntrance(SO_HIVE_CXN_POOL_NAMESPACE, SO_HIVE_CXN_POOL_CLASS_NAME, "Drop");
    Support::CriticalSectionLock lock(m_lock);
    DropUnderLock(std::move(old), rediscover);
}

void SOHiveCxnPool::DropUnderLock(Support::AutoPtr<SOHS2BackendCxn> old, bool rediscover) {
    if (old == nullptr) {
        return;
    }
    Discard(m_hs2, old->TakeCxn());
    if (rediscover && m_settings.m_serviceDiscoveryMode == DISCOVERY_ZOOKEEPER &&
        old->GetHost() == m_settings.m_host && old->GetPort() == m_settings.m_port) {
        m_settings.m_host.clear();
    }
}

}  // namespace Orvex::SparkODBC
