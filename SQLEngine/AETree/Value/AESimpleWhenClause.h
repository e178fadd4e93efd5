// AESimpleWhenClause: one WHEN value THEN result arm of a simple CASE; it has the type and column
// attributes of its result.
#pragma once

#include "SQLEngine/AETree/AEBinaryExprT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class AESimpleWhenClause
    : public AEBinaryExprT<AEValueExpr, AEValueExpr, AEValueExpr, Support::SharedPtr<AEValueExpr>,
                           Support::SharedPtr<AEValueExpr>> {
public:
    // Both parts are required ("InvalidArgument").
    AESimpleWhenClause(Support::SharedPtr<AEValueExpr> value, Support::SharedPtr<AEValueExpr> result);
    // A copy has no comparison type until its simple CASE gives it one.
    AESimpleWhenClause(const AESimpleWhenClause& other);
    ~AESimpleWhenClause() override;

    void Accept(AENodeVisitor& visitor) override;
    AESimpleWhenClause* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    const AESimpleWhenClause* GetAsSimpleWhenClause() const override;
    AESimpleWhenClause* GetAsSimpleWhenClause() override;

    // The result's; with the result taken out, "InvalidOperation".
    Support::SqlTypeMetadata* GetMetadata() override;
    DSI::DSIColumnMetadata* GetColumnMetadata() override;
    // The arm's type is its result's, read where it is kept: a result typed again changes the CASE
    // above the arm.
    bool UpdateMetadata(DSIExtDataEngineContext* context) override;

    // The type the WHEN value is converted to before it meets the CASE operand; owned by the
    // enclosing simple CASE, null until it derived its types.
    Support::SqlTypeMetadata* GetComparisonMetadata() const { return m_comparisonMetadata; }
    void SetComparisonMetadata(Support::SqlTypeMetadata* metadata) { m_comparisonMetadata = metadata; }

private:
    Support::SqlTypeMetadata* m_comparisonMetadata = nullptr;
};

}  // namespace Orvex::SQLEngine
