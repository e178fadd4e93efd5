// AEQueryOpHandler: hands a query's operand to the relational pass-down handler and gives back what is to
// take its place.
#pragma once

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class AERelationalExpr;
class DSIExtOperationHandlerFactory;

// Every visit keeps the base's refusal: only relational operands are handled.
class AEQueryOpHandler : public AENodeVisitor {
public:
    explicit AEQueryOpHandler(DSIExtOperationHandlerFactory* factory);
    ~AEQueryOpHandler() override;

    // The replacement of the operand, or null; a node that is not relational throws "InvalidOperation".
    Support::AutoPtr<AERelationalExpr> HandleQueryOperand(AENode* node);

private:
    DSIExtOperationHandlerFactory* m_factory;
    Support::AutoPtr<AERelationalExpr> m_replacement;
};

}  // namespace Orvex::SQLEngine
