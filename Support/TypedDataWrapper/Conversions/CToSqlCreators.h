// CToSqlCreators: the creators of the parameter road's converter table, found by cell, so that the
// table is filled from one function and each group of source types compiles in a file of its own.
#pragma once

#include <cstdint>

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/SqlConverterFactory.h"
#include "Support/TypedDataWrapper/TDWType.h"

namespace Orvex::Support {

class SqlCTypeMetadata;
class SqlTypeMetadata;

// The creator of the cell (application type, SQL type), or null for a pair that has no conversion.
// Every creator but two makes one converter class whatever the descriptions say; the character
// cells choose by encoding (below).
CToSqlConverterCreator FindCToSqlCreator(TDWType in_source, TDWType in_target);

// The groups FindCToSqlCreator dispatches to, each for the rows named.
// SQL_C_CHAR, SQL_C_WCHAR and SQL_C_BINARY.
CToSqlConverterCreator FindCToSqlTextRowCreator(TDWType in_source, TDWType in_target);
// The eleven C integer types.
CToSqlConverterCreator FindCToSqlIntegerRowCreator(TDWType in_source, TDWType in_target);
// SQL_C_BIT, SQL_C_NUMERIC, SQL_C_FLOAT and SQL_C_DOUBLE.
CToSqlConverterCreator FindCToSqlNumberRowCreator(TDWType in_source, TDWType in_target);
// Dates, times, timestamps, the thirteen interval types and SQL_C_GUID.
CToSqlConverterCreator FindCToSqlValueRowCreator(TDWType in_source, TDWType in_target);
// The interval columns of the fifteen number rows (C bit, exact, integer and approximate types).
CToSqlConverterCreator FindCToSqlNumberToIntervalCreator(TDWType in_source, TDWType in_target);

// The one creator of every character and wide-character cell of the rows other than the three text
// rows: the family's converter for the source type, writing the value's ASCII text byte for byte
// when the target's encoding reads ASCII as itself, and one code unit per character otherwise.
AutoPtr<ICToSqlConverter> CreateValueToCharCToSqlConverter(const SqlCTypeMetadata& in_source,
                                                           const SqlTypeMetadata& in_target);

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

// True for CHAR, VARCHAR, LONGVARCHAR, WCHAR, WVARCHAR and WLONGVARCHAR.
bool IsCharacterTarget(TDWType in_target);

// True for the thirteen SQL interval types.
bool IsIntervalTarget(TDWType in_target);

}  // namespace Orvex::Support
