#include "ODBC/ConnectionPropertyMap.h"

#include <algorithm>
#include <iterator>

#include <sql.h>
#include <sqlext.h>

namespace Orvex::ODBC {

namespace {

struct PropertyKeyEntry {
    int32_t id;
    int32_t key;
};

// Sorted by id for the binary search; keys follow the data store connection's property numbering.
constexpr PropertyKeyEntry kAttributeKeys[] = {
    {SQL_ATTR_ACCESS_MODE, 16},     {SQL_ATTR_AUTOCOMMIT, 19},         {SQL_ATTR_LOGIN_TIMEOUT, 23},
    {SQL_ATTR_TXN_ISOLATION, 26},   {SQL_ATTR_CURRENT_CATALOG, 22},    {SQL_ATTR_QUIET_MODE, 25},
    {SQL_ATTR_PACKET_SIZE, 24},     {SQL_ATTR_CONNECTION_TIMEOUT, 21}, {SQL_ATTR_ANSI_APP, 17},
    {SQL_ATTR_CONNECTION_DEAD, 20}, {SQL_ATTR_AUTO_IPD, 18},
};
static_assert(std::size(kAttributeKeys) == 11);

// SQL_DATABASE_NAME shares key 22 with SQL_ATTR_CURRENT_CATALOG: the database name is the current catalog.
constexpr PropertyKeyEntry kInfoKeys[] = {
    {SQL_MAX_CONCURRENT_ACTIVITIES, 74},
    {SQL_ROW_UPDATES, 150},
    {SQL_SERVER_NAME, 101},
    {SQL_SEARCH_PATTERN_ESCAPE, 151},
    {SQL_ODBC_SQL_CONFORMANCE, 91},
    {SQL_DATABASE_NAME, 22},
    {SQL_DBMS_NAME, 41},
    {SQL_DBMS_VER, 42},
    {SQL_ACCESSIBLE_TABLES, 2},
    {SQL_ACCESSIBLE_PROCEDURES, 1},
    {SQL_PROCEDURES, 97},
    {SQL_CONCAT_NULL_BEHAVIOR, 15},
    {SQL_CURSOR_COMMIT_BEHAVIOR, 37},
    {SQL_CURSOR_ROLLBACK_BEHAVIOR, 38},
    {SQL_DATA_SOURCE_READ_ONLY, 40},
    {SQL_DEFAULT_TXN_ISOLATION, 45},
    {SQL_EXPRESSIONS_IN_ORDERBY, 55},
    {SQL_IDENTIFIER_CASE, 57},
    {SQL_IDENTIFIER_QUOTE_CHAR, 58},
    {SQL_MAX_COLUMN_NAME_LEN, 68},
    {SQL_MAX_CURSOR_NAME_LEN, 75},
    {SQL_MAX_SCHEMA_NAME_LEN, 81},
    {SQL_MAX_PROCEDURE_NAME_LEN, 78},
    {SQL_MAX_CATALOG_NAME_LEN, 66},
    {SQL_MAX_TABLE_NAME_LEN, 83},
    {SQL_MULT_RESULT_SETS, 86},
    {SQL_MULTIPLE_ACTIVE_TXN, 87},
    {SQL_OUTER_JOINS, 94},
    {SQL_SCHEMA_TERM, 99},
    {SQL_PROCEDURE_TERM, 96},
    {SQL_CATALOG_NAME_SEPARATOR, 10},
    {SQL_CATALOG_TERM, 11},
    {SQL_TABLE_TERM, 132},
    {SQL_TXN_CAPABLE, 136},
    {SQL_USER_NAME, 139},
    {SQL_CONVERT_FUNCTIONS, 27},
    {SQL_NUMERIC_FUNCTIONS, 90},
    {SQL_STRING_FUNCTIONS, 104},
    {SQL_SYSTEM_FUNCTIONS, 131},
    {SQL_TIMEDATE_FUNCTIONS, 135},
    {SQL_CONVERT_BIGINT, 106},
    {SQL_CONVERT_BINARY, 107},
    {SQL_CONVERT_BIT, 108},
    {SQL_CONVERT_CHAR, 109},
    {SQL_CONVERT_DATE, 111},
    {SQL_CONVERT_DECIMAL, 112},
    {SQL_CONVERT_DOUBLE, 113},
    {SQL_CONVERT_FLOAT, 114},
    {SQL_CONVERT_INTEGER, 115},
    {SQL_CONVERT_LONGVARCHAR, 119},
    {SQL_CONVERT_NUMERIC, 120},
    {SQL_CONVERT_REAL, 121},
    {SQL_CONVERT_SMALLINT, 122},
    {SQL_CONVERT_TIME, 123},
    {SQL_CONVERT_TIMESTAMP, 124},
    {SQL_CONVERT_TINYINT, 125},
    {SQL_CONVERT_VARBINARY, 126},
    {SQL_CONVERT_VARCHAR, 127},
    {SQL_CONVERT_LONGVARBINARY, 118},
    {SQL_TXN_ISOLATION_OPTION, 137},
    {SQL_INTEGRITY, 61},
    {SQL_CORRELATION_NAME, 28},
    {SQL_NON_NULLABLE_COLUMNS, 88},
    {SQL_BOOKMARK_PERSISTENCE, 7},
    {SQL_NULL_COLLATION, 89},
    {SQL_ALTER_TABLE, 6},
    {SQL_COLUMN_ALIAS, 14},
    {SQL_GROUP_BY, 56},
    {SQL_KEYWORDS, 62},
    {SQL_ORDER_BY_COLUMNS_IN_SELECT, 93},
    {SQL_SCHEMA_USAGE, 100},
    {SQL_CATALOG_USAGE, 12},
    {SQL_QUOTED_IDENTIFIER_CASE, 98},
    {SQL_SPECIAL_CHARACTERS, 102},
    {SQL_SUBQUERIES, 105},
    {SQL_UNION, 138},
    {SQL_MAX_COLUMNS_IN_GROUP_BY, 69},
    {SQL_MAX_COLUMNS_IN_INDEX, 70},
    {SQL_MAX_COLUMNS_IN_ORDER_BY, 71},
    {SQL_MAX_COLUMNS_IN_SELECT, 72},
    {SQL_MAX_COLUMNS_IN_TABLE, 73},
    {SQL_MAX_INDEX_SIZE, 77},
    {SQL_MAX_ROW_SIZE_INCLUDES_LONG, 80},
    {SQL_MAX_ROW_SIZE, 79},
    {SQL_MAX_STATEMENT_LEN, 82},
    {SQL_MAX_TABLES_IN_SELECT, 84},
    {SQL_MAX_USER_NAME_LEN, 85},
    {SQL_MAX_CHAR_LITERAL_LEN, 67},
    {SQL_TIMEDATE_ADD_INTERVALS, 133},
    {SQL_TIMEDATE_DIFF_INTERVALS, 134},
    {SQL_MAX_BINARY_LITERAL_LEN, 65},
    {SQL_LIKE_ESCAPE_CLAUSE, 63},
    {SQL_CATALOG_LOCATION, 8},
    {SQL_OJ_CAPABILITIES, 92},
    {SQL_ALTER_DOMAIN, 5},
    {SQL_SQL_CONFORMANCE, 103},
    {SQL_DATETIME_LITERALS, 43},
    {SQL_BATCH_ROW_COUNT, 140},
    {SQL_BATCH_SUPPORT, 141},
    {SQL_CONVERT_WCHAR, 128},
    {SQL_CONVERT_INTERVAL_DAY_TIME, 117},
    {SQL_CONVERT_INTERVAL_YEAR_MONTH, 116},
    {SQL_CONVERT_WLONGVARCHAR, 129},
    {SQL_CONVERT_WVARCHAR, 130},
    {SQL_CREATE_ASSERTION, 29},
    {SQL_CREATE_CHARACTER_SET, 30},
    {SQL_CREATE_COLLATION, 31},
    {SQL_CREATE_DOMAIN, 32},
    {SQL_CREATE_SCHEMA, 33},
    {SQL_CREATE_TABLE, 34},
    {SQL_CREATE_TRANSLATION, 35},
    {SQL_CREATE_VIEW, 36},
    {SQL_DROP_ASSERTION, 47},
    {SQL_DROP_CHARACTER_SET, 48},
    {SQL_DROP_COLLATION, 49},
    {SQL_DROP_DOMAIN, 50},
    {SQL_DROP_SCHEMA, 51},
    {SQL_DROP_TABLE, 52},
    {SQL_DROP_TRANSLATION, 53},
    {SQL_DROP_VIEW, 54},
    {SQL_DYNAMIC_CURSOR_ATTRIBUTES1, 142},
    {SQL_DYNAMIC_CURSOR_ATTRIBUTES2, 143},
    {SQL_FORWARD_ONLY_CURSOR_ATTRIBUTES1, 144},
    {SQL_FORWARD_ONLY_CURSOR_ATTRIBUTES2, 145},
    {SQL_INDEX_KEYWORDS, 59},
    {SQL_INFO_SCHEMA_VIEWS, 146},
    {SQL_KEYSET_CURSOR_ATTRIBUTES1, 147},
    {SQL_KEYSET_CURSOR_ATTRIBUTES2, 148},
    {SQL_PARAM_ARRAY_ROW_COUNTS, 95},
    {SQL_PARAM_ARRAY_SELECTS, 149},
    {SQL_SQL92_DATETIME_FUNCTIONS, 154},
    {SQL_SQL92_FOREIGN_KEY_DELETE_RULE, 155},
    {SQL_SQL92_FOREIGN_KEY_UPDATE_RULE, 156},
    {SQL_SQL92_GRANT, 159},
    {SQL_SQL92_NUMERIC_VALUE_FUNCTIONS, 157},
    {SQL_SQL92_PREDICATES, 158},
    {SQL_SQL92_RELATIONAL_JOIN_OPERATORS, 160},
    {SQL_SQL92_REVOKE, 161},
    {SQL_SQL92_ROW_VALUE_CONSTRUCTOR, 162},
    {SQL_SQL92_STRING_FUNCTIONS, 163},
    {SQL_SQL92_VALUE_EXPRESSIONS, 164},
    {SQL_STATIC_CURSOR_ATTRIBUTES1, 152},
    {SQL_STATIC_CURSOR_ATTRIBUTES2, 153},
    {SQL_AGGREGATE_FUNCTIONS, 4},
    {SQL_DDL_INDEX, 44},
    {SQL_INSERT_STATEMENT, 60},
    {SQL_CONVERT_GUID, 110},
    {SQL_CURSOR_SENSITIVITY, 39},
    {SQL_DESCRIBE_PARAMETER, 46},
    {SQL_CATALOG_NAME, 9},
    {SQL_COLLATION_SEQ, 13},
    {SQL_MAX_IDENTIFIER_LEN, 76},
    {SQL_MAX_ASYNC_CONCURRENT_STATEMENTS, 64},
};
static_assert(std::size(kInfoKeys) == 153);

template <size_t N>
constexpr bool IsSortedById(const PropertyKeyEntry (&entries)[N]) {
    for (size_t i = 1; i < N; ++i) {
        if (entries[i - 1].id >= entries[i].id) {
            return false;
        }
    }
    return true;
}
static_assert(IsSortedById(kAttributeKeys));
static_assert(IsSortedById(kInfoKeys));

template <size_t N>
bool Find(const PropertyKeyEntry (&entries)[N], int32_t id, int32_t& key) {
    const auto found =
        std::lower_bound(std::begin(entries), std::end(entries), id,
                         [](const PropertyKeyEntry& entry, int32_t value) { return entry.id < value; });
    if (found == std::end(entries) || found->id != id) {
        return false;
    }
    key = found->key;
    return true;
}

}  // namespace

bool ConnectionPropertyMap::FindAttributeProperty(int32_t attribute, int32_t& key) {
    return Find(kAttributeKeys, attribute, key);
}

bool ConnectionPropertyMap::FindInfoProperty(int32_t infoType, int32_t& key) {
    return Find(kInfoKeys, infoType, key);
}

}  // namespace Orvex::ODBC
