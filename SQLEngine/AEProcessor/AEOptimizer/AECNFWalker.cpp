#include "SQLEngine/AEProcessor/AEOptimizer/AECNFWalker.h"

#include <utility>
#include <vector>

#include "SQLEngine/AETree/Boolean/AEBinaryBooleanExpr.h"
#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kAECNFWalkerUnit = "AEOptimizer\\AECNFWalker";
}  // namespace

AECNFWalker::AECNFWalker(Support::AutoPtr<AEBooleanExpr>& conditionSlot) : m_slot(conditionSlot) {
    if (!m_slot) {
        ThrowSEInvalidArgument(kAECNFWalkerUnit, __LINE__);
    }
    m_next = LeftmostClause(m_slot.get());
}

AEBooleanExpr* AECNFWalker::LeftmostClause(AEBooleanExpr* node) {
    while (node->GetNodeType() == AE_NT_AND) {
        node = node->GetAsBinaryBooleanExpr()->GetLeftOperand();
    }
    return node;
}

uint64_t AECNFWalker::GetClauseCount() const {
    if (!m_slot) {
        return 0;
    }
    // An explicit stack: AND chains are as long as the user wrote them.
    uint64_t count = 0;
    std::vector<const AEBooleanExpr*> pending{m_slot.get()};
    while (!pending.empty()) {
        const AEBooleanExpr* node = pending.back();
        pending.pop_back();
        if (node->GetNodeType() == AE_NT_AND) {
            const AEBinaryBooleanExpr* conjunction = node->GetAsBinaryBooleanExpr();
            pending.push_back(conjunction->GetRightOperand());
            pending.push_back(conjunction->GetLeftOperand());
        } else {
            ++count;
        }
    }
    return count;
}

// Climbs from the clause just returned to the first AND it stands left of; the next clause is the
// leftmost one of that AND's right operand. The climb compares with the root rather than reading the
// root's parent, which a condition taken out of its tree still names.
void AECNFWalker::Advance(AEBooleanExpr* from) {
    AEBooleanExpr* node = from;
    while (node != m_slot.get()) {
        AEBinaryBooleanExpr* parent = node->GetParent()->GetAsBooleanExpr()->GetAsBinaryBooleanExpr();
        if (parent->GetRightOperand() != node) {
            m_next = LeftmostClause(parent->GetRightOperand());
            return;
        }
        node = parent;
    }
    m_next = nullptr;
}

AEBooleanExpr* AECNFWalker::GetNextClause() {
    if (m_next == nullptr) {
        ThrowSEInvalidOperation("GetNextClause", kAECNFWalkerUnit, __LINE__);
    }
    m_current = m_next;
    Advance(m_current);
    return m_current;
}

Support::AutoPtr<AEBooleanExpr> AECNFWalker::RemoveCurClause() {
    if (m_current == nullptr) {
        ThrowSEInvalidOperation("RemoveCurClause", kAECNFWalkerUnit, __LINE__);
    }
    AEBooleanExpr* clause = m_current;
    m_current = nullptr;
    if (clause == m_slot.get()) {
        return std::move(m_slot);
    }
    AEBinaryBooleanExpr* parent = clause->GetParent()->GetAsBooleanExpr()->GetAsBinaryBooleanExpr();
    const bool isLeft = parent->GetLeftOperand() == clause;
    Support::AutoPtr<AEBooleanExpr> other = isLeft ? parent->TakeRightOperand() : parent->TakeLeftOperand();
    if (parent == m_slot.get()) {
        AENode* outside = parent->GetParent();
        Support::AutoPtr<AEBooleanExpr> taken =
            isLeft ? parent->TakeLeftOperand() : parent->TakeRightOperand();
        m_slot = std::move(other);
        // The new root names what the old one named, as a condition taken out of its tree does.
        m_slot->SetParent(outside);
        return taken;
    }
    AEBinaryBooleanExpr* grand = parent->GetParent()->GetAsBooleanExpr()->GetAsBinaryBooleanExpr();
    Support::AutoPtr<AEBooleanExpr> emptied;
    if (grand->GetLeftOperand() == parent) {
        emptied = grand->TakeLeftOperand();
        grand->SetLeftOperand(std::move(other));
    } else {
        emptied = grand->TakeRightOperand();
        grand->SetRightOperand(std::move(other));
    }
    return emptied;
}

void AECNFWalker::RemoveAllClauses() {
    m_current = nullptr;
    m_next = nullptr;
    m_slot.reset();
}

void AECNFWalker::Reset() {
    m_current = nullptr;
    m_next = m_slot ? LeftmostClause(m_slot.get()) : nullptr;
}

}  // namespace Orvex::SQLEngine
