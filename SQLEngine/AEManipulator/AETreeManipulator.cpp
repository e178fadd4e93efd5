#include "SQLEngine/AEManipulator/AETreeManipulator.h"

#include <utility>

#include "SQLEngine/AEManipulator/AENodeExtractor.h"
#include "SQLEngine/AEManipulator/AERelationalOperandSlot.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AEBinaryBooleanExpr.h"
#include "SQLEngine/AETree/Boolean/AELikePredicate.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Relational/AEBinaryRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AECrossJoin.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/Relational/AEUnaryRelationalExpr.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Statement/AESetClause.h"
#include "SQLEngine/AETree/Value/AEBinaryValueExpr.h"
#include "SQLEngine/AETree/Value/AESearchedCase.h"
#include "SQLEngine/AETree/Value/AESearchedWhenClause.h"
#include "SQLEngine/AETree/Value/AESimpleCase.h"
#include "SQLEngine/AETree/Value/AESimpleWhenClause.h"
#include "SQLEngine/AETree/Value/AEUnaryValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/DSIExt/DSIExtPassdownInformation.h"

namespace Orvex::SQLEngine {

using Support::AutoPtr;
using Support::SharedPtr;

namespace {

constexpr const char* kAETreeManipulatorUnit = "AEManipulator\\AETreeManipulator";

bool ManipulatorIsUnaryKind(AENodeType type) {
    return type == AE_NT_AGGREGATE || type == AE_NT_DISTINCT || type == AE_NT_PROJECT;
}

bool ManipulatorIsJoinKind(AENodeType type) {
    return type == AE_NT_CROSS_JOIN || type == AE_NT_JOIN;
}

// The selection directly above the relation, when its condition is the very condition given: the
// condition already stands where a push would put it.
bool ManipulatorSelectAboveHolds(const AERelationalExpr& relation, const AEBooleanExpr* condition) {
    const AENode* parent = relation.GetParent();
    return parent != nullptr && parent->GetNodeType() == AE_NT_SELECT &&
           parent->GetAsRelationalExpr()->GetAsSelect()->GetSelectCond() == condition;
}

// Refuses, before anything changes, a condition that cannot be taken out of where it stands.
void ManipulatorRequireDetachable(const AEBooleanExpr& condition) {
    const AENode* parent = condition.GetParent();
    if (parent == nullptr) {
        return;
    }
    switch (parent->GetNodeType()) {
    case AE_NT_AND:
        return;
    case AE_NT_SELECT:
        if (parent->GetAsRelationalExpr()->GetAsSelect()->GetSelectCond() == &condition) {
            return;
        }
        break;
    case AE_NT_JOIN:
        if (parent->GetAsRelationalExpr()->GetAsJoin()->GetJoinCond() == &condition) {
            return;
        }
        break;
    default:
        break;
    }
    ThrowSELogicError(kAETreeManipulatorUnit, __LINE__);
}

// (condition AND old); a TRUE left by an earlier move adds nothing and goes.
AutoPtr<AEBooleanExpr> ManipulatorConjoin(AutoPtr<AEBooleanExpr>&& condition, AutoPtr<AEBooleanExpr>&& old) {
    if (old->GetNodeType() == AE_NT_BOOLEAN_TRUE) {
        return std::move(condition);
    }
    return AutoPtr<AEBooleanExpr>(new AEAnd(std::move(condition), std::move(old)));
}

AutoPtr<AERelationalExpr> ManipulatorSelectOver(AutoPtr<AERelationalExpr> operand,
                                                AutoPtr<AEBooleanExpr>&& condition) {
    return AutoPtr<AERelationalExpr>(new AESelect(std::move(operand), std::move(condition)));
}

// Puts the condition into a selection directly above the relation, whose parent's kind the caller
// checked: a new selection in the parent's slot, or the selection already standing there.
void ManipulatorPlaceAbove(AERelationalExpr& relation, AutoPtr<AEBooleanExpr>&& condition) {
    AENode* parent = relation.GetParent();
    const AENodeType type = parent->GetNodeType();
    if (type == AE_NT_SELECT) {
        AETreeManipulator::PushToSelect(std::move(condition), parent->GetAsRelationalExpr());
    } else if (type == AE_NT_QUERY) {
        AETreeManipulator::WrapQueryOperandInSelect(*parent->GetAsStatement()->GetAsQuery(),
                                                    std::move(condition));
    } else if (ManipulatorIsJoinKind(type)) {
        AETreeManipulator::WrapBinaryOperandInSelect(*parent->GetAsRelationalExpr(), &relation,
                                                     std::move(condition));
    } else {
        AETreeManipulator::WrapUnaryOperandInSelect(*parent->GetAsRelationalExpr(), std::move(condition));
    }
}

// Replaces one value slot of a node that types itself again when a part is set: a failed typing puts the
// old value back, so the node keeps a part it can type.
template <class Take, class Set>
SharedPtr<AEValueExpr> ManipulatorSwapValue(Take take, Set set, SharedPtr<AEValueExpr>&& replacement) {
    SharedPtr<AEValueExpr> old = take();
    try {
        set(std::move(replacement));
    } catch (...) {
        SharedPtr<AEValueExpr> failed = take();
        set(SharedPtr<AEValueExpr>(old));
        throw;
    }
    return old;
}

template <class Node>
SharedPtr<AEValueExpr> ManipulatorSwapLeft(Node* node, SharedPtr<AEValueExpr>&& replacement) {
    SharedPtr<AEValueExpr> old = node->TakeLeftOperand();
    node->SetLeftOperand(std::move(replacement));
    return old;
}

template <class Node>
SharedPtr<AEValueExpr> ManipulatorSwapRight(Node* node, SharedPtr<AEValueExpr>&& replacement) {
    SharedPtr<AEValueExpr> old = node->TakeRightOperand();
    node->SetRightOperand(std::move(replacement));
    return old;
}

[[noreturn]] void ManipulatorNoValueSlot(int32_t line) {
    ThrowSEInvalidOperation("ReplaceValueExpr", kAETreeManipulatorUnit, line);
}

SharedPtr<AEValueExpr> ManipulatorReplaceUnderValue(AEValueExpr& parent, AEValueExpr* value,
                                                    SharedPtr<AEValueExpr>&& replacement) {
    if (parent.IsBinaryValueExpr()) {
        AEBinaryValueExpr* node = parent.GetAsBinaryValueExpr();
        if (node->GetLeftOperand() == value) {
            return ManipulatorSwapLeft(node, std::move(replacement));
        }
        if (node->GetRightOperand() == value) {
            return ManipulatorSwapRight(node, std::move(replacement));
        }
        ManipulatorNoValueSlot(__LINE__);
    }
    if (parent.IsUnaryValueExpr()) {
        AEUnaryValueExpr* node = parent.GetAsUnaryValueExpr();
        if (node->GetOperand() != value) {
            ManipulatorNoValueSlot(__LINE__);
        }
        SharedPtr<AEValueExpr> old = node->TakeOperand();
        node->SetOperand(std::move(replacement));
        return old;
    }
    switch (parent.GetNodeType()) {
    case AE_NT_SEARCHED_CASE: {
        AESearchedCase* node = parent.GetAsSearchedCase();
        if (!node->HasElseClause() || node->GetElseClause() != value) {
            ManipulatorNoValueSlot(__LINE__);
        }
        return ManipulatorSwapValue([node] { return node->TakeElseClause(); },
                                    [node](SharedPtr<AEValueExpr> v) { node->SetElseClause(std::move(v)); },
                                    std::move(replacement));
    }
    case AE_NT_SEARCHED_WHEN_CLAUSE: {
        AESearchedWhenClause* node = parent.GetAsSearchedWhenClause();
        if (node->GetRightOperand() != value) {
            ManipulatorNoValueSlot(__LINE__);
        }
        return ManipulatorSwapRight(node, std::move(replacement));
    }
    case AE_NT_SIMPLE_CASE: {
        AESimpleCase* node = parent.GetAsSimpleCase();
        if (node->GetCaseOperand() == value) {
            return ManipulatorSwapValue(
                [node] { return node->TakeCaseOperand(); },
                [node](SharedPtr<AEValueExpr> v) { node->SetCaseOperand(std::move(v)); },
                std::move(replacement));
        }
        if (!node->HasElseClause() || node->GetElseClause() != value) {
            ManipulatorNoValueSlot(__LINE__);
        }
        return ManipulatorSwapValue([node] { return node->TakeElseClause(); },
                                    [node](SharedPtr<AEValueExpr> v) { node->SetElseClause(std::move(v)); },
                                    std::move(replacement));
    }
    case AE_NT_SIMPLE_WHEN_CLAUSE: {
        AESimpleWhenClause* node = parent.GetAsSimpleWhenClause();
        if (node->GetLeftOperand() == value) {
            return ManipulatorSwapLeft(node, std::move(replacement));
        }
        if (node->GetRightOperand() != value) {
            ManipulatorNoValueSlot(__LINE__);
        }
        return ManipulatorSwapRight(node, std::move(replacement));
    }
    default:
        ManipulatorNoValueSlot(__LINE__);
    }
}

}  // namespace

void AETreeManipulator::PushCondition(DSIExtPassdownInformation* information, AEBooleanExpr* condition,
                                      AERelationalExpr* target) {
    if (condition == nullptr || target == nullptr) {
        ThrowSEInvalidArgument(kAETreeManipulatorUnit, __LINE__);
    }
    switch (target->GetNodeType()) {
    case AE_NT_CROSS_JOIN:
        PushToCrossJoin(condition, target);
        return;
    case AE_NT_JOIN:
        if (target->GetAsJoin()->GetJoinType() == AE_INNER_JOIN) {
            PushToJoin(condition, target);
        } else {
            PushToCrossJoin(condition, target);
        }
        return;
    case AE_NT_SELECT:
        if (target->GetAsSelect()->GetSelectCond() == condition) {
            condition->SetOptimized(true);
            return;
        }
        ManipulatorRequireDetachable(*condition);
        PushToSelect(DetachCondition(condition), target);
        return;
    case AE_NT_TABLE:
        PushToTable(information, condition, target);
        return;
    default:
        // No rule moves a condition into this kind of relation; it stays, and is done with.
        condition->SetOptimized(true);
        return;
    }
}

void AETreeManipulator::PushToSelect(AutoPtr<AEBooleanExpr>&& condition, AERelationalExpr* select) {
    if (select == nullptr || select->GetNodeType() != AE_NT_SELECT) {
        ThrowSEInvalidOperation("PushToSelect", kAETreeManipulatorUnit, __LINE__);
    }
    if (!condition) {
        ThrowSEInvalidArgument(kAETreeManipulatorUnit, __LINE__);
    }
    AESelect* node = select->GetAsSelect();
    AutoPtr<AEBooleanExpr> old = node->TakeSelectCond();
    node->SetSelectCond(ManipulatorConjoin(std::move(condition), std::move(old)));
}

void AETreeManipulator::PushToJoin(AEBooleanExpr* condition, AERelationalExpr* join) {
    if (join == nullptr || join->GetNodeType() != AE_NT_JOIN) {
        ThrowSEInvalidOperation("PushToJoin", kAETreeManipulatorUnit, __LINE__);
    }
    if (condition == nullptr) {
        ThrowSEInvalidArgument(kAETreeManipulatorUnit, __LINE__);
    }
    AEJoin* node = join->GetAsJoin();
    if (node->GetJoinType() != AE_INNER_JOIN) {
        ThrowSEInvalidOperation("PushToJoin", kAETreeManipulatorUnit, __LINE__);
    }
    AEBooleanExpr* joinCondition = node->GetJoinCond();
    if (joinCondition == nullptr || AEUtils::ContainsEqualNode(joinCondition, condition)) {
        condition->SetOptimized(true);
        return;
    }
    ManipulatorRequireDetachable(*condition);
    AutoPtr<AEBooleanExpr> detached = DetachCondition(condition);
    AutoPtr<AEBooleanExpr> old = node->TakeJoinCond();
    node->SetJoinCond(ManipulatorConjoin(std::move(detached), std::move(old)));
}

void AETreeManipulator::PushToCrossJoin(AEBooleanExpr* condition, AERelationalExpr* relation) {
    if (condition == nullptr || relation == nullptr) {
        ThrowSEInvalidArgument(kAETreeManipulatorUnit, __LINE__);
    }
    if (ManipulatorSelectAboveHolds(*relation, condition)) {
        condition->SetOptimized(true);
        return;
    }
    const AENode* parent = relation->GetParent();
    if (parent == nullptr) {
        ThrowSEInvalidArgument(kAETreeManipulatorUnit, __LINE__);
    }
    const AENodeType type = parent->GetNodeType();
    if (!ManipulatorIsUnaryKind(type) && !ManipulatorIsJoinKind(type) && type != AE_NT_SELECT &&
        type != AE_NT_QUERY) {
        ThrowSEInvalidArgument(kAETreeManipulatorUnit, __LINE__);
    }
    ManipulatorRequireDetachable(*condition);
    AutoPtr<AEBooleanExpr> detached = DetachCondition(condition);
    // Read again: the detach may have removed a selection, though never the one directly above.
    ManipulatorPlaceAbove(*relation, std::move(detached));
}

void AETreeManipulator::PushToTable(DSIExtPassdownInformation* information, AEBooleanExpr* condition,
                                    AERelationalExpr* table) {
    if (table == nullptr || table->GetNodeType() != AE_NT_TABLE) {
        ThrowSEInvalidOperation("PushToTable", kAETreeManipulatorUnit, __LINE__);
    }
    if (condition == nullptr) {
        ThrowSEInvalidArgument(kAETreeManipulatorUnit, __LINE__);
    }
    AENode* parent = table->GetParent();
    if (parent == nullptr) {
        ThrowSEInvalidArgument(kAETreeManipulatorUnit, __LINE__);
    }
    const AENodeType type = parent->GetNodeType();
    if (!ManipulatorIsUnaryKind(type) && !ManipulatorIsJoinKind(type) && type != AE_NT_SELECT) {
        ThrowSEInvalidArgument(kAETreeManipulatorUnit, __LINE__);
    }
    const bool keep = ManipulatorSelectAboveHolds(*table, condition) ||
                      (ManipulatorIsJoinKind(type) && information != nullptr &&
                       !information->CanPushFilterIntoJoin(condition) &&
                       information->ShouldKeepFilterAboveJoin(parent->GetAsRelationalExpr()));
    if (!keep) {
        ManipulatorRequireDetachable(*condition);
    }
    condition->SetOptimized(true);
    if (keep) {
        return;
    }
    AutoPtr<AEBooleanExpr> detached = DetachCondition(condition);
    ManipulatorPlaceAbove(*table, std::move(detached));
}

void AETreeManipulator::ConvertCrossJoinToJoin(AERelationalExpr* crossJoin, AERelationalExpr* select) {
    if (crossJoin == nullptr || select == nullptr) {
        ThrowSEInvalidArgument(kAETreeManipulatorUnit, __LINE__);
    }
    if (crossJoin->GetNodeType() != AE_NT_CROSS_JOIN || select->GetNodeType() != AE_NT_SELECT ||
        select->GetAsSelect()->GetOperand() != crossJoin) {
        ThrowSEInvalidOperation("ConvertCrossJoinToJoin", kAETreeManipulatorUnit, __LINE__);
    }
    AERelationalOperandSlot slot = AERelationalOperandSlot::Find(select->GetParent(), select);
    if (!slot.IsFound()) {
        ThrowSEInvalidOperation("ReplaceRelExprOperand", kAETreeManipulatorUnit, __LINE__);
    }
    AESelect* selection = select->GetAsSelect();
    AutoPtr<AERelationalExpr> product = selection->TakeOperand();
    AEBinaryRelationalExpr* operands = product->GetAsBinaryRelationalExpr();
    AutoPtr<AERelationalExpr> left = operands->TakeLeftOperand();
    AutoPtr<AERelationalExpr> right = operands->TakeRightOperand();
    AutoPtr<AERelationalExpr> join(
        new AEJoin(AE_INNER_JOIN, std::move(left), std::move(right), selection->TakeSelectCond()));
    AutoPtr<AERelationalExpr> replaced = slot.Take();
    slot.Set(std::move(join));
}

void AETreeManipulator::ConvertJoinToCrossJoin(AERelationalExpr* join) {
    if (join == nullptr) {
        ThrowSEInvalidArgument(kAETreeManipulatorUnit, __LINE__);
    }
    if (join->GetNodeType() != AE_NT_JOIN || join->GetAsJoin()->GetJoinType() != AE_INNER_JOIN ||
        join->GetAsJoin()->GetJoinCond() == nullptr ||
        join->GetAsJoin()->GetJoinCond()->GetNodeType() != AE_NT_BOOLEAN_TRUE) {
        ThrowSEInvalidOperation("ConvertJoinToCrossJoin", kAETreeManipulatorUnit, __LINE__);
    }
    AERelationalOperandSlot slot = AERelationalOperandSlot::Find(join->GetParent(), join);
    if (!slot.IsFound()) {
        ThrowSEInvalidOperation("ReplaceRelExprOperand", kAETreeManipulatorUnit, __LINE__);
    }
    AEJoin* node = join->GetAsJoin();
    AutoPtr<AERelationalExpr> left = node->TakeLeftOperand();
    AutoPtr<AERelationalExpr> right = node->TakeRightOperand();
    AutoPtr<AERelationalExpr> product(new AECrossJoin(std::move(left), std::move(right)));
    AutoPtr<AERelationalExpr> replaced = slot.Take();
    slot.Set(std::move(product));
}

void AETreeManipulator::ReplaceRelExprOperand(AENode& parent, AERelationalExpr* operand,
                                              AutoPtr<AERelationalExpr>&& replacement) {
    if (!replacement) {
        ThrowSEInvalidArgument(kAETreeManipulatorUnit, __LINE__);
    }
    AERelationalOperandSlot slot = AERelationalOperandSlot::Find(&parent, operand);
    if (!slot.IsFound()) {
        ThrowSEInvalidOperation("ReplaceRelExprOperand", kAETreeManipulatorUnit, __LINE__);
    }
    AutoPtr<AERelationalExpr> old = slot.Take();
    slot.Set(std::move(replacement));
}

void AETreeManipulator::ReplaceCondition(AENode& parent, AutoPtr<AEBooleanExpr>&& condition, bool left) {
    if (parent.IsBooleanExpr()) {
        ReplaceBooleanOperand(parent, std::move(condition), left);
        return;
    }
    if (parent.IsRelationalExpr()) {
        ReplaceRelationalCondition(parent, std::move(condition));
        return;
    }
    ThrowSELogicError(kAETreeManipulatorUnit, __LINE__);
}

void AETreeManipulator::ReplaceBooleanOperand(AENode& parent, AutoPtr<AEBooleanExpr>&& condition, bool left) {
    if (!condition) {
        ThrowSEInvalidArgument(kAETreeManipulatorUnit, __LINE__);
    }
    AEBooleanExpr* node = parent.GetAsBooleanExpr();
    const AENodeType type = node->GetNodeType();
    if (type == AE_NT_AND || type == AE_NT_OR) {
        AEBinaryBooleanExpr* binary = node->GetAsBinaryBooleanExpr();
        if (left) {
            AutoPtr<AEBooleanExpr> old = binary->TakeLeftOperand();
            binary->SetLeftOperand(std::move(condition));
        } else {
            AutoPtr<AEBooleanExpr> old = binary->TakeRightOperand();
            binary->SetRightOperand(std::move(condition));
        }
        return;
    }
    AENot* negation = node->GetAsNot();
    AutoPtr<AEBooleanExpr> old = negation->TakeOperand();
    negation->SetOperand(std::move(condition));
}

void AETreeManipulator::ReplaceRelationalCondition(AENode& parent, AutoPtr<AEBooleanExpr>&& condition) {
    // Refused before anything is taken out, so a failure leaves the parent whole.
    if (!condition) {
        ThrowSEInvalidArgument(kAETreeManipulatorUnit, __LINE__);
    }
    AERelationalExpr* relation = parent.GetAsRelationalExpr();
    if (parent.GetNodeType() == AE_NT_SELECT) {
        AESelect* select = relation->GetAsSelect();
        AutoPtr<AEBooleanExpr> old = select->TakeSelectCond();
        select->SetSelectCond(std::move(condition));
        return;
    }
    AEJoin* join = relation->GetAsJoin();
    AutoPtr<AEBooleanExpr> old = join->TakeJoinCond();
    join->SetJoinCond(std::move(condition));
}

SharedPtr<AEValueExpr> AETreeManipulator::ReplaceValueExpr(AEValueExpr* value,
                                                           SharedPtr<AEValueExpr> replacement) {
    if (value == nullptr || !replacement) {
        ThrowSEInvalidArgument(kAETreeManipulatorUnit, __LINE__);
    }
    AENode* parent = value->GetParent();
    if (parent == nullptr) {
        ManipulatorNoValueSlot(__LINE__);
    }
    if (parent->GetNodeType() == AE_NT_VALUE_LIST) {
        AEValueList* list = parent->GetAsValueList();
        for (uint64_t i = 0; i < list->GetNumChildren(); ++i) {
            if (list->GetValue(i) == value) {
                return list->ReplaceNode(i, std::move(replacement));
            }
        }
        ManipulatorNoValueSlot(__LINE__);
    }
    if (parent->IsValueExpr()) {
        return ManipulatorReplaceUnderValue(*parent->GetAsValueExpr(), value, std::move(replacement));
    }
    if (parent->GetNodeType() == AE_NT_LIKE_PREDICATE) {
        AELikePredicate* like = parent->GetAsBooleanExpr()->GetAsLikePredicate();
        if (like->GetLeftOperand() == value) {
            return ManipulatorSwapLeft(like, std::move(replacement));
        }
        if (like->GetRightOperand() == value) {
            return ManipulatorSwapRight(like, std::move(replacement));
        }
        if (like->GetEscapeChar() != value) {
            ManipulatorNoValueSlot(__LINE__);
        }
        SharedPtr<AEValueExpr> old = like->TakeEscapeCharacter();
        like->SetEscapeCharacter(std::move(replacement));
        return old;
    }
    if (parent->GetNodeType() == AE_NT_TOP) {
        AETop* top = parent->GetAsRelationalExpr()->GetAsTop();
        if (top->GetTopNExpr() != value) {
            ManipulatorNoValueSlot(__LINE__);
        }
        return top->ReplaceTopNExpr(std::move(replacement));
    }
    if (parent->GetNodeType() == AE_NT_SET_CLAUSE) {
        AESetClause* clause = parent->GetAsSetClause();
        if (clause->GetRightOperand() != value) {
            ManipulatorNoValueSlot(__LINE__);
        }
        return ManipulatorSwapRight(clause, std::move(replacement));
    }
    ManipulatorNoValueSlot(__LINE__);
}

AutoPtr<AEBooleanExpr> AETreeManipulator::DetachCondition(AEBooleanExpr* condition) {
    if (condition == nullptr) {
        ThrowSEInvalidArgument(kAETreeManipulatorUnit, __LINE__);
    }
    AutoPtr<AEBooleanExpr> detached;
    if (condition->GetParent() == nullptr) {
        detached.reset(condition);
    } else {
        detached = ExtractFromParent(*condition->GetParent(), *condition);
        if (!detached) {
            ThrowSELogicError(kAETreeManipulatorUnit, __LINE__);
        }
    }
    detached->SetOptimized(true);
    return detached;
}

AutoPtr<AEBooleanExpr> AETreeManipulator::ExtractFromParent(AENode& parent, AEBooleanExpr& condition) {
    if (parent.IsBooleanExpr()) {
        return AENodeExtractor::ExtractBooleanExpr(parent, condition);
    }
    if (parent.IsRelationalExpr()) {
        AERelationalExpr* relation = parent.GetAsRelationalExpr();
        const AENodeType type = relation->GetNodeType();
        const bool holds = (type == AE_NT_SELECT && relation->GetAsSelect()->GetSelectCond() == &condition) ||
                           (type == AE_NT_JOIN && relation->GetAsJoin()->GetJoinCond() == &condition);
        if (holds) {
            return AENodeExtractor::ExtractCondition(*relation);
        }
    }
    ThrowSELogicError(kAETreeManipulatorUnit, __LINE__);
}

void AETreeManipulator::WrapQueryOperandInSelect(AEQuery& query, AutoPtr<AEBooleanExpr>&& condition) {
    if (!condition) {
        ThrowSEInvalidArgument(kAETreeManipulatorUnit, __LINE__);
    }
    AERelationalOperandSlot slot = AERelationalOperandSlot::Find(&query, query.GetOperand());
    if (query.GetOperand() == nullptr || !query.GetOperand()->IsRelationalExpr() || !slot.IsFound()) {
        ThrowSEInvalidArgument(kAETreeManipulatorUnit, __LINE__);
    }
    slot.Set(ManipulatorSelectOver(slot.Take(), std::move(condition)));
}

void AETreeManipulator::WrapUnaryOperandInSelect(AERelationalExpr& relation,
                                                 AutoPtr<AEBooleanExpr>&& condition) {
    if (!condition) {
        ThrowSEInvalidArgument(kAETreeManipulatorUnit, __LINE__);
    }
    AEUnaryRelationalExpr* unary = relation.GetAsUnaryRelationalExpr();
    if (unary->GetOperand() == nullptr) {
        ThrowSEInvalidArgument(kAETreeManipulatorUnit, __LINE__);
    }
    unary->SetOperand(ManipulatorSelectOver(unary->TakeOperand(), std::move(condition)));
}

void AETreeManipulator::WrapBinaryOperandInSelect(AERelationalExpr& relation, AERelationalExpr* target,
                                                  AutoPtr<AEBooleanExpr>&& condition) {
    if (!condition) {
        ThrowSEInvalidArgument(kAETreeManipulatorUnit, __LINE__);
    }
    relation.GetAsBinaryRelationalExpr();
    AERelationalOperandSlot slot = AERelationalOperandSlot::Find(&relation, target);
    if (!slot.IsFound()) {
        ThrowSEInvalidArgument(kAETreeManipulatorUnit, __LINE__);
    }
    condition->SetOptimized(true);
    slot.Set(ManipulatorSelectOver(slot.Take(), std::move(condition)));
}

void AETreeManipulator::ReplaceOperand(AERelationalExpr& relation, AutoPtr<AERelationalExpr>&& operand) {
    const AENodeType type = relation.GetNodeType();
    if (!operand || (!ManipulatorIsUnaryKind(type) && type != AE_NT_SELECT)) {
        ThrowSEInvalidArgument(kAETreeManipulatorUnit, __LINE__);
    }
    AEUnaryRelationalExpr* unary = relation.GetAsUnaryRelationalExpr();
    AutoPtr<AERelationalExpr> old = unary->TakeOperand();
    unary->SetOperand(std::move(operand));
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
