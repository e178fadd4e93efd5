// MetadataColumnTag: the number that names a catalog result column to a metadata source, a filter and
// the restriction generator; one tag serves the like-named columns of several results.
#pragma once

#include <cstdint>

namespace Orvex::DSI {

enum MetadataColumnTag : int32_t {
    DSI_CATALOG_NAME = 0,  // TABLE_CAT, PROCEDURE_CAT
    DSI_SCHEMA_NAME = 1,   // TABLE_SCHEM, PROCEDURE_SCHEM
    DSI_TABLE_NAME = 2,
    DSI_TABLE_TYPE = 3,
    DSI_REMARKS = 4,
    DSI_PROCEDURE_NAME = 5,
    DSI_NUM_INPUT_PARAMS = 6,
    DSI_NUM_OUTPUT_PARAMS = 7,
    DSI_NUM_RESULT_SETS = 8,
    DSI_PROCEDURE_TYPE = 9,
    DSI_COLUMN_NAME = 10,
    DSI_GRANTOR = 11,
    DSI_GRANTEE = 12,
    DSI_PRIVILEGE = 13,
    DSI_IS_GRANTABLE = 14,
    DSI_DATA_TYPE = 15,
    DSI_TYPE_NAME = 16,
    DSI_COLUMN_SIZE = 17,
    DSI_BUFFER_LENGTH = 18,
    DSI_DECIMAL_DIGITS = 19,
    DSI_NUM_PREC_RADIX = 20,
    DSI_NULLABLE = 21,
    DSI_COLUMN_DEF = 22,
    DSI_SQL_DATA_TYPE = 23,
    DSI_SQL_DATETIME_SUB = 24,
    DSI_CHAR_OCTET_LENGTH = 25,
    DSI_ORDINAL_POSITION = 26,
    DSI_IS_NULLABLE = 27,
    DSI_COLUMN_TYPE = 28,
    // The key-table columns of SQLPrimaryKeys and SQLForeignKeys.
    DSI_PK_CATALOG_NAME = 29,
    DSI_PK_SCHEMA_NAME = 30,
    DSI_PK_TABLE_NAME = 31,
    DSI_PK_COLUMN_NAME = 32,
    DSI_PK_NAME = 33,
    DSI_FK_CATALOG_NAME = 34,
    DSI_FK_SCHEMA_NAME = 35,
    DSI_FK_TABLE_NAME = 36,
    DSI_FK_COLUMN_NAME = 37,
    DSI_KEY_SEQ = 38,
    DSI_UPDATE_RULE = 39,
    DSI_DELETE_RULE = 40,
    DSI_FK_NAME = 41,
    DSI_DEFERRABILITY = 42,
    DSI_NON_UNIQUE = 43,
    DSI_INDEX_QUALIFIER = 44,
    DSI_INDEX_NAME = 45,
    DSI_INDEX_TYPE = 46,
    DSI_ASC_OR_DESC = 47,
    DSI_CARDINALITY = 48,
    DSI_PAGES = 49,
    DSI_FILTER_CONDITION = 50,
    DSI_LITERAL_PREFIX = 53,
    DSI_LITERAL_SUFFIX = 54,
    DSI_CREATE_PARAMS = 55,
    DSI_CASE_SENSITIVE = 56,
    DSI_SEARCHABLE = 57,
    DSI_UNSIGNED_ATTRIBUTE = 58,
    DSI_FIXED_PREC_SCALE = 59,
    DSI_AUTO_UNIQUE_VALUE = 60,
    DSI_LOCAL_TYPE_NAME = 61,
    DSI_MINIMUM_SCALE = 62,
    DSI_MAXIMUM_SCALE = 63,
    DSI_INTERVAL_PRECISION = 64,
    DSI_SCOPE = 65,
    DSI_PSEUDO_COLUMN = 66,
    // 67 to 70 name no column: they carry catalog arguments that no filter expresses.
    DSI_IDENTIFIER_TYPE = 67,   // SQLSpecialColumns IdentifierType
    DSI_SPECIAL_NULLABLE = 68,  // SQLSpecialColumns Nullable
    DSI_UNIQUE = 69,            // SQLStatistics Unique
    DSI_RESERVED = 70,          // SQLStatistics Reserved (accuracy)
    DSI_IS_RESULT_SET_COLUMN = 71,
    DSI_USER_DATA_TYPE = 72,
};

// Where a catalog result column's value comes from.
enum ColumnDataKind : int32_t {
    COLUMN_DATA_FROM_SOURCE = 200,  // the metadata source, by tag
    COLUMN_DATA_DERIVED = 201,      // the metadata result itself
};

}  // namespace Orvex::DSI
