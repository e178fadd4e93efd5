// Database: the server's SQLite data, one connection shared by every session, with the built-in
// tables made at start-up. Thread-safe. Hive's database `default` is SQLite's main schema.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "TestServer/ResultSet.h"
#include "TestServer/WebHdfsStore.h"

struct sqlite3;

namespace Orvex::TestServer {

class Database {
public:
    static constexpr const char* kDefaultDatabase = "default";

    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs one SQL statement. A statement with result columns comes back as a result set standing on
    // its first row; any other statement runs to completion and gives null. Throws ServerError.
    std::unique_ptr<ResultSet> Execute(const std::string& sql);

    std::vector<std::string> Databases() const;
    bool HasDatabase(const std::string& name) const;

    struct Table {
        std::string name;
        std::string type;  // "TABLE" or "VIEW"
    };
    std::vector<Table> Tables(const std::string& database);
    // Throws ServerError (42S02) when the table does not exist.
    std::vector<ResultColumn> Columns(const std::string& database, const std::string& table);

    // The server's HDFS, whose files LOAD DATA moves into tables.
    WebHdfsStore& Hdfs() { return m_hdfs; }

private:
    void Run(const char* sql);
    void CreateBuiltInTables();

    sqlite3* m_db = nullptr;
    // Sessions share the connection; SQLite is opened without its own locking and every use of the
    // connection holds this.
    std::mutex m_mutex;
    WebHdfsStore m_hdfs;
};

}  // namespace Orvex::TestServer
