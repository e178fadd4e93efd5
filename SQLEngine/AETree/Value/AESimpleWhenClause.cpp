#include "SQLEngine/AETree/Value/AESimpleWhenClause.h"

#include <utility>

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kAESimpleWhenClauseUnit = "AETree\\Value\\AESimpleWhenClause";
}  // namespace

AESimpleWhenClause::AESimpleWhenClause(Support::SharedPtr<AEValueExpr> value,
                                       Support::SharedPtr<AEValueExpr> result)
    : AEBinaryExprT(std::move(value), std::move(result)) {}

// The comparison type belongs to the simple CASE, which sets it again on the copy.
AESimpleWhenClause::AESimpleWhenClause(const AESimpleWhenClause& other) : AEBinaryExprT(other) {}

AESimpleWhenClause::~AESimpleWhenClause() = default;

void AESimpleWhenClause::Accept(AENodeVisitor& visitor) {
    visitor.VisitSimpleWhenClause(this);
}

AESimpleWhenClause* AESimpleWhenClause::Clone() const {
    return new AESimpleWhenClause(*this);
}

AENodeType AESimpleWhenClause::GetNodeType() const {
    return AE_NT_SIMPLE_WHEN_CLAUSE;
}

Support::orvex_wstring AESimpleWhenClause::GetLogString() const {
    return Support::orvex_wstring(u"AESimpleWhenClause");
}

const AESimpleWhenClause* AESimpleWhenClause::GetAsSimpleWhenClause() const {
    return this;
}

AESimpleWhenClause* AESimpleWhenClause::GetAsSimpleWhenClause() {
    return this;
}

Support::SqlTypeMetadata* AESimpleWhenClause::GetMetadata() {
    if (GetRightOperand() == nullptr) {
        ThrowSEInvalidOperation("GetMetadata", kAESimpleWhenClauseUnit, __LINE__);
    }
    return GetRightOperand()->GetMetadata();
}

bool AESimpleWhenClause::UpdateMetadata(DSIExtDataEngineContext*) {
    return true;
}

DSI::DSIColumnMetadata* AESimpleWhenClause::GetColumnMetadata() {
    if (GetRightOperand() == nullptr) {
        ThrowSEInvalidOperation("GetColumnMetadata", kAESimpleWhenClauseUnit, __LINE__);
    }
    return GetRightOperand()->GetColumnMetadata();
}

}  // namespace Orvex::SQLEngine
