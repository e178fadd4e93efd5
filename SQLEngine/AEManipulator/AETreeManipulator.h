// AETreeManipulator: stateless rewrites of an algebra tree in place: moving a condition towards the
// relations it uses, turning a selection over a cross join into an inner join and back, and replacing an
// operand, a condition or a value expression under its parent.
#pragma once

#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class AEBooleanExpr;
class AENode;
class AEQuery;
class AERelationalExpr;
class AEValueExpr;
class DSIExtPassdownInformation;

// Every operation checks the kinds of the nodes it is given, and their parents, before its first
// change, so one that throws leaves the tree as it was and what the caller handed in with the caller.
// Operands are found by identity, never by deep equality: of two equal operands, the one given is the
// one acted on. Conditions handed in "in the tree" are moved; the caller's pointers to nodes a
// conversion replaces are dangling afterwards.
class AETreeManipulator {
public:
    AETreeManipulator() = delete;

    // Moves the condition (in the tree) to the target by the target's kind: into a selection, into an
    // inner join's condition, or into a new selection directly above a cross join, an outer join or a
    // table. Another kind of target leaves the condition where it is, marked processed, so that the
    // caller's walk ends. An outer join's condition never receives a condition from elsewhere: it would
    // turn a filter on the join's result into a matching rule and keep rows the filter drops.
    static void PushCondition(DSIExtPassdownInformation* information, AEBooleanExpr* condition,
                              AERelationalExpr* target);
    // The selection's condition becomes (condition AND old condition). A target that is no selection
    // throws "InvalidOperation" ("PushToSelect"), a null condition "InvalidArgument".
    static void PushToSelect(Support::AutoPtr<AEBooleanExpr>&& condition, AERelationalExpr* select);
    // The inner join's condition becomes (condition AND old condition), unless it holds an equal
    // condition already: then the condition stays where it is. Marks the condition processed.
    static void PushToJoin(AEBooleanExpr* condition, AERelationalExpr* join);
    // Places the condition in a selection directly above the relation (a new one, or the selection that
    // stands there already); used for cross joins and outer joins.
    static void PushToCrossJoin(AEBooleanExpr* condition, AERelationalExpr* relation);
    // Places the condition in a selection directly above the table. Under a join or cross join the
    // pass-down information may keep it where it is instead (no to the condition question and yes to
    // the join question). Marks the condition processed.
    static void PushToTable(DSIExtPassdownInformation* information, AEBooleanExpr* condition,
                            AERelationalExpr* table);

    // The selection over the cross join, and the cross join, become one inner join of the cross join's
    // operands with the selection's condition, in the selection's place.
    static void ConvertCrossJoinToJoin(AERelationalExpr* crossJoin, AERelationalExpr* select);
    // The inner join, whose condition must be TRUE, becomes a cross join of its operands. An outer join
    // is refused even with TRUE: it keeps unmatched rows a cross join drops.
    static void ConvertJoinToCrossJoin(AERelationalExpr* join);

    // The operand (held by the parent) is replaced by the new one and destroyed. The parent is a
    // relational node, a derived table or a query statement; "InvalidOperation"
    // ("ReplaceRelExprOperand") when it is none of these or does not hold the operand.
    static void ReplaceRelExprOperand(AENode& parent, AERelationalExpr* operand,
                                      Support::AutoPtr<AERelationalExpr>&& replacement);
    // The new condition replaces the left (flag set) or right operand of an AND or OR parent, the operand
    // of a NOT, or the condition of a selection or join; the old one is destroyed. A parent that is
    // neither boolean nor relational throws "LogicError".
    static void ReplaceCondition(AENode& parent, Support::AutoPtr<AEBooleanExpr>&& condition, bool left);
    // The boolean part of ReplaceCondition.
    static void ReplaceBooleanOperand(AENode& parent, Support::AutoPtr<AEBooleanExpr>&& condition, bool left);
    // The new condition (taken over) takes the place of a selection's or a join's condition, and the
    // old one is destroyed. A null condition throws "InvalidArgument"; another parent, or one without a
    // condition, throws as the join's take operation does. A failure leaves the new condition with the
    // caller and the parent as it was.
    static void ReplaceRelationalCondition(AENode& parent, Support::AutoPtr<AEBooleanExpr>&& condition);
    // The replacement takes the value's place under its parent; the value taken out is returned. A parent
    // that has no such slot, or whose slot does not hold the value, throws "InvalidOperation"
    // ("ReplaceValueExpr"). A parent that cannot type itself over the replacement gets the old value back
    // before the error passes on.
    static Support::SharedPtr<AEValueExpr> ReplaceValueExpr(AEValueExpr* value,
                                                            Support::SharedPtr<AEValueExpr> replacement);

    // Takes the condition out of the tree and marks it processed. Under an AND, the AND gives its place
    // to its other operand; a selection's whole condition removes the selection; a join's whole
    // condition leaves TRUE. A condition without a parent must be one the caller owns already: it comes
    // back as the owning pointer. Under an OR or a NOT, "LogicError": taking it out would change what
    // the rest means.
    static Support::AutoPtr<AEBooleanExpr> DetachCondition(AEBooleanExpr* condition);
    // The condition taken out of a boolean (AND) or relational (selection, join) parent; empty under an
    // OR or a NOT. Any other parent throws "LogicError".
    static Support::AutoPtr<AEBooleanExpr> ExtractFromParent(AENode& parent, AEBooleanExpr& condition);

    // The query's operand becomes a selection of it under the condition.
    static void WrapQueryOperandInSelect(AEQuery& query, Support::AutoPtr<AEBooleanExpr>&& condition);
    // The one-operand relational node's operand becomes a selection of it under the condition.
    static void WrapUnaryOperandInSelect(AERelationalExpr& relation,
                                         Support::AutoPtr<AEBooleanExpr>&& condition);
    // The target operand (by identity) of the two-operand relational node becomes a selection of it
    // under the condition, which is marked processed.
    static void WrapBinaryOperandInSelect(AERelationalExpr& relation, AERelationalExpr* target,
                                          Support::AutoPtr<AEBooleanExpr>&& condition);
    // Replaces the operand of an aggregation, DISTINCT, projection or selection and destroys it. Any
    // other node, a join or set operation included, throws "InvalidArgument" and the new operand stays
    // with the caller.
    static void ReplaceOperand(AERelationalExpr& relation, Support::AutoPtr<AERelationalExpr>&& operand);

    // Whether the node stands as the left operand of a two-operand boolean or relational parent; any
    // other parent answers true. Deep equality decides, so a right operand equal to the left one
    // counts as left.
    static bool IsLeftOperand(const AENode& parent, const AENode& node);
};

}  // namespace Orvex::SQLEngine
