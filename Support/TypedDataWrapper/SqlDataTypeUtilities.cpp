// SqlDataTypeUtilities: the per-code tables and the installed instance.
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include "Support/TypedDataWrapper/InstalledInstance.h"
#include "Support/TypedDataWrapper/TypeConversionInfo.h"

namespace Orvex::Support {
namespace {

struct SqlDataTypeUtilitiesNameRow {
    int16_t code;
    const char* name;
};

// Sorted by code for the binary search.
constexpr SqlDataTypeUtilitiesNameRow kTypeNames[] = {
    {SQL_GUID, "SQL_GUID"},
    {SQL_WLONGVARCHAR, "SQL_WLONGVARCHAR"},
    {SQL_WVARCHAR, "SQL_WVARCHAR"},
    {SQL_WCHAR, "SQL_WCHAR"},
    {SQL_BIT, "SQL_BIT"},
    {SQL_TINYINT, "SQL_TINYINT"},
    {SQL_BIGINT, "SQL_BIGINT"},
    {SQL_LONGVARBINARY, "SQL_LONGVARBINARY"},
    {SQL_VARBINARY, "SQL_VARBINARY"},
    {SQL_BINARY, "SQL_BINARY"},
    {SQL_LONGVARCHAR, "SQL_LONGVARCHAR"},
    {SQL_CHAR, "SQL_CHAR"},
    {SQL_NUMERIC, "SQL_NUMERIC"},
    {SQL_DECIMAL, "SQL_DECIMAL"},
    {SQL_INTEGER, "SQL_INTEGER"},
    {SQL_SMALLINT, "SQL_SMALLINT"},
    {SQL_FLOAT, "SQL_FLOAT"},
    {SQL_REAL, "SQL_REAL"},
    {SQL_DOUBLE, "SQL_DOUBLE"},
    {SQL_DATE, "SQL_DATE"},
    {SQL_TIME, "SQL_TIME"},
    {SQL_TIMESTAMP, "SQL_TIMESTAMP"},
    {SQL_VARCHAR, "SQL_VARCHAR"},
    {SQL_TYPE_DATE, "SQL_TYPE_DATE"},
    {SQL_TYPE_TIME, "SQL_TYPE_TIME"},
    {SQL_TYPE_TIMESTAMP, "SQL_TYPE_TIMESTAMP"},
    {SQL_INTERVAL_YEAR, "SQL_INTERVAL_YEAR"},
    {SQL_INTERVAL_MONTH, "SQL_INTERVAL_MONTH"},
    {SQL_INTERVAL_DAY, "SQL_INTERVAL_DAY"},
    {SQL_INTERVAL_HOUR, "SQL_INTERVAL_HOUR"},
    {SQL_INTERVAL_MINUTE, "SQL_INTERVAL_MINUTE"},
    {SQL_INTERVAL_SECOND, "SQL_INTERVAL_SECOND"},
    {SQL_INTERVAL_YEAR_TO_MONTH, "SQL_INTERVAL_YEAR_TO_MONTH"},
    {SQL_INTERVAL_DAY_TO_HOUR, "SQL_INTERVAL_DAY_TO_HOUR"},
    {SQL_INTERVAL_DAY_TO_MINUTE, "SQL_INTERVAL_DAY_TO_MINUTE"},
    {SQL_INTERVAL_DAY_TO_SECOND, "SQL_INTERVAL_DAY_TO_SECOND"},
    {SQL_INTERVAL_HOUR_TO_MINUTE, "SQL_INTERVAL_HOUR_TO_MINUTE"},
    {SQL_INTERVAL_HOUR_TO_SECOND, "SQL_INTERVAL_HOUR_TO_SECOND"},
    {SQL_INTERVAL_MINUTE_TO_SECOND, "SQL_INTERVAL_MINUTE_TO_SECOND"},
};
static_assert(std::size(kTypeNames) == 39);

struct SizeRow {
    int16_t code;
    uint32_t size;
};

// Sorted by code. The interval sizes are the lengths of their text forms with a leading precision
// of 2 and 6 fractional digits. BIGINT is the signed size; unsigned adds one digit.
constexpr SizeRow kDefaultColumnSizes[] = {
    {SQL_GUID, 36},
    {SQL_BIT, 1},
    {SQL_TINYINT, 3},
    {SQL_BIGINT, 19},
    {SQL_INTEGER, 10},
    {SQL_SMALLINT, 5},
    {SQL_REAL, 7},
    {SQL_DOUBLE, 15},
    {SQL_DATE, 10},
    {SQL_TYPE_DATE, 10},
    {SQL_INTERVAL_YEAR, 2},
    {SQL_INTERVAL_MONTH, 2},
    {SQL_INTERVAL_DAY, 2},
    {SQL_INTERVAL_HOUR, 2},
    {SQL_INTERVAL_MINUTE, 2},
    {SQL_INTERVAL_SECOND, 9},
    {SQL_INTERVAL_YEAR_TO_MONTH, 5},
    {SQL_INTERVAL_DAY_TO_HOUR, 5},
    {SQL_INTERVAL_DAY_TO_MINUTE, 8},
    {SQL_INTERVAL_DAY_TO_SECOND, 18},
    {SQL_INTERVAL_HOUR_TO_MINUTE, 5},
    {SQL_INTERVAL_HOUR_TO_SECOND, 15},
    {SQL_INTERVAL_MINUTE_TO_SECOND, 12},
};

template <class Row, size_t N>
constexpr bool IsStrictlyAscending(const Row (&in_rows)[N]) {
    for (size_t i = 1; i < N; ++i) {
        if (in_rows[i - 1].code >= in_rows[i].code) {
            return false;
        }
    }
    return true;
}
static_assert(IsStrictlyAscending(kTypeNames), "kTypeNames must be sorted by code");
static_assert(IsStrictlyAscending(kDefaultColumnSizes), "kDefaultColumnSizes must be sorted by code");

template <class Row, size_t N>
const Row* FindRow(const Row (&in_rows)[N], int16_t in_code) {
    const Row* end = in_rows + N;
    const Row* row =
        std::lower_bound(in_rows, end, in_code, [](const Row& r, int16_t code) { return r.code < code; });
    return (row != end && row->code == in_code) ? row : nullptr;
}

bool IsIntervalCode(int16_t in_sqlType) {
    return in_sqlType >= SQL_INTERVAL_YEAR && in_sqlType <= SQL_INTERVAL_MINUTE_TO_SECOND;
}

InstalledInstance<SqlDataTypeUtilities> s_installedSqlDataTypeUtilities;

}  // namespace

SqlDataTypeUtilities::SqlDataTypeUtilities() {
    InitializeTypeNameMap();
}

SqlDataTypeUtilities::~SqlDataTypeUtilities() = default;

void SqlDataTypeUtilities::InitializeTypeNameMap() {
    for (const SqlDataTypeUtilitiesNameRow& row : kTypeNames) {
        m_typeNames.emplace(orvex_wstring(row.name), row.code);
    }
}

bool SqlDataTypeUtilities::IsAnyCharacterType(int16_t in_sqlType) const {
    return IsCharacterType(in_sqlType) || IsWideCharacterType(in_sqlType);
}

bool SqlDataTypeUtilities::IsApproximateNumericType(int16_t in_sqlType) const {
    return in_sqlType == SQL_FLOAT || in_sqlType == SQL_REAL || in_sqlType == SQL_DOUBLE;
}

bool SqlDataTypeUtilities::IsBinaryType(int16_t in_sqlType) const {
    return in_sqlType == SQL_BINARY || in_sqlType == SQL_VARBINARY || in_sqlType == SQL_LONGVARBINARY;
}

bool SqlDataTypeUtilities::IsCharacterType(int16_t in_sqlType) const {
    return in_sqlType == SQL_CHAR || in_sqlType == SQL_VARCHAR || in_sqlType == SQL_LONGVARCHAR;
}

bool SqlDataTypeUtilities::IsCharacterOrBinaryType(int16_t in_sqlType) const {
    return IsBinaryType(in_sqlType) || IsCharacterType(in_sqlType) || IsWideCharacterType(in_sqlType);
}

bool SqlDataTypeUtilities::IsDatetimeType(int16_t in_sqlType) const {
    return in_sqlType == SQL_TYPE_DATE || in_sqlType == SQL_DATE || IsTimeOrTimestampType(in_sqlType);
}

bool SqlDataTypeUtilities::IsExactNumericType(int16_t in_sqlType) const {
    return in_sqlType == SQL_NUMERIC || in_sqlType == SQL_DECIMAL;
}

bool SqlDataTypeUtilities::IsIntegerType(int16_t in_sqlType) const {
    return in_sqlType == SQL_INTEGER || in_sqlType == SQL_SMALLINT || in_sqlType == SQL_TINYINT ||
           in_sqlType == SQL_BIGINT;
}

bool SqlDataTypeUtilities::IsIntervalType(int16_t in_sqlType) const {
    return IsIntervalCode(in_sqlType);
}

bool SqlDataTypeUtilities::IsLongType(int16_t in_sqlType) const {
    return in_sqlType == SQL_LONGVARCHAR || in_sqlType == SQL_LONGVARBINARY || in_sqlType == SQL_WLONGVARCHAR;
}

bool SqlDataTypeUtilities::IsNumericType(int16_t in_sqlType) const {
    // The integer codes are listed, not asked through IsIntegerType, so a subclass that widens the
    // integer predicate does not widen this one.
    return IsApproximateNumericType(in_sqlType) || IsExactNumericType(in_sqlType) ||
           in_sqlType == SQL_INTEGER || in_sqlType == SQL_SMALLINT || in_sqlType == SQL_TINYINT ||
           in_sqlType == SQL_BIGINT;
}

bool SqlDataTypeUtilities::IsTimeOrTimestampType(int16_t in_sqlType) const {
    return in_sqlType == SQL_TIME || in_sqlType == SQL_TIMESTAMP || in_sqlType == SQL_TYPE_TIME ||
           in_sqlType == SQL_TYPE_TIMESTAMP;
}

bool SqlDataTypeUtilities::IsWideCharacterType(int16_t in_sqlType) const {
    return in_sqlType == SQL_WCHAR || in_sqlType == SQL_WVARCHAR || in_sqlType == SQL_WLONGVARCHAR;
}

uint32_t SqlDataTypeUtilities::GetDefaultColumnSize(int16_t in_sqlType, bool in_isUnsigned) const {
    if (in_sqlType == SQL_BIGINT && in_isUnsigned) {
        return 20;
    }
    const SizeRow* row = FindRow(kDefaultColumnSizes, in_sqlType);
    return row ? row->size : 0;
}

orvex_wstring SqlDataTypeUtilities::GetTypeName(int16_t in_sqlType) const {
    const SqlDataTypeUtilitiesNameRow* row = FindRow(kTypeNames, in_sqlType);
    return orvex_wstring(row ? row->name : "UNKNOWN");
}

TDWType SqlDataTypeUtilities::GetTDWType(int16_t in_sqlType, bool in_isSigned) {
    switch (in_sqlType) {
    case SQL_TINYINT:
        return in_isSigned ? TDW_SQL_STINYINT : TDW_SQL_UTINYINT;
    case SQL_SMALLINT:
        return in_isSigned ? TDW_SQL_SSMALLINT : TDW_SQL_USMALLINT;
    case SQL_INTEGER:
        return in_isSigned ? TDW_SQL_SINTEGER : TDW_SQL_UINTEGER;
    case SQL_BIGINT:
        return in_isSigned ? TDW_SQL_SBIGINT : TDW_SQL_UBIGINT;
    default:
        return TypeConversionInfo::GetSqlTDWType(in_sqlType);
    }
}

int16_t SqlDataTypeUtilities::GetVerboseType(int16_t in_sqlType) {
    switch (in_sqlType) {
    case SQL_DATE:
    case SQL_TIME:
    case SQL_TIMESTAMP:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_TYPE_TIMESTAMP:
        return SQL_DATETIME;
    default:
        return IsIntervalCode(in_sqlType) ? SQL_INTERVAL : in_sqlType;
    }
}

int16_t SqlDataTypeUtilities::GetDatetimeIntervalCode(int16_t in_sqlType) {
    switch (in_sqlType) {
    case SQL_DATE:
    case SQL_TYPE_DATE:
        return SQL_CODE_DATE;
    case SQL_TIME:
    case SQL_TYPE_TIME:
        return SQL_CODE_TIME;
    case SQL_TIMESTAMP:
    case SQL_TYPE_TIMESTAMP:
        return SQL_CODE_TIMESTAMP;
    default:
        return IsIntervalCode(in_sqlType) ? static_cast<int16_t>(in_sqlType - 100) : 0;
    }
}

const SqlDataTypeUtilities& SqlDataTypeUtilities::GetInstance() {
    if (const SqlDataTypeUtilities* installed = s_installedSqlDataTypeUtilities.Get()) {
        return *installed;
    }
    static const SqlDataTypeUtilities s_default;
    return s_default;
}

void SqlDataTypeUtilities::InstallInstance(AutoPtr<SqlDataTypeUtilities> in_instance) {
    s_installedSqlDataTypeUtilities.Install(std::move(in_instance));
}

}  // namespace Orvex::Support
