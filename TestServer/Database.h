// Database: the server's SQLite data, with the built-in tables made at start-up. Each statement runs on
// a connection of its own from a pool, so a slow statement holds up no other; the data lives in a
// write-ahead-logged file of a private temporary folder, so that readers never block a writer. Thread-safe.
// Hive's database `default` is SQLite's main schema.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "TestServer/ResultSet.h"
#include "TestServer/WebHdfsStore.h"

namespace Orvex::TestServer {

class SqliteConnection;

class Database {
public:
    // While one lives, statements that this thread starts stop once the flag is set, even while their
    // rows are fetched later on another thread: the flag of the operation they run for.
    class InterruptScope {
    public:
        explicit InterruptScope(const std::atomic<bool>& flag);
        ~InterruptScope();
        InterruptScope(const InterruptScope&) = delete;
        InterruptScope& operator=(const InterruptScope&) = delete;

    private:
        const std::atomic<bool>* m_previous;
    };

    static constexpr const char* kDefaultDatabase = "default";

    // With qualifiedNames the result columns read from a table are named "alias.column", as Hive names
    // those of "SELECT *".
    explicit Database(bool qualifiedNames = false);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs one SQL statement. A statement with result columns comes back as a result set standing on
    // its first row; any other statement runs to completion and gives null. Throws ServerError.
    std::unique_ptr<ResultSet> Execute(const std::string& sql);

    // The types a query's result columns are declared with, read without running it: none for a
    // column that is an expression. Throws ServerError when SQLite cannot read the query.
    std::vector<std::optional<HiveType>> DeclaredTypes(const std::string& sql);

    std::vector<std::string> Databases() const;
    bool HasDatabase(const std::string& name) const;

    struct Table {
        std::string name;
        std::string type;  // "TABLE" or "VIEW"
    };
    std::vector<Table> Tables(const std::string& database);
    // Throws ServerError (42S02) when the table does not exist.
    std::vector<ResultColumn> Columns(const std::string& database, const std::string& table);

    // What Hive keeps of a table that SQLite's schema has no room for.
    struct TableDetails {
        // The partition columns a CREATE TABLE named: the table holds them as its last columns, and
        // DESC lists them again in a section of their own.
        std::vector<std::string> partitionColumns;
        // The columns' COMMENT texts, by column name in lower case.
        std::map<std::string, std::string> comments;

        // Empty for a column without a comment.
        std::string Comment(const std::string& column) const;
    };
    // A CREATE TABLE sets them anew; empty ones for a table made without them.
    void SetTableDetails(const std::string& database, const std::string& table, TableDetails details);
    TableDetails Details(const std::string& database, const std::string& table);

    // Stops every statement running and every one started later: the server is stopping, and a
    // statement whose client has gone would otherwise keep its connection's thread, and the server, to
    // its end.
    void StopStatements() { m_stopping.store(true); }

    // The server's HDFS, whose files LOAD DATA moves into tables.
    WebHdfsStore& Hdfs() { return m_hdfs; }

private:
    // A connection for one statement, given back to the pool when the last holder lets it go.
    std::shared_ptr<SqliteConnection> Acquire();
    void CreateBuiltInTables(SqliteConnection& connection);

    bool m_qualifiedNames;
    std::string m_folder;
    std::string m_path;
    // Before the pool: its connections read it to their end.
    std::atomic<bool> m_stopping{false};
    std::mutex m_poolMutex;
    std::vector<std::unique_ptr<SqliteConnection>> m_idle;
    WebHdfsStore m_hdfs;
    std::mutex m_detailsMutex;
    // By "database.table" in lower case.
    std::map<std::string, TableDetails> m_details;
};

}  // namespace Orvex::TestServer
