#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/BuildRestrictionFilters.h"
#include "DSI/DSIException.h"
#include "DSI/DSIMetadataFilter.h"
#include "DSI/IDMetadataFilter.h"
#include "DSI/MetadataColumnTag.h"
#include "DSI/MetadataRestrictionGenerator.h"
#include "DSI/OAMetadataFilter.h"
#include "DSI/PVMetadataFilter.h"
#include "DSI/SmallIntMetadataFilter.h"
#include "DSI/VLMetadataFilter.h"

namespace Orvex::DSI {
namespace {

using Support::orvex_wstring;
using Support::Variant;

// Owns the filters a call builds.
struct Filters {
    ~Filters() {
        for (DSIMetadataFilter* filter : list) {
            delete filter;
        }
    }
    std::vector<DSIMetadataFilter*> list;
};

// "OA0 PV1": each filter's kind and tag in order.
std::string Describe(const std::vector<DSIMetadataFilter*>& in_filters) {
    std::string text;
    for (DSIMetadataFilter* filter : in_filters) {
        std::string kind = dynamic_cast<IDMetadataFilter*>(filter)         ? "ID"
                           : dynamic_cast<OAMetadataFilter*>(filter)       ? "OA"
                           : dynamic_cast<PVMetadataFilter*>(filter)       ? "PV"
                           : dynamic_cast<VLMetadataFilter*>(filter)       ? "VL"
                           : dynamic_cast<SmallIntMetadataFilter*>(filter) ? "SI"
                                                                           : "?";
        text += (text.empty() ? "" : " ") + kind + std::to_string(filter->GetColumnTag());
    }
    return text;
}

std::vector<Variant> BuildRestrictionFiltersNames(std::size_t in_count) {
    return std::vector<Variant>(in_count, Variant(orvex_wstring(u"x")));
}

std::vector<Variant> SpecialColumnsArguments() {
    return {Variant(int16_t{1}),          Variant(orvex_wstring(u"c")), Variant(orvex_wstring(u"s")),
            Variant(orvex_wstring(u"t")), Variant(int16_t{0}),          Variant(int16_t{1})};
}

std::vector<Variant> StatisticsArguments() {
    return {Variant(orvex_wstring(u"c")), Variant(orvex_wstring(u"s")), Variant(orvex_wstring(u"t")),
            Variant(uint16_t{1}), Variant(uint16_t{0})};
}

TEST(BuildRestrictionFilters, KindsAndTagsByTableAndMetadataId) {
    struct Case {
        MetadataTableID id;
        std::vector<Variant> arguments;
        const char* off;
        const char* on;
    };
    const Case cases[] = {
        {DSI_TABLES_METADATA, BuildRestrictionFiltersNames(4), "PV0 PV1 PV2 VL3", "ID0 ID1 ID2 VL3"},
        {DSI_CATALOGONLY_METADATA, BuildRestrictionFiltersNames(4), "", ""},
        {DSI_SCHEMAONLY_METADATA, BuildRestrictionFiltersNames(4), "", ""},
        {DSI_TABLETYPEONLY_METADATA, BuildRestrictionFiltersNames(4), "", ""},
        {DSI_TABLE_PRIVILEGES_METADATA, BuildRestrictionFiltersNames(3), "OA0 PV1 PV2", "ID0 ID1 ID2"},
        {DSI_COLUMNS_METADATA, BuildRestrictionFiltersNames(4), "OA0 PV1 PV2 PV10", "ID0 ID1 ID2 ID10"},
        {DSI_COLUMN_PRIVILEGES_METADATA, BuildRestrictionFiltersNames(4), "OA0 OA1 OA2 PV10",
         "ID0 ID1 ID2 ID10"},
        {DSI_FOREIGN_KEYS_METADATA, BuildRestrictionFiltersNames(6), "OA29 OA30 OA31 OA34 OA35 OA36",
         "ID29 ID30 ID31 ID34 ID35 ID36"},
        {DSI_PRIMARY_KEYS_METADATA, BuildRestrictionFiltersNames(3), "OA29 OA30 OA31", "ID29 ID30 ID31"},
        {DSI_SPECIAL_COLUMNS_METADATA, SpecialColumnsArguments(), "OA0 OA1 OA2 SI65", "ID0 ID1 ID2 SI65"},
        {DSI_STATISTICS_METADATA, StatisticsArguments(), "OA0 OA1 OA2", "ID0 ID1 ID2"},
        {DSI_PROCEDURES_METADATA, BuildRestrictionFiltersNames(3), "OA0 PV1 PV5", "ID0 ID1 ID5"},
        {DSI_PROCEDURE_COLUMNS_METADATA, BuildRestrictionFiltersNames(4), "OA0 PV1 PV5 PV10",
         "ID0 ID1 ID5 ID10"},
        {DSI_TYPE_INFO_METADATA, {Variant(int16_t{4})}, "SI15", "SI15"},
        {DSI_TYPE_INFO_METADATA, {Variant(int16_t{0})}, "", ""},
        {DSI_CATALOGSCHEMAONLY_METADATA, BuildRestrictionFiltersNames(2), "PV0 PV1", "ID0 ID1"},
    };
    for (const Case& c : cases) {
        for (bool metadataId : {false, true}) {
            SCOPED_TRACE(testing::Message() << "id " << c.id << " metadataId " << metadataId);
            Filters filters;
            BuildRestrictionFilters(c.arguments, c.id, orvex_wstring(u"\\"), orvex_wstring(u"\""), metadataId,
                                    true, filters.list);
            EXPECT_EQ(Describe(filters.list), metadataId ? c.on : c.off);
        }
    }
}

TEST(BuildRestrictionFilters, TablesCatalogIsOrdinaryForOdbc2AndAPatternForOdbc3) {
    for (bool odbc3 : {false, true}) {
        SCOPED_TRACE(odbc3 ? "ODBC 3" : "ODBC 2");
        Filters filters;
        std::vector<Variant> arguments = {Variant(orvex_wstring(u"a_b")), Variant(), Variant(), Variant()};
        BuildRestrictionFilters(arguments, DSI_TABLES_METADATA, orvex_wstring(u"\\"), orvex_wstring(u"\""),
                                false, odbc3, filters.list);
        EXPECT_EQ(Describe(filters.list), odbc3 ? "PV0 PV1 PV2 VL3" : "OA0 PV1 PV2 VL3");
        EXPECT_TRUE(filters.list[0]->Matches(orvex_wstring(u"a_b")));
        EXPECT_EQ(filters.list[0]->Matches(orvex_wstring(u"axb")), odbc3);
    }
}

TEST(BuildRestrictionFilters, IdAboveFourteenAppendsNothing) {
    Filters filters;
    try {
        BuildRestrictionFilters(BuildRestrictionFiltersNames(4), static_cast<MetadataTableID>(15),
                                orvex_wstring(u"\\"), orvex_wstring(u"\""), false, true, filters.list);
        FAIL() << "no exception";
    } catch (const DSIException& e) {
        EXPECT_EQ(e.GetMessageKeyOrText(), orvex_wstring(u"InvalidMetadataTableID"));
        EXPECT_EQ(e.GetMessageParams(), std::vector<orvex_wstring>{orvex_wstring(u"15")});
    }
    EXPECT_TRUE(filters.list.empty());
}

TEST(BuildRestrictionFilters, FiltersBeforeAFailingArgumentStayWithTheCaller) {
    Filters filters;
    std::vector<Variant> arguments = SpecialColumnsArguments();
    arguments[4] = Variant(orvex_wstring(u"not a number"));
    EXPECT_ANY_THROW(BuildRestrictionFilters(arguments, DSI_SPECIAL_COLUMNS_METADATA, orvex_wstring(u"\\"),
                                             orvex_wstring(u"\""), false, true, filters.list));
    EXPECT_EQ(Describe(filters.list), "OA0 OA1 OA2");
}

DSIMetadataRestrictions Generate(MetadataTableID in_id, const std::vector<Variant>& in_arguments,
                                 bool in_metadataId, bool in_filteredByResult,
                                 const orvex_wstring& in_escape = orvex_wstring(u"\\")) {
    Filters filters;
    BuildRestrictionFilters(in_arguments, in_id, in_escape, orvex_wstring(u"\""), in_metadataId, true,
                            filters.list);
    DSIMetadataRestrictions restrictions;
    MetadataRestrictionGenerator(&restrictions, in_filteredByResult)
        .GenerateRestrictions(in_id, in_arguments, filters.list);
    return restrictions;
}

TEST(MetadataRestrictionGenerator, PatternsAndListsOnlyWhenTheResultDoesNotFilter) {
    const std::vector<Variant> arguments = {Variant(), Variant(orvex_wstring(u"SALES")),
                                            Variant(orvex_wstring(u"ORD%")),
                                            Variant(orvex_wstring(u"TABLE,VIEW"))};
    const DSIMetadataRestrictions unfiltered = Generate(DSI_TABLES_METADATA, arguments, false, false);
    EXPECT_EQ(unfiltered, (DSIMetadataRestrictions{{DSI_SCHEMA_NAME, orvex_wstring(u"SALES")},
                                                   {DSI_TABLE_NAME, orvex_wstring(u"ORD%")},
                                                   {DSI_TABLE_TYPE, orvex_wstring(u"TABLE,VIEW")}}));

    const DSIMetadataRestrictions filtered = Generate(DSI_TABLES_METADATA, arguments, false, true);
    EXPECT_EQ(filtered, (DSIMetadataRestrictions{{DSI_SCHEMA_NAME, orvex_wstring(u"SALES")}}));

    // Without an escape string even a plain name could hold an escaped wildcard.
    EXPECT_TRUE(Generate(DSI_TABLES_METADATA, arguments, false, true, orvex_wstring(u"")).empty());
}

TEST(MetadataRestrictionGenerator, IdentifiersAreNormalizedAndNullsLeftOut) {
    const std::vector<Variant> arguments = {Variant(), Variant(orvex_wstring(u"\"My Schema\"")),
                                            Variant(orvex_wstring(u"orders  ")), Variant()};
    EXPECT_EQ(Generate(DSI_COLUMNS_METADATA, arguments, true, true),
              (DSIMetadataRestrictions{{DSI_SCHEMA_NAME, orvex_wstring(u"MY SCHEMA")},
                                       {DSI_TABLE_NAME, orvex_wstring(u"ORDERS")}}));
}

TEST(MetadataRestrictionGenerator, ArgumentsWithoutFilters) {
    EXPECT_EQ(Generate(DSI_STATISTICS_METADATA, StatisticsArguments(), false, true),
              (DSIMetadataRestrictions{{DSI_CATALOG_NAME, orvex_wstring(u"c")},
                                       {DSI_SCHEMA_NAME, orvex_wstring(u"s")},
                                       {DSI_TABLE_NAME, orvex_wstring(u"t")},
                                       {DSI_UNIQUE, orvex_wstring(u"1")},
                                       {DSI_RESERVED, orvex_wstring(u"0")}}));

    std::vector<Variant> special = SpecialColumnsArguments();
    special[4] = Variant(int16_t{-1});
    const DSIMetadataRestrictions restrictions = Generate(DSI_SPECIAL_COLUMNS_METADATA, special, false, true);
    EXPECT_EQ(restrictions.at(DSI_SCOPE), orvex_wstring(u"-1"));
    EXPECT_EQ(restrictions.at(DSI_IDENTIFIER_TYPE), orvex_wstring(u"1"));
    EXPECT_EQ(restrictions.at(DSI_SPECIAL_NULLABLE), orvex_wstring(u"1"));

    EXPECT_EQ(Generate(DSI_SCHEMAONLY_METADATA,
                       {Variant(orvex_wstring(u"cat")), Variant(), Variant(), Variant()}, false, true),
              (DSIMetadataRestrictions{{DSI_CATALOG_NAME, orvex_wstring(u"cat")}}));
    const DSIMetadataRestrictions nullCatalog =
        Generate(DSI_SCHEMAONLY_METADATA, {Variant(), Variant(), Variant(), Variant()}, false, true);
    ASSERT_EQ(nullCatalog.size(), 1u);
    EXPECT_TRUE(nullCatalog.at(DSI_CATALOG_NAME).IsNull());
}

TEST(MetadataRestrictionGenerator, NullFilterIsRefused) {
    DSIMetadataRestrictions restrictions;
    MetadataRestrictionGenerator generator(&restrictions, true);
    try {
        generator.Visit(static_cast<PVMetadataFilter*>(nullptr));
        FAIL() << "no exception";
    } catch (const DSIException& e) {
        EXPECT_EQ(e.GetMessageKeyOrText(), orvex_wstring(u"InvalidFilterInMetadataRestrictionGenerator"));
    }
}

}  // namespace
}  // namespace Orvex::DSI
