#include "SQLEngine/AETree/Value/AENegate.h"

#include <utility>

#include "SQLEngine/AETree/AEMetadataUtils.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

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

Support::SqlTypeMetadata* AENegate::GetMetadata() {
    Support::SqlTypeMetadata* operand = RequireOperand("GetMetadata")->GetMetadata();
    if (!operand->IsInteger() || !operand->IsUnsigned()) {
        return operand;
    }
    Support::SqlTypeMetadata signedType(*operand);
    signedType.SetUnsigned(false);
    // Made again only when the operand's type changed, so that a description handed out stays put.
    const Support::SqlTypeMetadata* own = GetOwnMetadata();
    if (own == nullptr || !AEMetadataUtils::IsSameType(*own, signedType)) {
        SetMetadata(signedType);
    }
    return GetOwnMetadata();
}

uint32_t AENegate::GetColumnSize() {
    AEValueExpr* operand = RequireOperand("GetColumnSize");
    const uint32_t operandSize = operand->GetColumnSize();
    const Support::SqlTypeMetadata* type = GetMetadata();
    return type == operand->GetMetadata() ? operandSize
                                          : static_cast<uint32_t>(type->GetColumnSize(operandSize));
}

Support::orvex_wstring AENegate::GetLogString() const {
    return Support::orvex_wstring(u"AENegate");
}

}  // namespace Orvex::SQLEngine
