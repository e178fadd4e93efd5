#include "SQLEngine/AETree/Value/AESearchedWhenClause.h"

#include <utility>

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kAESearchedWhenClauseUnit = "AETree\\Value\\AESearchedWhenClause";
}  // namespace

AESearchedWhenClause::AESearchedWhenClause(Support::AutoPtr<AEBooleanExpr> condition,
                                           Support::SharedPtr<AEValueExpr> result)
    : AEBinaryExprT(std::move(condition), std::move(result)) {}

AESearchedWhenClause::AESearchedWhenClause(const AESearchedWhenClause& other) = default;

AESearchedWhenClause::~AESearchedWhenClause() = default;

void AESearchedWhenClause::Accept(AENodeVisitor& visitor) {
    visitor.VisitSearchedWhenClause(this);
}

AESearchedWhenClause* AESearchedWhenClause::Clone() const {
    return new AESearchedWhenClause(*this);
}

AENodeType AESearchedWhenClause::GetNodeType() const {
    return AE_NT_SEARCHED_WHEN_CLAUSE;
}

Support::orvex_wstring AESearchedWhenClause::GetLogString() const {
    return Support::orvex_wstring(u"AESearchedWhenClause");
}

const AESearchedWhenClause* AESearchedWhenClause::GetAsSearchedWhenClause() const {
    return this;
}

AESearchedWhenClause* AESearchedWhenClause::GetAsSearchedWhenClause() {
    return this;
}

Support::SqlTypeMetadata* AESearchedWhenClause::GetMetadata() {
    if (GetRightOperand() == nullptr) {
        ThrowSEInvalidOperation("GetMetadata", kAESearchedWhenClauseUnit, __LINE__);
    }
    return GetRightOperand()->GetMetadata();
}

bool AESearchedWhenClause::UpdateMetadata(DSIExtDataEngineContext*) {
    return true;
}

DSI::DSIColumnMetadata* AESearchedWhenClause::GetColumnMetadata() {
    if (GetRightOperand() == nullptr) {
        ThrowSEInvalidOperation("GetColumnMetadata", kAESearchedWhenClauseUnit, __LINE__);
    }
    return GetRightOperand()->GetColumnMetadata();
}

}  // namespace Orvex::SQLEngine
