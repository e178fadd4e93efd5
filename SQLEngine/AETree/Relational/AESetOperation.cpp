#include "SQLEngine/AETree/Relational/AESetOperation.h"

#include <utility>

namespace Orvex::SQLEngine {

AESetOperation::AESetOperation(Support::AutoPtr<AERelationalExpr> left,
                               Support::AutoPtr<AERelationalExpr> right, bool isAll)
    : AEBinaryRelationalExpr(std::move(left), std::move(right)), m_isAll(isAll) {}

AESetOperation::AESetOperation(const AESetOperation& other) = default;

AESetOperation::AESetOperation(const AESetOperation& other, Support::AutoPtr<AERelationalExpr> clonedLeft)
    : AEBinaryRelationalExpr(other, std::move(clonedLeft)), m_isAll(other.m_isAll) {}

void AESetOperation::SetDataNeeded(uint16_t column, bool isNeeded) {
    GetLeftOperand()->SetDataNeeded(column, isNeeded);
    GetRightOperand()->SetDataNeeded(column, isNeeded);
}

}  // namespace Orvex::SQLEngine
