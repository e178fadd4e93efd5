#include "SQLEngine/AETree/Relational/AEUnaryRelationalExpr.h"

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

AEUnaryRelationalExpr::AEUnaryRelationalExpr(Support::AutoPtr<AERelationalExpr> operand)
    : AEUnaryRelationalExprBase(std::move(operand)) {}

AEUnaryRelationalExpr::AEUnaryRelationalExpr(const AEUnaryRelationalExpr& other) = default;

bool AEUnaryRelationalExpr::IsUnaryRelationalExpr() const {
    return true;
}

const AEUnaryRelationalExpr* AEUnaryRelationalExpr::GetAsUnaryRelationalExpr() const {
    return this;
}

AEUnaryRelationalExpr* AEUnaryRelationalExpr::GetAsUnaryRelationalExpr() {
    return this;
}

void AEUnaryRelationalExpr::SetDataNeeded(uint16_t column, bool isNeeded) {
    RequireOperand()->SetDataNeeded(column, isNeeded);
}

AERelationalExpr* AEUnaryRelationalExpr::RequireOperand() const {
    AERelationalExpr* operand = const_cast<AEUnaryRelationalExpr*>(this)->GetOperand();
    if (operand == nullptr) {
        ThrowAEInvalidAet("AETree\\Relational\\AEUnaryRelationalExpr", __LINE__);
    }
    return operand;
}

}  // namespace Orvex::SQLEngine
