#include "DSI/CatalogResultSchemas.h"

#include <algorithm>
#include <cstddef>

#include "DSI/DSIColumnMetadata.h"
#include "DSI/DSIException.h"
#include "DSI/DSIMetadataColumn.h"
#include "DSI/IConnection.h"
#include "DSI/IStatement.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace Orvex::DSI {

namespace {

constexpr int16_t WVARCHAR = -9;
constexpr int16_t WCHAR = -8;
constexpr int16_t INTEGER = 4;
constexpr int16_t SMALLINT = 5;

// Connection properties that hold the longest name of a kind (the SQLGetInfo maximum-length answers).
constexpr int32_t P66 = 66;  // catalog
constexpr int32_t P68 = 68;  // column, key, index, filter
constexpr int32_t P76 = 76;  // identifier
constexpr int32_t P78 = 78;  // procedure
constexpr int32_t P81 = 81;  // schema
constexpr int32_t P83 = 83;  // table
constexpr int32_t P85 = 85;  // user

// The order in which a builder reads the properties it uses, so a connection missing two of them
// always reports the same one.
constexpr int32_t kPropertyReadOrder[] = {P66, P81, P83, P78, P68, P76, P85};
constexpr std::size_t kPropertyCount = sizeof(kPropertyReadOrder) / sizeof(kPropertyReadOrder[0]);

struct SchemaColumn {
    const char* name;
    MetadataColumnTag tag;
    int16_t sqlType;
    // A fixed length in characters, used when lengthProperty is 0; integer columns have neither.
    uint32_t length;
    int32_t lengthProperty;
    bool nullable;
    bool isUnsigned;
};

constexpr bool Y = true;
constexpr bool N = false;

constexpr SchemaColumn kTables[] = {
    {"TABLE_CAT", DSI_CATALOG_NAME, WVARCHAR, 0, P66, Y, N},
    {"TABLE_SCHEM", DSI_SCHEMA_NAME, WVARCHAR, 0, P81, Y, N},
    {"TABLE_NAME", DSI_TABLE_NAME, WVARCHAR, 0, P83, Y, N},
    {"TABLE_TYPE", DSI_TABLE_TYPE, WVARCHAR, 32, 0, Y, N},
    {"REMARKS", DSI_REMARKS, WVARCHAR, 254, 0, Y, N},
};
static_assert(sizeof(kTables) / sizeof(kTables[0]) == 5);

constexpr SchemaColumn kTablePrivileges[] = {
    {"TABLE_CAT", DSI_CATALOG_NAME, WVARCHAR, 0, P66, Y, N},
    {"TABLE_SCHEM", DSI_SCHEMA_NAME, WVARCHAR, 0, P81, Y, N},
    {"TABLE_NAME", DSI_TABLE_NAME, WVARCHAR, 0, P83, Y, N},
    {"GRANTOR", DSI_GRANTOR, WVARCHAR, 0, P85, Y, N},
    {"GRANTEE", DSI_GRANTEE, WVARCHAR, 0, P85, N, N},
    {"PRIVILEGE", DSI_PRIVILEGE, WVARCHAR, 32, 0, N, N},
    {"IS_GRANTABLE", DSI_IS_GRANTABLE, WVARCHAR, 3, 0, Y, N},
};
static_assert(sizeof(kTablePrivileges) / sizeof(kTablePrivileges[0]) == 7);

constexpr SchemaColumn kColumns[] = {
    {"TABLE_CAT", DSI_CATALOG_NAME, WVARCHAR, 0, P66, Y, N},
    {"TABLE_SCHEM", DSI_SCHEMA_NAME, WVARCHAR, 0, P81, Y, N},
    {"TABLE_NAME", DSI_TABLE_NAME, WVARCHAR, 0, P83, Y, N},
    {"COLUMN_NAME", DSI_COLUMN_NAME, WVARCHAR, 0, P68, N, N},
    {"DATA_TYPE", DSI_DATA_TYPE, SMALLINT, 0, 0, N, N},
    {"TYPE_NAME", DSI_TYPE_NAME, WVARCHAR, 128, 0, N, N},
    {"COLUMN_SIZE", DSI_COLUMN_SIZE, INTEGER, 0, 0, Y, N},
    {"BUFFER_LENGTH", DSI_BUFFER_LENGTH, INTEGER, 0, 0, Y, N},
    {"DECIMAL_DIGITS", DSI_DECIMAL_DIGITS, SMALLINT, 0, 0, Y, N},
    {"NUM_PREC_RADIX", DSI_NUM_PREC_RADIX, SMALLINT, 0, 0, Y, N},
    {"NULLABLE", DSI_NULLABLE, SMALLINT, 0, 0, N, N},
    {"REMARKS", DSI_REMARKS, WVARCHAR, 254, 0, Y, N},
    {"COLUMN_DEF", DSI_COLUMN_DEF, WVARCHAR, 4000, 0, Y, N},
    {"SQL_DATA_TYPE", DSI_SQL_DATA_TYPE, SMALLINT, 0, 0, N, N},
    {"SQL_DATETIME_SUB", DSI_SQL_DATETIME_SUB, SMALLINT, 0, 0, Y, N},
    {"CHAR_OCTET_LENGTH", DSI_CHAR_OCTET_LENGTH, INTEGER, 0, 0, Y, N},
    {"ORDINAL_POSITION", DSI_ORDINAL_POSITION, INTEGER, 0, 0, N, N},
    {"IS_NULLABLE", DSI_IS_NULLABLE, WVARCHAR, 254, 0, Y, N},
    {"USER_DATA_TYPE", DSI_USER_DATA_TYPE, SMALLINT, 0, 0, N, Y},
};
static_assert(sizeof(kColumns) / sizeof(kColumns[0]) == 19);

constexpr SchemaColumn kColumnPrivileges[] = {
    {"TABLE_CAT", DSI_CATALOG_NAME, WVARCHAR, 0, P66, Y, N},
    {"TABLE_SCHEM", DSI_SCHEMA_NAME, WVARCHAR, 0, P81, Y, N},
    {"TABLE_NAME", DSI_TABLE_NAME, WVARCHAR, 0, P83, Y, N},
    {"COLUMN_NAME", DSI_COLUMN_NAME, WVARCHAR, 0, P68, N, N},
    {"GRANTOR", DSI_GRANTOR, WVARCHAR, 0, P85, Y, N},
    {"GRANTEE", DSI_GRANTEE, WVARCHAR, 0, P85, N, N},
    {"PRIVILEGE", DSI_PRIVILEGE, WVARCHAR, 32, 0, N, N},
    {"IS_GRANTABLE", DSI_IS_GRANTABLE, WVARCHAR, 3, 0, Y, N},
};
static_assert(sizeof(kColumnPrivileges) / sizeof(kColumnPrivileges[0]) == 8);

constexpr SchemaColumn kForeignKeys[] = {
    {"PKTABLE_CAT", DSI_PK_CATALOG_NAME, WVARCHAR, 0, P66, Y, N},
    {"PKTABLE_SCHEM", DSI_PK_SCHEMA_NAME, WVARCHAR, 0, P81, Y, N},
    {"PKTABLE_NAME", DSI_PK_TABLE_NAME, WVARCHAR, 0, P83, N, N},
    {"PKCOLUMN_NAME", DSI_PK_COLUMN_NAME, WVARCHAR, 0, P68, N, N},
    {"FKTABLE_CAT", DSI_FK_CATALOG_NAME, WVARCHAR, 0, P66, Y, N},
    {"FKTABLE_SCHEM", DSI_FK_SCHEMA_NAME, WVARCHAR, 0, P81, Y, N},
    {"FKTABLE_NAME", DSI_FK_TABLE_NAME, WVARCHAR, 0, P83, N, N},
    {"FKCOLUMN_NAME", DSI_FK_COLUMN_NAME, WVARCHAR, 0, P68, N, N},
    {"KEY_SEQ", DSI_KEY_SEQ, SMALLINT, 0, 0, N, N},
    {"UPDATE_RULE", DSI_UPDATE_RULE, SMALLINT, 0, 0, Y, N},
    {"DELETE_RULE", DSI_DELETE_RULE, SMALLINT, 0, 0, Y, N},
    {"FK_NAME", DSI_FK_NAME, WVARCHAR, 0, P68, Y, N},
    {"PK_NAME", DSI_PK_NAME, WVARCHAR, 0, P68, Y, N},
    {"DEFERRABILITY", DSI_DEFERRABILITY, SMALLINT, 0, 0, Y, N},
};
static_assert(sizeof(kForeignKeys) / sizeof(kForeignKeys[0]) == 14);

constexpr SchemaColumn kPrimaryKeys[] = {
    {"TABLE_CAT", DSI_PK_CATALOG_NAME, WVARCHAR, 0, P66, Y, N},
    {"TABLE_SCHEM", DSI_PK_SCHEMA_NAME, WVARCHAR, 0, P81, Y, N},
    {"TABLE_NAME", DSI_PK_TABLE_NAME, WVARCHAR, 0, P83, N, N},
    {"COLUMN_NAME", DSI_PK_COLUMN_NAME, WVARCHAR, 0, P68, N, N},
    {"KEY_SEQ", DSI_KEY_SEQ, SMALLINT, 0, 0, N, N},
    {"PK_NAME", DSI_PK_NAME, WVARCHAR, 0, P68, Y, N},
};
static_assert(sizeof(kPrimaryKeys) / sizeof(kPrimaryKeys[0]) == 6);

constexpr SchemaColumn kSpecialColumns[] = {
    {"SCOPE", DSI_SCOPE, SMALLINT, 0, 0, Y, N},
    {"COLUMN_NAME", DSI_COLUMN_NAME, WVARCHAR, 0, P68, N, N},
    {"DATA_TYPE", DSI_DATA_TYPE, SMALLINT, 0, 0, N, N},
    {"TYPE_NAME", DSI_TYPE_NAME, WVARCHAR, 128, 0, N, N},
    {"COLUMN_SIZE", DSI_COLUMN_SIZE, INTEGER, 0, 0, Y, N},
    {"BUFFER_LENGTH", DSI_BUFFER_LENGTH, INTEGER, 0, 0, Y, N},
    {"DECIMAL_DIGITS", DSI_DECIMAL_DIGITS, SMALLINT, 0, 0, Y, N},
    {"PSEUDO_COLUMN", DSI_PSEUDO_COLUMN, SMALLINT, 0, 0, Y, N},
};
static_assert(sizeof(kSpecialColumns) / sizeof(kSpecialColumns[0]) == 8);

constexpr SchemaColumn kStatistics[] = {
    {"TABLE_CAT", DSI_CATALOG_NAME, WVARCHAR, 0, P66, Y, N},
    {"TABLE_SCHEM", DSI_SCHEMA_NAME, WVARCHAR, 0, P81, Y, N},
    {"TABLE_NAME", DSI_TABLE_NAME, WVARCHAR, 0, P83, N, N},
    {"NON_UNIQUE", DSI_NON_UNIQUE, SMALLINT, 0, 0, Y, N},
    {"INDEX_QUALIFIER", DSI_INDEX_QUALIFIER, WVARCHAR, 0, P76, Y, N},
    {"INDEX_NAME", DSI_INDEX_NAME, WVARCHAR, 0, P68, Y, N},
    {"TYPE", DSI_INDEX_TYPE, SMALLINT, 0, 0, N, N},
    {"ORDINAL_POSITION", DSI_ORDINAL_POSITION, SMALLINT, 0, 0, Y, N},
    {"COLUMN_NAME", DSI_COLUMN_NAME, WVARCHAR, 0, P68, Y, N},
    {"ASC_OR_DESC", DSI_ASC_OR_DESC, WCHAR, 1, 0, Y, N},
    {"CARDINALITY", DSI_CARDINALITY, INTEGER, 0, 0, Y, N},
    {"PAGES", DSI_PAGES, INTEGER, 0, 0, Y, N},
    {"FILTER_CONDITION", DSI_FILTER_CONDITION, WVARCHAR, 0, P68, Y, N},
};
static_assert(sizeof(kStatistics) / sizeof(kStatistics[0]) == 13);

constexpr SchemaColumn kProcedures[] = {
    {"PROCEDURE_CAT", DSI_CATALOG_NAME, WVARCHAR, 0, P66, Y, N},
    {"PROCEDURE_SCHEM", DSI_SCHEMA_NAME, WVARCHAR, 0, P81, Y, N},
    {"PROCEDURE_NAME", DSI_PROCEDURE_NAME, WVARCHAR, 0, P78, N, N},
    {"NUM_INPUT_PARAMS", DSI_NUM_INPUT_PARAMS, INTEGER, 0, 0, Y, N},
    {"NUM_OUTPUT_PARAMS", DSI_NUM_OUTPUT_PARAMS, INTEGER, 0, 0, Y, N},
    {"NUM_RESULT_SETS", DSI_NUM_RESULT_SETS, INTEGER, 0, 0, Y, N},
    {"REMARKS", DSI_REMARKS, WVARCHAR, 254, 0, Y, N},
    {"PROCEDURE_TYPE", DSI_PROCEDURE_TYPE, SMALLINT, 0, 0, Y, N},
};
static_assert(sizeof(kProcedures) / sizeof(kProcedures[0]) == 8);

constexpr SchemaColumn kProcedureColumns[] = {
    {"PROCEDURE_CAT", DSI_CATALOG_NAME, WVARCHAR, 0, P66, Y, N},
    {"PROCEDURE_SCHEM", DSI_SCHEMA_NAME, WVARCHAR, 0, P81, Y, N},
    {"PROCEDURE_NAME", DSI_PROCEDURE_NAME, WVARCHAR, 0, P78, Y, N},
    {"COLUMN_NAME", DSI_COLUMN_NAME, WVARCHAR, 0, P68, N, N},
    {"COLUMN_TYPE", DSI_COLUMN_TYPE, SMALLINT, 0, 0, N, N},
    {"DATA_TYPE", DSI_DATA_TYPE, SMALLINT, 0, 0, N, N},
    {"TYPE_NAME", DSI_TYPE_NAME, WVARCHAR, 128, 0, N, N},
    {"COLUMN_SIZE", DSI_COLUMN_SIZE, INTEGER, 0, 0, Y, N},
    {"BUFFER_LENGTH", DSI_BUFFER_LENGTH, INTEGER, 0, 0, Y, N},
    {"DECIMAL_DIGITS", DSI_DECIMAL_DIGITS, SMALLINT, 0, 0, Y, N},
    {"NUM_PREC_RADIX", DSI_NUM_PREC_RADIX, SMALLINT, 0, 0, Y, N},
    {"NULLABLE", DSI_NULLABLE, SMALLINT, 0, 0, N, N},
    {"REMARKS", DSI_REMARKS, WVARCHAR, 254, 0, Y, N},
    {"COLUMN_DEF", DSI_COLUMN_DEF, WVARCHAR, 4000, 0, Y, N},
    {"SQL_DATA_TYPE", DSI_SQL_DATA_TYPE, SMALLINT, 0, 0, N, N},
    {"SQL_DATETIME_SUB", DSI_SQL_DATETIME_SUB, SMALLINT, 0, 0, Y, N},
    {"CHAR_OCTET_LENGTH", DSI_CHAR_OCTET_LENGTH, INTEGER, 0, 0, Y, N},
    {"ORDINAL_POSITION", DSI_ORDINAL_POSITION, INTEGER, 0, 0, N, N},
    {"IS_NULLABLE", DSI_IS_NULLABLE, WVARCHAR, 254, 0, Y, N},
    {"IS RESULT SET COLUMN", DSI_IS_RESULT_SET_COLUMN, SMALLINT, 0, 0, N, Y},
    {"USER_DATA_TYPE", DSI_USER_DATA_TYPE, SMALLINT, 0, 0, N, Y},
};
static_assert(sizeof(kProcedureColumns) / sizeof(kProcedureColumns[0]) == 21);

constexpr SchemaColumn kTypeInfo[] = {
    {"TYPE_NAME", DSI_TYPE_NAME, WVARCHAR, 128, 0, N, N},
    {"DATA_TYPE", DSI_DATA_TYPE, SMALLINT, 0, 0, N, N},
    {"COLUMN_SIZE", DSI_COLUMN_SIZE, INTEGER, 0, 0, Y, N},
    {"LITERAL_PREFIX", DSI_LITERAL_PREFIX, WVARCHAR, 32, 0, Y, N},
    {"LITERAL_SUFFIX", DSI_LITERAL_SUFFIX, WVARCHAR, 32, 0, Y, N},
    {"CREATE_PARAMS", DSI_CREATE_PARAMS, WVARCHAR, 32, 0, Y, N},
    {"NULLABLE", DSI_NULLABLE, SMALLINT, 0, 0, N, N},
    {"CASE_SENSITIVE", DSI_CASE_SENSITIVE, SMALLINT, 0, 0, N, N},
    {"SEARCHABLE", DSI_SEARCHABLE, SMALLINT, 0, 0, N, N},
    {"UNSIGNED_ATTRIBUTE", DSI_UNSIGNED_ATTRIBUTE, SMALLINT, 0, 0, Y, N},
    {"FIXED_PREC_SCALE", DSI_FIXED_PREC_SCALE, SMALLINT, 0, 0, N, N},
    {"AUTO_UNIQUE_VALUE", DSI_AUTO_UNIQUE_VALUE, SMALLINT, 0, 0, Y, N},
    {"LOCAL_TYPE_NAME", DSI_LOCAL_TYPE_NAME, WVARCHAR, 128, 0, Y, N},
    {"MINIMUM_SCALE", DSI_MINIMUM_SCALE, SMALLINT, 0, 0, Y, N},
    {"MAXIMUM_SCALE", DSI_MAXIMUM_SCALE, SMALLINT, 0, 0, Y, N},
    {"SQL_DATA_TYPE", DSI_SQL_DATA_TYPE, SMALLINT, 0, 0, N, N},
    {"SQL_DATETIME_SUB", DSI_SQL_DATETIME_SUB, SMALLINT, 0, 0, Y, N},
    {"NUM_PREC_RADIX", DSI_NUM_PREC_RADIX, INTEGER, 0, 0, Y, N},
    {"INTERVAL_PRECISION", DSI_INTERVAL_PRECISION, SMALLINT, 0, 0, Y, N},
    {"USER_DATA_TYPE", DSI_USER_DATA_TYPE, SMALLINT, 0, 0, N, Y},
};
static_assert(sizeof(kTypeInfo) / sizeof(kTypeInfo[0]) == 20);

constexpr ColumnDataKind S = COLUMN_DATA_FROM_SOURCE;
constexpr ColumnDataKind D = COLUMN_DATA_DERIVED;

// SQLTables and its list forms: which of the five columns the source delivers.
struct TablesForm {
    MetadataTableID id;
    ColumnDataKind kinds[5];
};
constexpr TablesForm kTablesForms[] = {
    {DSI_TABLES_METADATA, {S, S, S, S, S}},
    {DSI_CATALOGONLY_METADATA, {S, D, D, D, D}},
    {DSI_SCHEMAONLY_METADATA, {D, S, D, D, D}},
    {DSI_TABLETYPEONLY_METADATA, {D, D, D, S, D}},
    {DSI_CATALOGSCHEMAONLY_METADATA, {S, S, D, D, D}},
};
static_assert(sizeof(kTablesForms) / sizeof(kTablesForms[0]) == 5);

template <std::size_t N>
constexpr std::size_t CountOf(const SchemaColumn (&)[N]) {
    return N;
}

// The fixed-kind schemas by metadata table ID; SQLTables and its list forms are in kTablesForms.
struct Schema {
    MetadataTableID id;
    const SchemaColumn* columns;
    std::size_t count;
};
constexpr Schema kSchemas[] = {
    {DSI_TABLES_METADATA, kTables, CountOf(kTables)},
    {DSI_TABLE_PRIVILEGES_METADATA, kTablePrivileges, CountOf(kTablePrivileges)},
    {DSI_COLUMNS_METADATA, kColumns, CountOf(kColumns)},
    {DSI_COLUMN_PRIVILEGES_METADATA, kColumnPrivileges, CountOf(kColumnPrivileges)},
    {DSI_FOREIGN_KEYS_METADATA, kForeignKeys, CountOf(kForeignKeys)},
    {DSI_PRIMARY_KEYS_METADATA, kPrimaryKeys, CountOf(kPrimaryKeys)},
    {DSI_SPECIAL_COLUMNS_METADATA, kSpecialColumns, CountOf(kSpecialColumns)},
    {DSI_STATISTICS_METADATA, kStatistics, CountOf(kStatistics)},
    {DSI_PROCEDURES_METADATA, kProcedures, CountOf(kProcedures)},
    {DSI_PROCEDURE_COLUMNS_METADATA, kProcedureColumns, CountOf(kProcedureColumns)},
    {DSI_TYPE_INFO_METADATA, kTypeInfo, CountOf(kTypeInfo)},
};
static_assert(sizeof(kSchemas) / sizeof(kSchemas[0]) == 11);

const Schema* FindSchema(MetadataTableID in_id) {
    for (const Schema& schema : kSchemas) {
        if (schema.id == in_id) {
            return &schema;
        }
    }
    return nullptr;
}

Support::AutoPtr<DSIMetadataColumn> MakeColumn(const SchemaColumn& in_column, uint32_t in_length,
                                               ColumnDataKind in_kind) {
    auto record = std::make_unique<DSIColumnMetadata>();
    record->m_name = in_column.name;
    record->m_label = in_column.name;
    record->m_nullable = in_column.nullable ? 1 : 0;
    record->m_searchable = 0;
    record->m_updatable = 0;
    record->m_isAutoUnique = false;
    record->m_isCaseSensitive = false;
    record->m_isUnnamed = false;
    record->m_length = in_length;
    Support::AutoPtr<Support::SqlTypeMetadata> type =
        Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(in_column.sqlType,
                                                                                in_column.isUnsigned, 0);
    return std::make_unique<DSIMetadataColumn>(std::move(type), std::move(record), in_column.tag, in_kind);
}

// Every name length the schema uses is read before the first column is made, so a missing property
// leaves the list as it was. in_kinds is null when every column comes from the source.
void BuildSchema(IStatement* in_statement, const Schema& in_schema, const ColumnDataKind* in_kinds,
                 std::vector<DSIMetadataColumn*>& io_columns) {
    const SchemaColumn* const begin = in_schema.columns;
    const SchemaColumn* const end = begin + in_schema.count;
    uint32_t lengths[kPropertyCount] = {};
    for (std::size_t k = 0; k < kPropertyCount; ++k) {
        const auto uses = [k](const SchemaColumn& column) {
            return column.lengthProperty == kPropertyReadOrder[k];
        };
        if (std::any_of(begin, end, uses)) {
            lengths[k] = GetMaxNameLength(in_statement, kPropertyReadOrder[k]);
        }
    }
    // Room first, so that no column can be lost between its making and its appending.
    io_columns.reserve(io_columns.size() + in_schema.count);
    for (std::size_t i = 0; i < in_schema.count; ++i) {
        const SchemaColumn& column = begin[i];
        uint32_t length = column.length;
        for (std::size_t k = 0; k < kPropertyCount; ++k) {
            if (column.lengthProperty == kPropertyReadOrder[k]) {
                length = lengths[k];
            }
        }
        const ColumnDataKind kind = in_kinds != nullptr ? in_kinds[i] : COLUMN_DATA_FROM_SOURCE;
        io_columns.push_back(MakeColumn(column, length, kind).release());
    }
}

void BuildFixedSchema(IStatement* in_statement, MetadataTableID in_id,
                      std::vector<DSIMetadataColumn*>& io_columns) {
    BuildSchema(in_statement, *FindSchema(in_id), nullptr, io_columns);
}

}  // namespace

