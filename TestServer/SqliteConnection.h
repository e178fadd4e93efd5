// SqliteConnection: one SQLite connection to the server's data, lent to one statement at a time. What
// runs on it stops when the flag of the operation it runs for is set.
#pragma once

#include <atomic>
#include <mutex>
#include <string>

struct sqlite3;

namespace Orvex::TestServer {

class SqliteConnection {
public:
    // Opens the data file with the server's functions, tables and limits. Statements on it stop once
    // stopping is set, which must outlive the connection. With qualifiedNames a result column read
    // from a table is named "alias.column", as Hive names them. Throws std::runtime_error.
    SqliteConnection(const std::string& path, const std::atomic<bool>& stopping, bool qualifiedNames);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    sqlite3* Handle() const { return m_db; }
    // Guards every use of the connection by the statement it is lent to.
    std::mutex& Mutex() { return m_mutex; }
    // Statements on the connection stop once *flag is set; null for none. The flag outlives the lending.
    void SetInterrupt(const std::atomic<bool>* flag) { m_interrupt.store(flag); }

private:
    static int OnProgress(void* self);

    sqlite3* m_db = nullptr;
    const std::atomic<bool>& m_stopping;
    std::mutex m_mutex;
    std::atomic<const std::atomic<bool>*> m_interrupt{nullptr};
};

}  // namespace Orvex::TestServer
