// AENot: the negation of a condition; NOT LIKE, NOT IN and IS NOT NULL are an AENot above the positive
// predicate.
#pragma once

#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"

namespace Orvex::SQLEngine {

using AENotBase = AEUnaryExprT<AEBooleanExpr, AEBooleanExpr, Support::AutoPtr<AEBooleanExpr>>;

class AENot : public AENotBase {
public:
    // A null condition throws "InvalidArgument".
    explicit AENot(Support::AutoPtr<AEBooleanExpr> operand);
    AENot(const AENot& other);

    void Accept(AENodeVisitor& visitor) override;
    AENot* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    const AENot* GetAsNot() const override;
    AENot* GetAsNot() override;
};

}  // namespace Orvex::SQLEngine