uint32_t GetMaxNameLength(IStatement* in_statement, int32_t in_propertyKey) {
    const uint16_t length =
        in_statement->GetParentConnection()->GetProperty(in_propertyKey)->GetUInt16Value();
    return length == 0 ? 1024 : length;
}

void BuildTablesSchema(IStatement* in_statement, ColumnDataKind in_catalogKind, ColumnDataKind in_schemaKind,
                       ColumnDataKind in_tableKind, ColumnDataKind in_tableTypeKind,
                       ColumnDataKind in_remarksKind, std::vector<DSIMetadataColumn*>& io_columns) {
    const ColumnDataKind kinds[] = {in_catalogKind, in_schemaKind, in_tableKind, in_tableTypeKind,
                                    in_remarksKind};
    static_assert(sizeof(kinds) / sizeof(kinds[0]) == sizeof(kTables) / sizeof(kTables[0]));
    BuildSchema(in_statement, *FindSchema(DSI_TABLES_METADATA), kinds, io_columns);
}

void BuildTablePrivilegesSchema(IStatement* in_statement, std::vector<DSIMetadataColumn*>& io_columns) {
    BuildFixedSchema(in_statement, DSI_TABLE_PRIVILEGES_METADATA, io_columns);
}

void BuildColumnsSchema(IStatement* in_statement, std::vector<DSIMetadataColumn*>& io_columns) {
    BuildFixedSchema(in_statement, DSI_COLUMNS_METADATA, io_columns);
}

