// SqlTypeUtilities: the C type-code names and predicates, and the installed instance.
#include "Support/TypedDataWrapper/SqlTypeUtilities.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include "Support/TypedDataWrapper/InstalledInstance.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::Support {
namespace {

struct SqlTypeUtilitiesNameRow {
    int16_t code;
    const char* name;
};

// Sorted by code for the binary search.
constexpr SqlTypeUtilitiesNameRow kCTypeNames[] = {
    {SQL_C_UTINYINT, "SQL_C_UTINYINT"},
    {SQL_C_UBIGINT, "SQL_C_UBIGINT"},
    {SQL_C_STINYINT, "SQL_C_STINYINT"},
    {SQL_C_SBIGINT, "SQL_C_SBIGINT"},
    {SQL_C_ULONG, "SQL_C_ULONG"},
    {SQL_C_USHORT, "SQL_C_USHORT"},
    {SQL_C_SLONG, "SQL_C_SLONG"},
    {SQL_C_SSHORT, "SQL_C_SSHORT"},
    {SQL_C_WCHAR, "SQL_C_WCHAR"},
    {SQL_C_BIT, "SQL_C_BIT"},
    {SQL_C_TINYINT, "SQL_C_TINYINT"},
    {SQL_C_BINARY, "SQL_C_BINARY"},
    {SQL_C_CHAR, "SQL_C_CHAR"},
    {SQL_C_NUMERIC, "SQL_C_NUMERIC"},
    {SQL_C_LONG, "SQL_C_LONG"},
    {SQL_C_SHORT, "SQL_C_SHORT"},
    {SQL_C_FLOAT, "SQL_C_FLOAT"},
    {SQL_C_DOUBLE, "SQL_C_DOUBLE"},
    {SQL_C_DATE, "SQL_C_DATE"},
    {SQL_C_TIME, "SQL_C_TIME"},
    {SQL_C_TIMESTAMP, "SQL_C_TIMESTAMP"},
    {SQL_C_TYPE_DATE, "SQL_C_TYPE_DATE"},
    {SQL_C_TYPE_TIME, "SQL_C_TYPE_TIME"},
    {SQL_C_TYPE_TIMESTAMP, "SQL_C_TYPE_TIMESTAMP"},
    {SQL_C_INTERVAL_YEAR, "SQL_C_INTERVAL_YEAR"},
    {SQL_C_INTERVAL_MONTH, "SQL_C_INTERVAL_MONTH"},
    {SQL_C_INTERVAL_DAY, "SQL_C_INTERVAL_DAY"},
    {SQL_C_INTERVAL_HOUR, "SQL_C_INTERVAL_HOUR"},
    {SQL_C_INTERVAL_MINUTE, "SQL_C_INTERVAL_MINUTE"},
    {SQL_C_INTERVAL_SECOND, "SQL_C_INTERVAL_SECOND"},
    {SQL_C_INTERVAL_YEAR_TO_MONTH, "SQL_C_INTERVAL_YEAR_TO_MONTH"},
    {SQL_C_INTERVAL_DAY_TO_HOUR, "SQL_C_INTERVAL_DAY_TO_HOUR"},
    {SQL_C_INTERVAL_DAY_TO_MINUTE, "SQL_C_INTERVAL_DAY_TO_MINUTE"},
    {SQL_C_INTERVAL_DAY_TO_SECOND, "SQL_C_INTERVAL_DAY_TO_SECOND"},
    {SQL_C_INTERVAL_HOUR_TO_MINUTE, "SQL_C_INTERVAL_HOUR_TO_MINUTE"},
    {SQL_C_INTERVAL_HOUR_TO_SECOND, "SQL_C_INTERVAL_HOUR_TO_SECOND"},
    {SQL_C_INTERVAL_MINUTE_TO_SECOND, "SQL_C_INTERVAL_MINUTE_TO_SECOND"},
};
static_assert(std::size(kCTypeNames) == 37);

constexpr bool SqlTypeUtilitiesIsStrictlyAscending() {
    for (size_t i = 1; i < std::size(kCTypeNames); ++i) {
        if (kCTypeNames[i - 1].code >= kCTypeNames[i].code) {
            return false;
        }
    }
    return true;
}
static_assert(SqlTypeUtilitiesIsStrictlyAscending(), "kCTypeNames must be sorted by code");

bool IsExplicitIntegerCode(int16_t in_cType) {
    // SQL_C_SSHORT..SQL_C_ULONG and SQL_C_SBIGINT..SQL_C_UTINYINT are the two runs of sized codes.
    return (in_cType >= SQL_C_ULONG && in_cType <= SQL_C_SSHORT) ||
           (in_cType >= SQL_C_UTINYINT && in_cType <= SQL_C_SBIGINT);
}
static_assert(SQL_C_ULONG == -18 && SQL_C_SSHORT == -15 && SQL_C_UTINYINT == -28 && SQL_C_SBIGINT == -25);

InstalledInstance<SqlTypeUtilities> s_installedSqlTypeUtilities;

}  // namespace

