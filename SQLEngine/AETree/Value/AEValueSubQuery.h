// AEValueSubQuery: a subquery used as one value; it has the type and some attributes of the
// subquery's first column.
#pragma once

#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class AEValueSubQuery
    : public AEUnaryExprT<AEValueExpr, AERelationalExpr, Support::AutoPtr<AERelationalExpr>> {
public:
    // The subquery is required and must have a column ("InvalidArgument"). correlated: it refers to
    // columns of an enclosing query.
    AEValueSubQuery(Support::AutoPtr<AERelationalExpr> subquery, bool correlated);
    AEValueSubQuery(const AEValueSubQuery& other);
    ~AEValueSubQuery() override;

    void Accept(AENodeVisitor& visitor) override;
    AEValueSubQuery* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;

    bool UpdateMetadata(DSIExtDataEngineContext* context) override;

    bool IsCorrelated() const { return m_correlated; }

private:
    void TakeFirstColumnType();

    bool m_correlated;
};

}  // namespace Orvex::SQLEngine
