// Hs1Connection: one HiveServer1 client connection: one query at a time, rows fetched as text, and
// the metastore and base-service calls that clients make on the same connection.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "TestServer/ReplyFaults.h"
#include "TestServer/ResultSet.h"
#include "TestServer/SessionContext.h"
#include "ThriftHive.h"

namespace apache::thrift::transport {
class TTransport;
}

namespace Orvex::TestServer {

class Database;
class StatementRunner;
struct ServerOptions;

namespace hs1 = Apache::Hadoop::Hive;

class Hs1Connection : public hs1::ThriftHiveIf {
public:
    // `client` is the connection's socket, which a fault may close under the reply; a statement's
    // reply fault is armed in `faults`.
    Hs1Connection(Database& database, StatementRunner& runner, const ServerOptions& options,
                  int64_t startTime, std::shared_ptr<apache::thrift::transport::TTransport> client,
                  std::shared_ptr<ReplyFaults> faults);

    void execute(const std::string& query) override;
    void fetchOne(std::string& _return) override;
    void fetchN(std::vector<std::string>& _return, int32_t numRows) override;
    void fetchAll(std::vector<std::string>& _return) override;
    void getSchema(hs1::Schema& _return) override;
    void getThriftSchema(hs1::Schema& _return) override;
    void getClusterStatus(hs1::HiveClusterStatus& _return) override;
    void getQueryPlan(hs1::QueryPlan& _return) override;
    void clean() override;

    void get_database(hs1::Database& _return, const std::string& name) override;
    void get_all_databases(std::vector<std::string>& _return) override;
    void get_fields(std::vector<hs1::FieldSchema>& _return, const std::string& db_name,
                    const std::string& table_name) override;
    void get_schema(std::vector<hs1::FieldSchema>& _return, const std::string& db_name,
                    const std::string& table_name) override;
    void get_tables(std::vector<std::string>& _return, const std::string& db_name,
                    const std::string& pattern) override;
    void get_all_tables(std::vector<std::string>& _return, const std::string& db_name) override;
    void get_table(hs1::Table& _return, const std::string& dbname, const std::string& tbl_name) override;

    void getName(std::string& _return) override;
    void getVersion(std::string& _return) override;
    facebook::fb303::fb_status::type getStatus() override;
    void getStatusDetails(std::string& _return) override;
    void getCounters(std::map<std::string, int64_t>& _return) override;
    int64_t getCounter(const std::string& key) override;
    void setOption(const std::string& key, const std::string& value) override;
    void getOption(std::string& _return, const std::string& key) override;
    void getOptions(std::map<std::string, std::string>& _return) override;
    void getCpuProfile(std::string& _return, int32_t profileDurationInSec) override;
    int64_t aliveSince() override;
    void reinitialize() override;
    void shutdown() override;

private:
    // Appends up to `count` text rows of the current result.
    void FetchRows(std::vector<std::string>& rows, int64_t count);
    // The current result's columns with Hive type names, or with Thrift DDL names.
    void DescribeResult(hs1::Schema& schema, bool thriftNames) const;
    std::vector<hs1::FieldSchema> Fields(const std::string& database, const std::string& table);
    // Closes the socket so that the reply to the current call never arrives.
    void Drop();

    Database& m_database;
    StatementRunner& m_runner;
    const ServerOptions& m_options;
    const int64_t m_startTime;
    std::shared_ptr<apache::thrift::transport::TTransport> m_client;
    std::shared_ptr<ReplyFaults> m_faults;
    // The current result's fetch faults: drop-mid-fetch (-1: none) and slow-fetch (0: none).
    int64_t m_dropAfterRows = -1;
    int64_t m_rowsFetched = 0;
    int64_t m_slowFetchMilliseconds = 0;
    // The no-columns fault: the current result is described without its columns.
    bool m_describedWithoutColumns = false;
    SessionContext m_context;
    std::unique_ptr<ResultSet> m_results;
    std::map<std::string, std::string> m_options303;
};

}  // namespace Orvex::TestServer
