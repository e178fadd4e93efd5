#include "SQLEngine/AETree/Boolean/AENot.h"

#include <utility>

#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex::SQLEngine {

AENot::AENot(Support::AutoPtr<AEBooleanExpr> operand) : AENotBase(std::move(operand)) {}

AENot::AENot(const AENot& other) = default;

void AENot::Accept(AENodeVisitor& visitor) {
    visitor.VisitNot(this);
}

AENot* AENot::Clone() const {
    return new AENot(*this);
}

AENodeType AENot::GetNodeType() const {
    return AE_NT_NOT;
}

Support::orvex_wstring AENot::GetLogString() const {
    return Support::orvex_wstring(u"AENot");
}

const AENot* AENot::GetAsNot() const {
    return this;
}

AENot* AENot::GetAsNot() {
    return this;
}

}  // namespace Orvex::SQLEngine
