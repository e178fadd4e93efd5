// SOThriftHiveClient: the server client of HiveServer1 servers: statements run with fallback to the
// untranslated text and a resend when the request never reached the server, rows fetched as text lines,
// result columns from the server's schema or a LIMIT 0 probe, and the catalog lists.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "Driver/Core/SOHS1BackendCxn.h"
#include "Driver/Core/SOHiveClient.h"
#include "Support/AutoPtr.h"
#include "ThriftHive.h"

namespace Orvex::SparkODBC {

class SOThriftHiveQueryContext;

class SOThriftHiveClient : public SOHiveClient {
public:
    // Everything is borrowed and must outlive the client. Holds no connection until its first call.
    SOThriftHiveClient(Support::ILogger* log, const SOConnectionSettings& settings, void* connection,
                       Support::IWarningListener* warningListener, SOHiveCxnPool* pool);
    // Gives the backend connection back to the pool.
    ~SOThriftHiveClient() override;

    void AddSysEnvTableRowTorBuffer(const std::string& key, const std::string& value,
                                    SORowBlock& block) override;
    Support::AutoPtr<SOHiveQueryContext> CreateQueryContext(const std::string& statement,
                                                            const std::atomic<bool>* cancelFlag,
                                                            bool noResult, SOResultBuffer* holder,
                                                            const std::string* untranslated) override;
    void Execute(SOHiveQueryContext& context) override;
    void FetchNext(SORowBlock& block, SOHiveQueryContext& context) override;
    const std::vector<std::string>& GetFunctions() override;
    void GetSchemaNames(std::vector<std::string>& out_names) override;
    std::string GetServerName() override;
    std::string GetServerVersion() override;
    void GetTableNames(std::vector<std::string>& out_names, const std::string& schema) override;
    void GetTableSchema(DSI::DSIResultSetColumns& out_columns, const std::string& catalog,
                        const std::string& schema, const std::string& table) override;
    bool IsNullCellInfosRequired() override { return false; }
    bool IsRowParsingRequired() override { return true; }
    // Fields beyond the column count are ignored; a row with fewer fields throws
    // "QuarnRowSetShapeError".
    void ParseCurrentRow(SOHiveQueryContext& context) override;
    void PrefetchTablesMetadata() override;
    void PrepareSysEnvResultBufferForDataRetrieval(SORowBlock& block, SOHiveQueryContext& context) override;
    // A transport failure becomes "QuarnReconnectFailed"; the client then holds no connection.
    void Reconnect(bool rediscover) override;
    void TestConnection() override;
    void ThrowOnFetchFailure(SORowBlock& block) override;
    bool GetResultSetSchemaWithLimitZeroQuery(SOHiveQueryContext& context,
                                              const SOConnectionSettings& settings) override;

    // Runs the statement, sending it once more on a new connection only when the request never reached
    // the server; errors become "QuarnThriftHiveClientError" with the server's text.
    void ExecuteWithConnRetry(SOThriftHiveQueryContext& context);

private:
    Apache::Hadoop::Hive::ThriftHiveIf& GetBackendCxn();
    // After a transport failure of a request that reached the server: the broken connection is
    // replaced for later calls, and the failure is still reported.
    void DropBrokenConnection();
    void ExecuteWithFallback(SOThriftHiveQueryContext& context);
    void GetHiveResultSetSchema(SOThriftHiveQueryContext& context);
    void GetResultSetSchemaInternal(SOHiveQueryContext& base) override;
    void CreateDataRetrievers(SOThriftHiveQueryContext& context);
    // A metastore call with one repeat on a new connection after a transport failure; the calls only
    // read, so repeating them is harmless.
    template <class Call>
    void CallWithRetry(const char* operationName, Call&& call);
    void ExecuteQueryAndFetchAllRows(const std::string& statement, std::vector<std::string>& out_rows);
    void GetTableSchemaWithQuery(DSI::DSIResultSetColumns& out_columns, const std::string& catalog,
                                 const std::string& schema, const std::string& table);
    bool UsesCatalogQueries() const;

    Support::AutoPtr<SOHS1BackendCxn> m_backendCxn;
};

}  // namespace Orvex::SparkODBC
