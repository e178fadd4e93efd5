// AEValueExprOuterRefProcessor: rewrites an expression of a nested block for its references to enclosing
// blocks: an aggregate over an enclosing block's columns is computed there, and a column of an enclosing
// block that is aggregating must be one of its grouping expressions.
#pragma once

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class AEQueryScope;
class AEValueExpr;
class AEValueList;

class AEValueExprOuterRefProcessor : public AENodeVisitor {
public:
    // The scope is not owned.
    explicit AEValueExprOuterRefProcessor(AEQueryScope* scope) : m_scope(scope) {}

    // The processed form: the expression itself, rewritten in place below, or its replacement.
    Support::SharedPtr<AEValueExpr> Process(AEValueExpr* expression);
    static Support::SharedPtr<AEValueExpr> Process(AEValueExpr* expression, AEQueryScope* scope);
    // Each item processed and put back; an empty list throws "InvalidArgument".
    static void ProcessList(AEValueList* list, AEQueryScope* scope);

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
    void VisitValueSubQuery(AEValueSubQuery* node) override;
    void VisitScalarFn(AEScalarFn* node) override;
    void VisitSearchedCase(AESearchedCase* node) override;
    void VisitSearchedWhenClause(AESearchedWhenClause* node) override;
    void VisitSimpleCase(AESimpleCase* node) override;
    void VisitSimpleWhenClause(AESimpleWhenClause* node) override;
    void DefaultVisit(AENode* node) override;

private:
    bool TryOuterGroupingColumn(AEValueExpr* node);

    AEQueryScope* m_scope;
    Support::SharedPtr<AEValueExpr> m_result;
};

}  // namespace Orvex::SQLEngine
