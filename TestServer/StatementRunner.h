// StatementRunner: runs one client statement for a session. The few HiveQL statements a driver sends
// on its own or an application writes for Hive (SET, USE, SHOW, DESCRIBE, LOAD DATA, TRUNCATE, ALTER TABLE
// ... ADD COLUMNS, the Hive clauses of CREATE TABLE and VIEW) are answered here;
// everything else runs on SQLite.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "TestServer/ResultSet.h"
#include "TestServer/ServerOptions.h"
#include "TestServer/SessionContext.h"

namespace Orvex::TestServer {

class Database;

class StatementRunner {
public:
    // With sparkDescLayout, DESC of a partitioned table comes as Spark lays it out; with
    // sparkLiteralTypes, result columns computed from literals, columns and operators are typed as Spark
    // types them.
    StatementRunner(Database& database, std::string hiveVersion = kDefaultHiveVersion,
                    bool sparkDescLayout = false, bool sparkLiteralTypes = false);

    // Null when the statement produces no result set. Throws ServerError.
    std::unique_ptr<ResultSet> Run(const std::string& statement, SessionContext& session);

    bool HasDatabase(const std::string& name) const;

    // The functions SHOW FUNCTIONS and the GetFunctions call report.
    static const std::vector<std::string>& FunctionNames();

private:
    std::unique_ptr<ResultSet> Set(const std::string& rest, SessionContext& session);
    std::unique_ptr<ResultSet> ShowTables(const std::string& rest, const SessionContext& session);
    std::unique_ptr<ResultSet> ShowColumns(const std::string& rest, const SessionContext& session);
    // DROP, TRUNCATE and ALTER of a table or view, whose name must be a name; TRUNCATE empties the
    // table, and ADD COLUMNS adds each column of its list.
    std::unique_ptr<ResultSet> AlterObject(const std::string& verb, const std::string& rest,
                                           const SessionContext& session);
    std::unique_ptr<ResultSet> Describe(const std::string& rest, const SessionContext& session);
    // Moves a file of the server's HDFS into a table, reading it as the delimited text of a table
    // made with ROW FORMAT DELIMITED ... ESCAPED BY '\\'.
    void LoadData(const std::string& rest, const SessionContext& session);

    Database& m_database;
    std::string m_hiveVersion;
    bool m_sparkDescLayout;
    bool m_sparkLiteralTypes;
};

}  // namespace Orvex::TestServer
