#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"

namespace Orvex::SQLEngine {

DSIExtExecutorContext::DSIExtExecutorContext(Support::SharedPtr<DSIExtDataEngineContext> dataEngineContext,
                                             DSIExtQueryExecutor* queryExecutor)
    : m_dataEngineContext(std::move(dataEngineContext)), m_queryExecutor(queryExecutor) {
    if (m_dataEngineContext.IsNull()) {
        ThrowSEInvalidArgument("DSIExtExecutorContext", __LINE__);
    }
    DSIExtSqlDataEngine* dataEngine = m_dataEngineContext->GetDataEngine();
    if (SECancelFlag* statementFlag =
            dataEngine != nullptr ? dataEngine->GetStatementCancelFlag() : nullptr) {
        m_cancelFlag = statementFlag;
    }
}

DSIExtExecutorContext::~DSIExtExecutorContext() = default;

void DSIExtExecutorContext::SetStatement(AEStatement* statement) {
    if (statement != nullptr && m_statement != nullptr) {
        ThrowSEInvalidArgument("DSIExtExecutorContext", 108);
    }
    m_statement = statement;
}

}  // namespace Orvex::SQLEngine
