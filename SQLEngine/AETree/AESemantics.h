// AESemantics: the checks that refuse SQL the engine parses but cannot accept: binary or non-character
// predicate operands, dynamic parameters where none may stand, unsortable ORDER BY items and set
// operations over mismatched columns.
#pragma once

#include <cstdint>

#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

class AEQueryOperation;
class AEValueExpr;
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
    // ("GROUP BY", "ORDER BY") is the message's parameter.
    static void CheckNoDynamicParameters(PSParseNode* clause, const Support::orvex_wstring& clauseName);

    // Equal column counts, and each left column's type converting to the right one's.
    static void CheckSetOperationColumns(AEQueryOperation& left, AEQueryOperation& right,
                                         const Support::orvex_wstring& operationName);
};

}  // namespace Orvex::SQLEngine