void BuildColumnPrivilegesSchema(IStatement* in_statement, std::vector<DSIMetadataColumn*>& io_columns) {
    BuildFixedSchema(in_statement, DSI_COLUMN_PRIVILEGES_METADATA, io_columns);
}

void BuildForeignKeysSchema(IStatement* in_statement, std::vector<DSIMetadataColumn*>& io_columns) {
    BuildFixedSchema(in_statement, DSI_FOREIGN_KEYS_METADATA, io_columns);
}

void BuildPrimaryKeysSchema(IStatement* in_statement, std::vector<DSIMetadataColumn*>& io_columns) {
    BuildFixedSchema(in_statement, DSI_PRIMARY_KEYS_METADATA, io_columns);
}

void BuildSpecialColumnsSchema(IStatement* in_statement, std::vector<DSIMetadataColumn*>& io_columns) {
    BuildFixedSchema(in_statement, DSI_SPECIAL_COLUMNS_METADATA, io_columns);
}

void BuildStatisticsSchema(IStatement* in_statement, std::vector<DSIMetadataColumn*>& io_columns) {
    BuildFixedSchema(in_statement, DSI_STATISTICS_METADATA, io_columns);
}

void BuildProceduresSchema(IStatement* in_statement, std::vector<DSIMetadataColumn*>& io_columns) {
    BuildFixedSchema(in_statement, DSI_PROCEDURES_METADATA, io_columns);
}

void BuildProcedureColumnsSchema(IStatement* in_statement, std::vector<DSIMetadataColumn*>& io_columns) {
    BuildFixedSchema(in_statement, DSI_PROCEDURE_COLUMNS_METADATA, io_columns);
}

void BuildTypeInfoSchema(std::vector<DSIMetadataColumn*>& io_columns) {
    BuildFixedSchema(nullptr, DSI_TYPE_INFO_METADATA, io_columns);
}

void BuildMetadataSchema(IStatement* in_statement, MetadataTableID in_id,
                         std::vector<DSIMetadataColumn*>& io_columns) {
    for (const TablesForm& form : kTablesForms) {
        if (form.id == in_id) {
            BuildTablesSchema(in_statement, form.kinds[0], form.kinds[1], form.kinds[2], form.kinds[3],
                              form.kinds[4], io_columns);
            return;
        }
    }
    // The type list reads no connection property, so the statement goes to every builder alike.
    const Schema* schema = FindSchema(in_id);
    if (schema == nullptr) {
        throw DSIException("InvalidMetadataTableID",
                           {Support::NumberConverter::ConvertUInt32ToWString(in_id)});
    }
    BuildSchema(in_statement, *schema, nullptr, io_columns);
}

}  // namespace Orvex::DSI
