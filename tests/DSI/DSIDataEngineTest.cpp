#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CatalogTestSupport.h"
#include "DSI/DSIDataEngine.h"
#include "DSI/DSIException.h"
#include "DSI/DSIMetadataColumn.h"
#include "DSI/DSIMetadataFilter.h"
#include "DSI/DSIMetadataSource.h"
#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "DSI/IResult.h"
#include "FakeObjectChain.h"

namespace Orvex::DSI {
namespace {

using Support::orvex_wstring;
using Support::Variant;
using Testing::Cell;
using Testing::FakeObjectChain;
using Testing::Row;
using Testing::RowsMetadataSource;
using Testing::TypedCell;

// A small data source: two schemas with a few tables and columns, some without a catalog or a schema.
std::vector<Row> Tables() {
    auto table = [](const char16_t* catalog, const char16_t* schema, const char16_t* name,
                    const char16_t* type) {
        Row row{{DSI_TABLE_NAME, Cell(name)}, {DSI_TABLE_TYPE, Cell(type)}};
        if (catalog != nullptr) {
            row[DSI_CATALOG_NAME] = Cell(catalog);
        }
        if (schema != nullptr) {
            row[DSI_SCHEMA_NAME] = Cell(schema);
        }
        return row;
    };
    return {
        table(u"SPARK", u"SALES", u"ORDERS", u"TABLE"),     table(u"SPARK", u"SALES", u"ORD_RS", u"TABLE"),
        table(u"SPARK", u"SALES", u"Orders_View", u"VIEW"), table(u"SPARK", u"HR", u"PEOPLE", u"TABLE"),
        table(u"spark", u"HR", u"a_b", u"TABLE"),           table(nullptr, nullptr, u"LOOSE", u"TABLE")};
}

std::vector<Row> TypeInfo() {
    std::vector<Row> rows;
    for (int32_t type : {4, 9, 11, 12, 91, 93}) {
        rows.push_back({{DSI_DATA_TYPE, Cell(type)}, {DSI_TYPE_NAME, Cell(u"T")}});
    }
    return rows;
}

// Answers the tables and type lists from rows; records what it was asked.
class SmallDataEngine : public DSIDataEngine {
public:
    explicit SmallDataEngine(IStatement* in_statement) : DSIDataEngine(in_statement) {}

    // Catalog calls only; the executor interface is not this layer's.
    Support::AutoPtr<IQueryExecutor> Prepare(const orvex_wstring&) override {
        throw std::logic_error("no SQL");
    }

    Support::AutoPtr<DSIMetadataSource> MakeNewMetadataTable(MetadataTableID in_id,
                                                             DSIMetadataRestrictions& in_restrictions,
                                                             const orvex_wstring&, const orvex_wstring&,
                                                             bool) override {
        ++calls;
        restrictions = in_restrictions;
        std::vector<Row> rows;
        switch (in_id) {
        case DSI_TABLES_METADATA:
        case DSI_CATALOGONLY_METADATA:
        case DSI_SCHEMAONLY_METADATA:
        case DSI_TABLETYPEONLY_METADATA:
        case DSI_CATALOGSCHEMAONLY_METADATA:
        case DSI_COLUMNS_METADATA:
            rows = Tables();
            break;
        case DSI_TYPE_INFO_METADATA:
            rows = TypeInfo();
            break;
        default:
            if (!withSourceForEverything) {
                return nullptr;
            }
        }
        return std::make_unique<RowsMetadataSource>(in_restrictions, std::move(rows), &sourceDestroyed);
    }

    int calls = 0;
    bool withSourceForEverything = false;
    bool sourceDestroyed = false;
    DSIMetadataRestrictions restrictions;
};

class CatalogRoadTest : public testing::Test {
protected:
    explicit CatalogRoadTest(int32_t in_odbcVersion = 3)
        : m_chain(in_odbcVersion), m_engine(&m_chain.statement) {}

