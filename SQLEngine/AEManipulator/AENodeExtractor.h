// AENodeExtractor: takes a condition out of the place where it stands and leaves the tree well formed:
// out of an AND (the other operand takes the AND's place), out of a join (which keeps the condition
// TRUE) or out of a selection (which disappears).
#pragma once

#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class AEBooleanExpr;
class AENode;
class AERelationalExpr;

// Every check comes before the first change, so an operation that throws leaves the tree as it was.
// Operands are found by identity: of two equal operands, the one given is the one taken.
class AENodeExtractor {
public:
    AENodeExtractor() = delete;

    // Under an AND: the given operand, with the AND replaced in the tree by its other operand. Under an
    // OR or a NOT: empty, nothing changed, since taking a disjunct or a negated condition out would
    // change what the whole condition means. Any other parent, an operand the AND does not hold, or an
    // AND that stands neither in a selection, a join nor another AND throws.
    static Support::AutoPtr<AEBooleanExpr> ExtractBooleanExpr(AENode& parent, AEBooleanExpr& condition);
    // Puts the kept operand of the AND (the right one when keepRight) in the AND's place and deletes the
    // AND with its other operand, if still held.
    static void ExtractAnd(AENode& conjunction, bool keepRight);
    // The condition of a join (which keeps TRUE) or of a selection (which is removed from the tree, its
    // operand taking its place).
    static Support::AutoPtr<AEBooleanExpr> ExtractCondition(AERelationalExpr& relation);
    // Removes a one-operand relational node from the tree, its operand taking its place, and deletes it.
    static void ExtractRelationalExprFromTree(AERelationalExpr& relation);
};

}  // namespace Orvex::SQLEngine
