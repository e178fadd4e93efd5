#include "SQLEngine/AETree/Statement/AESearchedDelete.h"

#include <utility>

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Statement/AECloneValidator.h"

namespace Orvex::SQLEngine {

AESearchedDelete::AESearchedDelete(Support::AutoPtr<AETable> table, Support::AutoPtr<AEBooleanExpr> condition)
    : AESearchedDeleteBase(std::move(table), std::move(condition)) {}

AESearchedDelete::AESearchedDelete(const AESearchedDelete& other) = default;

void AESearchedDelete::Accept(AENodeVisitor& visitor) {
    visitor.VisitSearchedDelete(this);
}

// The copy's columns still name the original's relations until the validator rebinds them.
AESearchedDelete* AESearchedDelete::Clone() const {
    Support::AutoPtr<AESearchedDelete> copy(new AESearchedDelete(*this));
    AECloneValidator().Validate(copy.get());
    return copy.release();
}

AENodeType AESearchedDelete::GetNodeType() const {
    return AE_NT_SEARCHED_DELETE;
}

Support::orvex_wstring AESearchedDelete::GetLogString() const {
    return Support::orvex_wstring(u"AESearchedDelete");
}

const AESearchedDelete* AESearchedDelete::GetAsSearchedDelete() const {
    return this;
}

AESearchedDelete* AESearchedDelete::GetAsSearchedDelete() {
    return this;
}

}  // namespace Orvex::SQLEngine
