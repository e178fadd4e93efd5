#include "TestServer/Catalog.h"

#include <algorithm>

#include "TestServer/Database.h"
#include "TestServer/LikePattern.h"
#include "TestServer/StatementRunner.h"

namespace Orvex::TestServer {

namespace {

using Cell = MemoryResultSet::Cell;

HiveType Text() {
    return HiveType(hs2::TTypeId::STRING_TYPE);
}
HiveType Int() {
    return HiveType(hs2::TTypeId::INT_TYPE);
}
HiveType Short() {
    return HiveType(hs2::TTypeId::SMALLINT_TYPE);
}
HiveType Bool() {
    return HiveType(hs2::TTypeId::BOOLEAN_TYPE);
}

Cell Number(int value) {
    return std::to_string(value);
}

// DatabaseMetaData.columnNullable / typeNullable, typeSearchable, functionResultUnknown.
constexpr int kNullable = 1;
constexpr int kSearchable = 3;
constexpr int kFunctionResultUnknown = 0;

struct TypeInfoRow {
    const char* name;
    hs2::TTypeId::type id;
    int precision;
    const char* createParams;
};

constexpr TypeInfoRow kTypeInfo[] = {
    {"BOOLEAN", hs2::TTypeId::BOOLEAN_TYPE, 1, nullptr},
    {"TINYINT", hs2::TTypeId::TINYINT_TYPE, 3, nullptr},
    {"SMALLINT", hs2::TTypeId::SMALLINT_TYPE, 5, nullptr},
    {"INT", hs2::TTypeId::INT_TYPE, 10, nullptr},
    {"BIGINT", hs2::TTypeId::BIGINT_TYPE, 19, nullptr},
    {"FLOAT", hs2::TTypeId::FLOAT_TYPE, 7, nullptr},
    {"DOUBLE", hs2::TTypeId::DOUBLE_TYPE, 15, nullptr},
    {"STRING", hs2::TTypeId::STRING_TYPE, 2147483647, nullptr},
    {"VARCHAR", hs2::TTypeId::VARCHAR_TYPE, 65535, "length"},
    {"CHAR", hs2::TTypeId::CHAR_TYPE, 255, "length"},
    {"DATE", hs2::TTypeId::DATE_TYPE, 10, nullptr},
    {"TIMESTAMP", hs2::TTypeId::TIMESTAMP_TYPE, 29, nullptr},
    {"BINARY", hs2::TTypeId::BINARY_TYPE, 2147483647, nullptr},
    {"DECIMAL", hs2::TTypeId::DECIMAL_TYPE, 38, "precision,scale"},
    {"INTERVAL_YEAR_MONTH", hs2::TTypeId::INTERVAL_YEAR_MONTH_TYPE, 0, nullptr},
    {"INTERVAL_DAY_TIME", hs2::TTypeId::INTERVAL_DAY_TIME_TYPE, 0, nullptr},
};

bool IsNumeric(hs2::TTypeId::type id) {
    return (id >= hs2::TTypeId::TINYINT_TYPE && id <= hs2::TTypeId::DOUBLE_TYPE) ||
           id == hs2::TTypeId::DECIMAL_TYPE;
}

bool IsText(hs2::TTypeId::type id) {
    return id == hs2::TTypeId::STRING_TYPE || id == hs2::TTypeId::VARCHAR_TYPE ||
           id == hs2::TTypeId::CHAR_TYPE;
}

Cell Flag(bool value) {
    return std::string(value ? "true" : "false");
}

}  // namespace

Catalog::Catalog(Database& database) : m_database(database) {}

std::vector<std::string> Catalog::MatchingSchemas(const std::string& schemaPattern) {
    std::vector<std::string> schemas;
    const LikePattern pattern(schemaPattern);
    for (const std::string& name : m_database.Databases()) {
        if (pattern.Matches(name)) {
            schemas.push_back(name);
        }
    }
    return schemas;
}

std::unique_ptr<MemoryResultSet> Catalog::Catalogs() {
    return std::make_unique<MemoryResultSet>(std::vector<ResultColumn>{{"TABLE_CAT", Text()}});
}

std::unique_ptr<MemoryResultSet> Catalog::Schemas(const std::string& schemaPattern) {
    auto results = std::make_unique<MemoryResultSet>(
        std::vector<ResultColumn>{{"TABLE_SCHEM", Text()}, {"TABLE_CATALOG", Text()}});
    for (const std::string& schema : MatchingSchemas(schemaPattern)) {
        results->AddRow({schema, std::string()});
    }
    return results;
}

std::unique_ptr<MemoryResultSet> Catalog::Tables(const std::string& schemaPattern,
                                                 const std::string& tablePattern,
                                                 const std::vector<std::string>& tableTypes) {
    // The ten columns a HiveServer2 server answers; the last five are always NULL there.
    auto results =
        std::make_unique<MemoryResultSet>(std::vector<ResultColumn>{{"TABLE_CAT", Text()},
                                                                    {"TABLE_SCHEM", Text()},
                                                                    {"TABLE_NAME", Text()},
                                                                    {"TABLE_TYPE", Text()},
                                                                    {"REMARKS", Text()},
                                                                    {"TYPE_CAT", Text()},
                                                                    {"TYPE_SCHEM", Text()},
                                                                    {"TYPE_NAME", Text()},
                                                                    {"SELF_REFERENCING_COL_NAME", Text()},
                                                                    {"REF_GENERATION", Text()}});
    const LikePattern tableMatch(tablePattern);
    for (const std::string& schema : MatchingSchemas(schemaPattern)) {
        for (const Database::Table& table : m_database.Tables(schema)) {
            const bool typeWanted =
                tableTypes.empty() ||
                std::any_of(tableTypes.begin(), tableTypes.end(),
                            [&](const std::string& type) { return LikePattern(type).Matches(table.type); });
            if (typeWanted && tableMatch.Matches(table.name)) {
                results->AddRow({std::string(), schema, table.name, table.type, std::string()});
            }
        }
    }
    return results;
}

std::unique_ptr<MemoryResultSet> Catalog::TableTypes() {
    auto results = std::make_unique<MemoryResultSet>(std::vector<ResultColumn>{{"TABLE_TYPE", Text()}});
    results->AddRow({std::string("TABLE")});
    results->AddRow({std::string("VIEW")});
    return results;
}

std::unique_ptr<MemoryResultSet> Catalog::Columns(const std::string& schemaPattern,
                                                  const std::string& tablePattern,
                                                  const std::string& columnPattern) {
    auto results = std::make_unique<MemoryResultSet>(std::vector<ResultColumn>{
        {"TABLE_CAT", Text()},        {"TABLE_SCHEM", Text()},
        {"TABLE_NAME", Text()},       {"COLUMN_NAME", Text()},
        {"DATA_TYPE", Int()},         {"TYPE_NAME", Text()},
        {"COLUMN_SIZE", Int()},       {"BUFFER_LENGTH", HiveType(hs2::TTypeId::TINYINT_TYPE)},
        {"DECIMAL_DIGITS", Int()},    {"NUM_PREC_RADIX", Int()},
        {"NULLABLE", Int()},          {"REMARKS", Text()},
        {"COLUMN_DEF", Text()},       {"SQL_DATA_TYPE", Int()},
        {"SQL_DATETIME_SUB", Int()},  {"CHAR_OCTET_LENGTH", Int()},
        {"ORDINAL_POSITION", Int()},  {"IS_NULLABLE", Text()},
        {"SCOPE_CATALOG", Text()},    {"SCOPE_SCHEMA", Text()},
        {"SCOPE_TABLE", Text()},      {"SOURCE_DATA_TYPE", Short()},
        {"IS_AUTO_INCREMENT", Text()}});
    const LikePattern tableMatch(tablePattern);
    const LikePattern columnMatch(columnPattern);
    for (const std::string& schema : MatchingSchemas(schemaPattern)) {
        for (const Database::Table& table : m_database.Tables(schema)) {
            if (!tableMatch.Matches(table.name)) {
                continue;
            }
            int position = 0;
            const Database::TableDetails details = m_database.Details(schema, table.name);
            for (const ResultColumn& column : m_database.Columns(schema, table.name)) {
                ++position;
                if (!columnMatch.Matches(column.name)) {
                    continue;
                }
                const HiveType& type = column.type;
                const bool numeric = IsNumeric(type.Id());
                results->AddRow({std::string(),
                                 schema,
                                 table.name,
                                 column.name,
                                 Number(type.JdbcType()),
                                 type.Name(),
                                 Number(type.ColumnSize()),
                                 Cell(),
                                 Number(type.DecimalDigits()),
                                 numeric ? Number(10) : Cell(),
                                 Number(kNullable),
                                 details.Comment(column.name),
                                 Cell(),
                                 Cell(),
                                 Cell(),
                                 Cell(),
                                 Number(position),
                                 std::string("YES"),
                                 Cell(),
                                 Cell(),
                                 Cell(),
                                 Cell(),
                                 std::string("NO")});
            }
        }
    }
    return results;
}

std::unique_ptr<MemoryResultSet> Catalog::TypeInfo() {
    auto results = std::make_unique<MemoryResultSet>(std::vector<ResultColumn>{{"TYPE_NAME", Text()},
                                                                               {"DATA_TYPE", Int()},
                                                                               {"PRECISION", Int()},
                                                                               {"LITERAL_PREFIX", Text()},
                                                                               {"LITERAL_SUFFIX", Text()},
                                                                               {"CREATE_PARAMS", Text()},
                                                                               {"NULLABLE", Short()},
                                                                               {"CASE_SENSITIVE", Bool()},
                                                                               {"SEARCHABLE", Short()},
                                                                               {"UNSIGNED_ATTRIBUTE", Bool()},
                                                                               {"FIXED_PREC_SCALE", Bool()},
                                                                               {"AUTO_INCREMENT", Bool()},
                                                                               {"LOCAL_TYPE_NAME", Text()},
                                                                               {"MINIMUM_SCALE", Short()},
                                                                               {"MAXIMUM_SCALE", Short()},
                                                                               {"SQL_DATA_TYPE", Int()},
                                                                               {"SQL_DATETIME_SUB", Int()},
                                                                               {"NUM_PREC_RADIX", Int()}});
    for (const TypeInfoRow& row : kTypeInfo) {
        const hs2::TTypeId::type id = row.id;
        const Cell quote = IsText(id) ? Cell("'") : Cell();
        const Cell createParams = row.createParams != nullptr ? Cell(row.createParams) : Cell();
        const int maximumScale = id == hs2::TTypeId::DECIMAL_TYPE ? 38 : 0;
        results->AddRow({std::string(row.name), Number(HiveType(id).JdbcType()), Number(row.precision), quote,
                         quote, createParams, Number(kNullable), Flag(IsText(id)), Number(kSearchable),
                         Flag(!IsNumeric(id)), Flag(false), Flag(false), Cell(), Number(0),
                         Number(maximumScale), Cell(), Cell(), IsNumeric(id) ? Number(10) : Cell()});
    }
    return results;
}

std::unique_ptr<MemoryResultSet> Catalog::Functions(const std::string& schemaPattern,
                                                    const std::string& functionPattern) {
    auto results = std::make_unique<MemoryResultSet>(std::vector<ResultColumn>{{"FUNCTION_CAT", Text()},
                                                                               {"FUNCTION_SCHEM", Text()},
                                                                               {"FUNCTION_NAME", Text()},
                                                                               {"REMARKS", Text()},
                                                                               {"FUNCTION_TYPE", Int()},
                                                                               {"SPECIFIC_NAME", Text()}});
    if (MatchingSchemas(schemaPattern).empty()) {
        return results;
    }
    const LikePattern match(functionPattern);
    for (const std::string& name : StatementRunner::FunctionNames()) {
        if (match.Matches(name)) {
            results->AddRow({Cell(), Cell(), name, std::string(), Number(kFunctionResultUnknown), name});
        }
    }
    return results;
}

}  // namespace Orvex::TestServer
