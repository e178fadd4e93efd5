// AESearchedWhenClause: one WHEN condition THEN result arm of a searched CASE; it has the type and
// column attributes of its result.
#pragma once

#include "SQLEngine/AETree/AEBinaryExprT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class AESearchedWhenClause
    : public AEBinaryExprT<AEValueExpr, AEBooleanExpr, AEValueExpr, Support::AutoPtr<AEBooleanExpr>,
                           Support::SharedPtr<AEValueExpr>> {
public:
    // Both parts are required ("InvalidArgument").
    AESearchedWhenClause(Support::AutoPtr<AEBooleanExpr> condition, Support::SharedPtr<AEValueExpr> result);
    AESearchedWhenClause(const AESearchedWhenClause& other);
    ~AESearchedWhenClause() override;

    void Accept(AENodeVisitor& visitor) override;
    AESearchedWhenClause* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    const AESearchedWhenClause* GetAsSearchedWhenClause() const override;
    AESearchedWhenClause* GetAsSearchedWhenClause() override;

    // The result's; with the result taken out, "InvalidOperation".
    Support::SqlTypeMetadata* GetMetadata() override;
    DSI::DSIColumnMetadata* GetColumnMetadata() override;
    // The arm's type is its result's, read where it is kept: a result typed again changes the CASE
    // above the arm.
    bool UpdateMetadata(DSIExtDataEngineContext* context) override;
};

}  // namespace Orvex::SQLEngine
