// SOHiveClient: the driver's only way to a server: one per statement, borrowing at most one pooled
// backend connection at a time, for execution, fetching, result schemas and catalog lists.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "Support/AutoPtr.h"

namespace Orvex::Support {
class ILogger;
class IWarningListener;
}  // namespace Orvex::Support

namespace Orvex::DSI {
class DSIResultSetColumns;
class IColumns;
}  // namespace Orvex::DSI

namespace Orvex::SparkODBC {

struct SOConnectionSettings;
class SOHiveCxnPool;
class SOHiveQueryContext;
class SOResultBuffer;
class SORowBlock;

// Every operation reports failure by throwing ErrorException (SQLSTATE HY000, the driver's message
// component, a "Quarn" key); a cancel throws OperationCanceledException. Texts are UTF-8.
class SOHiveClient {
public:
    // Everything is borrowed and must outlive the client; the connection pointer is only kept.
    SOHiveClient(Support::ILogger* log, const SOConnectionSettings& settings, void* connection,
                 Support::IWarningListener* warningListener, SOHiveCxnPool* pool);
    virtual ~SOHiveClient();

    SOHiveClient(const SOHiveClient&) = delete;
    SOHiveClient& operator=(const SOHiveClient&) = delete;

    // Appends one server-environment row in the layout the server itself returns "set -v" rows in;
    // the block's row count is not changed.
    virtual void AddSysEnvTableRowTorBuffer(const std::string& key, const std::string& value,
                                            SORowBlock& block) = 0;
    // Sends nothing. The cancel flag (none: never cancelled) and the holder (none: the context makes
    // its own) are borrowed; the untranslated statement, if any, is copied.
    virtual Support::AutoPtr<SOHiveQueryContext> CreateQueryContext(const std::string& statement,
                                                                    const std::atomic<bool>* cancelFlag,
                                                                    bool noResult, SOResultBuffer* holder,
                                                                    const std::string* untranslated) = 0;
    // Runs the statement unless the context ran already; afterwards the context has result columns
    // and one retriever per column, unless its no-result flag is set.
    virtual void Execute(SOHiveQueryContext& context) = 0;
    // A block whose has-rows flag is false means end of data, nothing executed, or cancelled.
    virtual void FetchNext(SORowBlock& block, SOHiveQueryContext& context) = 0;
    // Loaded on the first call only.
    virtual const std::vector<std::string>& GetFunctions() = 0;
    // The columns that describe the context's result: its own once executed, else those in use, owned
    // by the context's holder; may execute the statement or probe it.
    DSI::IColumns* GetResultSetSchema(SOHiveQueryContext& context);
    virtual void GetSchemaNames(std::vector<std::string>& out_names) = 0;
    // Empty text on failure.
    virtual std::string GetServerName() = 0;
    virtual std::string GetServerVersion() = 0;
    virtual void GetTableNames(std::vector<std::string>& out_names, const std::string& schema) = 0;
    // Appends one column description per column of the table.
    virtual void GetTableSchema(DSI::DSIResultSetColumns& out_columns, const std::string& catalog,
                                const std::string& schema, const std::string& table) = 0;
    // True when values come with null bitmaps (columnar results).
    virtual bool IsNullCellInfosRequired() = 0;
    // True when rows arrive as text that ParseCurrentRow must split into columns.
    virtual bool IsRowParsingRequired() = 0;
    virtual void ParseCurrentRow(SOHiveQueryContext& context) = 0;
    // Fills the client's cache of table names per schema; a client without one does nothing.
    virtual void PrefetchTablesMetadata() = 0;
    // Makes a block of server-environment rows readable as two columns.
    virtual void PrepareSysEnvResultBufferForDataRetrieval(SORowBlock& block,
                                                           SOHiveQueryContext& context) = 0;
    // Seconds a statement may run before it is cancelled (0: no limit); only a client that polls the
    // server for the statement's end holds it.
    void SetQueryTimeout(uint64_t seconds) { m_queryTimeoutSeconds = seconds; }
    // Replaces the backend connection by a new one; with rediscover a server found through service
    // discovery is looked up again.
    virtual void Reconnect(bool rediscover) = 0;
    // Ensures a backend connection (and for HiveServer2 an open session).
    virtual void TestConnection() = 0;
    // Throws what the last fetch into the block recorded; returns when it recorded nothing.
    virtual void ThrowOnFetchFailure(SORowBlock& block) = 0;
    // Learns the result columns of an unexecuted SELECT from a LIMIT 0 probe; true when the context's
    // holder then has built columns.
    virtual bool GetResultSetSchemaWithLimitZeroQuery(SOHiveQueryContext& context,
                                                      const SOConnectionSettings& settings) = 0;

protected:
    // What both server clients do alike around their own calls.

