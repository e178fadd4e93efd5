#include "SQLEngine/AETree/Statement/AESearchedUpdate.h"

#include <utility>

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Statement/AECloneValidator.h"
#include "SQLEngine/AETree/Value/AEDefault.h"

namespace Orvex::SQLEngine {

AESearchedUpdate::AESearchedUpdate(Support::AutoPtr<AETable> table,
                                   Support::AutoPtr<AESetClauseList> setClauses,
                                   Support::AutoPtr<AEBooleanExpr> condition)
    : AESearchedUpdateBase(std::move(table), std::move(setClauses), std::move(condition)) {
    AESetClauseList* clauses = GetSecondOperand();
    const uint64_t count = clauses->GetNumChildren();
    for (uint64_t i = 0; i < count; ++i) {
        AESetClause* clause = clauses->GetChild(i)->GetAsSetClause();
        AEValueExpr* value = clause->GetRightOperand();
        if (value->GetNodeType() == AE_NT_DEFAULT) {
            value->GetAsDefault()->SetMetadata(clause->GetLeftOperand()->GetMetadata());
        }
    }
}

AESearchedUpdate::AESearchedUpdate(const AESearchedUpdate& other) = default;

void AESearchedUpdate::Accept(AENodeVisitor& visitor) {
    visitor.VisitSearchedUpdate(this);
}

AESearchedUpdate* AESearchedUpdate::Clone() const {
    Support::AutoPtr<AESearchedUpdate> copy(new AESearchedUpdate(*this));
    AECloneValidator().Validate(copy.get());
    return copy.release();
}

AENodeType AESearchedUpdate::GetNodeType() const {
    return AE_NT_SEARCHED_UPDATE;
}

Support::orvex_wstring AESearchedUpdate::GetLogString() const {
    return Support::orvex_wstring(u"AESearchedUpdate");
}

const AESearchedUpdate* AESearchedUpdate::GetAsSearchedUpdate() const {
    return this;
}

AESearchedUpdate* AESearchedUpdate::GetAsSearchedUpdate() {
    return this;
}

}  // namespace Orvex::SQLEngine
