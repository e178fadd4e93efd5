// The three enumeration forms of SQLTables, told apart from ordinary calls.
#include <gtest/gtest.h>

#include <vector>

#include "ODBC/ResolveCatalogFunctionId.h"

namespace Orvex::ODBC {
namespace {

// nullptr stands for a NULL name.
std::vector<Support::Variant> Names(const char16_t* catalog, const char16_t* schema, const char16_t* table,
                                    const char16_t* type) {
    return {Support::Variant(Support::orvex_wstring(catalog)),
            Support::Variant(Support::orvex_wstring(schema)), Support::Variant(Support::orvex_wstring(table)),
            Support::Variant(Support::orvex_wstring(type))};
}

TEST(ResolveCatalogFunctionId, RecognisesEnumerationFormsOfSQLTablesOnly) {
    struct Case {
        const char* name;
        const char16_t* catalog;
        const char16_t* schema;
        const char16_t* table;
        const char16_t* type;
        CatalogFunctionId expected;
    };
    const Case cases[] = {
        {"Catalogs", u"%", u"", u"", nullptr, CATALOG_TABLES_CATALOGS},
        {"CatalogsWithNullSchema", u"%", nullptr, u"", nullptr, CATALOG_TABLES},
        {"Schemas", u"", u"%", u"", u"TABLE", CATALOG_TABLES_SCHEMAS},
        {"SchemasWithNullCatalog", nullptr, u"%", u"", nullptr, CATALOG_TABLES},
        {"TableTypes", u"", u"", u"", u"%", CATALOG_TABLES_TABLE_TYPES},
        {"TableTypesWithNullType", u"", u"", u"", nullptr, CATALOG_TABLES},
        {"Ordinary", nullptr, nullptr, u"people", nullptr, CATALOG_TABLES},
        {"AllPercent", u"%", u"%", u"%", u"%", CATALOG_TABLES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            ResolveCatalogFunctionId(CATALOG_TABLES, Names(c.catalog, c.schema, c.table, c.type), false),
            c.expected);
        // Names read as identifiers are never patterns.
        EXPECT_EQ(ResolveCatalogFunctionId(CATALOG_TABLES, Names(c.catalog, c.schema, c.table, c.type), true),
                  CATALOG_TABLES);
    }
    EXPECT_EQ(ResolveCatalogFunctionId(CATALOG_COLUMNS, Names(u"%", u"", u"", nullptr), false),
              CATALOG_COLUMNS);
}

}  // namespace
}  // namespace Orvex::ODBC
