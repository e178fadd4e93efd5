// IntegerKindVisitors: from an integer type code to the C++ integer that holds its values, for the
// fillers of every converter table, which instantiate one converter per kind.
#pragma once

#include <cstdint>

#include "Support/TypedDataWrapper/TDWType.h"

namespace Orvex::Support {

// Calls in_action with a value of the integer kind an application integer type holds, and returns
// what it returns; Result{} for a type that is not a C integer. SQL_C_TINYINT is the unsigned byte,
// SQL_C_SHORT and SQL_C_LONG the signed kinds.
template <class Result, class Action>
Result VisitCIntegerKind(TDWType in_source, Action&& in_action) {
    switch (in_source) {
    case TDW_SQL_C_STINYINT:
        return in_action(int8_t{});
    case TDW_SQL_C_UTINYINT:
    case TDW_SQL_C_TINYINT:
        return in_action(uint8_t{});
    case TDW_SQL_C_SSHORT:
    case TDW_SQL_C_SHORT:
        return in_action(int16_t{});
    case TDW_SQL_C_USHORT:
        return in_action(uint16_t{});
    case TDW_SQL_C_SLONG:
    case TDW_SQL_C_LONG:
        return in_action(int32_t{});
    case TDW_SQL_C_ULONG:
        return in_action(uint32_t{});
    case TDW_SQL_C_SBIGINT:
        return in_action(int64_t{});
    case TDW_SQL_C_UBIGINT:
        return in_action(uint64_t{});
    default:
        return Result{};
    }
}

// The same for the eight SQL integer types.
template <class Result, class Action>
Result VisitSqlIntegerKind(TDWType in_target, Action&& in_action) {
    switch (in_target) {
    case TDW_SQL_STINYINT:
        return in_action(int8_t{});
    case TDW_SQL_UTINYINT:
        return in_action(uint8_t{});
    case TDW_SQL_SSMALLINT:
        return in_action(int16_t{});
    case TDW_SQL_USMALLINT:
        return in_action(uint16_t{});
    case TDW_SQL_SINTEGER:
        return in_action(int32_t{});
    case TDW_SQL_UINTEGER:
        return in_action(uint32_t{});
    case TDW_SQL_SBIGINT:
        return in_action(int64_t{});
    case TDW_SQL_UBIGINT:
        return in_action(uint64_t{});
    default:
        return Result{};
    }
}

}  // namespace Orvex::Support
