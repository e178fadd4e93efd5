// SOCurrentDatabaseManager: the current database of one connection, and the "use" statements that
// change it, so that the name it records always matches what the server was told.
#pragma once

#include <atomic>
#include <string>

#include "Support/CriticalSection.h"
#include "TCLIService.h"
#include "ThriftHive.h"

namespace Orvex::Support {
class ILogger;
}

namespace Orvex::SparkODBC {

class SOHiveClient;
struct SOConnectionSettings;

class SOCurrentDatabaseManager {
public:
    // Both must outlive the manager. The current database starts as "default".
    SOCurrentDatabaseManager(Support::ILogger* log, const SOConnectionSettings& settings);
    SOCurrentDatabaseManager(const SOCurrentDatabaseManager&) = delete;
    SOCurrentDatabaseManager& operator=(const SOCurrentDatabaseManager&) = delete;

    std::string GetCurrentDatabase();
    void SetCurrentDatabase(const std::string& name);

    // True for "use <name>" in any letter case, with the name as the server reads it: a quoted name
    // loses its quotes, and a doubled closing quote inside stands for one. Words after the name are
    // ignored, and a semicolon belongs to the word it touches ("use db;" names "db;").
    static bool ParseUseStatement(const std::string& statement, std::string& name);

    // Each form returns false, sending nothing, for text that is not a "use" statement; otherwise it
    // runs the text unchanged and records the name once the server accepted it. Server errors pass
    // through and leave the recorded name as it was.
    //
    // Over a session of a HiveServer2 connection (used when a session is opened, under the session
    // manager's lock). A failed status throws the error of SOTCLIServiceUtils::ThrowOnNotSuccess.
    bool ExecuteUseDatabaseStatement(const std::string& statement,
                                     apache::hive::service::cli::thrift::TCLIServiceIf& client,
                                     const apache::hive::service::cli::thrift::TSessionHandle& session);

    // Over a HiveServer1 connection (used when one is set up, under the pool's lock); the server's
    // query state is cleaned afterwards unless the settings say not to or the server is older than 0.8.
    bool ExecuteUseDatabaseStatement(const std::string& statement,
                                     Apache::Hadoop::Hive::ThriftHiveIf& client);

    // Through a server client, for an application's statement; the cancel flag (may be null) is the
    // statement's. The client takes the pool's and the session manager's locks, so this form holds
    // only its own statement lock across the call and records the name afterwards.
    bool ExecuteUseDatabaseStatement(const std::string& statement, SOHiveClient& client,
                                     const std::atomic<bool>* cancelFlag);

private:
    Support::ILogger* m_log;
    const SOConnectionSettings& m_settings;
    std::string m_currentDatabase = "default";
    // Guards the name and every server call that changes it; the innermost of the driver core's locks
    // apart from a client's own, so it is taken under the pool's and the session manager's locks and
    // never held while taking them.
    Support::CriticalSection m_lock;
    // Serialises the "use" statements of applications, so that the last one the server ran is the
    // one recorded. Taken before every other lock of the driver core.
    Support::CriticalSection m_statementLock;
};

}  // namespace Orvex::SparkODBC
