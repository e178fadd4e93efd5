#include "SQLEngine/AETree/Relational/AEExcept.h"

#include <utility>

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

AEExcept::AEExcept(Support::AutoPtr<AERelationalExpr> left, Support::AutoPtr<AERelationalExpr> right,
                   bool isAll)
    : AESetOperation(std::move(left), std::move(right), isAll) {}

AEExcept::AEExcept(const AEExcept& other) = default;

void AEExcept::Accept(AENodeVisitor& visitor) {
    visitor.VisitExcept(this);
}

AEExcept* AEExcept::Clone() const {
    return new AEExcept(*this);
}

AENodeType AEExcept::GetNodeType() const {
    return AE_NT_EXCEPT;
}

Support::orvex_wstring AEExcept::GetLogString() const {
    return Support::orvex_wstring(u"AEExcept");
}

const AEExcept* AEExcept::GetAsExcept() const {
    return this;
}

AEExcept* AEExcept::GetAsExcept() {
    return this;
}

uint16_t AEExcept::GetColumnCount() {
    return GetLeftOperand()->GetColumnCount();
}

DSI::IColumn* AEExcept::GetColumn(uint16_t index) {
    if (index >= GetColumnCount()) {
        ThrowSEInvalidArgument("AETree\\Relational\\AEExcept", __LINE__);
    }
    return GetLeftOperand()->GetColumn(index);
}

}  // namespace Orvex::SQLEngine
