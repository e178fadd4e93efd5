// SOTCLIServiceClient: the server client of HiveServer2 servers: statement execution with polling,
// fallback and retries, row-block fetching, result schemas, catalog lists, the server environment,
// cancellation and server information.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Driver/Core/SOHS2BackendCxn.h"
#include "Driver/Core/SOHiveClient.h"
#include "Driver/Core/SOValueKind.h"
#include "Support/AutoPtr.h"
#include "TCLIService.h"

namespace Orvex::Support {
class ErrorException;
}  // namespace Orvex::Support

namespace Orvex::DSI {
class DSIResultSetColumn;
}  // namespace Orvex::DSI

namespace Orvex::SparkODBC {

class SOSessionManager;
class SOStatementDelivery;
class SOTCLIQueryContext;

class SOTCLIServiceClient : public SOHiveClient {
public:
    // Everything is borrowed and must outlive the client. Holds no connection until its first call.
    SOTCLIServiceClient(Support::ILogger* log, const SOConnectionSettings& settings, void* connection,
                        Support::IWarningListener* warningListener, SOHiveCxnPool* pool,
                        SOSessionManager* sessionManager);
    // Gives the backend connection back to the pool.
    ~SOTCLIServiceClient() override;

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
    bool IsNullCellInfosRequired() override;
    bool IsRowParsingRequired() override { return false; }
    void ParseCurrentRow(SOHiveQueryContext& context) override;
    void PrefetchTablesMetadata() override;
    void PrepareSysEnvResultBufferForDataRetrieval(SORowBlock& block, SOHiveQueryContext& context) override;
    // A transport failure becomes "QuarnReconnectFailed"; the client then holds no connection.
    void Reconnect(bool rediscover) override;
    void TestConnection() override;
    void ThrowOnFetchFailure(SORowBlock& block) override;
    bool GetResultSetSchemaWithLimitZeroQuery(SOHiveQueryContext& context,
                                              const SOConnectionSettings& settings) override;

    // Runs the statement with one reconnect when its request never reached the server, and one new
    // session when the server rejected the session. Used by execution, catalog queries and probes.
    void ExecuteWithConnRetry(SOTCLIQueryContext& context);

    // The cached result schema of an executed context; throws "QuarnQueryNotExecutedError" before.
    const apache::hive::service::cli::thrift::TGetResultSetMetadataResp* GetHiveResultSetSchema(
        SOTCLIQueryContext& context);

    // FETCH_NEXT of RowsFetchedPerBlock rows for the operation.
    void InitializeFetchResultsReq(const apache::hive::service::cli::thrift::TOperationHandle& operation,
                                   apache::hive::service::cli::thrift::TFetchResultsReq& out_request) const;

    // The protocol version that a server of the Hive version speaks; V6 and later give columnar
    // results.
    static apache::hive::service::cli::thrift::TProtocolVersion::type ProtocolVersionForHive(uint16_t major,
                                                                                             uint16_t minor);

    // Empty when the row set has the shape the form promises: every column (columnar) or every row
    // (row-based) as long as the others, a value list and a null bitmap long enough in every column,
    // one value of a set kind per column in every row; otherwise what is wrong, for the error text.
    static std::string CheckRowSetShape(const apache::hive::service::cli::thrift::TRowSet& rows,
                                        bool columnar);
    // Empty when a row set of sound shape (CheckRowSetShape) with rows has text in each of the given
    // columns; otherwise what is wrong, for the error text.
    static std::string CheckStringColumns(const apache::hive::service::cli::thrift::TRowSet& rows,
                                          bool columnar, const std::vector<size_t>& columns);
    // Empty when a row set of sound shape carries as many columns as the result's description has
    // (columnar: always, even without rows; row-based: in every row it has); otherwise what is wrong.
    static std::string CheckRowSetWidth(const apache::hive::service::cli::thrift::TRowSet& rows,
                                        bool columnar, size_t described);

private:
    apache::hive::service::cli::thrift::TCLIServiceIf& GetBackendCxn();
    // The connection for closing or cancelling an operation: the one at hand, or a new one to the server
    // the settings name, never one looked up anew, since a server found now would not know the operation.
    apache::hive::service::cli::thrift::TCLIServiceIf& GetCleanupCxn();
    // The current session of the connection, which also fixes whether results are columnar.
    apache::hive::service::cli::thrift::TSessionHandle GetSession();
    // After a transport failure of a request that reached the server: the broken connection is closed,
    // later calls take a new one, and the failure is still reported. Never throws.
    void DropBrokenConnection();

