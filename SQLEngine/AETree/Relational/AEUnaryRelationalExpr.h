// AEUnaryRelationalExpr: the base of relational operators over one relational operand.
#pragma once

#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"

namespace Orvex::SQLEngine {

using AEUnaryRelationalExprBase =
    AEUnaryExprT<AERelationalExpr, AERelationalExpr, Support::AutoPtr<AERelationalExpr>>;

class AEUnaryRelationalExpr : public AEUnaryRelationalExprBase {
public:
    bool IsUnaryRelationalExpr() const override;
    const AEUnaryRelationalExpr* GetAsUnaryRelationalExpr() const override;
    AEUnaryRelationalExpr* GetAsUnaryRelationalExpr() override;
    // Passed to the operand with the same column index.
    void SetDataNeeded(uint16_t column, bool isNeeded) override;

protected:
    explicit AEUnaryRelationalExpr(Support::AutoPtr<AERelationalExpr> operand);
    AEUnaryRelationalExpr(const AEUnaryRelationalExpr& other);

    // The operand the column questions go to; "InvalidAET" while it is taken.
    AERelationalExpr* RequireOperand() const;
};

}  // namespace Orvex::SQLEngine