    // Builds the columns of an executed statement from the server's schema, once.
    virtual void GetResultSetSchemaInternal(SOHiveQueryContext& context) = 0;
    // Makes the context's cursor if it has none and fills its column types once, from the columns in
    // use.
    static void PrepareCursor(SOHiveQueryContext& context);
    // The columns of an unexecuted context without columns in use: those of a LIMIT 0 probe, else the
    // given ones, else none with FastSQLPrepare, else those of executing the statement.
    DSI::IColumns* ColumnsBeforeExecution(SOHiveQueryContext& context);
    // Runs the LIMIT 0 probe of a SELECT, on the untranslated text when the statement fails, and moves
    // the probe's columns into the context's built columns; false when the probe does not apply or
    // fails.
    bool RunLimitZeroProbe(SOHiveQueryContext& context, const SOConnectionSettings& settings);
    // The name of result column i, given the server's name for it; false once the given columns,
    // whose names replace the server's, have run out.
    static bool ResultColumnName(const SOHiveQueryContext& context, size_t i, const std::string& serverName,
                                 std::string& out_name);
    // Throws when the server describes a query's result without columns: the engine read the
    // statement as a query, its text is one that always has rows, or the server said it has a result.
    static void CheckResultHasColumns(const SOHiveQueryContext& context, size_t serverColumnCount,
                                      bool serverHasResult);
    // Throws when the server's result columns are not those the statement was prepared with: fewer of
    // them than given, or other ones, by count and name, where the result must match exactly.
    static void CheckResultShape(const SOHiveQueryContext& context,
                                 const std::vector<std::string>& serverNames);
    // Builds the columns of an executed statement's result from the server's schema, which become the
    // context's own description, types and sizes as the server gives them. On every execution after
    // the first the result must have the columns the earlier one had, by count and name, or the
    // execution fails, its context spent, and the earlier description stays in use.
    void DescribeExecutedResult(SOHiveQueryContext& context);
    // Moves every column, first to last.
    static void MoveColumns(DSI::DSIResultSetColumns& from, DSI::DSIResultSetColumns& to);
    // Statements carry the application's literals, which may be secrets: debug and error texts show
    // them masked, only the trace log in full.
    //
    // Logs the statement in full at trace and returns it masked, for the error that reports it.
    std::string StatementForError(const char* nameSpace, const char* className, const std::string& statement);
    // Logs that the server refused the translated statement and its untranslated text runs instead.
    void LogFallback(const char* nameSpace, const char* className, const std::string& serverError,
                     const std::string& translated, const std::string& untranslated);

    // Sorted after loading; returned by reference.
    std::vector<std::string> m_functionNames;
    Support::ILogger* m_log;
    const SOConnectionSettings& m_settings;
    void* m_connection;
    Support::IWarningListener* m_warningListener;
    SOHiveCxnPool* m_pool;
    bool m_functionsFetched = false;
    uint64_t m_queryTimeoutSeconds = 0;
};

}  // namespace Orvex::SparkODBC
