#include "SQLEngine/AETree/Boolean/AEExistsPredicate.h"

#include <utility>

#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex::SQLEngine {

AEExistsPredicate::AEExistsPredicate(Support::AutoPtr<AERelationalExpr> subquery)
    : AEExistsPredicateBase(std::move(subquery)) {}

AEExistsPredicate::AEExistsPredicate(const AEExistsPredicate& other) = default;

void AEExistsPredicate::Accept(AENodeVisitor& visitor) {
    visitor.VisitExistsPredicate(this);
}

AEExistsPredicate* AEExistsPredicate::Clone() const {
    return new AEExistsPredicate(*this);
}

AENodeType AEExistsPredicate::GetNodeType() const {
    return AE_NT_EXISTS_PREDICATE;
}

Support::orvex_wstring AEExistsPredicate::GetLogString() const {
    return Support::orvex_wstring(u"AEExistsPredicate");
}

bool AEExistsPredicate::IsPredicate() const {
    return true;
}

const AEExistsPredicate* AEExistsPredicate::GetAsExistsPredicate() const {
    return this;
}

AEExistsPredicate* AEExistsPredicate::GetAsExistsPredicate() {
    return this;
}

}  // namespace Orvex::SQLEngine
