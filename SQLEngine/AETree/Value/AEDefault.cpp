#include "SQLEngine/AETree/Value/AEDefault.h"

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

AEDefault::AEDefault(const AEDefault& other)
    : AETerminalExprT<AEValueExpr>(other), m_targetType(other.m_targetType) {}

void AEDefault::Accept(AENodeVisitor& visitor) {
    visitor.VisitDefault(this);
}

AEDefault* AEDefault::Clone() const {
    return new AEDefault(*this);
}

AENodeType AEDefault::GetNodeType() const {
    return AE_NT_DEFAULT;
}

Support::orvex_wstring AEDefault::GetLogString() const {
    return Support::orvex_wstring(u"AEDefault");
}

const AEDefault* AEDefault::GetAsDefault() const {
    return this;
}

AEDefault* AEDefault::GetAsDefault() {
    return this;
}

Support::SqlTypeMetadata* AEDefault::GetMetadata() {
    if (m_targetType == nullptr) {
        ThrowSEInvalidOperation("GetMetadata", "AETree\\Value\\AEDefault", __LINE__);
    }
    return m_targetType;
}

void AEDefault::SetMetadata(Support::SqlTypeMetadata* targetType) {
    m_targetType = targetType;
}

}  // namespace Orvex::SQLEngine
