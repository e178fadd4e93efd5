#include "SQLEngine/AEProcessor/AEOptimizer/AEQueryOpHandler.h"

#include <utility>

#include "SQLEngine/AEProcessor/AEOptimizer/AERelationalExprHandler.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"

namespace Orvex::SQLEngine {

AEQueryOpHandler::AEQueryOpHandler(DSIExtOperationHandlerFactory* factory) : m_factory(factory) {}

AEQueryOpHandler::~AEQueryOpHandler() = default;

Support::AutoPtr<AERelationalExpr> AEQueryOpHandler::HandleQueryOperand(AENode* node) {
    if (node->IsRelationalExpr()) {
        m_replacement = AERelationalExprHandler(m_factory).HandleRelationalExpr(node);
    } else {
        node->Accept(*this);
    }
    return std::move(m_replacement);
}

}  // namespace Orvex::SQLEngine
