#include "SQLEngine/AETree/Value/AEAdd.h"

#include <utility>

#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex::SQLEngine {

AEAdd::AEAdd(ICoercionHandler* coercionHandler, Support::SharedPtr<AEValueExpr> left,
             Support::SharedPtr<AEValueExpr> right)
    : AEBinaryValueExpr(coercionHandler, std::move(left), std::move(right), AE_ARITHMETIC_PLUS) {}

AEAdd::AEAdd(const AEAdd& other) = default;

void AEAdd::Accept(AENodeVisitor& visitor) {
    visitor.VisitAdd(this);
}

AEAdd* AEAdd::Clone() const {
    return new AEAdd(*this);
}

AENodeType AEAdd::GetNodeType() const {
    return AE_NT_ADD;
}

Support::orvex_wstring AEAdd::GetLogString() const {
    return Support::orvex_wstring(u"AEAdd");
}

bool AEAdd::IsEqual(const AENode* other) const {
    return IsEqualInEitherOrder(other);
}

bool AEAdd::UpdateMetadata(DSIExtDataEngineContext*) {
    return RefreshMetadata(AE_ARITHMETIC_PLUS);
}

}  // namespace Orvex::SQLEngine
