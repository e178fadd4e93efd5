#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/BadColumnException.h"
#include "DSI/DSIException.h"
#include "DSI/MetadataColumnTag.h"
#include "DSI/PVMetadataFilter.h"
#include "SQLEngine/AETree/SEInvalidArgumentException.h"
#include "SQLEngine/DSIExt/Metadata/DSIExtCatalogsOnlyMetadataSource.h"
#include "SQLEngine/DSIExt/Metadata/DSIExtSchemasOnlyMetadataSource.h"
#include "SQLEngine/DSIExt/Metadata/DSIExtTablesMetadataSource.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "tests/SQLEngine/DSIExt/ErrorExpectations.h"
#include "tests/SQLEngine/DSIExt/TestDataEngine.h"

namespace Orvex::SQLEngine {
namespace {

using Testing::ExpectError;
using Testing::Utf8;

struct Listed {
    const char16_t* catalog;
    const char16_t* schema;
    const char16_t* name;
};

// Lists the given tables (nullptr parts are NULL) and no procedures.
class ListHelper : public MetadataHelper {
public:
    explicit ListHelper(std::vector<Listed> tables) : m_tables(std::move(tables)) {}

    bool GetNextProcedure(Support::orvex_wstring&, Support::orvex_wstring&,
                          Support::orvex_wstring&) override {
        return false;
    }
    bool GetNextTable(Support::orvex_wstring& out_catalog, Support::orvex_wstring& out_schema,
                      Support::orvex_wstring& out_table) override {
        if (m_next == m_tables.size()) {
            return false;
        }
        const Listed& t = m_tables[m_next++];
        out_catalog = t.catalog != nullptr ? Support::orvex_wstring(t.catalog) : Support::orvex_wstring();
        out_schema = t.schema != nullptr ? Support::orvex_wstring(t.schema) : Support::orvex_wstring();
        out_table = t.name != nullptr ? Support::orvex_wstring(t.name) : Support::orvex_wstring();
        return true;
    }

private:
    std::vector<Listed> m_tables;
    size_t m_next = 0;
};

Support::AutoPtr<MetadataHelper> Helper(std::vector<Listed> tables) {
    return Support::AutoPtr<MetadataHelper>(new ListHelper(std::move(tables)));
}

const std::vector<Listed> kTables = {
    {u"c1", u"s1", u"t1"}, {u"c1", u"s2", u"t2"}, {u"c1", u"s1", u"t3"}, {u"C2", nullptr, u"T4"}};

// Every row's cells for the tags, "-" for NULL, joined by "|".
std::vector<std::string> TableListSourcesRows(DSI::DSIMetadataSource& source, std::vector<int32_t> tags) {
    Support::AutoPtr<Support::SqlTypeMetadata> type =
        Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(-9, false, 0);
    type->SetLengthOrIntervalPrecision(128);
    Support::AutoPtr<Support::SqlData> cell =
        Support::SqlDataFactory::GetInstance().CreateNewSqlData(type.get());
    std::vector<std::string> rows;
    while (source.Move(DSI::FETCH_NEXT, 0)) {
        std::string row;
        for (int32_t tag : tags) {
            cell->SetNull(false);
            source.GetMetadata(tag, cell.get(), 0, -1);
            const std::string text = Utf8(Support::orvex_wstring(
                cell->GetBuffer(), static_cast<int32_t>(cell->GetLength()), type->GetEncoding()));
            row += (row.empty() ? "" : "|") + (cell->IsNull() ? std::string("-") : text);
        }
        rows.push_back(row);
    }
    EXPECT_FALSE(source.Move(DSI::FETCH_NEXT, 0));
    return rows;
}

class TableListSourcesTest : public ::testing::Test {
protected:
    Testing::TestEngine m_engine;
};

TEST_F(TableListSourcesTest, TablesWalkHonoursRestrictionsWithoutRegardToCase) {
    struct Case {
        const char* name;
        DSI::DSIMetadataRestrictions restrictions;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"none", {}, {"c1|s1|t1|TABLE|-", "c1|s2|t2|TABLE|-", "c1|s1|t3|TABLE|-", "C2|-|T4|TABLE|-"}},
        {"catalog in capitals",
         {{DSI::DSI_CATALOG_NAME, u"C1"}},
         {"c1|s1|t1|TABLE|-", "c1|s2|t2|TABLE|-", "c1|s1|t3|TABLE|-"}},
        {"schema rules out NULL", {{DSI::DSI_SCHEMA_NAME, u"S1"}}, {"c1|s1|t1|TABLE|-", "c1|s1|t3|TABLE|-"}},
        {"name", {{DSI::DSI_TABLE_NAME, u"t4"}}, {"C2|-|T4|TABLE|-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DSIExtTablesMetadataSource source(c.restrictions, Helper(kTables), &m_engine.Engine());
        EXPECT_EQ(TableListSourcesRows(source, {0, 1, 2, 3, 4}), c.expected);
    }
}

TEST_F(TableListSourcesTest, TakenFiltersDecideByTheirOwnRules) {
    DSIExtTablesMetadataSource source({}, Helper(kTables), &m_engine.Engine());
    std::vector<DSI::DSIMetadataFilter*> filters = {
        new DSI::PVMetadataFilter(u"t_", Support::orvex_wstring(), DSI::DSI_TABLE_NAME, true),
        new DSI::PVMetadataFilter(u"TABLE", Support::orvex_wstring(), DSI::DSI_TABLE_TYPE, true),
        new DSI::PVMetadataFilter(u"c%", Support::orvex_wstring(), DSI::DSI_CATALOG_NAME, true)};
    DSI::DSIMetadataFilter* typeFilter = filters[1];
    source.TakeFilters(filters);
    ASSERT_EQ(filters.size(), 1u);
    EXPECT_EQ(filters[0], typeFilter);
    delete typeFilter;
    // The pattern is case-sensitive, so "C2" fails "c%" though a restriction would pass it.
    EXPECT_EQ(TableListSourcesRows(source, {2}), (std::vector<std::string>{"t1", "t2", "t3"}));
}

TEST_F(TableListSourcesTest, CatalogAndSchemaListsReportEachValueOnce) {
    DSIExtCatalogsOnlyMetadataSource catalogs(
        {}, Helper({{nullptr, u"s", u"a"}, {u"c1", u"s", u"b"}, {nullptr, u"s", u"c"}, {u"c1", u"t", u"d"}}));
    EXPECT_EQ(TableListSourcesRows(catalogs, {DSI::DSI_CATALOG_NAME}), (std::vector<std::string>{"-", "c1"}));

    DSIExtSchemasOnlyMetadataSource schemas({}, Helper(kTables));
    EXPECT_EQ(TableListSourcesRows(schemas, {DSI::DSI_SCHEMA_NAME}),
              (std::vector<std::string>{"s1", "s2", "-"}));
    DSIExtSchemasOnlyMetadataSource restricted({{DSI::DSI_CATALOG_NAME, u"c2"}}, Helper(kTables));
    EXPECT_EQ(TableListSourcesRows(restricted, {DSI::DSI_SCHEMA_NAME}), (std::vector<std::string>{"-"}));
    DSIExtSchemasOnlyMetadataSource none({{DSI::DSI_CATALOG_NAME, u"c9"}}, Helper(kTables));
    EXPECT_TRUE(TableListSourcesRows(none, {DSI::DSI_SCHEMA_NAME}).empty());
}

TEST_F(TableListSourcesTest, RefusesMissingPartsOtherDirectionsAndUnknownColumns) {
    ExpectError<SEInvalidArgumentException>([] { DSIExtCatalogsOnlyMetadataSource s({}, nullptr); },
                                            "InvalidArgument",
                                            {"Metadata\\DSIExtCatalogsOnlyMetadataSource", "31"});
    ExpectError<SEInvalidArgumentException>([] { DSIExtSchemasOnlyMetadataSource s({}, nullptr); },
                                            "InvalidArgument",
                                            {"Metadata\\DSIExtSchemasOnlyMetadataSource", "31"});
    ExpectError<SEInvalidArgumentException>([] { DSIExtTablesMetadataSource s({}, Helper({}), nullptr); },
                                            "InvalidArgument",
                                            {"Metadata\\DSIExtTablesMetadataSource", "34"});
    ExpectError<SEInvalidArgumentException>(
        [&] { DSIExtTablesMetadataSource s({}, nullptr, &m_engine.Engine()); }, "InvalidArgument",
        {"Metadata\\DSIExtPartiallyFilteredMetadataSource", "143"});
    DSIExtTablesMetadataSource tables({}, Helper(kTables), &m_engine.Engine());
    ExpectError<DSI::DSIException>([&] { tables.Move(DSI::FETCH_FIRST, 0); },
                                   "ResultSetTraverseDirNotSupported", {"0"});
    ASSERT_TRUE(tables.Move(DSI::FETCH_NEXT, 0));
    ExpectError<DSI::BadColumnException>([&] { tables.GetMetadata(5, nullptr, 0, -1); }, "InvalidColumnNum",
                                         {"5"});
    DSIExtCatalogsOnlyMetadataSource catalogs({}, Helper(kTables));
    ExpectError<DSI::BadColumnException>([&] { catalogs.GetMetadata(1, nullptr, 0, -1); }, "InvalidColumnNum",
                                         {"1"});
    DSIExtTablesMetadataSource empty({}, Helper({}), &m_engine.Engine());
    EXPECT_FALSE(empty.Move(DSI::FETCH_NEXT, 0));
}

}  // namespace
}  // namespace Orvex::SQLEngine
