#include "Differential/DifferentialTypes.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace Orvex::Differential {

namespace {

struct DeclaredTypeName {
    const char* name;
    ColumnKind kind;
    int16_t sqlType;
};

constexpr DeclaredTypeName kDeclaredTypeNames[] = {
    {"INTEGER", ColumnKind::Integer, SQL_INTEGER}, {"INT", ColumnKind::Integer, SQL_INTEGER},
    {"BIGINT", ColumnKind::Integer, SQL_BIGINT},   {"SMALLINT", ColumnKind::Integer, SQL_SMALLINT},
    {"DOUBLE", ColumnKind::Real, SQL_DOUBLE},      {"REAL", ColumnKind::Real, SQL_REAL},
    {"FLOAT", ColumnKind::Real, SQL_DOUBLE},       {"DECIMAL", ColumnKind::Decimal, SQL_DECIMAL},
    {"NUMERIC", ColumnKind::Decimal, SQL_NUMERIC}, {"CHAR", ColumnKind::Char, SQL_CHAR},
    {"VARCHAR", ColumnKind::Text, SQL_VARCHAR},    {"DATE", ColumnKind::Date, SQL_TYPE_DATE},
};
static_assert(sizeof(kDeclaredTypeNames) / sizeof(kDeclaredTypeNames[0]) == 12);

}  // namespace

ColumnType ParseDeclaredType(const std::string& declared) {
    ColumnType type;
    type.declared = declared;
    std::string name;
    size_t at = 0;
    while (at < declared.size() && declared[at] != '(') {
        if (!std::isspace(static_cast<unsigned char>(declared[at]))) {
            name += static_cast<char>(std::toupper(static_cast<unsigned char>(declared[at])));
        }
        ++at;
    }
    for (const DeclaredTypeName& known : kDeclaredTypeNames) {
        if (name == known.name) {
            type.kind = known.kind;
            type.sqlType = known.sqlType;
        }
    }
    if (type.kind == ColumnKind::Date) {
        // The characters of YYYY-MM-DD, the column size ODBC gives a date.
        type.length = 10;
    }
    if (at < declared.size()) {
        char* end = nullptr;
        type.length = static_cast<uint32_t>(std::strtoul(declared.c_str() + at + 1, &end, 10));
        if (*end == ',') {
            type.scale = static_cast<int16_t>(std::strtol(end + 1, nullptr, 10));
        }
    }
    return type;
}

ColumnType ColumnTypeOfSqlType(int16_t sqlType, uint64_t size, int16_t digits) {
    ColumnType type;
    type.sqlType = sqlType;
    type.length = static_cast<uint32_t>(std::min<uint64_t>(size, UINT32_MAX));
    switch (sqlType) {
    case SQL_INTEGER:
    case SQL_BIGINT:
    case SQL_SMALLINT:
    case SQL_TINYINT:
        type.kind = ColumnKind::Integer;
        break;
    case SQL_DOUBLE:
    case SQL_REAL:
    case SQL_FLOAT:
        type.kind = ColumnKind::Real;
        break;
    case SQL_DECIMAL:
    case SQL_NUMERIC:
        type.kind = ColumnKind::Decimal;
        type.scale = digits;
        break;
    case SQL_CHAR:
    case SQL_WCHAR:
        type.kind = ColumnKind::Char;
        break;
    case SQL_VARCHAR:
    case SQL_WVARCHAR:
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR:
        type.kind = ColumnKind::Text;
        break;
    case SQL_TYPE_DATE:
        type.kind = ColumnKind::Date;
        break;
    default:
        break;
    }
    type.declared = ColumnKindName(type.kind);
    return type;
}

const char* ColumnKindName(ColumnKind kind) {
    switch (kind) {
    case ColumnKind::Integer:
        return "integer";
    case ColumnKind::Real:
        return "floating";
    case ColumnKind::Decimal:
        return "decimal";
    case ColumnKind::Char:
        return "fixed character";
    case ColumnKind::Text:
        return "character";
    case ColumnKind::Date:
        return "date";
    case ColumnKind::Exact:
        return "exact";
    case ColumnKind::Other:
        break;
    }
    return "other";
}

}  // namespace Orvex::Differential
