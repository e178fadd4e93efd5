#include "SQLEngine/AEManipulator/AETreeManipulator.h"

#include <utility>

#include "SQLEngine/AETree/Boolean/AEBinaryBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AEBinaryRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kAETreeManipulatorUnit = "AEManipulator\\AETreeManipulator";
}  // namespace

void AETreeManipulator::ReplaceRelationalCondition(AENode& parent,
                                                   Support::AutoPtr<AEBooleanExpr>&& condition) {
    // Refused before anything is taken out, so a failure leaves the parent whole.
    if (!condition) {
        ThrowSEInvalidArgument(kAETreeManipulatorUnit, __LINE__);
    }
    AERelationalExpr* relation = parent.GetAsRelationalExpr();
    if (parent.GetNodeType() == AE_NT_SELECT) {
        AESelect* select = relation->GetAsSelect();
        Support::AutoPtr<AEBooleanExpr> old = select->TakeSelectCond();
        select->SetSelectCond(std::move(condition));
        return;
    }
    AEJoin* join = relation->GetAsJoin();
    Support::AutoPtr<AEBooleanExpr> old = join->TakeJoinCond();
    join->SetJoinCond(std::move(condition));
}

bool AETreeManipulator::IsLeftOperand(const AENode& parent, const AENode& node) {
    if (parent.IsBooleanExpr()) {
        const AEBooleanExpr* condition = parent.GetAsBooleanExpr();
        if (condition->IsBinaryBooleanExpr()) {
            return condition->GetAsBinaryBooleanExpr()->GetLeftOperand()->IsEqual(&node);
        }
    }
    if (parent.IsRelationalExpr()) {
        const AERelationalExpr* relation = parent.GetAsRelationalExpr();
        if (relation->IsBinaryRelationalExpr()) {
            return relation->GetAsBinaryRelationalExpr()->GetLeftOperand()->IsEqual(&node);
        }
    }
    return true;
}

}  // namespace Orvex::SQLEngine
