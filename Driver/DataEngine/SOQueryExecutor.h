// SOQueryExecutor: runs one prepared statement on the server through the statement's client and holds
// what came back: result sets over the server's rows, or a row count for statements without rows.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "DSI/DSIResults.h"
#include "DSI/IQueryExecutor.h"
#include "Driver/Core/SOResultBuffer.h"
#include "Support/AutoPtr.h"

namespace Orvex::SparkODBC {

class SOCurrentDatabaseManager;
class SOHiveClient;
class SOHiveQueryContext;
class SOResultSet;
class SOStatement;
struct SOConnectionSettings;

// Every operation runs on the application's thread under the statement lock, except CancelExecute,
// which any thread may call: it only sets the atomic flag that the client's polling, the result sets and
// the prefetch thread read.
class SOQueryExecutor : public DSI::IQueryExecutor {
public:
    // A statement the server runs as written (the native and the fallback roads): no parameters. The
    // context of a statement with rows is made now, so its columns can be described before it runs.
    SOQueryExecutor(const std::string& text, SOStatement& statement, SOConnectionSettings& settings,
                    SOCurrentDatabaseManager& databaseManager);
    ~SOQueryExecutor() override;

    void PopulateParameters(DSI::IParameterRegistrar* registrar) override;
    void CancelExecute() override;
    void ClearCancel() override;
    void PushParamData(uint64_t set, DSI::IParameterSource* source) override;
    void FinalizePushedParamData() override;
    // Runs the statement once. Run again after rows were read, it runs again on the server and gives a
    // fresh result; run again before any row was read, it runs nothing.
    void Execute(Support::IWarningListener* warningListener, DSI::IParameterSetIterator* inputs,
                 DSI::IParameterSetIterator* outputs, DSI::IParameterSetStatus* statuses) override;
    DSI::IResults* GetResults() override;
    uint16_t GetNumParams() override;

    const std::string& GetStatementString() const;

private:
    // A statement without rows: a "use" statement goes through the database manager, which records the
    // new current database; anything else runs in a context of its own that goes when it has run.
    void RunWithoutResultSet(const std::string& text);
    void AddResultSetOverPreparedContext();

    std::string m_text;
    SOStatement& m_statement;
    SOConnectionSettings& m_settings;
    SOCurrentDatabaseManager& m_databaseManager;
    SOHiveClient& m_client;
    std::atomic<bool> m_cancelFlag{false};
    SOResultBuffer m_resultColumns;
    bool m_noResultSet;
    // Declared before the results, whose result sets read it, so that it is destroyed after them.
    Support::AutoPtr<SOHiveQueryContext> m_preparedContext;
    Support::AutoPtr<DSI::DSIResults> m_results;
    // Borrowed from the results: the result set over the prepared context.
    SOResultSet* m_preparedResult = nullptr;
};

}  // namespace Orvex::SparkODBC
