// SOQueryExecutor: runs one prepared statement on the server through the statement's client and holds
// what came back: result sets over the server's rows, or a row count for statements without rows.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "DSI/IQueryExecutor.h"
#include "Driver/Core/SOResultBuffer.h"
#include "SQLEngine/DSIExt/DSIExtOperationTracker.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex::DSI {
class IColumns;
}  // namespace Orvex::DSI

namespace Orvex::SQLEngine {
class AEStatements;
class DSIExtDataEngineContext;
}  // namespace Orvex::SQLEngine

namespace Orvex::SparkODBC {

class SOCurrentDatabaseManager;
class SOExecutionResults;
class SOHiveClient;
class SOHiveQueryContext;
class SOResultSet;
class SOSQLizer;
class SOStatement;
struct SOConnectionSettings;

// Every operation runs on the application's thread under the statement lock, except CancelExecute,
// which any thread may call: it sets the atomic flag that the client's polling, the result sets and
// the prefetch thread read, and lets go of data sent in pieces once no operation reads it.
class SOQueryExecutor : public DSI::IQueryExecutor {
public:
    // A statement the server runs as written (the native and the fallback roads): no parameters. The
    // context of a statement with rows is made now, so its columns can be described before it runs.
    SOQueryExecutor(const std::string& text, SOStatement& statement, SOConnectionSettings& settings,
                    SOCurrentDatabaseManager& databaseManager);
    // A statement the SQL engine understood, run as the HiveQL the generator wrote for it. The result
    // columns are the engine's (the application's names and count), whatever the generated text names
    // them; the server's rows are read under them. untranslated (the application's text, copied) is
    // what the server runs when it refuses the generated text.
    SOQueryExecutor(Support::AutoPtr<SQLEngine::AEStatements> statements, Support::AutoPtr<SOSQLizer> sqlizer,
                    const std::string& hiveQL, SOStatement& statement,
                    Support::SharedPtr<SQLEngine::DSIExtDataEngineContext> engineContext,
                    SOConnectionSettings& settings, SOCurrentDatabaseManager& databaseManager,
                    const std::string* untranslated);
    ~SOQueryExecutor() override;

    void PopulateParameters(DSI::IParameterRegistrar* registrar) override;
    void CancelExecute() override;
    void ClearCancel() override;
    // Keeps each piece until the execution that reads it ends; FinalizePushedParamData joins the pieces
    // of each value into one.
    void PushParamData(uint64_t set, DSI::IParameterSource* source) override;
    void FinalizePushedParamData() override;
    // Without parameters: runs the statement once; run again after rows were read, it runs again on the
    // server and gives a fresh result; run again before any row was read, it runs nothing. With
    // parameters: one server statement and one result per parameter set, or one statement for a whole
    // array of VALUES rows. A set that fails is marked and reported, and the sets after it still run;
    // only when every set fails does the call fail.
    void Execute(Support::IWarningListener* warningListener, DSI::IParameterSetIterator* inputs,
                 DSI::IParameterSetIterator* outputs, DSI::IParameterSetStatus* statuses) override;
    DSI::IResults* GetResults() override;
    uint16_t GetNumParams() override;

    const std::string& GetStatementString() const;

private:
    // A statement without rows: a "use" statement goes through the database manager, which records the
    // new current database; anything else runs in a context of its own that goes when it has run.
    void RunWithoutResultSet(const std::string& text);
    // The context of the text as written, with the result set over it that the application reads.
    void PrepareContextWithResultSet();
    void ExecuteParameterSets(Support::IWarningListener* warningListener, DSI::IParameterSetIterator& inputs,
                              DSI::IParameterSetStatus* statuses);
    // The rows of every good set in one INSERT; the server's refusal fails every one of them.
    void ExecuteInsertValues(Support::IWarningListener* warningListener, DSI::IParameterSetIterator& inputs,
                             DSI::IParameterSetStatus* statuses);
    // One set's statement, its values written into the text.
    void ExecuteOneSet(std::vector<DSI::IParameterSource*>& sources, uint64_t set);

    std::string m_text;
    SOStatement& m_statement;
    SOConnectionSettings& m_settings;
    SOCurrentDatabaseManager& m_databaseManager;
    SOHiveClient& m_client;
    std::atomic<bool> m_cancelFlag{false};
    SOResultBuffer m_resultColumns;
    bool m_noResultSet;
    // The engine road's state; empty on the native road. The generator reads the statements' tree,
    // so it is declared after them and goes first.
    Support::AutoPtr<SQLEngine::AEStatements> m_statements;
    Support::AutoPtr<SOSQLizer> m_sqlizer;
    Support::SharedPtr<SQLEngine::DSIExtDataEngineContext> m_engineContext;
    Support::AutoPtr<DSI::IColumns> m_engineColumns;
    // Null on the native road, where the text is the application's already.
    Support::AutoPtr<std::string> m_untranslated;
    uint16_t m_parameterCount = 0;
    SQLEngine::DSIExtOperationTracker m_pushedData;
    // Declared before the results, whose result set reads it, so that it is destroyed after them.
    Support::AutoPtr<SOHiveQueryContext> m_preparedContext;
    // Owns the operations of a run with parameter sets, each with its result.
    Support::AutoPtr<SOExecutionResults> m_results;
    // Borrowed from the results: the result set over the prepared context.
    SOResultSet* m_preparedResult = nullptr;
};

}  // namespace Orvex::SparkODBC
