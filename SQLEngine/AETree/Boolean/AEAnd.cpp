#include "SQLEngine/AETree/Boolean/AEAnd.h"

#include <utility>

#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex::SQLEngine {

AEAnd::AEAnd(Support::AutoPtr<AEBooleanExpr> left, Support::AutoPtr<AEBooleanExpr> right)
    : AEBinaryBooleanExpr(std::move(left), std::move(right)) {}

AEAnd::AEAnd(const AEAnd& other) = default;

void AEAnd::Accept(AENodeVisitor& visitor) {
    visitor.VisitAnd(this);
}

AEAnd* AEAnd::Clone() const {
    return new AEAnd(*this);
}

AENodeType AEAnd::GetNodeType() const {
    return AE_NT_AND;
}

Support::orvex_wstring AEAnd::GetLogString() const {
    return Support::orvex_wstring(u"AEAnd");
}

const AEAnd* AEAnd::GetAsAnd() const {
    return this;
}

AEAnd* AEAnd::GetAsAnd() {
    return this;
}

}  // namespace Orvex::SQLEngine
