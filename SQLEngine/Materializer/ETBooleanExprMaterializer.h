// ETBooleanExprMaterializer: routes one algebra condition to the materializer operation of its kind and
// records the execution node on the algebra node.
#pragma once

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class AEBooleanExpr;
class ETBooleanExpr;
class ETMaterializer;

// Made on the stack for one Materialize call. A node that is not a condition reaches DefaultVisit,
// which throws "InvalidOperation".
class ETBooleanExprMaterializer : public AENodeVisitor {
public:
    // A null materializer throws "InvalidArgument".
    explicit ETBooleanExprMaterializer(ETMaterializer* materializer);
    ~ETBooleanExprMaterializer() override;

    // A null node, or one that yields no execution node, throws "InvalidArgument".
    Support::AutoPtr<ETBooleanExpr> Materialize(AEBooleanExpr* node);

    void VisitAnd(AEAnd* node) override;
    void VisitBooleanTrue(AEBooleanTrue* node) override;
    void VisitComparison(AEComparison* node) override;
    void VisitExistsPredicate(AEExistsPredicate* node) override;
    void VisitInPredicate(AEInPredicate* node) override;
    void VisitLikePredicate(AELikePredicate* node) override;
    void VisitNot(AENot* node) override;
    void VisitNullPredicate(AENullPredicate* node) override;
    void VisitOr(AEOr* node) override;
    void VisitQuantifiedComparison(AEQuantifiedComparison* node) override;

private:
    ETMaterializer* m_materializer;
    Support::AutoPtr<ETBooleanExpr> m_result;
};

}  // namespace Orvex::SQLEngine
