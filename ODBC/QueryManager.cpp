#include "ODBC/QueryManager.h"

#include <utility>

#include "DSI/IQueryExecutor.h"
#include "DSI/IResults.h"

namespace Orvex::ODBC {

QueryManager::QueryManager(Support::AutoPtr<DSI::IQueryExecutor> executor, Statement& statement)
    : QueryManagerBase(statement),
      m_executor(std::move(executor)),
      m_execution(m_executor.get(), statement) {}

QueryManager::~QueryManager() {
    // The cursor borrows a result of the executor.
    DiscardCursor();
}

DSI::IResult* QueryManager::GetCurrentResult() {
    DSI::IResults* results = m_executor->GetResults();
    return results == nullptr ? nullptr : results->GetCurrentResult();
}

bool QueryManager::MoveToNextResult() {
    if (HasCursor()) {
        CloseCursor();
    }
    DSI::IResults* results = m_executor->GetResults();
    return results != nullptr && results->MoveToNextResult();
}

uint16_t QueryManager::GetNumParams() {
    return m_executor->GetNumParams();
}

void QueryManager::Cancel() {
    m_execution.Cancel();
}

}  // namespace Orvex::ODBC
