// CToSqlCreators: the creators of the parameter road's converter table, found by cell, so that the
// table is filled from one function and each group of source types compiles in a file of its own.
#pragma once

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

// True for CHAR, VARCHAR, LONGVARCHAR, WCHAR, WVARCHAR and WLONGVARCHAR.
bool IsCharacterTarget(TDWType in_target);

// True for the thirteen SQL interval types.
bool IsIntervalTarget(TDWType in_target);

}  // namespace Orvex::Support
