// SOSessionManager: the one HiveServer2 session of an ODBC connection, opened on first demand over
// whichever pooled connection asks and shared by all of them.
#pragma once

#include "Support/AutoPtr.h"
#include "Support/CriticalSection.h"
#include "TCLIService.h"

namespace Orvex::Support {
class ILogger;
}
namespace Orvex::DSI {
class DSIMessageSource;
}

namespace Orvex::SparkODBC {

class SOCurrentDatabaseManager;
class SOHiveCxnPool;
struct SOConnectionSettings;

class SOSessionManager {
public:
    // Everything is borrowed and must outlive the manager. The open-session request is made here, from
    // the settings as they are now: later changes do not reach it.
    SOSessionManager(Support::ILogger* log, const SOConnectionSettings& settings, SOHiveCxnPool& pool,
                     SOCurrentDatabaseManager& currentDatabaseManager, DSI::DSIMessageSource* messageSource);
    // Closes the session over a connection borrowed from the pool; failures are ignored.
    ~SOSessionManager();
    SOSessionManager(const SOSessionManager&) = delete;
    SOSessionManager& operator=(const SOSessionManager&) = delete;

    // The current session, opened over client when there is none: with the protocol version agreed
    // with the server, the server-side properties and the connection's current database. A copy, so
    // that another thread replacing the session cannot change it under the caller. Transport errors
    // and failed statuses propagate.
    apache::hive::service::cli::thrift::TSessionHandle GetSession(
        apache::hive::service::cli::thrift::TCLIServiceIf& client);

    // Closes the current session when session names it (a caller whose session the server rejected),
    // then gets the current one into session. A caller naming an older session only gets the current.
    void OpenNewSession(apache::hive::service::cli::thrift::TSessionHandle& session,
                        apache::hive::service::cli::thrift::TCLIServiceIf& client);

    // Closes and forgets the current session, if any; the server's answer does not matter.
    void CleanUp(apache::hive::service::cli::thrift::TCLIServiceIf& client);

    // The version agreed with the server when the current session was opened, which decides the forms
    // of its replies; V1 while there is no session.
    apache::hive::service::cli::thrift::TProtocolVersion::type GetServerProtocolVersion();

private:
    void OpenSession(apache::hive::service::cli::thrift::TCLIServiceIf& client);

    Support::ILogger* m_log;
    const SOConnectionSettings& m_settings;
    SOHiveCxnPool& m_pool;
    apache::hive::service::cli::thrift::TOpenSessionReq m_openSessionReq;
    Support::AutoPtr<apache::hive::service::cli::thrift::TOpenSessionResp> m_session;
    // Held across every server call of opening a session, so that concurrent callers wait and then
    // share the session the first one opened. Taken before the current database manager's lock.
    Support::CriticalSection m_lock;
    SOCurrentDatabaseManager& m_currentDatabaseManager;
    DSI::DSIMessageSource* m_messageSource;
    // Once set, the protocol version is not renegotiated for the life of the manager.
    bool m_isProtocolFixed = false;
};

}  // namespace Orvex::SparkODBC
