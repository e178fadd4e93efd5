#include "SQLEngine/AETree/Relational/AEBinaryRelationalExpr.h"

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

AEBinaryRelationalExpr::AEBinaryRelationalExpr(Support::AutoPtr<AERelationalExpr> left,
                                               Support::AutoPtr<AERelationalExpr> right)
    : AEBinaryRelationalExprBase(std::move(left), std::move(right)) {}

AEBinaryRelationalExpr::AEBinaryRelationalExpr(const AEBinaryRelationalExpr& other) = default;

AEBinaryRelationalExpr::AEBinaryRelationalExpr(const AEBinaryRelationalExpr& other,
                                               Support::AutoPtr<AERelationalExpr> clonedLeft)
    : AEBinaryRelationalExprBase(other, std::move(clonedLeft)) {}

bool AEBinaryRelationalExpr::IsBinaryRelationalExpr() const {
    return true;
}

const AEBinaryRelationalExpr* AEBinaryRelationalExpr::GetAsBinaryRelationalExpr() const {
    return this;
}

AEBinaryRelationalExpr* AEBinaryRelationalExpr::GetAsBinaryRelationalExpr() {
    return this;
}

uint16_t AEBinaryRelationalExpr::ConcatenatedColumnCount() {
    return static_cast<uint16_t>(GetLeftOperand()->GetColumnCount() + GetRightOperand()->GetColumnCount());
}

DSI::IColumn* AEBinaryRelationalExpr::ConcatenatedColumn(uint16_t index, const char* unit) {
    const uint16_t left = GetLeftOperand()->GetColumnCount();
    if (index < left) {
        return GetLeftOperand()->GetColumn(index);
    }
    if (index - left < GetRightOperand()->GetColumnCount()) {
        return GetRightOperand()->GetColumn(static_cast<uint16_t>(index - left));
    }
    ThrowSEInvalidArgument(unit, __LINE__);
}

void AEBinaryRelationalExpr::RouteDataNeeded(uint16_t column, bool isNeeded) {
    const uint16_t left = GetLeftOperand()->GetColumnCount();
    if (column < left) {
        GetLeftOperand()->SetDataNeeded(column, isNeeded);
    } else {
        GetRightOperand()->SetDataNeeded(static_cast<uint16_t>(column - left), isNeeded);
    }
}

bool AEBinaryRelationalExpr::FindInOperands(const QualifiedColumnName& name, bool caseSensitive,
                                            AEColumnInfo& out_info, const char* unit) {
    if (name.m_columnName.GetLength() == 0) {
        ThrowSEInvalidArgument(unit, __LINE__);
    }
    return GetLeftOperand()->FindQColumn(name, caseSensitive, out_info) ||
           GetRightOperand()->FindQColumn(name, caseSensitive, out_info);
}

}  // namespace Orvex::SQLEngine
