#include "SQLEngine/AETree/AENode.h"

#include "SQLEngine/AETree/AENodeIterator.h"
#include "SQLEngine/AETree/AEStackExtender.h"
#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kAENodeUnit = "AETree\\AENode";
}  // namespace

void AENode::Validate() {
    AENodeIterator children(this);
    while (children.HasMore()) {
        AENode* child = children.GetNext();
        if (child != nullptr) {
            AEStackExtender::Run([child] {
                child->Validate();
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
