// AEValueExprComposer: rewrites an expression of an aggregated block (select list, HAVING, appended
// ORDER BY keys) over the block's aggregation: aggregates and expressions equal to a grouping
// expression become proxy columns; any other column of the block is refused.
#pragma once

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class AEQueryScope;
class AEValueExpr;
class AEValueList;

class AEValueExprComposer : public AENodeVisitor {
public:
    // The scope is not owned.
    explicit AEValueExprComposer(AEQueryScope* scope) : m_scope(scope) {}

    // The composed form: the expression itself, rewritten in place below, or its replacement.
    Support::SharedPtr<AEValueExpr> Compose(AEValueExpr* expression);
    static Support::SharedPtr<AEValueExpr> Compose(AEValueExpr* expression, AEQueryScope* scope);
    // Each item composed and put back; an empty list throws "InvalidArgument".
    static void ComposeList(AEValueList* list, AEQueryScope* scope);

    void VisitAggrFunction(AEAggrFunction* node) override;
    void VisitColumn(AEColumn* node) override;
    void VisitCountStarAggrFunction(AECountStarAggrFunction* node) override;
    void VisitAdd(AEAdd* node) override;
    void VisitSubtract(AESubtract* node) override;
    void VisitMultiply(AEMultiply* node) override;
    void VisitDivide(AEDivide* node) override;
    void VisitNegate(AENegate* node) override;
    void VisitRename(AERename* node) override;
    void VisitLiteral(AELiteral* node) override;
    void VisitIntervalLiteral(AEIntervalLiteral* node) override;
    void VisitNull(AENull* node) override;
    void VisitParameter(AEParameter* node) override;
    void VisitProxyColumn(AEProxyColumn* node) override;
    void VisitValueSubQuery(AEValueSubQuery* node) override;
    void VisitScalarFn(AEScalarFn* node) override;
    void VisitSearchedCase(AESearchedCase* node) override;
    void VisitSearchedWhenClause(AESearchedWhenClause* node) override;
    void VisitSimpleCase(AESimpleCase* node) override;
    void VisitSimpleWhenClause(AESimpleWhenClause* node) override;
    void DefaultVisit(AENode* node) override;

private:
    bool TryGroupingColumn(AEValueExpr* node);

    AEQueryScope* m_scope;
    Support::SharedPtr<AEValueExpr> m_result;
};

}  // namespace Orvex::SQLEngine
