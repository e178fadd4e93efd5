// AESemantics: the checks that refuse SQL the engine parses but cannot accept: binary or non-character
// predicate operands, dynamic parameters where none may stand, unsortable ORDER BY items and set
// operations over mismatched columns.
#pragma once

#include <cstdint>

#include "Support/SharedPtr.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

class AEColumn;
class AENode;
class AEQueryOperation;
class AEQueryScope;
class AEValueExpr;
class AEValueList;
class PSParseNode;

class AESemantics {
public:
    AESemantics() = delete;

    // Whether the tree under the expression holds an aggregate, COUNT(*) or a subquery; null gives
    // false.
    static bool ContainsAggregateOrSubQuery(AEValueExpr* expression);

    // predicateNodeType is the parse-tree node type of the predicate: only LIKE (62) also demands
    // character operands; every predicate refuses binary ones.
    static void CheckPredicateOperandTypes(int16_t leftType, int16_t rightType, int32_t predicateNodeType);

    // A LONGVARBINARY sort item is refused; long character types sort.
    static void CheckSortableType(AEValueExpr& expression);

    // Refuses the first dynamic parameter found under any child of the clause node; clauseName
    // ("GROUP BY", "ORDER BY") is the message's parameter, made into a text only for the error.
    static void CheckNoDynamicParameters(PSParseNode* clause, const char16_t* clauseName);

    // The query scope in which the column references of the expression were resolved, or null for
    // none. Two different scopes: with throwIfMixed MultiColumnsInAggrFn, otherwise null.
    static AEQueryScope* FindQueryScope(AEValueExpr* expression, bool throwIfMixed);

    // Whether an aggregate may stand in the scope's current clause: refused in FROM/ON, WHERE, GROUP BY
    // and outside every clause (TOP, SET lists, VALUES) over the block's own columns; an aggregate over
    // an enclosing block's columns is that block's, and is accepted only while it builds HAVING or its
    // select list. Returns the block whose columns the aggregate uses, or null.
    static AEQueryScope* CheckAggregatePlacement(AEValueExpr* aggregate, AEQueryScope* scope);

    // An ORDER BY item: a position from 1 (past the end is left to the sort node), or an expression
    // that references a column and holds no parameter, CASE or scalar subquery before it.
    static void CheckOrderByExpression(AEValueList& selectList, Support::SharedPtr<AEValueExpr> item);

    // 1: built from aggregates; -1: uses plain columns of the scope; 0: neither. Mixing both raises
    // NonGroupingColInSelList naming the plain column met last (kept in io_column).
    static int32_t CheckGroupingColumn(AENode* node, AEQueryScope* scope, AEColumn*& io_column);

    // A scalar subquery (or the subquery of IN and quantified comparisons) yields one column.
    static void CheckSubQueryColumnCount(AENode* node);

    // Equal column counts, and each left column's type converting to the right one's.
    static void CheckSetOperationColumns(AEQueryOperation& left, AEQueryOperation& right,
                                         const Support::orvex_wstring& operationName);
};

}  // namespace Orvex::SQLEngine
