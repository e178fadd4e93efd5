#include "SQLEngine/AEManipulator/AENodeExtractor.h"

#include <utility>

#include "SQLEngine/AEManipulator/AERelationalOperandSlot.h"
#include "SQLEngine/AETree/Boolean/AEBinaryBooleanExpr.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AEUnaryRelationalExpr.h"
#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kAENodeExtractorUnit = "AEManipulator\\AENodeExtractor";

// Where an AND can hand its place to one of its operands.
bool NodeExtractorCanReplaceAnd(const AENode& conjunction) {
    const AENode* parent = conjunction.GetParent();
    if (parent == nullptr) {
        return false;
    }
    switch (parent->GetNodeType()) {
    case AE_NT_SELECT:
        return parent->GetAsRelationalExpr()->GetAsSelect()->GetSelectCond() == &conjunction;
    case AE_NT_JOIN:
        return parent->GetAsRelationalExpr()->GetAsJoin()->GetJoinCond() == &conjunction;
    case AE_NT_AND:
        return true;
    default:
        return false;
    }
}

// The slot that holds a one-operand relational node, when its operand can take its place there.
AERelationalOperandSlot NodeExtractorRemovalSlot(AERelationalExpr& relation) {
    if (!relation.IsUnaryRelationalExpr() || relation.GetAsUnaryRelationalExpr()->GetOperand() == nullptr) {
        ThrowSEInvalidArgument(kAENodeExtractorUnit, __LINE__);
    }
    if (relation.GetParent() == nullptr) {
        ThrowSEInvalidOperation("ExtractRelationalExprFromTree", kAENodeExtractorUnit, __LINE__);
    }
    AERelationalOperandSlot slot = AERelationalOperandSlot::Find(relation.GetParent(), &relation);
    if (!slot.IsFound()) {
        ThrowSEInvalidArgument(kAENodeExtractorUnit, __LINE__);
    }
    return slot;
}

}  // namespace

Support::AutoPtr<AEBooleanExpr> AENodeExtractor::ExtractBooleanExpr(AENode& parent,
                                                                    AEBooleanExpr& condition) {
    switch (parent.GetNodeType()) {
    case AE_NT_AND: {
        AEBinaryBooleanExpr* conjunction = parent.GetAsBooleanExpr()->GetAsBinaryBooleanExpr();
        const bool isLeft = conjunction->GetLeftOperand() == &condition;
        if ((!isLeft && conjunction->GetRightOperand() != &condition) ||
            !NodeExtractorCanReplaceAnd(parent)) {
            ThrowSEInvalidOperation("ExtractAnd", kAENodeExtractorUnit, __LINE__);
        }
        Support::AutoPtr<AEBooleanExpr> taken =
            isLeft ? conjunction->TakeLeftOperand() : conjunction->TakeRightOperand();
        ExtractAnd(parent, isLeft);
        return taken;
    }
    case AE_NT_NOT:
    case AE_NT_OR:
        return Support::AutoPtr<AEBooleanExpr>();
    default:
        ThrowSEInvalidArgument(kAENodeExtractorUnit, __LINE__);
    }
}

void AENodeExtractor::ExtractAnd(AENode& conjunction, bool keepRight) {
    if (conjunction.GetNodeType() != AE_NT_AND || !NodeExtractorCanReplaceAnd(conjunction)) {
        ThrowSEInvalidOperation("ExtractAnd", kAENodeExtractorUnit, __LINE__);
    }
    AEBinaryBooleanExpr* node = conjunction.GetAsBooleanExpr()->GetAsBinaryBooleanExpr();
    if ((keepRight ? node->GetRightOperand() : node->GetLeftOperand()) == nullptr) {
        ThrowSEInvalidOperation("ExtractAnd", kAENodeExtractorUnit, __LINE__);
    }
    Support::AutoPtr<AEBooleanExpr> kept = keepRight ? node->TakeRightOperand() : node->TakeLeftOperand();
    AENode* parent = conjunction.GetParent();
    Support::AutoPtr<AEBooleanExpr> old;
    switch (parent->GetNodeType()) {
    case AE_NT_SELECT: {
        AESelect* select = parent->GetAsRelationalExpr()->GetAsSelect();
        old = select->TakeSelectCond();
        select->SetSelectCond(std::move(kept));
        return;
    }
    case AE_NT_JOIN: {
        AEJoin* join = parent->GetAsRelationalExpr()->GetAsJoin();
        old = join->TakeJoinCond();
        join->SetJoinCond(std::move(kept));
        return;
    }
    default: {
        AEBinaryBooleanExpr* outer = parent->GetAsBooleanExpr()->GetAsBinaryBooleanExpr();
        if (outer->GetLeftOperand() == &conjunction) {
            old = outer->TakeLeftOperand();
            outer->SetLeftOperand(std::move(kept));
        } else {
            old = outer->TakeRightOperand();
            outer->SetRightOperand(std::move(kept));
        }
        return;
    }
    }
}

Support::AutoPtr<AEBooleanExpr> AENodeExtractor::ExtractCondition(AERelationalExpr& relation) {
    if (relation.GetNodeType() == AE_NT_JOIN) {
        AEJoin* join = relation.GetAsJoin();
        Support::AutoPtr<AEBooleanExpr> condition = join->TakeJoinCond();
        join->SetJoinCond(Support::AutoPtr<AEBooleanExpr>(new AEBooleanTrue()));
        return condition;
    }
    if (relation.GetNodeType() != AE_NT_SELECT) {
        ThrowSEInvalidArgument(kAENodeExtractorUnit, __LINE__);
    }
    // Checked first: the selection must be removable before its condition is taken.
    NodeExtractorRemovalSlot(relation);
    AESelect* select = relation.GetAsSelect();
    Support::AutoPtr<AEBooleanExpr> condition = select->TakeSelectCond();
    select->SetSelectCond(Support::AutoPtr<AEBooleanExpr>(new AEBooleanTrue()));
    ExtractRelationalExprFromTree(relation);
    return condition;
}

void AENodeExtractor::ExtractRelationalExprFromTree(AERelationalExpr& relation) {
    AERelationalOperandSlot slot = NodeExtractorRemovalSlot(relation);
    Support::AutoPtr<AERelationalExpr> removed = slot.Take();
    Support::AutoPtr<AERelationalExpr> operand = removed->GetAsUnaryRelationalExpr()->TakeOperand();
    slot.Set(std::move(operand));
}

}  // namespace Orvex::SQLEngine
