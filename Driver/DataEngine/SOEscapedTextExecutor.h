// SOEscapedTextExecutor: the server's run of a text that still holds ODBC escape clauses after the
// engine refused it.
#pragma once

#include <cstdint>
#include <string>

#include "DSI/IQueryExecutor.h"
#include "Support/AutoPtr.h"
#include "Support/ErrorException.h"

namespace Orvex::DSI {
class DSIStatement;
}

namespace Orvex::SparkODBC {

// The server cannot read escape syntax, so when its run fails the engine's reason is what tells the
// application what to change; the server's own message goes to the debug log. Everything else is the
// wrapped executor's.
class SOEscapedTextExecutor : public DSI::IQueryExecutor {
public:
    // The statement (its log and messages) outlives the executor.
    SOEscapedTextExecutor(Support::AutoPtr<DSI::IQueryExecutor> serverRun,
                          const Support::ErrorException& engineRefusal, DSI::DSIStatement& statement);

    // True when the text holds a brace that opens a word outside quoted runs: the form every ODBC escape
    // clause takes, and one that HiveQL never uses ("${name}" variables open with the dollar sign).
    static bool HoldsEscapeClause(const std::string& text);

    // Inside the handler of the server's error: throws the engine's reason instead, unless the server's
    // error ends the statement whatever the text (RethrowIfFatal), which is thrown on.
    [[noreturn]] static void ThrowEngineReason(const Support::ErrorException& serverError,
                                               const Support::ErrorException& engineRefusal,
                                               DSI::DSIStatement& statement);

    void PopulateParameters(DSI::IParameterRegistrar* registrar) override;
    void CancelExecute() override;
    void ClearCancel() override;
    void PushParamData(uint64_t set, DSI::IParameterSource* source) override;
    void FinalizePushedParamData() override;
    void Execute(Support::IWarningListener* warningListener, DSI::IParameterSetIterator* inputs,
                 DSI::IParameterSetIterator* outputs, DSI::IParameterSetStatus* statuses) override;
    DSI::IResults* GetResults() override;
    uint16_t GetNumParams() override;

private:
    Support::AutoPtr<DSI::IQueryExecutor> m_serverRun;
    Support::ErrorException m_engineRefusal;
    DSI::DSIStatement& m_statement;
};

}  // namespace Orvex::SparkODBC
