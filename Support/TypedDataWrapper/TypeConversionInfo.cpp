// TypeConversionInfo: the constant tables behind the type-code maps.
#include "Support/TypedDataWrapper/TypeConversionInfo.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include "Support/InvalidArgumentException.h"
#include "Support/SupportError.h"
#include "Support/SupportException.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlConverterFactory.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeUtilities.h"

namespace Orvex::Support {
namespace {

// The Part's numbering is the ODBC headers' numbering; the tables below spell codes with the headers'
// names, so these pin the values that other layers and stored data rely on.
static_assert(SQL_C_UTINYINT == -28 && SQL_C_UBIGINT == -27 && SQL_C_STINYINT == -26 && SQL_C_SBIGINT == -25);
static_assert(SQL_C_ULONG == -18 && SQL_C_USHORT == -17 && SQL_C_SLONG == -16 && SQL_C_SSHORT == -15);
static_assert(SQL_GUID == -11 && SQL_C_GUID == -11 && SQL_WLONGVARCHAR == -10 && SQL_WCHAR == -8);
static_assert(SQL_C_DEFAULT == 99 && SQL_INTERVAL_YEAR == 101 && SQL_INTERVAL_MINUTE_TO_SECOND == 113);
static_assert(SQL_C_INTERVAL_YEAR == SQL_INTERVAL_YEAR && SQL_C_TYPE_TIMESTAMP == SQL_TYPE_TIMESTAMP);

struct TypeRow {
    TDWType type;
    const char* name;
    int32_t odbcCode;      // 0: no ODBC code
    TDWType defaultCType;  // TDW_SQL_NOTYPE: not a SQL type, so no default
};

constexpr TypeRow kTypes[] = {
    {TDW_SQL_C_CHAR, "SQL_C_CHAR", SQL_C_CHAR, TDW_SQL_NOTYPE},
    {TDW_SQL_C_BIT, "SQL_C_BIT", SQL_C_BIT, TDW_SQL_NOTYPE},
    {TDW_SQL_C_WCHAR, "SQL_C_WCHAR", SQL_C_WCHAR, TDW_SQL_NOTYPE},
    {TDW_SQL_C_BINARY, "SQL_C_BINARY", SQL_C_BINARY, TDW_SQL_NOTYPE},
    {TDW_SQL_C_NUMERIC, "SQL_C_NUMERIC", SQL_C_NUMERIC, TDW_SQL_NOTYPE},
    {TDW_SQL_C_STINYINT, "SQL_C_STINYINT", SQL_C_STINYINT, TDW_SQL_NOTYPE},
    {TDW_SQL_C_UTINYINT, "SQL_C_UTINYINT", SQL_C_UTINYINT, TDW_SQL_NOTYPE},
    {TDW_SQL_C_TINYINT, "SQL_C_TINYINT", SQL_C_TINYINT, TDW_SQL_NOTYPE},
    {TDW_SQL_C_SBIGINT, "SQL_C_SBIGINT", SQL_C_SBIGINT, TDW_SQL_NOTYPE},
    {TDW_SQL_C_UBIGINT, "SQL_C_UBIGINT", SQL_C_UBIGINT, TDW_SQL_NOTYPE},
    {TDW_SQL_C_SSHORT, "SQL_C_SSHORT", SQL_C_SSHORT, TDW_SQL_NOTYPE},
    {TDW_SQL_C_USHORT, "SQL_C_USHORT", SQL_C_USHORT, TDW_SQL_NOTYPE},
    {TDW_SQL_C_SHORT, "SQL_C_SHORT", SQL_C_SHORT, TDW_SQL_NOTYPE},
    {TDW_SQL_C_SLONG, "SQL_C_SLONG", SQL_C_SLONG, TDW_SQL_NOTYPE},
    {TDW_SQL_C_ULONG, "SQL_C_ULONG", SQL_C_ULONG, TDW_SQL_NOTYPE},
    {TDW_SQL_C_LONG, "SQL_C_LONG", SQL_C_LONG, TDW_SQL_NOTYPE},
    {TDW_SQL_C_FLOAT, "SQL_C_FLOAT", SQL_C_FLOAT, TDW_SQL_NOTYPE},
    {TDW_SQL_C_DOUBLE, "SQL_C_DOUBLE", SQL_C_DOUBLE, TDW_SQL_NOTYPE},
    {TDW_SQL_C_TYPE_DATE, "SQL_C_TYPE_DATE", SQL_C_TYPE_DATE, TDW_SQL_NOTYPE},
    {TDW_SQL_C_TYPE_TIME, "SQL_C_TYPE_TIME", SQL_C_TYPE_TIME, TDW_SQL_NOTYPE},
    {TDW_SQL_C_TYPE_TIMESTAMP, "SQL_C_TYPE_TIMESTAMP", SQL_C_TYPE_TIMESTAMP, TDW_SQL_NOTYPE},
    {TDW_SQL_C_INTERVAL_DAY, "SQL_C_INTERVAL_DAY", SQL_C_INTERVAL_DAY, TDW_SQL_NOTYPE},
    {TDW_SQL_C_INTERVAL_DAY_TO_HOUR, "SQL_C_INTERVAL_DAY_TO_HOUR", SQL_C_INTERVAL_DAY_TO_HOUR,
     TDW_SQL_NOTYPE},
    {TDW_SQL_C_INTERVAL_DAY_TO_MINUTE, "SQL_C_INTERVAL_DAY_TO_MINUTE", SQL_C_INTERVAL_DAY_TO_MINUTE,
     TDW_SQL_NOTYPE},
    {TDW_SQL_C_INTERVAL_DAY_TO_SECOND, "SQL_C_INTERVAL_DAY_TO_SECOND", SQL_C_INTERVAL_DAY_TO_SECOND,
     TDW_SQL_NOTYPE},
    {TDW_SQL_C_INTERVAL_HOUR, "SQL_C_INTERVAL_HOUR", SQL_C_INTERVAL_HOUR, TDW_SQL_NOTYPE},
    {TDW_SQL_C_INTERVAL_HOUR_TO_MINUTE, "SQL_C_INTERVAL_HOUR_TO_MINUTE", SQL_C_INTERVAL_HOUR_TO_MINUTE,
     TDW_SQL_NOTYPE},
    {TDW_SQL_C_INTERVAL_HOUR_TO_SECOND, "SQL_C_INTERVAL_HOUR_TO_SECOND", SQL_C_INTERVAL_HOUR_TO_SECOND,
     TDW_SQL_NOTYPE},
    {TDW_SQL_C_INTERVAL_MINUTE, "SQL_C_INTERVAL_MINUTE", SQL_C_INTERVAL_MINUTE, TDW_SQL_NOTYPE},
    {TDW_SQL_C_INTERVAL_MINUTE_TO_SECOND, "SQL_C_INTERVAL_MINUTE_TO_SECOND", SQL_C_INTERVAL_MINUTE_TO_SECOND,
     TDW_SQL_NOTYPE},
    {TDW_SQL_C_INTERVAL_MONTH, "SQL_C_INTERVAL_MONTH", SQL_C_INTERVAL_MONTH, TDW_SQL_NOTYPE},
    {TDW_SQL_C_INTERVAL_SECOND, "SQL_C_INTERVAL_SECOND", SQL_C_INTERVAL_SECOND, TDW_SQL_NOTYPE},
    {TDW_SQL_C_INTERVAL_YEAR, "SQL_C_INTERVAL_YEAR", SQL_C_INTERVAL_YEAR, TDW_SQL_NOTYPE},
    {TDW_SQL_C_INTERVAL_YEAR_TO_MONTH, "SQL_C_INTERVAL_YEAR_TO_MONTH", SQL_C_INTERVAL_YEAR_TO_MONTH,
     TDW_SQL_NOTYPE},
    {TDW_SQL_C_GUID, "SQL_C_GUID", SQL_C_GUID, TDW_SQL_NOTYPE},
    {TDW_SQL_C_DEFAULT, "SQL_C_DEFAULT", SQL_C_DEFAULT, TDW_SQL_NOTYPE},
    {TDW_SQL_C_XML, "SQL_C_XML", 0, TDW_SQL_NOTYPE},
    {TDW_UNKNOWN, "UNKNOWN", 0, TDW_SQL_NOTYPE},
    {TDW_SQL_CHAR, "SQL_CHAR", SQL_CHAR, TDW_SQL_C_CHAR},
    {TDW_SQL_VARCHAR, "SQL_VARCHAR", SQL_VARCHAR, TDW_SQL_C_CHAR},
    {TDW_SQL_LONGVARCHAR, "SQL_LONGVARCHAR", SQL_LONGVARCHAR, TDW_SQL_C_CHAR},
    {TDW_SQL_WCHAR, "SQL_WCHAR", SQL_WCHAR, TDW_SQL_C_WCHAR},
    {TDW_SQL_WVARCHAR, "SQL_WVARCHAR", SQL_WVARCHAR, TDW_SQL_C_WCHAR},
    {TDW_SQL_WLONGVARCHAR, "SQL_WLONGVARCHAR", SQL_WLONGVARCHAR, TDW_SQL_C_WCHAR},
    {TDW_SQL_BIT, "SQL_BIT", SQL_BIT, TDW_SQL_C_BIT},
    {TDW_SQL_BINARY, "SQL_BINARY", SQL_BINARY, TDW_SQL_C_BINARY},
    {TDW_SQL_VARBINARY, "SQL_VARBINARY", SQL_VARBINARY, TDW_SQL_C_BINARY},
    {TDW_SQL_LONGVARBINARY, "SQL_LONGVARBINARY", SQL_LONGVARBINARY, TDW_SQL_C_BINARY},
    // Exact numerics default to text: no C number type holds 38 digits.
    {TDW_SQL_NUMERIC, "SQL_NUMERIC", SQL_NUMERIC, TDW_SQL_C_CHAR},
    {TDW_SQL_DECIMAL, "SQL_DECIMAL", SQL_DECIMAL, TDW_SQL_C_CHAR},
    {TDW_SQL_STINYINT, "SQL_TINYINT", SQL_TINYINT, TDW_SQL_C_STINYINT},
    {TDW_SQL_UTINYINT, "SQL_TINYINT", SQL_TINYINT, TDW_SQL_C_UTINYINT},
    {TDW_SQL_SSMALLINT, "SQL_SMALLINT", SQL_SMALLINT, TDW_SQL_C_SSHORT},
    {TDW_SQL_USMALLINT, "SQL_SMALLINT", SQL_SMALLINT, TDW_SQL_C_USHORT},
    {TDW_SQL_SINTEGER, "SQL_INTEGER", SQL_INTEGER, TDW_SQL_C_SLONG},
    {TDW_SQL_UINTEGER, "SQL_INTEGER", SQL_INTEGER, TDW_SQL_C_ULONG},
    {TDW_SQL_SBIGINT, "SQL_BIGINT", SQL_BIGINT, TDW_SQL_C_SBIGINT},
    {TDW_SQL_UBIGINT, "SQL_BIGINT", SQL_BIGINT, TDW_SQL_C_UBIGINT},
    {TDW_SQL_REAL, "SQL_REAL", SQL_REAL, TDW_SQL_C_FLOAT},
    {TDW_SQL_FLOAT, "SQL_FLOAT", SQL_FLOAT, TDW_SQL_C_DOUBLE},
    {TDW_SQL_DOUBLE, "SQL_DOUBLE", SQL_DOUBLE, TDW_SQL_C_DOUBLE},
    {TDW_SQL_TYPE_DATE, "SQL_TYPE_DATE", SQL_TYPE_DATE, TDW_SQL_C_TYPE_DATE},
    {TDW_SQL_TYPE_TIME, "SQL_TYPE_TIME", SQL_TYPE_TIME, TDW_SQL_C_TYPE_TIME},
    {TDW_SQL_TYPE_TIMESTAMP, "SQL_TYPE_TIMESTAMP", SQL_TYPE_TIMESTAMP, TDW_SQL_C_TYPE_TIMESTAMP},
    // The SQL interval types answer no code: callers ask for codes of C types only, and for a SQL
    // interval they want its default C type's code.
    {TDW_SQL_INTERVAL_DAY, "SQL_INTERVAL_DAY", 0, TDW_SQL_C_INTERVAL_DAY},
    {TDW_SQL_INTERVAL_DAY_TO_HOUR, "SQL_INTERVAL_DAY_TO_HOUR", 0, TDW_SQL_C_INTERVAL_DAY_TO_HOUR},
    {TDW_SQL_INTERVAL_DAY_TO_MINUTE, "SQL_INTERVAL_DAY_TO_MINUTE", 0, TDW_SQL_C_INTERVAL_DAY_TO_MINUTE},
    {TDW_SQL_INTERVAL_DAY_TO_SECOND, "SQL_INTERVAL_DAY_TO_SECOND", 0, TDW_SQL_C_INTERVAL_DAY_TO_SECOND},
    {TDW_SQL_INTERVAL_HOUR, "SQL_INTERVAL_HOUR", 0, TDW_SQL_C_INTERVAL_HOUR},
    {TDW_SQL_INTERVAL_HOUR_TO_MINUTE, "SQL_INTERVAL_HOUR_TO_MINUTE", 0, TDW_SQL_C_INTERVAL_HOUR_TO_MINUTE},
    {TDW_SQL_INTERVAL_HOUR_TO_SECOND, "SQL_INTERVAL_HOUR_TO_SECOND", 0, TDW_SQL_C_INTERVAL_HOUR_TO_SECOND},
    {TDW_SQL_INTERVAL_MINUTE, "SQL_INTERVAL_MINUTE", 0, TDW_SQL_C_INTERVAL_MINUTE},
    {TDW_SQL_INTERVAL_MINUTE_TO_SECOND, "SQL_INTERVAL_MINUTE_TO_SECOND", 0,
     TDW_SQL_C_INTERVAL_MINUTE_TO_SECOND},
    {TDW_SQL_INTERVAL_MONTH, "SQL_INTERVAL_MONTH", 0, TDW_SQL_C_INTERVAL_MONTH},
    {TDW_SQL_INTERVAL_SECOND, "SQL_INTERVAL_SECOND", 0, TDW_SQL_C_INTERVAL_SECOND},
    {TDW_SQL_INTERVAL_YEAR, "SQL_INTERVAL_YEAR", 0, TDW_SQL_C_INTERVAL_YEAR},
    {TDW_SQL_INTERVAL_YEAR_TO_MONTH, "SQL_INTERVAL_YEAR_TO_MONTH", 0, TDW_SQL_C_INTERVAL_YEAR_TO_MONTH},
    {TDW_SQL_GUID, "SQL_GUID", SQL_GUID, TDW_SQL_C_GUID},
    {TDW_SQL_NOTYPE, "SQL_NOTYPE", 0, TDW_SQL_NOTYPE},
};
static_assert(std::size(kTypes) == TDW_SQL_NOTYPE + 1);

constexpr bool IsIndexedByType() {
    for (size_t i = 0; i < std::size(kTypes); ++i) {
        if (kTypes[i].type != static_cast<TDWType>(i)) {
            return false;
        }
    }
    return true;
}
static_assert(IsIndexedByType(), "kTypes must be indexed by TDWType");

struct CodeRow {
    int16_t code;
    TDWType type;
};

// Sorted by code for the binary search.
constexpr CodeRow kSqlCodes[] = {
    {SQL_GUID, TDW_SQL_GUID},
    {SQL_WLONGVARCHAR, TDW_SQL_WLONGVARCHAR},
    {SQL_WVARCHAR, TDW_SQL_WVARCHAR},
    {SQL_WCHAR, TDW_SQL_WCHAR},
    {SQL_BIT, TDW_SQL_BIT},
    // A TINYINT without further information is taken as unsigned; the other integers as signed.
    {SQL_TINYINT, TDW_SQL_UTINYINT},
    {SQL_BIGINT, TDW_SQL_SBIGINT},
    {SQL_LONGVARBINARY, TDW_SQL_LONGVARBINARY},
    {SQL_VARBINARY, TDW_SQL_VARBINARY},
    {SQL_BINARY, TDW_SQL_BINARY},
    {SQL_LONGVARCHAR, TDW_SQL_LONGVARCHAR},
    {SQL_CHAR, TDW_SQL_CHAR},
    {SQL_NUMERIC, TDW_SQL_NUMERIC},
    {SQL_DECIMAL, TDW_SQL_DECIMAL},
    {SQL_INTEGER, TDW_SQL_SINTEGER},
    {SQL_SMALLINT, TDW_SQL_SSMALLINT},
    {SQL_FLOAT, TDW_SQL_FLOAT},
    {SQL_REAL, TDW_SQL_REAL},
    {SQL_DOUBLE, TDW_SQL_DOUBLE},
    {SQL_DATE, TDW_SQL_TYPE_DATE},
    {SQL_TIME, TDW_SQL_TYPE_TIME},
    {SQL_TIMESTAMP, TDW_SQL_TYPE_TIMESTAMP},
    {SQL_VARCHAR, TDW_SQL_VARCHAR},
    {SQL_TYPE_DATE, TDW_SQL_TYPE_DATE},
    {SQL_TYPE_TIME, TDW_SQL_TYPE_TIME},
    {SQL_TYPE_TIMESTAMP, TDW_SQL_TYPE_TIMESTAMP},
    {SQL_INTERVAL_YEAR, TDW_SQL_INTERVAL_YEAR},
    {SQL_INTERVAL_MONTH, TDW_SQL_INTERVAL_MONTH},
    {SQL_INTERVAL_DAY, TDW_SQL_INTERVAL_DAY},
    {SQL_INTERVAL_HOUR, TDW_SQL_INTERVAL_HOUR},
    {SQL_INTERVAL_MINUTE, TDW_SQL_INTERVAL_MINUTE},
    {SQL_INTERVAL_SECOND, TDW_SQL_INTERVAL_SECOND},
    {SQL_INTERVAL_YEAR_TO_MONTH, TDW_SQL_INTERVAL_YEAR_TO_MONTH},
    {SQL_INTERVAL_DAY_TO_HOUR, TDW_SQL_INTERVAL_DAY_TO_HOUR},
    {SQL_INTERVAL_DAY_TO_MINUTE, TDW_SQL_INTERVAL_DAY_TO_MINUTE},
    {SQL_INTERVAL_DAY_TO_SECOND, TDW_SQL_INTERVAL_DAY_TO_SECOND},
    {SQL_INTERVAL_HOUR_TO_MINUTE, TDW_SQL_INTERVAL_HOUR_TO_MINUTE},
    {SQL_INTERVAL_HOUR_TO_SECOND, TDW_SQL_INTERVAL_HOUR_TO_SECOND},
    {SQL_INTERVAL_MINUTE_TO_SECOND, TDW_SQL_INTERVAL_MINUTE_TO_SECOND},
};
static_assert(std::size(kSqlCodes) == 39);

constexpr CodeRow kCCodes[] = {
    {SQL_C_UTINYINT, TDW_SQL_C_UTINYINT},
    {SQL_C_UBIGINT, TDW_SQL_C_UBIGINT},
    {SQL_C_STINYINT, TDW_SQL_C_STINYINT},
    {SQL_C_SBIGINT, TDW_SQL_C_SBIGINT},
    {SQL_C_ULONG, TDW_SQL_C_ULONG},
    {SQL_C_USHORT, TDW_SQL_C_USHORT},
    {SQL_C_SLONG, TDW_SQL_C_SLONG},
    {SQL_C_SSHORT, TDW_SQL_C_SSHORT},
    {SQL_C_GUID, TDW_SQL_C_GUID},
    {SQL_C_WCHAR, TDW_SQL_C_WCHAR},
    {SQL_C_BIT, TDW_SQL_C_BIT},
    // The plain ODBC 2 integer codes name the same buffers as their explicit forms, so they share
    // their type: values 7, 12 and 15 are never produced from a code.
    {SQL_C_TINYINT, TDW_SQL_C_UTINYINT},
    {SQL_C_BINARY, TDW_SQL_C_BINARY},
    {SQL_C_CHAR, TDW_SQL_C_CHAR},
    {SQL_C_NUMERIC, TDW_SQL_C_NUMERIC},
    {SQL_C_LONG, TDW_SQL_C_SLONG},
    {SQL_C_SHORT, TDW_SQL_C_SSHORT},
    {SQL_C_FLOAT, TDW_SQL_C_FLOAT},
    {SQL_C_DOUBLE, TDW_SQL_C_DOUBLE},
    {SQL_C_DATE, TDW_SQL_C_TYPE_DATE},
    {SQL_C_TIME, TDW_SQL_C_TYPE_TIME},
    {SQL_C_TIMESTAMP, TDW_SQL_C_TYPE_TIMESTAMP},
    {SQL_C_TYPE_DATE, TDW_SQL_C_TYPE_DATE},
    {SQL_C_TYPE_TIME, TDW_SQL_C_TYPE_TIME},
    {SQL_C_TYPE_TIMESTAMP, TDW_SQL_C_TYPE_TIMESTAMP},
    {SQL_C_DEFAULT, TDW_SQL_C_DEFAULT},
    {SQL_C_INTERVAL_YEAR, TDW_SQL_C_INTERVAL_YEAR},
    {SQL_C_INTERVAL_MONTH, TDW_SQL_C_INTERVAL_MONTH},
    {SQL_C_INTERVAL_DAY, TDW_SQL_C_INTERVAL_DAY},
    {SQL_C_INTERVAL_HOUR, TDW_SQL_C_INTERVAL_HOUR},
    {SQL_C_INTERVAL_MINUTE, TDW_SQL_C_INTERVAL_MINUTE},
    {SQL_C_INTERVAL_SECOND, TDW_SQL_C_INTERVAL_SECOND},
    {SQL_C_INTERVAL_YEAR_TO_MONTH, TDW_SQL_C_INTERVAL_YEAR_TO_MONTH},
    {SQL_C_INTERVAL_DAY_TO_HOUR, TDW_SQL_C_INTERVAL_DAY_TO_HOUR},
    {SQL_C_INTERVAL_DAY_TO_MINUTE, TDW_SQL_C_INTERVAL_DAY_TO_MINUTE},
    {SQL_C_INTERVAL_DAY_TO_SECOND, TDW_SQL_C_INTERVAL_DAY_TO_SECOND},
    {SQL_C_INTERVAL_HOUR_TO_MINUTE, TDW_SQL_C_INTERVAL_HOUR_TO_MINUTE},
    {SQL_C_INTERVAL_HOUR_TO_SECOND, TDW_SQL_C_INTERVAL_HOUR_TO_SECOND},
    {SQL_C_INTERVAL_MINUTE_TO_SECOND, TDW_SQL_C_INTERVAL_MINUTE_TO_SECOND},
};
static_assert(std::size(kCCodes) == 39);

template <size_t N>
constexpr bool IsStrictlyAscending(const CodeRow (&in_rows)[N]) {
    for (size_t i = 1; i < N; ++i) {
        if (in_rows[i - 1].code >= in_rows[i].code) {
            return false;
        }
    }
    return true;
}
static_assert(IsStrictlyAscending(kSqlCodes), "kSqlCodes must be sorted by code");
static_assert(IsStrictlyAscending(kCCodes), "kCCodes must be sorted by code");

template <size_t N>
TDWType FindCode(const CodeRow (&in_rows)[N], int16_t in_code) {
    const CodeRow* end = in_rows + N;
    const CodeRow* row =
        std::lower_bound(in_rows, end, in_code, [](const CodeRow& r, int16_t code) { return r.code < code; });
    return (row != end && row->code == in_code) ? row->type : TDW_SQL_NOTYPE;
}

bool IsInTable(TDWType in_type) {
    return in_type >= 0 && in_type <= TDW_SQL_NOTYPE;
}

}  // namespace

TDWType TypeConversionInfo::GetSqlTDWType(int16_t in_sqlType) {
    return FindCode(kSqlCodes, in_sqlType);
}

TDWType TypeConversionInfo::GetCTDWType(int16_t in_cType) {
    return FindCode(kCCodes, in_cType);
}

bool TypeConversionInfo::IsSqlTypeSupported(int16_t in_sqlType) {
    return GetSqlTDWType(in_sqlType) != TDW_SQL_NOTYPE;
}

bool TypeConversionInfo::IsCTypeSupported(int16_t in_cType) {
    return GetCTDWType(in_cType) != TDW_SQL_NOTYPE;
}

bool TypeConversionInfo::IsSqlTDWType(TDWType in_type) {
    return in_type > TDW_UNKNOWN;
}

int32_t TypeConversionInfo::GetTypeCode(TDWType in_type) {
    return IsInTable(in_type) ? kTypes[in_type].odbcCode : 0;
}

TDWType TypeConversionInfo::GetDefaultCType(TDWType in_srcTDWType) {
    if (!IsInTable(in_srcTDWType) || kTypes[in_srcTDWType].defaultCType == TDW_SQL_NOTYPE) {
        // The location parameters identify this check for support staff; they are fixed texts, not the
        // current source position.
        std::vector<orvex_wstring> params{orvex_wstring("in_srcTDWType"),
                                          orvex_wstring("TypedDataWrapper\\TypeConversionInfo"),
                                          orvex_wstring("287")};
        throw InvalidArgumentException(SupportError(SE_INVALID_ARGUMENT_PARAM), params);
    }
    return kTypes[in_srcTDWType].defaultCType;
}

orvex_wstring GetTDWTypeName(TDWType in_type) {
    return orvex_wstring(IsInTable(in_type) ? kTypes[in_type].name : "UNKNOWN");
}

namespace {

TDWType RequireCTDWType(int16_t cType) {
    const TDWType type = TypeConversionInfo::GetCTDWType(cType);
    if (type == TDW_SQL_NOTYPE) {
        throw SupportException(SupportError(SE_TDW_TYPE_NOT_FOUND_FOR_C_TYPE),
                               {SqlTypeUtilities::GetInstance().GetCTypeName(cType),
                                NumberConverter::ConvertInt16ToWString(cType)});
    }
    return type;
}

TDWType RequireSqlTDWType(int16_t sqlType) {
    const TDWType type = TypeConversionInfo::GetSqlTDWType(sqlType);
    if (type == TDW_SQL_NOTYPE) {
        throw SupportException(SupportError(SE_TDW_TYPE_NOT_FOUND_FOR_SQL_TYPE),
                               {SqlDataTypeUtilities::GetInstance().GetTypeName(sqlType),
                                NumberConverter::ConvertInt16ToWString(sqlType)});
    }
    return type;
}

}  // namespace

bool TypeConversionInfo::IsCToSqlConversionSupported(int16_t in_cType, int16_t in_sqlType) {
    if (in_cType == SQL_C_DEFAULT) {
        return true;
    }
    if (in_sqlType == SQL_C_DEFAULT) {
        throw SupportException(SupportError(SE_INVALID_PARAM_SQL_DATA_TYPE));
    }
    const TDWType source = RequireCTDWType(in_cType);
    return SqlConverterFactory::GetInstance().HasCreator(source, RequireSqlTDWType(in_sqlType));
}

bool TypeConversionInfo::IsSqlToCConversionSupported(int16_t in_sqlType, int16_t in_cType) {
    if (in_cType == SQL_C_DEFAULT) {
        return true;
    }
    const TDWType source = RequireSqlTDWType(in_sqlType);
    return SqlConverterFactory::GetInstance().HasCreator(source, RequireCTDWType(in_cType));
}

}  // namespace Orvex::Support
