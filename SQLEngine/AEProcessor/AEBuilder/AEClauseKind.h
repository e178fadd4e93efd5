// AEClauseKind: the clause of a query block being built; name resolution, aggregate placement and the
// outer-reference rules depend on it.
#pragma once

#include <cstdint>

namespace Orvex::SQLEngine {

enum AEClauseKind : int32_t {
    // TOP's row count, and statement parts outside a query block (DML targets, SET lists).
    AE_CLAUSE_NONE = 0,
    // The FROM list with its ON conditions: where every new scope starts.
    AE_CLAUSE_FROM = 1,
    AE_CLAUSE_WHERE = 2,
    AE_CLAUSE_GROUP_BY = 3,
    AE_CLAUSE_HAVING = 4,
    AE_CLAUSE_SELECT_LIST = 5,
    AE_CLAUSE_ORDER_BY = 6,
};

}  // namespace Orvex::SQLEngine
