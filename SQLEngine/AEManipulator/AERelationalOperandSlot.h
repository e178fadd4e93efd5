// AERelationalOperandSlot: the one slot of a parent node that holds a given relational operand, whichever
// node template the parent is made of, so that rewrites can take the operand out and put another in.
#pragma once

#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class AENode;
class AERelationalExpr;

class AERelationalOperandSlot {
public:
    // The slot of parent that holds operand, found by identity, never by deep equality: two equal
    // operands of a join are still two slots. Parents with a relational operand: the one-operand
    // relational nodes, derived tables and subqueries, joins and set operations, and a query statement.
    // Any other parent, or a parent that does not hold operand, gives a slot that is not found.
    static AERelationalOperandSlot Find(AENode* parent, const AENode* operand);

    bool IsFound() const { return m_kind != Kind::NotFound; }
    AENode* GetParent() const { return m_parent; }

    // Empties the slot; the operand keeps naming the parent until it is stored elsewhere. The slot must
    // be found and filled.
    Support::AutoPtr<AERelationalExpr> Take();
    // Fills the emptied slot and parents the operand; null throws "InvalidArgument".
    void Set(Support::AutoPtr<AERelationalExpr>&& operand);

private:
    enum class Kind { NotFound, Unary, SubQuery, Left, Right, Query };

    AERelationalOperandSlot(AENode* parent, Kind kind) : m_parent(parent), m_kind(kind) {}

    AENode* m_parent;
    Kind m_kind;
};

}  // namespace Orvex::SQLEngine
