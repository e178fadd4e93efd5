#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"

#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "DSI/IQueryExecutor.h"
#include "DSI/IResult.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/Variant.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"
#include "tests/SQLEngine/DSIExt/DumpDirectory.h"
#include "tests/SQLEngine/DSIExt/TestDataEngine.h"

namespace Orvex::SQLEngine {
namespace {

using Support::orvex_wstring;
using Testing::EngineErrorParams;
using Testing::ExpectEngineError;
using Testing::TestEngine;
using Testing::Utf8;

std::string Text(Support::AttributeData* value) {
    return value->GetType() == Support::ATTR_WSTRING ? Utf8(*value->GetWStringValue())
                                                     : std::to_string(value->GetUInt32Value());
}

// Every row's text in the column, in the order the result serves them.
std::vector<std::string> ColumnTexts(DSI::IResult& result, uint16_t column) {
    Support::AutoPtr<Support::SqlData> cell = Support::SqlDataFactory::GetInstance().CreateNewSqlData(
        result.GetSelectColumns()->GetColumn(column)->GetMetadata());
    std::vector<std::string> texts;
    while (result.Move(2, 0)) {
        result.RetrieveData(column, cell.get(), 0, -1);
        texts.push_back(Utf8(orvex_wstring(cell->GetBuffer(), static_cast<int32_t>(cell->GetLength()),
                                           cell->GetMetadata()->GetEncoding())));
    }
    return texts;
}

// Prepare parses and builds the statement; the engine cannot run a query yet, so making its executor
// is where it stops.
void PrepareUntilTheExecutor(DSIExtSqlDataEngine& engine, const char16_t* sql) {
    ExpectEngineError([&] { engine.Prepare(orvex_wstring(sql)); }, "FeatureNotSupported");
}

TEST(DSIExtSqlDataEngine, DefaultPropertiesAndUnknownKeys) {
    TestEngine test;
    DSIExtSqlDataEngine& engine = test.Engine();
    const char* expected[] = {"N", "Y", "N", "Y", "0", "Y", "N", "N", "N", "N", "Y", "Y"};
    for (int32_t key = 0; key < 12; ++key) {
        SCOPED_TRACE(key);
        EXPECT_EQ(Text(engine.GetProperty(key)), expected[key]);
    }
    EXPECT_EQ(engine.GetProperty(4)->GetType(), Support::ATTR_UINT32);
    EXPECT_EQ(EngineErrorParams([&] { engine.GetProperty(12); }, "InvalidDataEngineProp"),
              std::vector<std::string>{"12"});
    engine.SetProperty(40, Support::AttributeData::MakeNewWString(orvex_wstring(u"x")));
    EXPECT_EQ(Text(engine.GetProperty(40)), "x");
}

TEST(DSIExtSqlDataEngine, RefusesWhatItCannotServe) {
    TestEngine test;
    DSIExtSqlDataEngine& engine = test.Engine();
    EXPECT_EQ(EngineErrorParams([] { Testing::TestDataEngine(nullptr); }, "InvalidArgument"),
              (std::vector<std::string>{"DSIExtSqlDataEngine", "259"}));
    EXPECT_EQ(EngineErrorParams([&] { engine.GetContext(); }, "InvalidOperation"),
              (std::vector<std::string>{"GetContext", "DSIExtSqlDataEngine", "226"}));
    EngineErrorParams([&] { engine.CreateTable(nullptr); }, "FuncNotSupported");
    EngineErrorParams([&] { engine.DropTable(orvex_wstring(u""), orvex_wstring(u""), orvex_wstring(u"t")); },
                      "FuncNotSupported");
    EXPECT_TRUE(engine.OpenProcedure(orvex_wstring(u""), orvex_wstring(u""), orvex_wstring(u"p")).IsNull());
}

TEST(DSIExtSqlDataEngine, TableExistenceAsksOpenTableForReading) {
    TestEngine test;
    test.Engine().AddTable(Testing::MakeTable(u"c", u"s", u"t", {u"a"}));
    EXPECT_TRUE(test.Engine().DoesTableExist(orvex_wstring(u"c"), orvex_wstring(u"s"), orvex_wstring(u"t")));
    EXPECT_FALSE(test.Engine().DoesTableExist(orvex_wstring(u"c"), orvex_wstring(u"s"), orvex_wstring(u"u")));
    EXPECT_EQ(test.Engine().m_openModes, (std::vector<int32_t>{0, 0}));
}

// Type information is ordered by SQL type only: rows of one type keep the source's order, in which the
// closest mapping comes first, whatever their names.
TEST(DSIExtSqlDataEngine, CatalogResultsComeSortedByTheirKeys) {
    struct Case {
        const char* name;
        std::vector<Testing::TestTypeName> types;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"ExactTypeNamedLast",
         {{u"VARCHAR", 12}, {u"BIGINT", -5}, {u"CHAR", 1}, {u"STRING", 12}},
         {"BIGINT", "CHAR", "VARCHAR", "STRING"}},
        {"ExactTypeNamedFirst",
         {{u"ASTRING", 12}, {u"BIGINT", -5}, {u"VARCHAR", 12}},
         {"BIGINT", "ASTRING", "VARCHAR"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine test;
        test.Engine().SetTypeNames(c.types);
        Support::AutoPtr<DSI::IResult> result = test.Engine().CreateCatalogResult(
            DSI::DSI_TYPE_INFO_METADATA, {Support::Variant(static_cast<int16_t>(0))}, orvex_wstring(u""),
            orvex_wstring(u""), false);
        EXPECT_EQ(ColumnTexts(*result, 0), c.expected);
    }
}

// Table names of SQLTables through the engine's own source, over the data source's table lister.
TEST(DSIExtSqlDataEngine, TablesComeFromTheListerSortedByName) {
    TestEngine test;
    for (const char16_t* name : {u"zeta", u"alpha", u"mid"}) {
        test.Engine().AddTable(Testing::MakeTable(u"db", u"s", name, {u"a"}));
    }
    Support::AutoPtr<DSI::IResult> result =
        test.Engine().CreateCatalogResult(DSI::DSI_TABLES_METADATA, std::vector<Support::Variant>(4),
                                          orvex_wstring(u"\\"), orvex_wstring(u"\""), false);
    EXPECT_EQ(ColumnTexts(*result, 2), (std::vector<std::string>{"alpha", "mid", "zeta"}));
}

// Functions without a source, or that the connection does not support, are refused, never answered
// with no rows.
TEST(DSIExtSqlDataEngine, CatalogFunctionsWithoutASourceAreRefused) {
    TestEngine test;
    for (DSI::MetadataTableID id :
         {DSI::DSI_PROCEDURE_COLUMNS_METADATA, DSI::DSI_PROCEDURES_METADATA, DSI::DSI_CATALOGONLY_METADATA}) {
        SCOPED_TRACE(id);
        EngineErrorParams([&] { test.Engine().CreateMetadataSource(id, {}); }, "FuncNotSupported");
    }
    EXPECT_EQ(EngineErrorParams(
                  [&] { test.Engine().CreateMetadataSource(DSI::DSI_CATALOGSCHEMAONLY_METADATA, {}); },
                  "InvalidMetadataTableID"),
              std::vector<std::string>{"14"});
}

TEST(DSIExtSqlDataEngine, SortKeysPerCatalogFunction) {
    struct Case {
        DSI::MetadataTableID id;
        std::vector<int32_t> restrictions;
        std::vector<uint16_t> columns;
    };
    const Case cases[] = {
        {DSI::DSI_TABLES_METADATA, {}, {3, 0, 1, 2}},
        {DSI::DSI_COLUMNS_METADATA, {}, {0, 1, 2, 16}},
        {DSI::DSI_FOREIGN_KEYS_METADATA, {}, {}},
        {DSI::DSI_FOREIGN_KEYS_METADATA, {36}, {0, 1, 2, 8}},
        {DSI::DSI_FOREIGN_KEYS_METADATA, {31, 36}, {4, 5, 6, 8}},
        {DSI::DSI_STATISTICS_METADATA, {}, {0, 1, 2, 3, 6, 4, 5, 7}},
        {DSI::DSI_TYPE_INFO_METADATA, {}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        DSI::DSIMetadataRestrictions restrictions;
        for (int32_t key : c.restrictions) {
            restrictions[key] = orvex_wstring(u"t");
        }
        std::vector<SortSpec> keys;
        DSIExtSqlDataEngine::GetMetadataSortKeys(c.id, restrictions, keys);
        std::vector<uint16_t> columns;
        for (const SortSpec& key : keys) {
            columns.push_back(key.m_column);
            EXPECT_EQ(key.m_isAscending, 1);
        }
        EXPECT_EQ(columns, c.columns);
        EXPECT_EQ(restrictions.size(), c.restrictions.size());
    }
    std::vector<SortSpec> keys;
    EXPECT_EQ(EngineErrorParams(
                  [&] {
                      DSIExtSqlDataEngine::GetMetadataSortKeys(static_cast<DSI::MetadataTableID>(15), {},
                                                               keys);
                  },
                  "InvalidMetadataTableID"),
              std::vector<std::string>{"15"});
}

TEST(DSIExtSqlDataEngine, EachPrepareFreezesTheProperties) {
    TestEngine test;
    DSIExtSqlDataEngine& engine = test.Engine();
    PrepareUntilTheExecutor(engine, u"SELECT 1");
    DSIExtDataEngineContext* first = engine.GetContext();
    engine.SetProperty(3, Support::AttributeData::MakeNewWString(orvex_wstring(u"N")));
    EXPECT_EQ(Text(first->GetProperty(3)), "Y");

    // A parse error keeps the context of the last statement that parsed.
    Support::SharedPtr<DSIExtDataEngineContext> held = engine.GetSharedContext();
    EXPECT_ANY_THROW(engine.Prepare(orvex_wstring(u"SELECT FROM WHERE")));
    EXPECT_EQ(engine.GetContext(), first);

    PrepareUntilTheExecutor(engine, u"SELECT 1");
    EXPECT_NE(engine.GetContext(), first);
    EXPECT_EQ(Text(engine.GetContext()->GetProperty(3)), "N");
    EXPECT_EQ(Text(held->GetProperty(3)), "Y");
}

TEST(DSIExtSqlDataEngine, LimitChecksFollowPropertySix) {
    TestEngine test;
    test.Set(72, Support::AttributeData::MakeNewUInt16(1));  // one select-list column
    ExpectEngineError([&] { test.Engine().Prepare(orvex_wstring(u"SELECT 1, 2")); },
                      "MaxColumnsInSelectExceeded");
    test.SetEngineSwitch(6, u"y");
    ExpectEngineError([&] { test.Engine().Prepare(orvex_wstring(u"SELECT 1, 2")); },
                      "MaxColumnsInSelectExceeded");
    test.SetEngineSwitch(6, u"Y");
    PrepareUntilTheExecutor(test.Engine(), u"SELECT 1, 2");
}

class ParseTreeDump : public testing::Test {
protected:
    Testing::DumpDirectory m_directory;
};

TEST_F(ParseTreeDump, WrittenOnlyForAnExactYes) {
    TestEngine test;
    test.SetEngineSwitch(7, u"y");
    PrepareUntilTheExecutor(test.Engine(), u"SELECT 1");
    EXPECT_EQ(m_directory.Read("ParseTree.log"), "");
    test.SetEngineSwitch(7, u"Y");
    PrepareUntilTheExecutor(test.Engine(), u"SELECT 1");
    const std::string dump = m_directory.Read("ParseTree.log");
    EXPECT_NE(dump.find("DSIExtSqlDataEngine::Prepare: ParseTree " + std::string(58, '=')),
              std::string::npos);
    EXPECT_NE(dump.find("PS_NT_"), std::string::npos);
}

TEST_F(ParseTreeDump, BuiltTreeGoesToTheTreeLogWhenTheMaskAsks) {
    TestEngine test;
    PrepareUntilTheExecutor(test.Engine(), u"SELECT 1");
    EXPECT_EQ(m_directory.Read("AETree.log"), "");
    test.Engine().SetProperty(4, Support::AttributeData::MakeNewUInt32(1));
    PrepareUntilTheExecutor(test.Engine(), u"SELECT 1");
    const std::string dump = m_directory.Read("AETree.log");
    EXPECT_NE(dump.find("DSIExtSqlDataEngine::Prepare: Pre-Optimize " + std::string(58, '=') +
                        "\nAEQuery\n    AEProject\n        AEDummyTable\n"),
              std::string::npos);
}

TEST(ParseTreeDumpElsewhere, NeverInTheWorkingDirectory) {
    Testing::DumpDirectory workingDirectory(".");
    TestEngine test;
    test.SetEngineSwitch(7, u"Y");
    PrepareUntilTheExecutor(test.Engine(), u"SELECT 1");
    EXPECT_NE(access("ParseTree.log", F_OK), 0);
}

}  // namespace
}  // namespace Orvex::SQLEngine
