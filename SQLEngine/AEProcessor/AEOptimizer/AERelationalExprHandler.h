// AERelationalExprHandler: passes a relational tree down bottom-up: each node first passes down its
// operands, and a node whose operands have all become plain tables is offered to the data source; what
// the data source takes over is replaced by one table over its result.
#pragma once

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class AERelationalExpr;
class DSIExtOperationHandlerFactory;

// Set operations are not looked into; node classes not listed below keep the base's refusal.
class AERelationalExprHandler : public AENodeVisitor {
public:
    explicit AERelationalExprHandler(DSIExtOperationHandlerFactory* factory);
    ~AERelationalExprHandler() override;

    // What is to take the node's place, or null.
    Support::AutoPtr<AERelationalExpr> HandleRelationalExpr(AENode* node);

    void VisitAggregate(AEAggregate* node) override;
    void VisitCrossJoin(AECrossJoin* node) override;
    void VisitDistinct(AEDistinct* node) override;
    void VisitExcept(AEExcept* node) override;
    void VisitIntersect(AENode* node) override;
    void VisitJoin(AEJoin* node) override;
    void VisitProject(AEProject* node) override;
    void VisitSelect(AESelect* node) override;
    void VisitSort(AESort* node) override;
    void VisitSubQuery(AESubQuery* node) override;
    void VisitTable(AETable* node) override;
    void VisitTableConstructor(AETableConstructor* node) override;
    void VisitTop(AETop* node) override;
    void VisitTopNSort(AETopNSort* node) override;
    void VisitUnion(AEUnion* node) override;

    // Passes the one operand down, installing a replacement; whether the operand is now a table (a dummy
    // table counts: nothing is below it).
    static bool PassdownOperand(AERelationalExpr* node, DSIExtOperationHandlerFactory* factory);
    // Both operands of a join; whether both are tables now.
    static bool PassdownOperands(AERelationalExpr* node, DSIExtOperationHandlerFactory* factory);

private:
    DSIExtOperationHandlerFactory* m_factory;
    Support::AutoPtr<AERelationalExpr> m_replacement;
};

}  // namespace Orvex::SQLEngine