    void ExecuteWithFallback(SOTCLIQueryContext& context);
    void ExecuteWithAsync(SOTCLIQueryContext& context);
    // Polls until the operation leaves the running states; a failed poll reconnects and polls the
    // same operation again. Every failure but a time-out's and a cancel's is "may have run" (104022):
    // the statement's request left before the first poll.
    void PollOperation(SOTCLIQueryContext& context);
    // The poll's new connection; a failure to make it says that the statement may have run.
    void ReconnectForPoll(const SOStatementDelivery& delivery);
    void LogPollConnectFailure(const Support::ErrorException& e);
    // After a call of the execution that failed on its socket: once the query time-out has passed, the
    // connection, on which a late reply may still come, is replaced, the operation (where one is given)
    // cancelled, and the time-out thrown (HYT00). Returns before that.
    void ThrowOnQueryTimeout(const SOTCLIQueryContext& context,
                             const apache::hive::service::cli::thrift::TOperationHandle* operation);
    // The context closes only the operations of executed statements: one that was cancelled, timed out
    // or failed once started is closed here, best effort.
    void CloseUnusedOperation(SOTCLIQueryContext& context);

    // Fetches into the block, recording failures in it rather than throwing.
    void FetchNRowsWithConnRetry(SORowBlock& block, SOTCLIQueryContext& context);
    bool FetchNRowsInternal(SORowBlock& block,
                            const apache::hive::service::cli::thrift::TFetchResultsReq& request);
    void GetResultSetSchemaInternal(SOHiveQueryContext& base) override;
    // One column of a result schema; the server's type qualifiers give lengths, precision and scale.
    Support::AutoPtr<DSI::DSIResultSetColumn> MakeResultColumn(
        const std::string& catalog, const std::string& schema, const std::string& table,
        const std::string& name, const apache::hive::service::cli::thrift::TColumnDesc& column);
    // One per column of the columns in use, by the block form, the server's value kind and the type.
    void CreateDataRetrievers(SOTCLIQueryContext& context);
    // Server-environment blocks get the second column when the server sent the rows as one text.
    void PrepareInternalBlock(SORowBlock& block);
    // The server value kind of each of the first count columns of the context's result.
    std::vector<SOValueKind> ColumnKinds(SOTCLIQueryContext& context, uint16_t count);
    // After every columnar fetch that brought rows: the block's preparers (made at its first fetch for
    // the context) record each column's null bitmap, and reading starts at row 0.
    void PrepareColumnarBlock(SORowBlock& block, SOTCLIQueryContext& context);

    // Cancels the operation when one is given, then throws OperationCanceledException; returns when
    // nobody asked to cancel.
    void CheckCancel(SOHiveQueryContext& context,
                     const apache::hive::service::cli::thrift::TOperationHandle* operation);
    // Best effort: every failure is ignored.
    void CancelOperation(const apache::hive::service::cli::thrift::TOperationHandle& operation);
    std::string GetInfo(apache::hive::service::cli::thrift::TGetInfoType::type infoType);

    // The metadata calls: session handle in, one reconnect on a transport failure, one new session
    // when the server rejects the session, then the status checked.
    template <class Request, class Response, class Call>
    void SendMetadataRequest(Request& request, Response& response, const char* operationName, Call&& call);
    // Throws QuarnMalformedRowSetError unless the block's shape is sound and the given columns are text.
    void ThrowOnMalformedRowSet(const apache::hive::service::cli::thrift::TRowSet& rows,
                                const std::vector<size_t>& textColumns);
    void FetchEntireStringColumns(const apache::hive::service::cli::thrift::TOperationHandle& operation,
                                  const std::vector<size_t>& columns, int64_t blockSize,
                                  std::vector<std::vector<std::string>*>& out_lists);
    void FetchEntireStringColumn(const apache::hive::service::cli::thrift::TOperationHandle& operation,
                                 size_t column, int64_t blockSize, std::vector<std::string>& out_list);
    // Runs one of the client's own statements and returns its executed context.
    Support::AutoPtr<SOTCLIQueryContext> RunInternalStatement(const std::string& statement);
    void GetSchemaNamesInternal(std::vector<std::string>& out_names);
    void GetTableNamesInternal(std::vector<std::string>& out_names, const std::string& schema);
    void GetTableSchemaWithDescQuery(DSI::DSIResultSetColumns& out_columns, const std::string& catalog,
                                     const std::string& schema, const std::string& table);
    void GetTableSchemaWithGetColumnsAPICall(DSI::DSIResultSetColumns& out_columns,
                                             const std::string& catalog, const std::string& schema,
                                             const std::string& table);

    // Schema name to its table names, filled by the prefetch and handed out once per schema.
    std::map<std::string, std::vector<std::string>> m_tableNameCache;
    Support::AutoPtr<std::vector<std::string>> m_schemaNames;
    Support::AutoPtr<SOHS2BackendCxn> m_backendCxn;
    SOSessionManager* m_sessionManager;
    apache::hive::service::cli::thrift::TProtocolVersion::type m_protocolVersion;
    bool m_columnar;
};

}  // namespace Orvex::SparkODBC
