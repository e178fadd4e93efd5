#include "Driver/DataEngine/SOEscapedTextExecutor.h"

#include <utility>

#include "DSI/DSIStatement.h"
#include "Driver/DataEngine/SODataEngine.h"
#include "Support/EncodingType.h"
#include "Support/ILogger.h"

namespace Orvex::SparkODBC {

namespace {

constexpr const char* kEscapedTextNamespace = "Orvex::SparkODBC";
constexpr const char* kEscapedTextClass = "SOEscapedTextExecutor";

}  // namespace

SOEscapedTextExecutor::SOEscapedTextExecutor(Support::AutoPtr<DSI::IQueryExecutor> serverRun,
                                             const Support::ErrorException& engineRefusal,
                                             DSI::DSIStatement& statement)
    : m_serverRun(std::move(serverRun)), m_engineRefusal(engineRefusal), m_statement(statement) {}

bool SOEscapedTextExecutor::HoldsEscapeClause(const std::string& text) {
    for (const SODataEngine::SqlToken& token : SODataEngine::TokenizeSql(text)) {
        if (token.kind == SODataEngine::SqlTokenKind::Word && text[token.start] == '{') {
            return true;
        }
    }
    return false;
}

void SOEscapedTextExecutor::PopulateParameters(DSI::IParameterRegistrar* registrar) {
    m_serverRun->PopulateParameters(registrar);
}

void SOEscapedTextExecutor::CancelExecute() {
    m_serverRun->CancelExecute();
}

void SOEscapedTextExecutor::ClearCancel() {
    m_serverRun->ClearCancel();
}

void SOEscapedTextExecutor::PushParamData(uint64_t set, DSI::IParameterSource* source) {
    m_serverRun->PushParamData(set, source);
}

void SOEscapedTextExecutor::FinalizePushedParamData() {
    m_serverRun->FinalizePushedParamData();
}

void SOEscapedTextExecutor::Execute(Support::IWarningListener* warningListener,
                                    DSI::IParameterSetIterator* inputs, DSI::IParameterSetIterator* outputs,
                                    DSI::IParameterSetStatus* statuses) {
    try {
        m_serverRun->Execute(warningListener, inputs, outputs, statuses);
    } catch (const Support::ErrorException& serverError) {
        ThrowEngineReason(serverError, m_engineRefusal, m_statement);
    }
}

void SOEscapedTextExecutor::ThrowEngineReason(const Support::ErrorException& serverError,
                                              const Support::ErrorException& engineRefusal,
                                              DSI::DSIStatement& statement) {
    // A cancel, a missing table and the like are the run's own story, not the text's.
    SODataEngine::RethrowIfFatal(serverError);
    Support::ILogger& log = *statement.GetLog();
    if (log.GetLogLevel() >= Support::LOG_DEBUG) {
        Support::ErrorException copy(serverError);
        const std::string message =
            copy.GetMessageText(statement.GetMessageSource(), "en-US").GetAsEncodedString(Support::ENC_UTF8);
        log.LogDebug(kEscapedTextNamespace, kEscapedTextClass, "Execute", "The server's error: %s",
                     message.c_str());
    }
    throw engineRefusal;
}

DSI::IResults* SOEscapedTextExecutor::GetResults() {
    return m_serverRun->GetResults();
}

uint16_t SOEscapedTextExecutor::GetNumParams() {
    return m_serverRun->GetNumParams();
}

}  // namespace Orvex::SparkODBC
