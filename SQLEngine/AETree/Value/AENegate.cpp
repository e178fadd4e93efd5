#include "SQLEngine/AETree/Value/AENegate.h"

#include <utility>

#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex::SQLEngine {

AENegate::AENegate(Support::SharedPtr<AEValueExpr> operand) : AEUnaryValueExpr(std::move(operand)) {
    SetContainsParameterFlag(GetOperand()->ContainsParameter());
}

AENegate::AENegate(const AENegate& other) = default;

void AENegate::Accept(AENodeVisitor& visitor) {
    visitor.VisitNegate(this);
}

AENegate* AENegate::Clone() const {
    return new AENegate(*this);
}

AENodeType AENegate::GetNodeType() const {
    return AE_NT_NEGATE;
}

Support::orvex_wstring AENegate::GetLogString() const {
    return Support::orvex_wstring(u"AENegate");
}

}  // namespace Orvex::SQLEngine
