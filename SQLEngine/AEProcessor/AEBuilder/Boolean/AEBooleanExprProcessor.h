// AEBooleanExprProcessor: passes every value operand of every predicate of a finished condition through
// the value composer of its block, so aggregates and grouping expressions in HAVING (and in a searched
// WHEN of an aggregated select list) become proxy columns of the block's aggregation.
#pragma once

#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex::SQLEngine {

class AEBooleanExpr;
class AEQueryScope;

class AEBooleanExprProcessor : public AENodeVisitor {
public:
    // The scope is not owned.
    explicit AEBooleanExprProcessor(AEQueryScope* scope) : m_scope(scope) {}

    // Rewrites the condition's operands in place; the condition itself stays.
    static void Process(AEBooleanExpr* condition, AEQueryScope* scope);

    void VisitAnd(AEAnd* node) override;
    void VisitComparison(AEComparison* node) override;
    void VisitExistsPredicate(AEExistsPredicate* node) override;
    void VisitInPredicate(AEInPredicate* node) override;
    void VisitLikePredicate(AELikePredicate* node) override;
    void VisitNot(AENot* node) override;
    void VisitNullPredicate(AENullPredicate* node) override;
    void VisitOr(AEOr* node) override;
    void VisitQuantifiedComparison(AEQuantifiedComparison* node) override;
    void DefaultVisit(AENode* node) override;

private:
    void VisitOperand(AENode* operand);

    AEQueryScope* m_scope;
};

}  // namespace Orvex::SQLEngine
