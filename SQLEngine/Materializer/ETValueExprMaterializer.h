// ETValueExprMaterializer: routes one algebra value to the materializer operation of its kind and
// links the algebra node to the execution node made from it.
#pragma once

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class AEValueExpr;
class ETMaterializer;
class ETValueExpr;

// Made on the stack for one Materialize call. A value list, a condition or a statement reaches
// DefaultVisit, which throws "InvalidOperation".
class ETValueExprMaterializer : public AENodeVisitor {
public:
    // A null materializer throws "InvalidArgument".
    explicit ETValueExprMaterializer(ETMaterializer* materializer);
    ~ETValueExprMaterializer() override;

    // A null node throws "InvalidArgument"; a null product is handed back as it is.
    Support::SharedPtr<ETValueExpr> Materialize(AEValueExpr* node);

    void VisitAdd(AEAdd* node) override;
    void VisitAggrFunction(AEAggrFunction* node) override;
    void VisitColumn(AEColumn* node) override;
    void VisitCountStarAggrFunction(AECountStarAggrFunction* node) override;
    void VisitDefault(AEDefault* node) override;
    void VisitDivide(AEDivide* node) override;
    void VisitLiteral(AELiteral* node) override;
    void VisitIntervalLiteral(AEIntervalLiteral* node) override;
    void VisitMultiply(AEMultiply* node) override;
    void VisitNegate(AENegate* node) override;
    void VisitNull(AENull* node) override;
    void VisitParameter(AEParameter* node) override;
    void VisitProxyColumn(AEProxyColumn* node) override;
    void VisitRename(AERename* node) override;
    void VisitScalarFn(AEScalarFn* node) override;
    void VisitSearchedCase(AESearchedCase* node) override;
    void VisitSearchedWhenClause(AESearchedWhenClause* node) override;
    void VisitSimpleCase(AESimpleCase* node) override;
    void VisitSimpleWhenClause(AESimpleWhenClause* node) override;
    void VisitSubtract(AESubtract* node) override;
    void VisitValueSubQuery(AEValueSubQuery* node) override;

private:
    ETMaterializer* m_materializer;
    Support::SharedPtr<ETValueExpr> m_result;
};

}  // namespace Orvex::SQLEngine
