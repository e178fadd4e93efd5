#include "DSI/DSIConnectionPropertyTable.h"

#include "Support/orvex_wstring.h"

namespace Orvex::DSI {

using Support::ATTR_INT16;
using Support::ATTR_INT32;
using Support::ATTR_UINT16;
using Support::ATTR_UINT32;
using Support::ATTR_UINT_NATIVE;
using Support::ATTR_WSTRING;
using Support::AttributeData;

namespace {

constexpr DSIConnectionPropertyDefault kDefaults[] = {
    {1, ATTR_WSTRING, 0u, u"Y"},             // SQL_ACCESSIBLE_PROCEDURES
    {2, ATTR_WSTRING, 0u, u"Y"},             // SQL_ACCESSIBLE_TABLES
    {3, ATTR_UINT16, 0u, nullptr},           // none
    {4, ATTR_UINT32, 127u, nullptr},         // SQL_AGGREGATE_FUNCTIONS
    {5, ATTR_UINT32, 1u, nullptr},           // SQL_ALTER_DOMAIN
    {6, ATTR_UINT32, 256u, nullptr},         // SQL_ALTER_TABLE
    {7, ATTR_UINT32, 0u, nullptr},           // SQL_BOOKMARK_PERSISTENCE
    {8, ATTR_UINT16, 1u, nullptr},           // SQL_CATALOG_LOCATION
    {9, ATTR_WSTRING, 0u, u"Y"},             // SQL_CATALOG_NAME
    {10, ATTR_WSTRING, 0u, u"."},            // SQL_CATALOG_NAME_SEPARATOR
    {11, ATTR_WSTRING, 0u, u"catalog"},      // SQL_CATALOG_TERM
    {12, ATTR_UINT32, 31u, nullptr},         // SQL_CATALOG_USAGE
    {13, ATTR_WSTRING, 0u, u""},             // SQL_COLLATION_SEQ
    {14, ATTR_WSTRING, 0u, u"Y"},            // SQL_COLUMN_ALIAS
    {15, ATTR_UINT16, 0u, nullptr},          // SQL_CONCAT_NULL_BEHAVIOR
    {16, ATTR_UINT32, 0u, nullptr},          // SQL_ATTR_ACCESS_MODE
    {17, ATTR_INT32, 1u, nullptr},           // SQL_ATTR_ANSI_APP: narrow until told the application is wide
    {18, ATTR_UINT32, 1u, nullptr},          // SQL_ATTR_AUTO_IPD
    {19, ATTR_UINT32, 1u, nullptr},          // SQL_ATTR_AUTOCOMMIT
    {20, ATTR_UINT32, 0u, nullptr},          // SQL_ATTR_CONNECTION_DEAD
    {21, ATTR_UINT32, 0u, nullptr},          // SQL_ATTR_CONNECTION_TIMEOUT
    {22, ATTR_WSTRING, 0u, u""},             // SQL_ATTR_CURRENT_CATALOG
    {23, ATTR_UINT32, 0u, nullptr},          // SQL_ATTR_LOGIN_TIMEOUT
    {24, ATTR_UINT32, 4096u, nullptr},       // SQL_ATTR_PACKET_SIZE
    {25, ATTR_UINT_NATIVE, 0u, nullptr},     // SQL_ATTR_QUIET_MODE
    {26, ATTR_UINT32, 1u, nullptr},          // SQL_ATTR_TXN_ISOLATION
    {27, ATTR_UINT32, 3u, nullptr},          // SQL_CONVERT_FUNCTIONS
    {28, ATTR_UINT16, 2u, nullptr},          // SQL_CORRELATION_NAME
    {29, ATTR_UINT32, 0u, nullptr},          // SQL_CREATE_ASSERTION
    {30, ATTR_UINT32, 0u, nullptr},          // SQL_CREATE_CHARACTER_SET
    {31, ATTR_UINT32, 0u, nullptr},          // SQL_CREATE_COLLATION
    {32, ATTR_UINT32, 0u, nullptr},          // SQL_CREATE_DOMAIN
    {33, ATTR_UINT32, 0u, nullptr},          // SQL_CREATE_SCHEMA
    {34, ATTR_UINT32, 0u, nullptr},          // SQL_CREATE_TABLE
    {35, ATTR_UINT32, 0u, nullptr},          // SQL_CREATE_TRANSLATION
    {36, ATTR_UINT32, 0u, nullptr},          // SQL_CREATE_VIEW
    {37, ATTR_UINT16, 1u, nullptr},          // SQL_CURSOR_COMMIT_BEHAVIOR
    {38, ATTR_UINT16, 1u, nullptr},          // SQL_CURSOR_ROLLBACK_BEHAVIOR
    {39, ATTR_UINT_NATIVE, 0u, nullptr},     // SQL_CURSOR_SENSITIVITY
    {40, ATTR_WSTRING, 0u, u"Y"},            // SQL_DATA_SOURCE_READ_ONLY
    {41, ATTR_WSTRING, 0u, u"TEXT"},         // SQL_DBMS_NAME
    {42, ATTR_WSTRING, 0u, u"00.00.0000"},   // SQL_DBMS_VER
    {43, ATTR_UINT32, 65535u, nullptr},      // SQL_DATETIME_LITERALS
    {44, ATTR_UINT32, 0u, nullptr},          // SQL_DDL_INDEX
    {45, ATTR_UINT32, 1u, nullptr},          // SQL_DEFAULT_TXN_ISOLATION
    {46, ATTR_WSTRING, 0u, u"Y"},            // SQL_DESCRIBE_PARAMETER
    {47, ATTR_UINT32, 0u, nullptr},          // SQL_DROP_ASSERTION
    {48, ATTR_UINT32, 0u, nullptr},          // SQL_DROP_CHARACTER_SET
    {49, ATTR_UINT32, 0u, nullptr},          // SQL_DROP_COLLATION
    {50, ATTR_UINT32, 0u, nullptr},          // SQL_DROP_DOMAIN
    {51, ATTR_UINT32, 0u, nullptr},          // SQL_DROP_SCHEMA
    {52, ATTR_UINT32, 0u, nullptr},          // SQL_DROP_TABLE
    {53, ATTR_UINT32, 0u, nullptr},          // SQL_DROP_TRANSLATION
    {54, ATTR_UINT32, 0u, nullptr},          // SQL_DROP_VIEW
    {55, ATTR_WSTRING, 0u, u"Y"},            // SQL_EXPRESSIONS_IN_ORDERBY
    {56, ATTR_UINT16, 2u, nullptr},          // SQL_GROUP_BY
    {57, ATTR_UINT16, 4u, nullptr},          // SQL_IDENTIFIER_CASE
    {58, ATTR_WSTRING, 0u, u"\""},           // SQL_IDENTIFIER_QUOTE_CHAR
    {59, ATTR_UINT32, 0u, nullptr},          // SQL_INDEX_KEYWORDS
    {60, ATTR_UINT32, 7u, nullptr},          // SQL_INSERT_STATEMENT
    {61, ATTR_WSTRING, 0u, u"N"},            // SQL_INTEGRITY
    {62, ATTR_WSTRING, 0u, u""},             // SQL_KEYWORDS
    {63, ATTR_WSTRING, 0u, u"Y"},            // SQL_LIKE_ESCAPE_CLAUSE
    {64, ATTR_UINT32, 0u, nullptr},          // SQL_MAX_ASYNC_CONCURRENT_STATEMENTS
    {65, ATTR_UINT32, 0u, nullptr},          // SQL_MAX_BINARY_LITERAL_LEN
    {66, ATTR_UINT16, 0u, nullptr},          // SQL_MAX_CATALOG_NAME_LEN
    {67, ATTR_UINT32, 0u, nullptr},          // SQL_MAX_CHAR_LITERAL_LEN
    {68, ATTR_UINT16, 0u, nullptr},          // SQL_MAX_COLUMN_NAME_LEN
    {69, ATTR_UINT16, 0u, nullptr},          // SQL_MAX_COLUMNS_IN_GROUP_BY
    {70, ATTR_UINT16, 0u, nullptr},          // SQL_MAX_COLUMNS_IN_INDEX
    {71, ATTR_UINT16, 0u, nullptr},          // SQL_MAX_COLUMNS_IN_ORDER_BY
    {72, ATTR_UINT16, 0u, nullptr},          // SQL_MAX_COLUMNS_IN_SELECT
    {73, ATTR_UINT16, 0u, nullptr},          // SQL_MAX_COLUMNS_IN_TABLE
    {74, ATTR_UINT16, 0u, nullptr},          // SQL_MAX_CONCURRENT_ACTIVITIES
    {75, ATTR_UINT16, 0u, nullptr},          // SQL_MAX_CURSOR_NAME_LEN
    {76, ATTR_UINT16, 255u, nullptr},        // SQL_MAX_IDENTIFIER_LEN
    {77, ATTR_UINT32, 0u, nullptr},          // SQL_MAX_INDEX_SIZE
    {78, ATTR_UINT16, 0u, nullptr},          // SQL_MAX_PROCEDURE_NAME_LEN
    {79, ATTR_UINT32, 0u, nullptr},          // SQL_MAX_ROW_SIZE
    {80, ATTR_WSTRING, 0u, u"N"},            // SQL_MAX_ROW_SIZE_INCLUDES_LONG
    {81, ATTR_UINT16, 256u, nullptr},        // SQL_MAX_SCHEMA_NAME_LEN
    {82, ATTR_UINT32, 0u, nullptr},          // SQL_MAX_STATEMENT_LEN
    {83, ATTR_UINT16, 0u, nullptr},          // SQL_MAX_TABLE_NAME_LEN
    {84, ATTR_UINT16, 0u, nullptr},          // SQL_MAX_TABLES_IN_SELECT
    {85, ATTR_UINT16, 0u, nullptr},          // SQL_MAX_USER_NAME_LEN
    {86, ATTR_WSTRING, 0u, u"N"},            // SQL_MULT_RESULT_SETS
    {87, ATTR_WSTRING, 0u, u"Y"},            // SQL_MULTIPLE_ACTIVE_TXN
    {88, ATTR_UINT16, 0u, nullptr},          // SQL_NON_NULLABLE_COLUMNS
    {89, ATTR_UINT16, 1u, nullptr},          // SQL_NULL_COLLATION
    {90, ATTR_UINT32, 16777215u, nullptr},   // SQL_NUMERIC_FUNCTIONS
    {91, ATTR_INT16, 1u, nullptr},           // SQL_ODBC_SQL_CONFORMANCE
    {92, ATTR_UINT32, 127u, nullptr},        // SQL_OJ_CAPABILITIES
    {93, ATTR_WSTRING, 0u, u"N"},            // SQL_ORDER_BY_COLUMNS_IN_SELECT
    {94, ATTR_WSTRING, 0u, u"Y"},            // SQL_OUTER_JOINS
    {95, ATTR_UINT32, 1u, nullptr},          // SQL_PARAM_ARRAY_ROW_COUNTS
    {96, ATTR_WSTRING, 0u, u""},             // SQL_PROCEDURE_TERM
    {97, ATTR_WSTRING, 0u, u"N"},            // SQL_PROCEDURES
    {98, ATTR_UINT16, 3u, nullptr},          // SQL_QUOTED_IDENTIFIER_CASE
    {99, ATTR_WSTRING, 0u, u"schema"},       // SQL_SCHEMA_TERM
    {100, ATTR_UINT32, 31u, nullptr},        // SQL_SCHEMA_USAGE
    {101, ATTR_WSTRING, 0u, u""},            // SQL_SERVER_NAME
    {102, ATTR_WSTRING, 0u, u""},            // SQL_SPECIAL_CHARACTERS
    {103, ATTR_UINT32, 1u, nullptr},         // SQL_SQL_CONFORMANCE
    {104, ATTR_UINT32, 491519u, nullptr},    // SQL_STRING_FUNCTIONS
    {105, ATTR_UINT32, 31u, nullptr},        // SQL_SUBQUERIES
    {106, ATTR_UINT32, 16285695u, nullptr},  // SQL_CONVERT_BIGINT
    {107, ATTR_UINT32, 14946049u, nullptr},  // SQL_CONVERT_BINARY
    {108, ATTR_UINT32, 14974975u, nullptr},  // SQL_CONVERT_BIT
    {109, ATTR_UINT32, 33554431u, nullptr},  // SQL_CONVERT_CHAR
    {110, ATTR_UINT32, 31461121u, nullptr},  // SQL_CONVERT_GUID
    {111, ATTR_UINT32, 14847745u, nullptr},  // SQL_CONVERT_DATE
    {112, ATTR_UINT32, 16278527u, nullptr},  // SQL_CONVERT_DECIMAL
    {113, ATTR_UINT32, 16285695u, nullptr},  // SQL_CONVERT_DOUBLE
    {114, ATTR_UINT32, 16285695u, nullptr},  // SQL_CONVERT_FLOAT
    {115, ATTR_UINT32, 16285695u, nullptr},  // SQL_CONVERT_INTEGER
    {116, ATTR_UINT32, 15232799u, nullptr},  // SQL_CONVERT_INTERVAL_YEAR_MONTH
    {117, ATTR_UINT32, 15757087u, nullptr},  // SQL_CONVERT_INTERVAL_DAY_TIME
    {118, ATTR_UINT32, 14946049u, nullptr},  // SQL_CONVERT_LONGVARBINARY
    {119, ATTR_UINT32, 33289215u, nullptr},  // SQL_CONVERT_LONGVARCHAR
    {120, ATTR_UINT32, 16278527u, nullptr},  // SQL_CONVERT_NUMERIC
    {121, ATTR_UINT32, 16285695u, nullptr},  // SQL_CONVERT_REAL
    {122, ATTR_UINT32, 16285695u, nullptr},  // SQL_CONVERT_SMALLINT
    {123, ATTR_UINT32, 14880513u, nullptr},  // SQL_CONVERT_TIME
    {124, ATTR_UINT32, 14913281u, nullptr},  // SQL_CONVERT_TIMESTAMP
    {125, ATTR_UINT32, 16285695u, nullptr},  // SQL_CONVERT_TINYINT
    {126, ATTR_UINT32, 14946049u, nullptr},  // SQL_CONVERT_VARBINARY
    {127, ATTR_UINT32, 33554431u, nullptr},  // SQL_CONVERT_VARCHAR
    {128, ATTR_UINT32, 33554431u, nullptr},  // SQL_CONVERT_WCHAR
    {129, ATTR_UINT32, 33289215u, nullptr},  // SQL_CONVERT_WLONGVARCHAR
    {130, ATTR_UINT32, 33554431u, nullptr},  // SQL_CONVERT_WVARCHAR
    {131, ATTR_UINT32, 7u, nullptr},         // SQL_SYSTEM_FUNCTIONS
    {132, ATTR_WSTRING, 0u, u"table"},       // SQL_TABLE_TERM
    {133, ATTR_UINT32, 511u, nullptr},       // SQL_TIMEDATE_ADD_INTERVALS
    {134, ATTR_UINT32, 511u, nullptr},       // SQL_TIMEDATE_DIFF_INTERVALS
    {135, ATTR_UINT32, 1048575u, nullptr},   // SQL_TIMEDATE_FUNCTIONS
    {136, ATTR_UINT16, 0u, nullptr},         // SQL_TXN_CAPABLE
    {137, ATTR_UINT32, 1u, nullptr},         // SQL_TXN_ISOLATION_OPTION
    {138, ATTR_UINT32, 3u, nullptr},         // SQL_UNION
    {139, ATTR_WSTRING, 0u, u""},            // SQL_USER_NAME
    {140, ATTR_UINT32, 0u, nullptr},         // SQL_BATCH_ROW_COUNT
    {141, ATTR_UINT32, 0u, nullptr},         // SQL_BATCH_SUPPORT
    {142, ATTR_UINT32, 0u, nullptr},         // SQL_DYNAMIC_CURSOR_ATTRIBUTES1
    {143, ATTR_UINT32, 0u, nullptr},         // SQL_DYNAMIC_CURSOR_ATTRIBUTES2
    {144, ATTR_UINT32, 0u, nullptr},         // SQL_FORWARD_ONLY_CURSOR_ATTRIBUTES1
    {145, ATTR_UINT32, 0u, nullptr},         // SQL_FORWARD_ONLY_CURSOR_ATTRIBUTES2
    {146, ATTR_UINT32, 0u, nullptr},         // SQL_INFO_SCHEMA_VIEWS
    {147, ATTR_UINT32, 0u, nullptr},         // SQL_KEYSET_CURSOR_ATTRIBUTES1
    {148, ATTR_UINT32, 0u, nullptr},         // SQL_KEYSET_CURSOR_ATTRIBUTES2
    {149, ATTR_UINT32, 3u, nullptr},         // SQL_PARAM_ARRAY_SELECTS
    {150, ATTR_WSTRING, 0u, u"N"},           // SQL_ROW_UPDATES
    {151, ATTR_WSTRING, 0u, u"\\"},          // SQL_SEARCH_PATTERN_ESCAPE
    {152, ATTR_UINT32, 0u, nullptr},         // SQL_STATIC_CURSOR_ATTRIBUTES1
    {153, ATTR_UINT32, 0u, nullptr},         // SQL_STATIC_CURSOR_ATTRIBUTES2
    {154, ATTR_UINT32, 7u, nullptr},         // SQL_SQL92_DATETIME_FUNCTIONS
    {155, ATTR_UINT32, 0u, nullptr},         // SQL_SQL92_FOREIGN_KEY_DELETE_RULE
    {156, ATTR_UINT32, 0u, nullptr},         // SQL_SQL92_FOREIGN_KEY_UPDATE_RULE
    {157, ATTR_UINT32, 0u, nullptr},         // SQL_SQL92_NUMERIC_VALUE_FUNCTIONS
    {158, ATTR_UINT32, 16135u, nullptr},     // SQL_SQL92_PREDICATES
    {159, ATTR_UINT32, 16u, nullptr},        // SQL_SQL92_GRANT
    {160, ATTR_UINT32, 346u, nullptr},       // SQL_SQL92_RELATIONAL_JOIN_OPERATORS
    {161, ATTR_UINT32, 16u, nullptr},        // SQL_SQL92_REVOKE
    {162, ATTR_UINT32, 15u, nullptr},        // SQL_SQL92_ROW_VALUE_CONSTRUCTOR
    {163, ATTR_UINT32, 6u, nullptr},         // SQL_SQL92_STRING_FUNCTIONS
    {164, ATTR_UINT32, 13u, nullptr},        // SQL_SQL92_VALUE_EXPRESSIONS
};
static_assert(sizeof(kDefaults) / sizeof(kDefaults[0]) ==
              DSIConnectionPropertyTable::kLastKey - DSIConnectionPropertyTable::kFirstKey + 1);

constexpr bool KeysRunWithoutGaps() {
    for (size_t i = 0; i < sizeof(kDefaults) / sizeof(kDefaults[0]); ++i) {
        if (kDefaults[i].key != static_cast<int32_t>(i) + DSIConnectionPropertyTable::kFirstKey) {
            return false;
        }
    }
    return true;
}
static_assert(KeysRunWithoutGaps());

}  // namespace

const DSIConnectionPropertyDefault* DSIConnectionPropertyTable::GetDefaults(size_t& count) {
    count = sizeof(kDefaults) / sizeof(kDefaults[0]);
    return kDefaults;
}

Support::AutoPtr<AttributeData> DSIConnectionPropertyTable::MakeDefaultValue(
    const DSIConnectionPropertyDefault& row) {
    switch (row.type) {
    case ATTR_WSTRING:
        return AttributeData::MakeNewWString(Support::orvex_wstring(row.text));
    case ATTR_INT16:
        return AttributeData::MakeNewInt16(static_cast<int16_t>(row.number));
    case ATTR_UINT16:
        return AttributeData::MakeNewUInt16(static_cast<uint16_t>(row.number));
    case ATTR_INT32:
        return AttributeData::MakeNewInt32(static_cast<int32_t>(row.number));
    case ATTR_UINT32:
        return AttributeData::MakeNewUInt32(static_cast<uint32_t>(row.number));
    default:
        return AttributeData::MakeNewUIntNative(row.number);
    }
}

}  // namespace Orvex::DSI
