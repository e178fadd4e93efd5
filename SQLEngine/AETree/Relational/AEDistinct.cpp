#include "SQLEngine/AETree/Relational/AEDistinct.h"

#include <utility>

#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex::SQLEngine {

AEDistinct::AEDistinct(Support::AutoPtr<AERelationalExpr> operand)
    : AEUnaryRelationalExpr(std::move(operand)) {}

AEDistinct::AEDistinct(const AEDistinct& other) = default;

void AEDistinct::Accept(AENodeVisitor& visitor) {
    visitor.VisitDistinct(this);
}

AEDistinct* AEDistinct::Clone() const {
    return new AEDistinct(*this);
}

AENodeType AEDistinct::GetNodeType() const {
    return AE_NT_DISTINCT;
}

Support::orvex_wstring AEDistinct::GetLogString() const {
    return Support::orvex_wstring(u"AEDistinct");
}

const AEDistinct* AEDistinct::GetAsDistinct() const {
    return this;
}

AEDistinct* AEDistinct::GetAsDistinct() {
    return this;
}

uint16_t AEDistinct::GetColumnCount() {
    return RequireOperand()->GetColumnCount();
}

DSI::IColumn* AEDistinct::GetColumn(uint16_t index) {
    return RequireOperand()->GetColumn(index);
}

}  // namespace Orvex::SQLEngine
