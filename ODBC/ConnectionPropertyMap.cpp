#include "ODBC/ConnectionPropertyMap.h"

#include "ODBC/PropertyKeyTable.h"

namespace Orvex::ODBC {

namespace {

// Sorted by identifier for the binary search.
constexpr PropertyKeyEntry kAttributeKeys[] = {
    {101, 16},    // SQL_ATTR_ACCESS_MODE
    {102, 19},    // SQL_ATTR_AUTOCOMMIT
    {103, 23},    // SQL_ATTR_LOGIN_TIMEOUT
    {108, 26},    // SQL_ATTR_TXN_ISOLATION
    {109, 22},    // SQL_ATTR_CURRENT_CATALOG
    {111, 25},    // SQL_ATTR_QUIET_MODE
    {112, 24},    // SQL_ATTR_PACKET_SIZE
    {113, 21},    // SQL_ATTR_CONNECTION_TIMEOUT
    {115, 17},    // SQL_ATTR_ANSI_APP
    {1209, 20},   // SQL_ATTR_CONNECTION_DEAD
    {10001, 18},  // SQL_ATTR_AUTO_IPD
};
static_assert(std::size(kAttributeKeys) == 11);

// SQL_DATABASE_NAME shares key 22 with SQL_ATTR_CURRENT_CATALOG: the database name is the current catalog.
constexpr PropertyKeyEntry kConnectionPropertyMapInfoKeys[] = {
    {1, 74},      // SQL_MAX_CONCURRENT_ACTIVITIES
    {11, 150},    // SQL_ROW_UPDATES
    {13, 101},    // SQL_SERVER_NAME
    {14, 151},    // SQL_SEARCH_PATTERN_ESCAPE
    {15, 91},     // SQL_ODBC_SQL_CONFORMANCE
    {16, 22},     // SQL_DATABASE_NAME
    {17, 41},     // SQL_DBMS_NAME
    {18, 42},     // SQL_DBMS_VER
    {19, 2},      // SQL_ACCESSIBLE_TABLES
    {20, 1},      // SQL_ACCESSIBLE_PROCEDURES
    {21, 97},     // SQL_PROCEDURES
    {22, 15},     // SQL_CONCAT_NULL_BEHAVIOR
    {23, 37},     // SQL_CURSOR_COMMIT_BEHAVIOR
    {24, 38},     // SQL_CURSOR_ROLLBACK_BEHAVIOR
    {25, 40},     // SQL_DATA_SOURCE_READ_ONLY
    {26, 45},     // SQL_DEFAULT_TXN_ISOLATION
    {27, 55},     // SQL_EXPRESSIONS_IN_ORDERBY
    {28, 57},     // SQL_IDENTIFIER_CASE
    {29, 58},     // SQL_IDENTIFIER_QUOTE_CHAR
    {30, 68},     // SQL_MAX_COLUMN_NAME_LEN
    {31, 75},     // SQL_MAX_CURSOR_NAME_LEN
    {32, 81},     // SQL_MAX_SCHEMA_NAME_LEN
    {33, 78},     // SQL_MAX_PROCEDURE_NAME_LEN
    {34, 66},     // SQL_MAX_CATALOG_NAME_LEN
    {35, 83},     // SQL_MAX_TABLE_NAME_LEN
    {36, 86},     // SQL_MULT_RESULT_SETS
    {37, 87},     // SQL_MULTIPLE_ACTIVE_TXN
    {38, 94},     // SQL_OUTER_JOINS
    {39, 99},     // SQL_SCHEMA_TERM
    {40, 96},     // SQL_PROCEDURE_TERM
    {41, 10},     // SQL_CATALOG_NAME_SEPARATOR
    {42, 11},     // SQL_CATALOG_TERM
    {45, 132},    // SQL_TABLE_TERM
    {46, 136},    // SQL_TXN_CAPABLE
    {47, 139},    // SQL_USER_NAME
    {48, 27},     // SQL_CONVERT_FUNCTIONS
    {49, 90},     // SQL_NUMERIC_FUNCTIONS
    {50, 104},    // SQL_STRING_FUNCTIONS
    {51, 131},    // SQL_SYSTEM_FUNCTIONS
    {52, 135},    // SQL_TIMEDATE_FUNCTIONS
    {53, 106},    // SQL_CONVERT_BIGINT
    {54, 107},    // SQL_CONVERT_BINARY
    {55, 108},    // SQL_CONVERT_BIT
    {56, 109},    // SQL_CONVERT_CHAR
    {57, 111},    // SQL_CONVERT_DATE
    {58, 112},    // SQL_CONVERT_DECIMAL
    {59, 113},    // SQL_CONVERT_DOUBLE
    {60, 114},    // SQL_CONVERT_FLOAT
    {61, 115},    // SQL_CONVERT_INTEGER
    {62, 119},    // SQL_CONVERT_LONGVARCHAR
    {63, 120},    // SQL_CONVERT_NUMERIC
    {64, 121},    // SQL_CONVERT_REAL
    {65, 122},    // SQL_CONVERT_SMALLINT
    {66, 123},    // SQL_CONVERT_TIME
    {67, 124},    // SQL_CONVERT_TIMESTAMP
    {68, 125},    // SQL_CONVERT_TINYINT
    {69, 126},    // SQL_CONVERT_VARBINARY
    {70, 127},    // SQL_CONVERT_VARCHAR
    {71, 118},    // SQL_CONVERT_LONGVARBINARY
    {72, 137},    // SQL_TXN_ISOLATION_OPTION
    {73, 61},     // SQL_INTEGRITY
    {74, 28},     // SQL_CORRELATION_NAME
    {75, 88},     // SQL_NON_NULLABLE_COLUMNS
    {82, 7},      // SQL_BOOKMARK_PERSISTENCE
    {85, 89},     // SQL_NULL_COLLATION
    {86, 6},      // SQL_ALTER_TABLE
    {87, 14},     // SQL_COLUMN_ALIAS
    {88, 56},     // SQL_GROUP_BY
    {89, 62},     // SQL_KEYWORDS
    {90, 93},     // SQL_ORDER_BY_COLUMNS_IN_SELECT
    {91, 100},    // SQL_SCHEMA_USAGE
    {92, 12},     // SQL_CATALOG_USAGE
    {93, 98},     // SQL_QUOTED_IDENTIFIER_CASE
    {94, 102},    // SQL_SPECIAL_CHARACTERS
    {95, 105},    // SQL_SUBQUERIES
    {96, 138},    // SQL_UNION
    {97, 69},     // SQL_MAX_COLUMNS_IN_GROUP_BY
    {98, 70},     // SQL_MAX_COLUMNS_IN_INDEX
    {99, 71},     // SQL_MAX_COLUMNS_IN_ORDER_BY
    {100, 72},    // SQL_MAX_COLUMNS_IN_SELECT
    {101, 73},    // SQL_MAX_COLUMNS_IN_TABLE
    {102, 77},    // SQL_MAX_INDEX_SIZE
    {103, 80},    // SQL_MAX_ROW_SIZE_INCLUDES_LONG
    {104, 79},    // SQL_MAX_ROW_SIZE
    {105, 82},    // SQL_MAX_STATEMENT_LEN
    {106, 84},    // SQL_MAX_TABLES_IN_SELECT
    {107, 85},    // SQL_MAX_USER_NAME_LEN
    {108, 67},    // SQL_MAX_CHAR_LITERAL_LEN
    {109, 133},   // SQL_TIMEDATE_ADD_INTERVALS
    {110, 134},   // SQL_TIMEDATE_DIFF_INTERVALS
    {112, 65},    // SQL_MAX_BINARY_LITERAL_LEN
    {113, 63},    // SQL_LIKE_ESCAPE_CLAUSE
    {114, 8},     // SQL_CATALOG_LOCATION
    {115, 92},    // SQL_OJ_CAPABILITIES
    {117, 5},     // SQL_ALTER_DOMAIN
    {118, 103},   // SQL_SQL_CONFORMANCE
    {119, 43},    // SQL_DATETIME_LITERALS
    {120, 140},   // SQL_BATCH_ROW_COUNT
    {121, 141},   // SQL_BATCH_SUPPORT
    {122, 128},   // SQL_CONVERT_WCHAR
    {123, 117},   // SQL_CONVERT_INTERVAL_DAY_TIME
    {124, 116},   // SQL_CONVERT_INTERVAL_YEAR_MONTH
    {125, 129},   // SQL_CONVERT_WLONGVARCHAR
    {126, 130},   // SQL_CONVERT_WVARCHAR
    {127, 29},    // SQL_CREATE_ASSERTION
    {128, 30},    // SQL_CREATE_CHARACTER_SET
    {129, 31},    // SQL_CREATE_COLLATION
    {130, 32},    // SQL_CREATE_DOMAIN
    {131, 33},    // SQL_CREATE_SCHEMA
    {132, 34},    // SQL_CREATE_TABLE
    {133, 35},    // SQL_CREATE_TRANSLATION
    {134, 36},    // SQL_CREATE_VIEW
    {136, 47},    // SQL_DROP_ASSERTION
    {137, 48},    // SQL_DROP_CHARACTER_SET
    {138, 49},    // SQL_DROP_COLLATION
    {139, 50},    // SQL_DROP_DOMAIN
    {140, 51},    // SQL_DROP_SCHEMA
    {141, 52},    // SQL_DROP_TABLE
    {142, 53},    // SQL_DROP_TRANSLATION
    {143, 54},    // SQL_DROP_VIEW
    {144, 142},   // SQL_DYNAMIC_CURSOR_ATTRIBUTES1
    {145, 143},   // SQL_DYNAMIC_CURSOR_ATTRIBUTES2
    {146, 144},   // SQL_FORWARD_ONLY_CURSOR_ATTRIBUTES1
    {147, 145},   // SQL_FORWARD_ONLY_CURSOR_ATTRIBUTES2
    {148, 59},    // SQL_INDEX_KEYWORDS
    {149, 146},   // SQL_INFO_SCHEMA_VIEWS
    {150, 147},   // SQL_KEYSET_CURSOR_ATTRIBUTES1
    {151, 148},   // SQL_KEYSET_CURSOR_ATTRIBUTES2
    {153, 95},    // SQL_PARAM_ARRAY_ROW_COUNTS
    {154, 149},   // SQL_PARAM_ARRAY_SELECTS
    {155, 154},   // SQL_SQL92_DATETIME_FUNCTIONS
    {156, 155},   // SQL_SQL92_FOREIGN_KEY_DELETE_RULE
    {157, 156},   // SQL_SQL92_FOREIGN_KEY_UPDATE_RULE
    {158, 159},   // SQL_SQL92_GRANT
    {159, 157},   // SQL_SQL92_NUMERIC_VALUE_FUNCTIONS
    {160, 158},   // SQL_SQL92_PREDICATES
    {161, 160},   // SQL_SQL92_RELATIONAL_JOIN_OPERATORS
    {162, 161},   // SQL_SQL92_REVOKE
    {163, 162},   // SQL_SQL92_ROW_VALUE_CONSTRUCTOR
    {164, 163},   // SQL_SQL92_STRING_FUNCTIONS
    {165, 164},   // SQL_SQL92_VALUE_EXPRESSIONS
    {167, 152},   // SQL_STATIC_CURSOR_ATTRIBUTES1
    {168, 153},   // SQL_STATIC_CURSOR_ATTRIBUTES2
    {169, 4},     // SQL_AGGREGATE_FUNCTIONS
    {170, 44},    // SQL_DDL_INDEX
    {172, 60},    // SQL_INSERT_STATEMENT
    {173, 110},   // SQL_CONVERT_GUID
    {10001, 39},  // SQL_CURSOR_SENSITIVITY
    {10002, 46},  // SQL_DESCRIBE_PARAMETER
    {10003, 9},   // SQL_CATALOG_NAME
    {10004, 13},  // SQL_COLLATION_SEQ
    {10005, 76},  // SQL_MAX_IDENTIFIER_LEN
    {10022, 64},  // SQL_MAX_ASYNC_CONCURRENT_STATEMENTS
};
static_assert(std::size(kConnectionPropertyMapInfoKeys) == 153);
static_assert(IsSortedById(kAttributeKeys) && IsSortedById(kConnectionPropertyMapInfoKeys));

}  // namespace

bool ConnectionPropertyMap::FindAttributeProperty(int32_t attribute, int32_t& out_key) {
    return FindPropertyKey(kAttributeKeys, attribute, out_key);
}

bool ConnectionPropertyMap::FindInfoProperty(int32_t infoType, int32_t& out_key) {
    return FindPropertyKey(kConnectionPropertyMapInfoKeys, infoType, out_key);
}

}  // namespace Orvex::ODBC
