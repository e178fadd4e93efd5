// TypeConversionInfo: maps ODBC SQL and C type codes to TDWType, and TDWType to names, ODBC codes and
// default C types.
#pragma once

#include <cstdint>

#include "Support/TypedDataWrapper/TDWType.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {

// All answers come from constant tables, so there is no object to construct, nothing to lock and no
// static-initialisation order to get wrong: the maps are usable from the first instruction of the
// library's load.
class TypeConversionInfo {
public:
    // TINYINT gives its unsigned variant; SMALLINT, INTEGER and BIGINT their signed ones. Any code
    // without a type, in range or not, gives TDW_SQL_NOTYPE.
    static TDWType GetSqlTDWType(int16_t in_sqlType);

    // SQL_C_TINYINT gives the unsigned one-byte type, SQL_C_SHORT and SQL_C_LONG the signed ones.
    // Any code without a type gives TDW_SQL_NOTYPE.
    static TDWType GetCTDWType(int16_t in_cType);

    static bool IsSqlTypeSupported(int16_t in_sqlType);
    static bool IsCTypeSupported(int16_t in_cType);

    // True for the SQL types and for TDW_SQL_NOTYPE.
    static bool IsSqlTDWType(TDWType in_type);

    // 0 for the SQL interval types and for values that name no ODBC type.
    static int32_t GetTypeCode(TDWType in_type);

    // The C type that SQL_C_DEFAULT means for a SQL type. Throws InvalidArgumentException for a value
    // that is not a SQL type.
    static TDWType GetDefaultCType(TDWType in_srcTDWType);

    // Whether the converter factory can convert between the two codes; SQL_C_DEFAULT always can.
    // Throws SupportException for SQL type 99 on the C-to-SQL side ("InvalidParamSqlDataType") and
    // for a code without a type ("TDWTypeNotFoundForCType", "TDWTypeNotFoundForSqlType", naming it).
    static bool IsCToSqlConversionSupported(int16_t in_cType, int16_t in_sqlType);
    static bool IsSqlToCConversionSupported(int16_t in_sqlType, int16_t in_cType);
};

// "UNKNOWN" for TDW_UNKNOWN and for any value outside the numbering.
orvex_wstring GetTDWTypeName(TDWType in_type);

}  // namespace Orvex::Support
