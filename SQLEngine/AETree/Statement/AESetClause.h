// AESetClause: one assignment of an UPDATE's SET list: a target column and the value it receives.
#pragma once

#include "SQLEngine/AETree/AEBinaryExprT.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/SERefCountedT.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

using AESetClauseBase = AEBinaryExprT<AENode, AEColumn, AEValueExpr, Support::SharedPtr<AEColumn>,
                                      Support::SharedPtr<AEValueExpr>>;

// Counted, because the SET list holds its clauses by shared reference; a new clause or a copy starts
// at count 0.
class AESetClause : public AESetClauseBase, public SERefCountedT<AESetClause> {
public:
    // A null column or value throws "InvalidArgument". A numeric literal assigned to a numeric column
    // of another type is re-typed here, so that the value is stored without a detour through the
    // literal's own type.
    AESetClause(Support::SharedPtr<AEColumn> column, Support::SharedPtr<AEValueExpr> value);
    AESetClause(const AESetClause& other);

    void Accept(AENodeVisitor& visitor) override;
    AESetClause* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    // The value's type must convert into the column's, as an INSERT's values must; then the base's
    // checks.
    void Validate() override;
    const AESetClause* GetAsSetClause() const override;
    AESetClause* GetAsSetClause() override;
};

}  // namespace Orvex::SQLEngine
