#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/CatalogResultSchemas.h"
#include "DSI/DSIException.h"
#include "DSI/DSIMetadataColumn.h"
#include "FakeObjectChain.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::DSI {
namespace {

using Support::orvex_wstring;
using Testing::FakeObjectChain;

// Owns the columns a builder appends.
struct Columns {
    ~Columns() {
        for (DSIMetadataColumn* column : list) {
            delete column;
        }
    }
    std::vector<DSIMetadataColumn*> list;
};

std::string CatalogResultSchemasNameOf(IColumn* in_column) {
    orvex_wstring name;
    in_column->GetName(name);
    return name.GetAsEncodedString(Support::ENC_UTF8);
}

// One line per column: name, tag, SQL type, column size, nullable, unsigned.
std::string Describe(const std::vector<DSIMetadataColumn*>& in_columns) {
    std::string text;
    for (DSIMetadataColumn* column : in_columns) {
        Support::SqlTypeMetadata* type = column->GetMetadata();
        const bool isCharacter = type->IsWideCharacter() || type->IsCharacter();
        text += CatalogResultSchemasNameOf(column) + " " + std::to_string(column->GetColumnTag()) + " " +
                std::to_string(type->GetSqlType()) + " " +
                (isCharacter ? std::to_string(column->GetColumnSize()) : "-") + " " +
                (column->IsNullable() == 1 ? "Y" : "N") +
                (type->IsInteger() && type->IsUnsigned() ? " U" : "") + "\n";
    }
    return text;
}

// Name lengths from the connection: catalog 66, column 68, identifier 76, procedure 78, schema 81,
// table 83, user 85; each has its own value so that a column shows which it took.
void SetDistinctNameLengths(FakeObjectChain& io_chain) {
    const std::pair<int32_t, uint16_t> lengths[] = {{66, 166}, {68, 168}, {76, 176}, {78, 178},
                                                    {81, 181}, {83, 183}, {85, 185}};
    for (const auto& [key, length] : lengths) {
        io_chain.connection.SetProperty(key, Support::AttributeData::MakeNewUInt16(length));
    }
}

struct SchemaCase {
    MetadataTableID id;
    const char* expected;
};

const SchemaCase kSchemas[] = {
    {DSI_TABLES_METADATA,
     "TABLE_CAT 0 -9 166 Y\nTABLE_SCHEM 1 -9 181 Y\nTABLE_NAME 2 -9 183 Y\nTABLE_TYPE 3 -9 32 Y\nREMARKS 4 "
     "-9 254 Y\n"},
    {DSI_TABLE_PRIVILEGES_METADATA,
     "TABLE_CAT 0 -9 166 Y\nTABLE_SCHEM 1 -9 181 Y\nTABLE_NAME 2 -9 183 Y\nGRANTOR 11 -9 185 Y\n"
     "GRANTEE 12 -9 185 N\nPRIVILEGE 13 -9 32 N\nIS_GRANTABLE 14 -9 3 Y\n"},
    {DSI_COLUMNS_METADATA,
     "TABLE_CAT 0 -9 166 Y\nTABLE_SCHEM 1 -9 181 Y\nTABLE_NAME 2 -9 183 Y\nCOLUMN_NAME 10 -9 168 N\n"
     "DATA_TYPE 15 5 - N\nTYPE_NAME 16 -9 128 N\nCOLUMN_SIZE 17 4 - Y\nBUFFER_LENGTH 18 4 - Y\n"
     "DECIMAL_DIGITS 19 5 - Y\nNUM_PREC_RADIX 20 5 - Y\nNULLABLE 21 5 - N\nREMARKS 4 -9 254 Y\n"
     "COLUMN_DEF 22 -9 4000 Y\nSQL_DATA_TYPE 23 5 - N\nSQL_DATETIME_SUB 24 5 - Y\nCHAR_OCTET_LENGTH 25 4 - "
     "Y\n"
     "ORDINAL_POSITION 26 4 - N\nIS_NULLABLE 27 -9 254 Y\nUSER_DATA_TYPE 72 5 - N U\n"},
    {DSI_COLUMN_PRIVILEGES_METADATA,
     "TABLE_CAT 0 -9 166 Y\nTABLE_SCHEM 1 -9 181 Y\nTABLE_NAME 2 -9 183 Y\nCOLUMN_NAME 10 -9 168 N\n"
     "GRANTOR 11 -9 185 Y\nGRANTEE 12 -9 185 N\nPRIVILEGE 13 -9 32 N\nIS_GRANTABLE 14 -9 3 Y\n"},
    {DSI_FOREIGN_KEYS_METADATA,
     "PKTABLE_CAT 29 -9 166 Y\nPKTABLE_SCHEM 30 -9 181 Y\nPKTABLE_NAME 31 -9 183 N\nPKCOLUMN_NAME 32 -9 168 "
     "N\n"
     "FKTABLE_CAT 34 -9 166 Y\nFKTABLE_SCHEM 35 -9 181 Y\nFKTABLE_NAME 36 -9 183 N\nFKCOLUMN_NAME 37 -9 168 "
     "N\n"
     "KEY_SEQ 38 5 - N\nUPDATE_RULE 39 5 - Y\nDELETE_RULE 40 5 - Y\nFK_NAME 41 -9 168 Y\nPK_NAME 33 -9 168 "
     "Y\n"
     "DEFERRABILITY 42 5 - Y\n"},
    {DSI_PRIMARY_KEYS_METADATA,
     "TABLE_CAT 29 -9 166 Y\nTABLE_SCHEM 30 -9 181 Y\nTABLE_NAME 31 -9 183 N\nCOLUMN_NAME 32 -9 168 N\n"
     "KEY_SEQ 38 5 - N\nPK_NAME 33 -9 168 Y\n"},
    {DSI_SPECIAL_COLUMNS_METADATA,
     "SCOPE 65 5 - Y\nCOLUMN_NAME 10 -9 168 N\nDATA_TYPE 15 5 - N\nTYPE_NAME 16 -9 128 N\nCOLUMN_SIZE 17 4 - "
     "Y\n"
     "BUFFER_LENGTH 18 4 - Y\nDECIMAL_DIGITS 19 5 - Y\nPSEUDO_COLUMN 66 5 - Y\n"},
    {DSI_STATISTICS_METADATA,
     "TABLE_CAT 0 -9 166 Y\nTABLE_SCHEM 1 -9 181 Y\nTABLE_NAME 2 -9 183 N\nNON_UNIQUE 43 5 - Y\n"
     "INDEX_QUALIFIER 44 -9 176 Y\nINDEX_NAME 45 -9 168 Y\nTYPE 46 5 - N\nORDINAL_POSITION 26 5 - Y\n"
     "COLUMN_NAME 10 -9 168 Y\nASC_OR_DESC 47 -8 1 Y\nCARDINALITY 48 4 - Y\nPAGES 49 4 - Y\n"
     "FILTER_CONDITION 50 -9 168 Y\n"},
    {DSI_PROCEDURES_METADATA,
     "PROCEDURE_CAT 0 -9 166 Y\nPROCEDURE_SCHEM 1 -9 181 Y\nPROCEDURE_NAME 5 -9 178 N\nNUM_INPUT_PARAMS 6 4 "
     "- Y\n"
     "NUM_OUTPUT_PARAMS 7 4 - Y\nNUM_RESULT_SETS 8 4 - Y\nREMARKS 4 -9 254 Y\nPROCEDURE_TYPE 9 5 - Y\n"},
    {DSI_PROCEDURE_COLUMNS_METADATA,
     "PROCEDURE_CAT 0 -9 166 Y\nPROCEDURE_SCHEM 1 -9 181 Y\nPROCEDURE_NAME 5 -9 178 Y\nCOLUMN_NAME 10 -9 168 "
     "N\n"
     "COLUMN_TYPE 28 5 - N\nDATA_TYPE 15 5 - N\nTYPE_NAME 16 -9 128 N\nCOLUMN_SIZE 17 4 - Y\n"
     "BUFFER_LENGTH 18 4 - Y\nDECIMAL_DIGITS 19 5 - Y\nNUM_PREC_RADIX 20 5 - Y\nNULLABLE 21 5 - N\n"
     "REMARKS 4 -9 254 Y\nCOLUMN_DEF 22 -9 4000 Y\nSQL_DATA_TYPE 23 5 - N\nSQL_DATETIME_SUB 24 5 - Y\n"
     "CHAR_OCTET_LENGTH 25 4 - Y\nORDINAL_POSITION 26 4 - N\nIS_NULLABLE 27 -9 254 Y\n"
     "IS RESULT SET COLUMN 71 5 - N U\nUSER_DATA_TYPE 72 5 - N U\n"},
    {DSI_TYPE_INFO_METADATA,
     "TYPE_NAME 16 -9 128 N\nDATA_TYPE 15 5 - N\nCOLUMN_SIZE 17 4 - Y\nLITERAL_PREFIX 53 -9 32 Y\n"
     "LITERAL_SUFFIX 54 -9 32 Y\nCREATE_PARAMS 55 -9 32 Y\nNULLABLE 21 5 - N\nCASE_SENSITIVE 56 5 - N\n"
     "SEARCHABLE 57 5 - N\nUNSIGNED_ATTRIBUTE 58 5 - Y\nFIXED_PREC_SCALE 59 5 - N\nAUTO_UNIQUE_VALUE 60 5 - "
     "Y\n"
     "LOCAL_TYPE_NAME 61 -9 128 Y\nMINIMUM_SCALE 62 5 - Y\nMAXIMUM_SCALE 63 5 - Y\nSQL_DATA_TYPE 23 5 - N\n"
     "SQL_DATETIME_SUB 24 5 - Y\nNUM_PREC_RADIX 20 4 - Y\nINTERVAL_PRECISION 64 5 - Y\nUSER_DATA_TYPE 72 5 - "
     "N U\n"},
};

TEST(CatalogResultSchemas, EveryCatalogFunctionHasItsColumns) {
    FakeObjectChain chain;
    SetDistinctNameLengths(chain);
    for (const SchemaCase& schema : kSchemas) {
        SCOPED_TRACE(testing::Message() << "id " << schema.id);
        Columns columns;
        BuildMetadataSchema(&chain.statement, schema.id, columns.list);
        EXPECT_EQ(Describe(columns.list), schema.expected);
    }
}

TEST(CatalogResultSchemas, EveryColumnIsReadOnlyNamedAndLabelled) {
    FakeObjectChain chain;
    for (MetadataTableID id = DSI_TABLES_METADATA; id <= DSI_CATALOGSCHEMAONLY_METADATA;
         id = static_cast<MetadataTableID>(id + 1)) {
        Columns columns;
        BuildMetadataSchema(&chain.statement, id, columns.list);
        for (DSIMetadataColumn* column : columns.list) {
            SCOPED_TRACE(testing::Message()
                         << "id " << id << " column " << CatalogResultSchemasNameOf(column));
            orvex_wstring label, name, catalog, schema, table;
            column->GetLabel(label);
            column->GetName(name);
            column->GetCatalogName(catalog);
            column->GetSchemaName(schema);
            column->GetTableName(table);
            EXPECT_EQ(label, name);
            EXPECT_EQ(catalog, orvex_wstring(u""));
            EXPECT_EQ(schema, orvex_wstring(u""));
            EXPECT_EQ(table, orvex_wstring(u""));
            EXPECT_EQ(column->GetSearchable(), 0);
            EXPECT_EQ(column->GetUpdatable(), 0);
            EXPECT_FALSE(column->IsAutoUnique());
            EXPECT_FALSE(column->IsCaseSensitive());
            EXPECT_FALSE(column->IsUnnamed());
        }
    }
}

TEST(CatalogResultSchemas, TablesListFormsTakeOnlyTheirColumnsFromTheSource) {
    FakeObjectChain chain;
    const std::pair<MetadataTableID, std::vector<int32_t>> forms[] = {
        {DSI_TABLES_METADATA, {200, 200, 200, 200, 200}},
        {DSI_CATALOGONLY_METADATA, {200, 201, 201, 201, 201}},
        {DSI_SCHEMAONLY_METADATA, {201, 200, 201, 201, 201}},
        {DSI_TABLETYPEONLY_METADATA, {201, 201, 201, 200, 201}},
        {DSI_CATALOGSCHEMAONLY_METADATA, {200, 200, 201, 201, 201}},
    };
    for (const auto& [id, kinds] : forms) {
        SCOPED_TRACE(testing::Message() << "id " << id);
        Columns columns;
        BuildMetadataSchema(&chain.statement, id, columns.list);
        std::vector<int32_t> actual;
        for (DSIMetadataColumn* column : columns.list) {
            actual.push_back(column->GetColumnDataKind());
        }
        EXPECT_EQ(actual, kinds);
    }
}

TEST(CatalogResultSchemas, NameLengthZeroMeansUnlimited) {
    const std::pair<uint16_t, uint32_t> cases[] = {{0, 1024}, {1, 1}, {65535, 65535}};
    for (const auto& [property, length] : cases) {
        SCOPED_TRACE(property);
        FakeObjectChain chain;
        chain.connection.SetProperty(66, Support::AttributeData::MakeNewUInt16(property));
        EXPECT_EQ(GetMaxNameLength(&chain.statement, 66), length);
        Columns columns;
        BuildTablesSchema(&chain.statement, COLUMN_DATA_FROM_SOURCE, COLUMN_DATA_FROM_SOURCE,
                          COLUMN_DATA_FROM_SOURCE, COLUMN_DATA_FROM_SOURCE, COLUMN_DATA_FROM_SOURCE,
                          columns.list);
        EXPECT_EQ(columns.list[0]->GetColumnSize(), length);
    }
}

TEST(CatalogResultSchemas, BuildersOnlyAppend) {
    FakeObjectChain chain;
    Columns columns;
    BuildTypeInfoSchema(columns.list);
    BuildPrimaryKeysSchema(&chain.statement, columns.list);
    ASSERT_EQ(columns.list.size(), 26u);
    EXPECT_EQ(CatalogResultSchemasNameOf(columns.list[0]), "TYPE_NAME");
    EXPECT_EQ(CatalogResultSchemasNameOf(columns.list[20]), "TABLE_CAT");
}

TEST(CatalogResultSchemas, MissingPropertyLeavesTheListAsItWas) {
    FakeObjectChain chain;
    FakeObjectChain other;
    // Replaced by a value of the wrong type: the read fails in the accessor.
    chain.connection.SetProperty(85, Support::AttributeData::MakeNewUInt32(5));
    Columns columns;
    BuildTypeInfoSchema(columns.list);
    EXPECT_ANY_THROW(BuildColumnPrivilegesSchema(&chain.statement, columns.list));
    EXPECT_EQ(columns.list.size(), 20u);

    other.connection.properties.Remove(83);
    try {
        BuildTablesSchema(&other.statement, COLUMN_DATA_FROM_SOURCE, COLUMN_DATA_FROM_SOURCE,
                          COLUMN_DATA_FROM_SOURCE, COLUMN_DATA_FROM_SOURCE, COLUMN_DATA_FROM_SOURCE,
                          columns.list);
        FAIL() << "no exception";
    } catch (const DSIException& e) {
        EXPECT_EQ(e.GetMessageKeyOrText(), orvex_wstring(u"DSIConnPropNotFound"));
    }
    EXPECT_EQ(columns.list.size(), 20u);
}

TEST(CatalogResultSchemas, TypeInfoNeedsNoConnection) {
    Columns columns;
    BuildMetadataSchema(nullptr, DSI_TYPE_INFO_METADATA, columns.list);
    EXPECT_EQ(columns.list.size(), 20u);
}

TEST(CatalogResultSchemas, UnknownIdAppendsNothing) {
    FakeObjectChain chain;
    Columns columns;
    try {
        BuildMetadataSchema(&chain.statement, static_cast<MetadataTableID>(15), columns.list);
        FAIL() << "no exception";
    } catch (const DSIException& e) {
        EXPECT_EQ(e.GetMessageKeyOrText(), orvex_wstring(u"InvalidMetadataTableID"));
        EXPECT_EQ(e.GetMessageParams(), std::vector<orvex_wstring>{orvex_wstring(u"15")});
    }
    EXPECT_TRUE(columns.list.empty());
}

}  // namespace
}  // namespace Orvex::DSI
