// AENode: the root class of every algebra-tree node: parent link, node type, indexed children, visitor
// entry, deep clone, validation, structural equality, kind tests and throwing downcasts.
#pragma once

#include <cstdint>

#include "SQLEngine/AETree/AENodeType.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

class AEBooleanExpr;
class AENodeIterator;
class AENodeVisitor;
class AEQueryOperation;
class AERelationalExpr;
class AESetClause;
class AESetClauseList;
class AEStatement;
class AEValueExpr;
class AEValueList;

// A node owns nothing itself: the child-holding templates own the children. Downcasts never return
// null; a node of another family throws SEInvalidOperationException naming the downcast.
class AENode {
public:
    AENode() = default;
    // A copy starts detached: its new owner sets the parent link.
    AENode(const AENode&) noexcept {}
    AENode& operator=(const AENode&) = delete;
    virtual ~AENode() = default;

    virtual void Accept(AENodeVisitor& visitor) = 0;
    // A new deep copy, owned by the caller.
    virtual AENode* Clone() const = 0;
    virtual AENodeType GetNodeType() const = 0;
    virtual Support::orvex_wstring GetLogString() const = 0;
    virtual uint64_t GetNumChildren() const = 0;
    // The child stays owned by this node; an index at or past the count throws "InvalidArgument".
    virtual const AENode* GetChild(uint64_t index) const = 0;
    virtual AENode* GetChild(uint64_t index) = 0;

    // Validates every descendant in pre-order; a malformed part throws (normally "InvalidAET"). A
    // subclass that checks more overrides this and must be of a kind the walk calls (AENode.cpp): the
    // walk steps over every other kind without a call.
    virtual void Validate();
    virtual bool IsEqual(const AENode* other) const;

    virtual bool IsBooleanExpr() const;
    virtual bool IsQueryOperation() const;
    virtual bool IsRelationalExpr() const;
    virtual bool IsStatement() const;
    virtual bool IsValueExpr() const;

    virtual const AEBooleanExpr* GetAsBooleanExpr() const;
    virtual AEBooleanExpr* GetAsBooleanExpr();
    virtual const AEQueryOperation* GetAsQueryOperation() const;
    virtual AEQueryOperation* GetAsQueryOperation();
    virtual const AERelationalExpr* GetAsRelationalExpr() const;
    virtual AERelationalExpr* GetAsRelationalExpr();
    virtual const AESetClause* GetAsSetClause() const;
    virtual AESetClause* GetAsSetClause();
    virtual const AESetClauseList* GetAsSetClauseList() const;
    virtual AESetClauseList* GetAsSetClauseList();
    virtual const AEStatement* GetAsStatement() const;
    virtual AEStatement* GetAsStatement();
    virtual const AEValueExpr* GetAsValueExpr() const;
    virtual AEValueExpr* GetAsValueExpr();
    virtual const AEValueList* GetAsValueList() const;
    virtual AEValueList* GetAsValueList();

    // Compares what distinguishes two nodes besides their children; the base compares node types.
    virtual bool IsEqualIgnoringChildren(const AENode* other) const;

    AENode* GetParent() const { return m_parent; }
    // Neither detaches the node from a former parent nor checks for cycles.
    void SetParent(AENode* parent) { m_parent = parent; }
    AENode* GetRoot();
    AENodeIterator GetChildIterator();

private:
    AENode* m_parent = nullptr;
};

}  // namespace Orvex::SQLEngine
