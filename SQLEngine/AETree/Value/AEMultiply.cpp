#include "SQLEngine/AETree/Value/AEMultiply.h"

#include <utility>

#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex::SQLEngine {

AEMultiply::AEMultiply(ICoercionHandler* coercionHandler, Support::SharedPtr<AEValueExpr> left,
                       Support::SharedPtr<AEValueExpr> right)
    : AEBinaryValueExpr(coercionHandler, std::move(left), std::move(right), AE_ARITHMETIC_MULTIPLY) {}

AEMultiply::AEMultiply(const AEMultiply& other) = default;

void AEMultiply::Accept(AENodeVisitor& visitor) {
    visitor.VisitMultiply(this);
}

AEMultiply* AEMultiply::Clone() const {
    return new AEMultiply(*this);
}

AENodeType AEMultiply::GetNodeType() const {
    return AE_NT_MULTIPLY;
}

Support::orvex_wstring AEMultiply::GetLogString() const {
    return Support::orvex_wstring(u"AEMultiply");
}

bool AEMultiply::IsEqual(const AENode* other) const {
    return IsEqualInEitherOrder(other);
}

bool AEMultiply::UpdateMetadata(DSIExtDataEngineContext*) {
    return RefreshMetadata(AE_ARITHMETIC_MULTIPLY);
}

}  // namespace Orvex::SQLEngine
