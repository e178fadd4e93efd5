#include "SQLEngine/AETree/Value/AESubtract.h"

#include <utility>

#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex::SQLEngine {

AESubtract::AESubtract(ICoercionHandler* coercionHandler, Support::SharedPtr<AEValueExpr> left,
                       Support::SharedPtr<AEValueExpr> right)
    : AEBinaryValueExpr(coercionHandler, std::move(left), std::move(right), AE_ARITHMETIC_MINUS) {}

AESubtract::AESubtract(const AESubtract& other) = default;

void AESubtract::Accept(AENodeVisitor& visitor) {
    visitor.VisitSubtract(this);
}

AESubtract* AESubtract::Clone() const {
    return new AESubtract(*this);
}

AENodeType AESubtract::GetNodeType() const {
    return AE_NT_SUBTRACT;
}

Support::orvex_wstring AESubtract::GetLogString() const {
    return Support::orvex_wstring(u"AESubtract");
}

bool AESubtract::UpdateMetadata(DSIExtDataEngineContext*) {
    return RefreshMetadata(AE_ARITHMETIC_MINUS);
}

}  // namespace Orvex::SQLEngine
