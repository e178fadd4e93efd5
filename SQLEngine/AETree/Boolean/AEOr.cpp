#include "SQLEngine/AETree/Boolean/AEOr.h"

#include <utility>

#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex::SQLEngine {

AEOr::AEOr(Support::AutoPtr<AEBooleanExpr> left, Support::AutoPtr<AEBooleanExpr> right)
    : AEBinaryBooleanExpr(std::move(left), std::move(right)) {}

AEOr::AEOr(const AEOr& other) = default;

void AEOr::Accept(AENodeVisitor& visitor) {
    visitor.VisitOr(this);
}

AEOr* AEOr::Clone() const {
    return new AEOr(*this);
}

AENodeType AEOr::GetNodeType() const {
    return AE_NT_OR;
}

Support::orvex_wstring AEOr::GetLogString() const {
    return Support::orvex_wstring(u"AEOr");
}

const AEOr* AEOr::GetAsOr() const {
    return this;
}

AEOr* AEOr::GetAsOr() {
    return this;
}

}  // namespace Orvex::SQLEngine
