#include "SQLEngine/AETree/AENode.h"

#include "SQLEngine/AETree/AEInlineBufferT.h"
#include "SQLEngine/AETree/AENodeIterator.h"
#include "SQLEngine/AETree/AEStackExtender.h"
#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kAENodeUnit = "AETree\\AENode";

// The kinds whose nodes check more than their children: the walk hands such a node its whole subtree.
// Every other kind only passes the walk on, so it is stepped over without a call of its own.
bool ChecksItself(AENodeType type) {
    switch (type) {
    case AE_NT_AGGR_FUNCTION:
    case AE_NT_INSERT:
    case AE_NT_JOIN:
    case AE_NT_PROCEDURE:
    case AE_NT_SET_CLAUSE:
    case AE_NT_SET_CLAUSE_LIST:
        return true;
    default:
        return false;
    }
}

// The nodes the walk has still to visit, last pushed first. A statement's tree fits the slots kept in
// the frame; only a wide or deep one spills onto the heap.
using AEPendingNodes = AEInlineBufferT<AENode*, 16>;

}  // namespace

// Iterative, so a deep tree costs heap, not stack; only the nodes that check themselves nest, and
// they through the stack extender, as a chain of them nests once per node. One loop without a helper
// call: most nodes walked are leaves, and a call per node cost more than the node's own work.
void AENode::Validate() {
    AEPendingNodes pending;
    AENode* node = this;
    for (;;) {
        // Last child first, so that the children come off in index order, each with its subtree before
        // the next.
        for (uint64_t i = node->GetNumChildren(); i-- > 0;) {
            if (AENode* child = node->GetChild(i)) {
                pending.PushBack(child);
            }
        }
        // The next node that only passes the walk on; those that check themselves get their subtree.
        for (;;) {
            if (pending.GetSize() == 0) {
                return;
            }
            node = pending.Back();
            pending.PopBack();
            if (!ChecksItself(node->GetNodeType())) {
                break;
            }
            AEStackExtender::Run([node] {
                node->Validate();
                return true;
            });
        }
    }
}

// Lists of unequal length are unequal: the loop never asks the other node past its own count.
bool AENode::IsEqual(const AENode* other) const {
    if (!IsEqualIgnoringChildren(other)) {
        return false;
    }
    const uint64_t count = GetNumChildren();
    if (other->GetNumChildren() != count) {
        return false;
    }
    for (uint64_t i = 0; i < count; ++i) {
        const AENode* mine = GetChild(i);
        const AENode* theirs = other->GetChild(i);
        if (mine == nullptr || theirs == nullptr) {
            if (mine != theirs) {
                return false;
            }
            continue;
        }
        if (!AEStackExtender::Run([mine, theirs] { return mine->IsEqual(theirs); })) {
            return false;
        }
    }
    return true;
}

bool AENode::IsEqualIgnoringChildren(const AENode* other) const {
    return other != nullptr && other->GetNodeType() == GetNodeType();
}

bool AENode::IsBooleanExpr() const {
    return false;
}

bool AENode::IsQueryOperation() const {
    return false;
}

bool AENode::IsRelationalExpr() const {
    return false;
}

bool AENode::IsStatement() const {
    return false;
}

bool AENode::IsValueExpr() const {
    return false;
}

const AEBooleanExpr* AENode::GetAsBooleanExpr() const {
    ThrowSEInvalidOperation("GetAsBooleanExpr", kAENodeUnit, __LINE__);
}

AEBooleanExpr* AENode::GetAsBooleanExpr() {
    ThrowSEInvalidOperation("GetAsBooleanExpr", kAENodeUnit, __LINE__);
}

const AEQueryOperation* AENode::GetAsQueryOperation() const {
    ThrowSEInvalidOperation("GetAsQueryOperation", kAENodeUnit, __LINE__);
}

AEQueryOperation* AENode::GetAsQueryOperation() {
    ThrowSEInvalidOperation("GetAsQueryOperation", kAENodeUnit, __LINE__);
}

const AERelationalExpr* AENode::GetAsRelationalExpr() const {
    ThrowSEInvalidOperation("GetAsRelationalExpr", kAENodeUnit, __LINE__);
}

AERelationalExpr* AENode::GetAsRelationalExpr() {
    ThrowSEInvalidOperation("GetAsRelationalExpr", kAENodeUnit, __LINE__);
}

const AESetClause* AENode::GetAsSetClause() const {
    ThrowSEInvalidOperation("GetAsSetClause", kAENodeUnit, __LINE__);
}

AESetClause* AENode::GetAsSetClause() {
    ThrowSEInvalidOperation("GetAsSetClause", kAENodeUnit, __LINE__);
}

const AESetClauseList* AENode::GetAsSetClauseList() const {
    ThrowSEInvalidOperation("GetAsSetClauseList", kAENodeUnit, __LINE__);
}

AESetClauseList* AENode::GetAsSetClauseList() {
    ThrowSEInvalidOperation("GetAsSetClauseList", kAENodeUnit, __LINE__);
}

const AEStatement* AENode::GetAsStatement() const {
    ThrowSEInvalidOperation("GetAsStatement", kAENodeUnit, __LINE__);
}

AEStatement* AENode::GetAsStatement() {
    ThrowSEInvalidOperation("GetAsStatement", kAENodeUnit, __LINE__);
}

const AEValueExpr* AENode::GetAsValueExpr() const {
    ThrowSEInvalidOperation("GetAsValueExpr", kAENodeUnit, __LINE__);
}

AEValueExpr* AENode::GetAsValueExpr() {
    ThrowSEInvalidOperation("GetAsValueExpr", kAENodeUnit, __LINE__);
}

const AEValueList* AENode::GetAsValueList() const {
    ThrowSEInvalidOperation("GetAsValueList", kAENodeUnit, __LINE__);
}

AEValueList* AENode::GetAsValueList() {
    ThrowSEInvalidOperation("GetAsValueList", kAENodeUnit, __LINE__);
}

AENode* AENode::GetRoot() {
    AENode* node = this;
    while (node->m_parent != nullptr) {
        node = node->m_parent;
    }
    return node;
}

AENodeIterator AENode::GetChildIterator() {
    return AENodeIterator(this);
}

}  // namespace Orvex::SQLEngine
