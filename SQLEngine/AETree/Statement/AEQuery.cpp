#include "SQLEngine/AETree/Statement/AEQuery.h"

#include <utility>

#include "DSI/IColumns.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Statement/AECloneValidator.h"

namespace Orvex::SQLEngine {

AEQuery::AEQuery(Support::AutoPtr<AEQueryOperation> operation) : AEQueryBase(std::move(operation)) {}

AEQuery::AEQuery(const AEQuery& other) = default;

void AEQuery::Accept(AENodeVisitor& visitor) {
    visitor.VisitQuery(this);
}

// The copy's columns still name the original's relations until the validator rebinds them.
AEQuery* AEQuery::Clone() const {
    Support::AutoPtr<AEQuery> copy(new AEQuery(*this));
    AECloneValidator().Validate(copy.get());
    return copy.release();
}

AENodeType AEQuery::GetNodeType() const {
    return AE_NT_QUERY;
}

Support::orvex_wstring AEQuery::GetLogString() const {
    return Support::orvex_wstring(u"AEQuery");
}

const AEQuery* AEQuery::GetAsQuery() const {
    return this;
}

AEQuery* AEQuery::GetAsQuery() {
    return this;
}

Support::AutoPtr<DSI::IColumns> AEQuery::GetColumns() {
    return GetOperand()->GetColumnsView();
}

}  // namespace Orvex::SQLEngine
