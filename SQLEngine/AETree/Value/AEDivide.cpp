#include "SQLEngine/AETree/Value/AEDivide.h"

#include <utility>

#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex::SQLEngine {

AEDivide::AEDivide(ICoercionHandler* coercionHandler, Support::SharedPtr<AEValueExpr> left,
                   Support::SharedPtr<AEValueExpr> right)
    : AEBinaryValueExpr(coercionHandler, std::move(left), std::move(right), AE_ARITHMETIC_DIVIDE) {}

AEDivide::AEDivide(const AEDivide& other) = default;

void AEDivide::Accept(AENodeVisitor& visitor) {
    visitor.VisitDivide(this);
}

AEDivide* AEDivide::Clone() const {
    return new AEDivide(*this);
}

AENodeType AEDivide::GetNodeType() const {
    return AE_NT_DIVIDE;
}

Support::orvex_wstring AEDivide::GetLogString() const {
    return Support::orvex_wstring(u"AEDivide");
}

bool AEDivide::UpdateMetadata(DSIExtDataEngineContext*) {
    return RefreshMetadata(AE_ARITHMETIC_DIVIDE);
}

}  // namespace Orvex::SQLEngine
