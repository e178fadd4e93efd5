// AEExistsPredicate: whether a subquery yields a row.
#pragma once

#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"

namespace Orvex::SQLEngine {

using AEExistsPredicateBase =
    AEUnaryExprT<AEBooleanExpr, AERelationalExpr, Support::AutoPtr<AERelationalExpr>>;

class AEExistsPredicate : public AEExistsPredicateBase {
public:
    // A null subquery throws "InvalidArgument".
    explicit AEExistsPredicate(Support::AutoPtr<AERelationalExpr> subquery);
    AEExistsPredicate(const AEExistsPredicate& other);

    void Accept(AENodeVisitor& visitor) override;
    AEExistsPredicate* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    bool IsPredicate() const override;
    const AEExistsPredicate* GetAsExistsPredicate() const override;
    AEExistsPredicate* GetAsExistsPredicate() override;
};

}  // namespace Orvex::SQLEngine
