// ETRelationalExprMaterializer: routes one algebra relation to the materializer operation of its kind,
// handing it the container of the filters offered to the relation.
#pragma once

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class AERelationalExpr;
class ETMaterializer;
class ETRelationalExpr;
class IPushDownContainer;

// Made on the stack for one Materialize call. It links nothing: each relational operation records its
// own execution node on the algebra node. A node that is not a relation reaches DefaultVisit, which
// throws "InvalidOperation".
class ETRelationalExprMaterializer : public AENodeVisitor {
public:
    // A null materializer throws "InvalidArgument"; the container is borrowed and may be null.
    ETRelationalExprMaterializer(ETMaterializer* materializer, IPushDownContainer* container);
    ~ETRelationalExprMaterializer() override;

    // A null node throws "InvalidArgument"; a null product is handed back as it is.
    Support::AutoPtr<ETRelationalExpr> Materialize(AERelationalExpr* node);

    void VisitAggregate(AEAggregate* node) override;
    void VisitCrossJoin(AECrossJoin* node) override;
    void VisitDistinct(AEDistinct* node) override;
    void VisitDummyTable(AEDummyTable* node) override;
    void VisitExcept(AEExcept* node) override;
    void VisitIntersect(AENode* node) override;
    void VisitJoin(AEJoin* node) override;
    void VisitProject(AEProject* node) override;
    void VisitSelect(AESelect* node) override;
    void VisitSubQuery(AESubQuery* node) override;
    void VisitTable(AETable* node) override;
    void VisitTableConstructor(AETableConstructor* node) override;
    void VisitTop(AETop* node) override;
    void VisitTopNSort(AETopNSort* node) override;
    void VisitUnion(AEUnion* node) override;
    void VisitSort(AESort* node) override;
    void VisitInsertionTable(AEInsertionTable* node) override;
    // A procedure takes no filters: it is asked without the container.
    void VisitProcedure(AEProcedure* node) override;

private:
    ETMaterializer* m_materializer;
    IPushDownContainer* m_container;
    Support::AutoPtr<ETRelationalExpr> m_result;
};

}  // namespace Orvex::SQLEngine
