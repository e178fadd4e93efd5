// SOResultSetBase: the rows of one server query as a forward-only result of the SQL engine, read block
// by block through the prefetch thread and cell by cell through the query context's retrievers.
#pragma once

#include <cstdint>

#include "DSI/DSIResultSetColumns.h"
#include "SQLEngine/DSIExt/DSIExtSimpleResultSet.h"
#include "Support/AutoPtr.h"

namespace Orvex::Support {
class ILogger;
}  // namespace Orvex::Support

namespace Orvex::SparkODBC {

class SOFetchThread;
class SOHiveClient;
class SOHiveQueryContext;
class SOStatement;
struct SOConnectionSettings;

// Runs on the application's thread under the statement lock; only the prefetch thread fetches
// elsewhere. The cancel flag of the query context is read without a lock at every row move.
class SOResultSetBase : public SQLEngine::DSIExtSimpleResultSet {
public:
    // The context is borrowed from its owner (the executor or the table) and must outlive the result.
    SOResultSetBase(SOStatement& statement, SOConnectionSettings& settings, SOHiveQueryContext& context);
    // Stops and joins the prefetch thread.
    ~SOResultSetBase() override;

    // The current row's value through the column's retriever.
    bool RetrieveData(uint16_t column, Support::SqlData* data, int64_t offset, int64_t maxSize) override;
    bool HasRowCount() override;
    int64_t GetRowCount() override;
    // The server's columns (the client may probe or run the statement to learn them); none for a row
    // count.
    DSI::IColumns* GetSelectColumns() override;
    // A server query is no table: the three throw "QuarnIllegalOperation".
    void GetCatalogName(Support::orvex_wstring& out_name) override;
    void GetSchemaName(Support::orvex_wstring& out_name) override;
    void GetTableName(Support::orvex_wstring& out_name) override;
    bool IsOffsetSupported() override;

    SOHiveClient& GetClient();
    // Whether rows were asked for since the result was made.
    bool HasStartedFetching() const;

protected:
    // The current block stays with the prefetch thread, which goes on until the result is destroyed.
    void DoCloseCursor() override;
    bool MoveToBeforeFirstRow() override;
    // Takes no lock and allocates nothing within a block; at a block's end it waits for the next one.
    // A cancel throws OperationCanceledException "QuarnQueryCancelled".
    bool MoveToNextRow() override;

    SOStatement& GetStatement() { return m_statement; }
    SOConnectionSettings& GetSettings() { return m_settings; }
    SOHiveQueryContext& GetQueryContext() { return *m_context; }
    // Stops the prefetch thread and reads from the fresh context from now on, so that the next row move
    // runs its statement anew; the caller keeps the old context alive until this returns.
    void StartOver(SOHiveQueryContext& fresh);
    Support::ILogger* GetLog() { return m_log; }

private:
    bool TakeNextBlock();
    void StopFetching();

    SOStatement& m_statement;
    SOHiveClient& m_client;
    SOConnectionSettings& m_settings;
    SOHiveQueryContext* m_context;
    Support::ILogger* m_log;
    bool m_rowParsingRequired;
    Support::AutoPtr<SOFetchThread> m_fetchThread;
    // The current block's row count, kept so that a row move reads no block.
    int64_t m_blockRowCount = 0;
    DSI::DSIResultSetColumns m_noColumns;
};

}  // namespace Orvex::SparkODBC
