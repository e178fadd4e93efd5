// DSIExtExecutorContext: what belongs to the executing statement rather than to its algebra tree: the
// data-engine context, the cancel flag, the warning listener of the running execution and the data
// engine's optimizer hooks.
#pragma once

#include "SQLEngine/SECancelFlag.h"
#include "Support/SharedPtr.h"

namespace Orvex::Support {
class IWarningListener;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class AEStatement;
class DSIExtDataEngineContext;
class DSIExtOperationHandlerFactory;
class DSIExtPassdownInformation;
class DSIExtQueryExecutor;

// Owned by its query executor. Every pointer but the data-engine context is borrowed. Only the cancel
// flag is touched by a second thread.
class DSIExtExecutorContext {
public:
    // A null data-engine context throws "InvalidArgument".
    DSIExtExecutorContext(Support::SharedPtr<DSIExtDataEngineContext> dataEngineContext,
                          DSIExtQueryExecutor* queryExecutor);
    virtual ~DSIExtExecutorContext();

    DSIExtExecutorContext(const DSIExtExecutorContext&) = delete;
    DSIExtExecutorContext& operator=(const DSIExtExecutorContext&) = delete;

    DSIExtDataEngineContext* GetDataEngineContext() const { return m_dataEngineContext.Get(); }
    DSIExtQueryExecutor* GetQueryExecutor() const { return m_queryExecutor; }

    DSIExtPassdownInformation* GetPassdownInformation() const { return m_passdownInformation; }
    void SetPassdownInformation(DSIExtPassdownInformation* information) {
        m_passdownInformation = information;
    }

    // The data engine's factory of operation handlers; null when it supplies none.
    DSIExtOperationHandlerFactory* GetOperationHandlerFactory() const { return m_operationHandlerFactory; }
    void SetOperationHandlerFactory(DSIExtOperationHandlerFactory* factory) {
        m_operationHandlerFactory = factory;
    }

    Support::IWarningListener* GetWarningListener() const { return m_warningListener; }
    void SetWarningListener(Support::IWarningListener* listener) { m_warningListener = listener; }

    // Execution nodes keep the address and poll it. It is the data engine's statement flag when the
    // data engine has one (DSIExtSqlDataEngine::GetStatementCancelFlag), so that the tables it opened
    // before this execution see the same cancel; else the context's own.
    SECancelFlag* GetCancelFlag() { return m_cancelFlag; }
    void SetCancel(bool cancel) { m_cancelFlag->store(cancel, std::memory_order_release); }

    // The statement under materialization, or null.
    AEStatement* GetStatement() const { return m_statement; }
    // Null clears it; a second statement while one is set throws "InvalidArgument" and keeps the first.
    void SetStatement(AEStatement* statement);

private:
    Support::SharedPtr<DSIExtDataEngineContext> m_dataEngineContext;
    DSIExtQueryExecutor* m_queryExecutor;
    DSIExtPassdownInformation* m_passdownInformation = nullptr;
    DSIExtOperationHandlerFactory* m_operationHandlerFactory = nullptr;
    Support::IWarningListener* m_warningListener = nullptr;
    SECancelFlag m_ownCancelFlag{false};
    SECancelFlag* m_cancelFlag = &m_ownCancelFlag;
    AEStatement* m_statement = nullptr;
};

}  // namespace Orvex::SQLEngine