SqlTypeUtilities::~SqlTypeUtilities() = default;

bool SqlTypeUtilities::IsCharacterOrBinaryCType(int16_t in_cType) const {
    return in_cType == SQL_C_CHAR || in_cType == SQL_C_WCHAR || in_cType == SQL_C_BINARY;
}

bool SqlTypeUtilities::IsApproximateNumericCType(int16_t in_cType) const {
    return in_cType == SQL_C_FLOAT || in_cType == SQL_C_DOUBLE;
}

bool SqlTypeUtilities::IsExactNumericCType(int16_t in_cType) const {
    return in_cType == SQL_C_NUMERIC;
}

bool SqlTypeUtilities::IsDatetimeCType(int16_t in_cType) const {
    return in_cType == SQL_C_DATE || in_cType == SQL_C_TYPE_DATE || IsTimeOrTimestampCType(in_cType);
}

bool SqlTypeUtilities::IsIntegerCType(int16_t in_cType) const {
    return in_cType == SQL_C_LONG || in_cType == SQL_C_SHORT || in_cType == SQL_C_TINYINT ||
           IsExplicitIntegerCode(in_cType);
}

bool SqlTypeUtilities::IsIntervalCType(int16_t in_cType) const {
    return in_cType >= SQL_C_INTERVAL_YEAR && in_cType <= SQL_C_INTERVAL_MINUTE_TO_SECOND;
}

bool SqlTypeUtilities::IsTimeOrTimestampCType(int16_t in_cType) const {
    return in_cType == SQL_C_TIME || in_cType == SQL_C_TIMESTAMP || in_cType == SQL_C_TYPE_TIME ||
           in_cType == SQL_C_TYPE_TIMESTAMP;
}

orvex_wstring SqlTypeUtilities::GetCTypeName(int16_t in_cType) const {
    const SqlTypeUtilitiesNameRow* end = std::end(kCTypeNames);
    const SqlTypeUtilitiesNameRow* row =
        std::lower_bound(std::begin(kCTypeNames), end, in_cType,
                         [](const SqlTypeUtilitiesNameRow& r, int16_t code) { return r.code < code; });
    if (row != end && row->code == in_cType) {
        return orvex_wstring(row->name);
    }
    return NumberConverter::ConvertInt16ToWString(in_cType);
}

bool SqlTypeUtilities::GetTypeClassFlag(int16_t in_cType) const {
    switch (in_cType) {
    case SQL_C_CHAR:
    case SQL_C_LONG:
    case SQL_C_SHORT:
    case SQL_C_DATE:
    case SQL_C_TYPE_DATE:
    case SQL_C_DEFAULT:
    case SQL_C_BINARY:
    case SQL_C_TINYINT:
    case SQL_C_WCHAR:
        return false;
    default:
        return !IsExplicitIntegerCode(in_cType);
    }
}

const SqlTypeUtilities& SqlTypeUtilities::GetInstance() {
    if (const SqlTypeUtilities* installed = s_installedSqlTypeUtilities.Get()) {
        return *installed;
    }
    static const SqlTypeUtilities s_default;
    return s_default;
}

void SqlTypeUtilities::InstallInstance(AutoPtr<SqlTypeUtilities> in_instance) {
    s_installedSqlTypeUtilities.Install(std::move(in_instance));
}

}  // namespace Orvex::Support
