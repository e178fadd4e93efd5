#include "TestServer/SqliteConnection.h"

#include <stdexcept>

#include <sqlite3.h>

#include "TestServer/BenchTable.h"
#include "TestServer/HiveFunctions.h"
#include "TestServer/HiveRegexp.h"

namespace Orvex::TestServer {

namespace {

// Virtual machine steps between looks at the cancel flag: a few microseconds of work, so a cancel
// lands at once while a statement pays next to nothing for the look.
constexpr int kStepsPerCancelCheck = 1000;
// A writer waits this long for another connection's write to end before it fails as locked.
constexpr int kBusyTimeoutMs = 30000;

}  // namespace

SqliteConnection::SqliteConnection(const std::string& path, const std::atomic<bool>& stopping,
                                   bool qualifiedNames)
    : m_stopping(stopping) {
    if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        sqlite3_close(m_db);
        throw std::runtime_error("cannot open the SQLite database " + path);
    }
    // Clients send statements: they must not reach files or load code through SQLite.
    sqlite3_limit(m_db, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    sqlite3_progress_handler(m_db, kStepsPerCancelCheck, &SqliteConnection::OnProgress, this);
    try {
        HiveFunctions::Register(m_db);
        HiveRegexp::Register(m_db);
        BenchTable::RegisterModule(m_db);
        // The data is test data made again at every start: nothing needs to reach the disk.
        const char* setup = qualifiedNames ? "PRAGMA synchronous = OFF; PRAGMA short_column_names = OFF; "
                                             "PRAGMA full_column_names = ON"
                                           : "PRAGMA synchronous = OFF";
        char* error = nullptr;
        if (sqlite3_exec(m_db, setup, nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string message = error != nullptr ? error : "unknown error";
            sqlite3_free(error);
            throw std::runtime_error("cannot set up the SQLite connection: " + message);
        }
    } catch (...) {
        sqlite3_close(m_db);
        throw;
    }
}

SqliteConnection::~SqliteConnection() {
    sqlite3_close_v2(m_db);
}

int SqliteConnection::OnProgress(void* self) {
    const auto* connection = static_cast<SqliteConnection*>(self);
    const std::atomic<bool>* flag = connection->m_interrupt.load();
    return connection->m_stopping.load() || (flag != nullptr && flag->load()) ? 1 : 0;
}

}  // namespace Orvex::TestServer