    // The values of one column over every row the result gives.
    std::vector<std::string> Fetch(MetadataTableID in_id, const std::vector<Variant>& in_arguments,
                                   bool in_metadataId = false, uint16_t in_column = 2) {
        Support::AutoPtr<IResult> result = m_engine.CreateCatalogResult(
            in_id, in_arguments, orvex_wstring(u"\\"), orvex_wstring(u"\""), in_metadataId);
        const int16_t type = result->GetSelectColumns()->GetColumn(in_column)->GetMetadata()->GetSqlType();
        std::vector<std::string> values;
        while (result->Move(FETCH_NEXT, 0)) {
            TypedCell cell(type);
            result->RetrieveData(in_column, cell.Get(), 0, -1);
            if (cell.IsNull()) {
                values.push_back("NULL");
            } else if (type == 5) {
                values.push_back(std::to_string(cell.SmallInt()));
            } else {
                values.push_back(orvex_wstring(cell.Text()).GetAsEncodedString(Support::ENC_UTF8));
            }
        }
        return values;
    }

    FakeObjectChain m_chain;
    SmallDataEngine m_engine;
};

std::vector<Variant> Args(std::initializer_list<const char16_t*> in_texts) {
    std::vector<Variant> arguments;
    for (const char16_t* text : in_texts) {
        arguments.push_back(text == nullptr ? Variant() : Variant(orvex_wstring(text)));
    }
    return arguments;
}

using DSIDataEngineNames = std::vector<std::string>;

TEST_F(CatalogRoadTest, TablesWithPatterns) {
    EXPECT_EQ(Fetch(DSI_TABLES_METADATA, Args({nullptr, nullptr, nullptr, nullptr})),
              (DSIDataEngineNames{"ORDERS", "ORD_RS", "Orders_View", "PEOPLE", "a_b", "LOOSE"}));
    EXPECT_EQ(Fetch(DSI_TABLES_METADATA, Args({nullptr, u"SALES", u"ORD%", nullptr})),
              (DSIDataEngineNames{"ORDERS", "ORD_RS"}));
    // "_" is a wildcard unless escaped.
    EXPECT_EQ(Fetch(DSI_TABLES_METADATA, Args({nullptr, nullptr, u"ORD_RS", nullptr})),
              (DSIDataEngineNames{"ORDERS", "ORD_RS"}));
    EXPECT_EQ(Fetch(DSI_TABLES_METADATA, Args({nullptr, nullptr, u"ORD\\_RS", nullptr})),
              (DSIDataEngineNames{"ORD_RS"}));
    // Patterns are case-sensitive.
    EXPECT_EQ(Fetch(DSI_TABLES_METADATA, Args({nullptr, nullptr, u"orders%", nullptr})),
              DSIDataEngineNames{});
    EXPECT_EQ(Fetch(DSI_TABLES_METADATA, Args({nullptr, nullptr, u"%", u"VIEW"})),
              (DSIDataEngineNames{"Orders_View"}));
    EXPECT_EQ(Fetch(DSI_TABLES_METADATA, Args({nullptr, nullptr, nullptr, u"'view', 'TABLE'"})).size(), 6u);
}

TEST_F(CatalogRoadTest, NullNeverMatchesARestrictingArgument) {
    // LOOSE has neither catalog nor schema.
    EXPECT_EQ(Fetch(DSI_TABLES_METADATA, Args({nullptr, u"%A%", nullptr, nullptr})),
              (DSIDataEngineNames{"ORDERS", "ORD_RS", "Orders_View"}));
    EXPECT_EQ(Fetch(DSI_TABLES_METADATA, Args({u"SPARK", nullptr, nullptr, nullptr})),
              (DSIDataEngineNames{"ORDERS", "ORD_RS", "Orders_View", "PEOPLE"}));
    EXPECT_EQ(Fetch(DSI_TABLES_METADATA, Args({nullptr, u"", nullptr, nullptr})), DSIDataEngineNames{});
    EXPECT_EQ(Fetch(DSI_TABLES_METADATA, Args({nullptr, u"HR", nullptr, nullptr}), true),
              (DSIDataEngineNames{"PEOPLE", "a_b"}));
    // "%" alone asks for everything, a missing schema included.
    EXPECT_EQ(Fetch(DSI_TABLES_METADATA, Args({u"%", u"%", u"%", u"%"})).size(), 6u);
}

TEST_F(CatalogRoadTest, MetadataIdMakesNamesIdentifiers) {
    // Identifiers: no wildcards, ASCII case ignored, quotes kept out.
    EXPECT_EQ(Fetch(DSI_TABLES_METADATA, Args({nullptr, nullptr, u"ord_rs", nullptr}), true),
              (DSIDataEngineNames{"ORD_RS"}));
    EXPECT_EQ(Fetch(DSI_TABLES_METADATA, Args({nullptr, nullptr, u"\"orders_view\"", nullptr}), true),
              (DSIDataEngineNames{"Orders_View"}));
    EXPECT_EQ(Fetch(DSI_TABLES_METADATA, Args({u"spark", u"hr", u"%", nullptr}), true), DSIDataEngineNames{});
    EXPECT_EQ(Fetch(DSI_TABLES_METADATA, Args({u"spark", u"hr", u"A_B", nullptr}), true),
              (DSIDataEngineNames{"a_b"}));
}

TEST_F(CatalogRoadTest, OrdinaryArgumentsAreExact) {
    // SQLColumns: the catalog is an ordinary argument, case and wildcards count as they stand.
    EXPECT_EQ(Fetch(DSI_COLUMNS_METADATA, Args({u"spark", nullptr, nullptr, nullptr})),
              (DSIDataEngineNames{"a_b"}));
    EXPECT_EQ(Fetch(DSI_COLUMNS_METADATA, Args({u"SPAR%", nullptr, nullptr, nullptr})), DSIDataEngineNames{});
}

TEST_F(CatalogRoadTest, RestrictionsReachTheSource) {
    Fetch(DSI_TABLES_METADATA, Args({nullptr, u"SALES", u"ORD%", u"TABLE"}));
    EXPECT_EQ(m_engine.restrictions, (DSIMetadataRestrictions{{DSI_SCHEMA_NAME, orvex_wstring(u"SALES")}}));

    m_chain.driver.properties.Set(22, Support::AttributeData::MakeNewUInt32(0));
    Fetch(DSI_TABLES_METADATA, Args({nullptr, u"SALES", u"ORD%", u"TABLE"}));
    EXPECT_EQ(m_engine.restrictions, (DSIMetadataRestrictions{{DSI_SCHEMA_NAME, orvex_wstring(u"SALES")},
                                                              {DSI_TABLE_NAME, orvex_wstring(u"ORD%")},
                                                              {DSI_TABLE_TYPE, orvex_wstring(u"TABLE")}}));
}

TEST_F(CatalogRoadTest, SourceFiltersItselfWhenPropertyTwentyTwoIsOff) {
    m_chain.driver.properties.Set(22, Support::AttributeData::MakeNewUInt32(0));
    EXPECT_EQ(Fetch(DSI_TABLES_METADATA, Args({nullptr, nullptr, u"PEOPLE", nullptr})).size(), 6u);
    // The catalog-and-schema list always filters in the result.
    EXPECT_EQ(Fetch(DSI_CATALOGSCHEMAONLY_METADATA, Args({u"SPARK", u"HR"}), false, 1),
              (DSIDataEngineNames{"HR"}));
}

TEST_F(CatalogRoadTest, ListFormsAnswerNullOutsideTheirColumn) {
    EXPECT_EQ(Fetch(DSI_CATALOGONLY_METADATA, Args({u"%", u"", u"", nullptr}), false, 0),
              (DSIDataEngineNames{"SPARK", "SPARK", "SPARK", "SPARK", "spark", "NULL"}));
    EXPECT_EQ(Fetch(DSI_CATALOGONLY_METADATA, Args({u"%", u"", u"", nullptr}), false, 2),
              DSIDataEngineNames(6, "NULL"));
    EXPECT_EQ(Fetch(DSI_CATALOGSCHEMAONLY_METADATA, Args({u"SPARK", u"S%"}), false, 1),
              (DSIDataEngineNames{"SALES", "SALES", "SALES"}));
    EXPECT_EQ(m_engine.restrictions, (DSIMetadataRestrictions{{DSI_CATALOG_NAME, orvex_wstring(u"SPARK")}}));
}

TEST_F(CatalogRoadTest, EveryCatalogFunctionAnswersWithItsSchema) {
    const std::pair<MetadataTableID, uint16_t> counts[] = {
        {DSI_TABLES_METADATA, 5},
        {DSI_CATALOGONLY_METADATA, 5},
        {DSI_SCHEMAONLY_METADATA, 5},
        {DSI_TABLETYPEONLY_METADATA, 5},
        {DSI_TABLE_PRIVILEGES_METADATA, 7},
        {DSI_COLUMNS_METADATA, 19},
        {DSI_COLUMN_PRIVILEGES_METADATA, 8},
        {DSI_FOREIGN_KEYS_METADATA, 14},
        {DSI_PRIMARY_KEYS_METADATA, 6},
        {DSI_SPECIAL_COLUMNS_METADATA, 8},
        {DSI_STATISTICS_METADATA, 13},
        {DSI_PROCEDURES_METADATA, 8},
        {DSI_PROCEDURE_COLUMNS_METADATA, 21},
        {DSI_TYPE_INFO_METADATA, 20},
        {DSI_CATALOGSCHEMAONLY_METADATA, 5},
    };
    const std::vector<Variant> special = {Variant(int16_t{1}), Variant(),
                                          Variant(),           Variant(orvex_wstring(u"t")),
                                          Variant(int16_t{0}), Variant(int16_t{1})};
    const std::vector<Variant> statistics = {Variant(), Variant(), Variant(orvex_wstring(u"t")),
                                             Variant(uint16_t{0}), Variant(uint16_t{0})};
    for (bool withSources : {false, true}) {
        m_engine.withSourceForEverything = withSources;
        for (const auto& [id, count] : counts) {
            for (bool metadataId : {false, true}) {
                SCOPED_TRACE(testing::Message() << "id " << id << " metadataId " << metadataId);
                const std::vector<Variant> arguments =
                    id == DSI_SPECIAL_COLUMNS_METADATA ? special
                    : id == DSI_STATISTICS_METADATA    ? statistics
                    : id == DSI_TYPE_INFO_METADATA
                        ? std::vector<Variant>{Variant(int16_t{0})}
                        : Args({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
                Support::AutoPtr<IResult> result = m_engine.CreateCatalogResult(
                    id, arguments, orvex_wstring(u"\\"), orvex_wstring(u"\""), metadataId);
                EXPECT_EQ(result->GetSelectColumns()->GetColumnCount(), count);
                EXPECT_EQ(result->GetResultType(), RESULT_TYPE_ROW_SET);
            }
        }
    }
}

TEST_F(CatalogRoadTest, NoSourceGivesTheSchemaAndNoRows) {
    Support::AutoPtr<IResult> result =
        m_engine.CreateCatalogResult(DSI_PRIMARY_KEYS_METADATA, Args({nullptr, nullptr, u"t"}),
                                     orvex_wstring(u"\\"), orvex_wstring(u"\""), false);
    EXPECT_EQ(result->GetSelectColumns()->GetColumnCount(), 6);
    EXPECT_FALSE(result->Move(FETCH_NEXT, 0));
}

TEST_F(CatalogRoadTest, UnknownTableIdAsksNothingOfTheSubclass) {
    try {
        m_engine.CreateCatalogResult(static_cast<MetadataTableID>(15), Args({}), orvex_wstring(u"\\"),
                                     orvex_wstring(u"\""), false);
        FAIL() << "no exception";
    } catch (const DSIException& e) {
        EXPECT_EQ(e.GetMessageKeyOrText(), orvex_wstring(u"InvalidMetadataTableID"));
        EXPECT_EQ(e.GetMessageParams(), std::vector<orvex_wstring>{orvex_wstring(u"15")});
    }
    EXPECT_EQ(m_engine.calls, 0);
}

TEST_F(CatalogRoadTest, WrapAcceptsAnyIdWithoutASourceButNotWithOne) {
    DSIMetadataRestrictions restrictions;
    std::vector<DSIMetadataColumn*> columns;
    std::vector<DSIMetadataFilter*> filters;
    Support::AutoPtr<IResult> empty = m_engine.WrapMetadataSource(static_cast<MetadataTableID>(15),
                                                                  restrictions, nullptr, columns, filters);
    EXPECT_FALSE(empty->Move(FETCH_NEXT, 0));

    bool destroyed = false;
    EXPECT_THROW(
        m_engine.WrapMetadataSource(static_cast<MetadataTableID>(15), restrictions,
                                    std::make_unique<RowsMetadataSource>(restrictions, Tables(), &destroyed),
                                    columns, filters),
        DSIException);
    EXPECT_TRUE(destroyed);
}

TEST_F(CatalogRoadTest, SourceIsFreedWhenTheResultCannotBeBuilt) {
    // The schema needs the table-name length, which the connection no longer has.
    m_chain.connection.properties.Remove(83);
    EXPECT_THROW(Fetch(DSI_TABLES_METADATA, Args({nullptr, u"S%", nullptr, u"TABLE"})), DSIException);
    EXPECT_EQ(m_engine.calls, 1);
    EXPECT_TRUE(m_engine.sourceDestroyed);
}

TEST_F(CatalogRoadTest, TypeInfoFollowsTheApplicationsOdbcVersion) {
    auto ask = [&](int16_t in_type) { return Fetch(DSI_TYPE_INFO_METADATA, {Variant(in_type)}, false, 1); };
    EXPECT_EQ(ask(9), (DSIDataEngineNames{"91"}));
    EXPECT_EQ(ask(91), (DSIDataEngineNames{"91"}));
    EXPECT_EQ(ask(4), (DSIDataEngineNames{"4"}));
    EXPECT_EQ(ask(0).size(), 6u);
    EXPECT_EQ(m_engine.MapDateTimeTypeCode(10), 92);
    EXPECT_EQ(m_engine.MapDateTimeTypeCode(92), 92);
    EXPECT_TRUE(m_engine.IsODBC3Behavior());
}

class Odbc2CatalogRoadTest : public CatalogRoadTest {
protected:
    Odbc2CatalogRoadTest() : CatalogRoadTest(2) {}
};

TEST_F(Odbc2CatalogRoadTest, TypeInfoAndCatalogArgumentFollowOdbc2) {
    EXPECT_FALSE(m_engine.IsODBC3Behavior());
    EXPECT_EQ(Fetch(DSI_TYPE_INFO_METADATA, {Variant(int16_t{93})}, false, 1), (DSIDataEngineNames{"11"}));
    EXPECT_EQ(Fetch(DSI_TYPE_INFO_METADATA, {Variant(int16_t{9})}, false, 1), (DSIDataEngineNames{"9"}));
    // An ODBC 2 catalog name is an ordinary argument: "SPAR_" names no catalog.
    EXPECT_EQ(Fetch(DSI_TABLES_METADATA, Args({u"SPAR_", nullptr, nullptr, nullptr})), DSIDataEngineNames{});

    // The version the engine was made under stays.
    m_chain.environment.SetProperty(3, Support::AttributeData::MakeNewInt32(3));
    EXPECT_FALSE(m_engine.IsODBC3Behavior());
    SmallDataEngine later(&m_chain.statement);
    EXPECT_TRUE(later.IsODBC3Behavior());
}

TEST(DSIDataEngine, TypeInfoArgumentThatIsNoNumberFails) {
    FakeObjectChain chain;
    SmallDataEngine engine(&chain.statement);
    EXPECT_ANY_THROW(engine.CreateCatalogResult(DSI_TYPE_INFO_METADATA, {Variant(orvex_wstring(u"x"))},
                                                orvex_wstring(u"\\"), orvex_wstring(u"\""), false));
    EXPECT_EQ(engine.calls, 0);
}

}  // namespace
}  // namespace Orvex::DSI
