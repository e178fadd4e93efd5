#include "SQLEngine/AETree/Boolean/AENullPredicate.h"

#include <utility>

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kAENullPredicateUnit = "AETree\\Boolean\\AENullPredicate";
}  // namespace

AENullPredicate::AENullPredicate(Support::AutoPtr<AEValueList> values)
    : AENullPredicateBase(std::move(values)) {
    if (GetOperand()->GetNumChildren() == 0) {
        ThrowAEInvalidAet(kAENullPredicateUnit, __LINE__);
    }
}

AENullPredicate::AENullPredicate(const AENullPredicate& other) = default;

void AENullPredicate::Accept(AENodeVisitor& visitor) {
    visitor.VisitNullPredicate(this);
}

AENullPredicate* AENullPredicate::Clone() const {
    return new AENullPredicate(*this);
}

AENodeType AENullPredicate::GetNodeType() const {
    return AE_NT_NULL_PREDICATE;
}

Support::orvex_wstring AENullPredicate::GetLogString() const {
    return Support::orvex_wstring(u"AENullPredicate");
}

bool AENullPredicate::IsPredicate() const {
    return true;
}

Support::SqlTypeMetadata* AENullPredicate::GetCoercedMetadata() {
    AEValueList* values = GetOperand();
    if (values == nullptr || values->GetNumChildren() == 0) {
        ThrowAEInvalidAet(kAENullPredicateUnit, __LINE__);
    }
    return values->GetValue(0)->GetMetadata();
}

const AENullPredicate* AENullPredicate::GetAsNullPredicate() const {
    return this;
}

AENullPredicate* AENullPredicate::GetAsNullPredicate() {
    return this;
}

}  // namespace Orvex::SQLEngine
