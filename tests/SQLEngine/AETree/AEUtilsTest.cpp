#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/Parser/PSParseNode.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/Parser/PSTreeWalker.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"
#include "tests/SQLEngine/Parser/ParserTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::orvex_wstring;
using namespace Testing;

QualifiedColumnName AEUtilsName(const char16_t* catalog, const char16_t* schema, const char16_t* table,
                                const char16_t* column) {
    return QualifiedColumnName{orvex_wstring(catalog), orvex_wstring(schema), orvex_wstring(table),
                               orvex_wstring(column)};
}

TEST(AEUtils, QualifiedNamesForMessages) {
    EXPECT_EQ(Utf8(AEUtils::GetQualifiedTableName(AEUtilsName(u"c", u"", u"t", u""))), "c..t");
    EXPECT_EQ(Utf8(AEUtils::GetQualifiedTableName(AEUtilsName(u"", u"s", u"t", u""))), "s.t");
    EXPECT_EQ(Utf8(AEUtils::GetQualifiedTableName(AEUtilsName(u"", u"", u"t", u""))), "t");
    EXPECT_EQ(Utf8(AEUtils::GetQualifiedTableName(AEUtilsName(u"c", u"s", u"", u""))), "c.s.");
    EXPECT_EQ(Utf8(AEUtils::GetQualifiedColumnName(AEUtilsName(u"", u"", u"", u"x"))), "x");
    EXPECT_EQ(Utf8(AEUtils::GetQualifiedColumnName(AEUtilsName(u"", u"", u"t", u"x"))), "t.x");
    ExpectInvalidArgument([] { AEUtils::GetQualifiedColumnName(AEUtilsName(u"", u"", u"t", u"")); });
}

TEST(AEUtils, UnnamedExpressionsGetAPlaceholderName) {
    CountingValue unnamed(1);
    EXPECT_EQ(Utf8(AEUtils::GetColumnDisplayName(&unnamed)), "<expression>");
    unnamed.SetName(orvex_wstring(u"total"));
    EXPECT_EQ(Utf8(AEUtils::GetColumnDisplayName(&unnamed)), "total");
    ExpectInvalidArgument([] { AEUtils::GetColumnDisplayName(nullptr); });
}

// The column references of a statement's select list, as the parser builds them.
std::vector<std::string> ColumnReferenceNames(const std::string& sql) {
    Support::AutoPtr<PSRootParseNode> tree = ParseStatement(sql);
    std::vector<std::string> out;
    PSTreeWalker walker(tree->GetRoot());
    while (walker.HasMore()) {
        PSParseNode* node = walker.GetNext();
        if (node->GetDataType() == PS_DT_NONTERMINAL &&
            node->GetNonTerminalType() == PS_NT_COLUMN_REFERENCE) {
            orvex_wstring names[4];
            AEUtils::GetColumnReferenceNames(node, names);
            out.push_back(Utf8(names[0]) + "|" + Utf8(names[1]) + "|" + Utf8(names[2]) + "|" +
                          Utf8(names[3]));
        }
    }
    return out;
}

TEST(AEUtils, ColumnReferencesYieldFourNames) {
    EXPECT_EQ(ColumnReferenceNames("SELECT c.s.t.x, t.y, z FROM c.s.t"),
              (std::vector<std::string>{"c|s|t|x", "||t|y", "|||z"}));
    EXPECT_EQ(ColumnReferenceNames("SELECT t.* FROM t"), (std::vector<std::string>{"||t|*"}));

    Support::AutoPtr<PSRootParseNode> tree = ParseStatement("SELECT x FROM t");
    ExpectEngineError(
        [&] {
            orvex_wstring names[4];
            AEUtils::GetColumnReferenceNames(tree->GetRoot(), names);
        },
        "InvalidParseTree");
}

TEST(AEUtils, FindsTheFirstParseNodeOfAType) {
    Support::AutoPtr<PSRootParseNode> tree = ParseStatement("SELECT a, b FROM t WHERE b = ?");
    PSParseNode* b = AEUtils::FindFirstParseNodeOfType(tree->GetRoot(), PS_DT_IDENTIFIER, u"b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Utf8(b->GetStringValue()), "b");
    // An identifier must match exactly; other data types match whatever the text.
    EXPECT_EQ(AEUtils::FindFirstParseNodeOfType(tree->GetRoot(), PS_DT_IDENTIFIER, u"B"), nullptr);
    EXPECT_NE(AEUtils::FindFirstParseNodeOfType(tree->GetRoot(), PS_DT_PARAMETER, u"x"), nullptr);
    EXPECT_EQ(AEUtils::FindFirstParseNodeOfType(tree->GetRoot(), PS_DT_LITERAL, u""), nullptr);
}

TEST(AEUtils, ConversionTableFollowsTheOdbcBits) {
    struct Case {
        int16_t from;
        int16_t to;
        bool supported;
    };
    const Case cases[] = {
        {2, -7, false},  {4, -7, true},   {91, -3, true},  {91, -4, false},   {9, 93, true},
        {1, -11, true},  {1, 113, true},  {-11, 4, false}, {101, 113, false}, {110, 4, true},
        {-1, -2, false}, {-4, -10, true}, {-7, 91, false}, {93, 92, true},    {92, 91, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        EXPECT_EQ(AEUtils::IsConversionSupported(c.from, c.to), c.supported);
    }
    // Every character type converts to every type of the table.
    const int16_t all[] = {1,   2,   3,   4,   5,   6,   7,   8,   12,  -1,  -2,  -3,  -7,
                           -6,  -5,  9,   91,  10,  92,  11,  93,  -4,  101, 102, 103, 104,
                           105, 106, 107, 108, 109, 110, 111, 112, 113, -8,  -10, -9,  -11};
    for (int16_t to : all) {
        EXPECT_TRUE(AEUtils::IsConversionSupported(-9, to)) << to;
    }
    // Codes in the gaps between the listed ones and just past either end, on either side.
    for (int16_t unknown : {0, 99, -12, 13, 90, 94, 100, 114, -32768, 32767}) {
        SCOPED_TRACE(unknown);
        ExpectEngineError([unknown] { AEUtils::IsConversionSupported(unknown, 4); }, "InvalidSqlDataType");
        ExpectEngineError([unknown] { AEUtils::IsConversionSupported(4, unknown); }, "InvalidSqlDataType");
    }
}

TEST(AEUtils, PrecedenceAndUnsignedRule) {
    EXPECT_EQ(AEUtils::GetHigherPrecedenceType(4, 93), 93);
    EXPECT_EQ(AEUtils::GetHigherPrecedenceType(1, 12), 12);
    EXPECT_EQ(AEUtils::GetHigherPrecedenceType(1, -2), 1);
    EXPECT_EQ(AEUtils::GetHigherPrecedenceType(2, 3), 2);
    EXPECT_TRUE(AEUtils::GetResultUnsignedFlag(8, false, false));
    EXPECT_FALSE(AEUtils::GetResultUnsignedFlag(4, true, false));
    EXPECT_TRUE(AEUtils::GetResultUnsignedFlag(4, true, true));
}

TEST(AEUtils, ParseOperatorsAndQuantifiersMapToTreeCodes) {
    const std::pair<PSNonTerminalType, int32_t> operators[] = {
        {PS_NT_EQUALS_OP, 0},       {PS_NT_NOT_EQUALS_OP, 1},
        {PS_NT_GREATER_THAN_OP, 2}, {PS_NT_GREATER_THAN_OR_EQUALS_OP, 3},
        {PS_NT_LESS_THAN_OP, 4},    {PS_NT_LESS_THAN_OR_EQUALS_OP, 5}};
    for (const auto& [type, code] : operators) {
        EXPECT_EQ(AEUtils::GetComparisonOperator(type), code);
    }
    ExpectInvalidArgument([] { AEUtils::GetComparisonOperator(static_cast<PSNonTerminalType>(0)); });
    EXPECT_EQ(AEUtils::GetQuantifierType(0), 0);
    EXPECT_EQ(AEUtils::GetQuantifierType(3), 1);
    ExpectInvalidArgument([] { AEUtils::GetQuantifierType(1); });
}

TEST(AEUtils, StripsOneEnclosingPairOfQuotes) {
    const orvex_wstring quote(u"'");
    EXPECT_EQ(Utf8(AEUtils::StripQuotes(orvex_wstring(u"'"), quote)), "");
    EXPECT_EQ(Utf8(AEUtils::StripQuotes(orvex_wstring(u"'abc"), quote)), "'abc");
    EXPECT_EQ(Utf8(AEUtils::StripQuotes(orvex_wstring(u"'abc'"), quote)), "abc");
    EXPECT_EQ(Utf8(AEUtils::StripQuotes(orvex_wstring(u"''"), quote)), "");
    EXPECT_EQ(Utf8(AEUtils::StripQuotes(orvex_wstring(u"abc"), quote)), "abc");
    EXPECT_EQ(Utf8(AEUtils::StripQuotes(orvex_wstring(u"a"), quote)), "a");
    // A quote of two units never matches a one-unit end.
    EXPECT_EQ(Utf8(AEUtils::StripQuotes(orvex_wstring(u"''x''"), orvex_wstring(u"''"))), "''x''");
}

// A context whose connection answers the catalog and schema support and the current database.
Testing::TestContext Connection(const char16_t* catalogs, const char16_t* schemaTerm, uint32_t readOnly) {
    Testing::TestContext context;
    context.Engine().Set(9, Support::AttributeData::MakeNewWString(orvex_wstring(catalogs)));
    context.Engine().Set(16, Support::AttributeData::MakeNewUInt32(readOnly));
    context.Engine().Set(99, Support::AttributeData::MakeNewWString(orvex_wstring(schemaTerm)));
    context.Make();
    return context;
}

TEST(AEUtils, QualifiersFitWhatTheDataSourceSupports) {
    Testing::TestContext catalogsOnly = Connection(u"Y", u"", 0);
    orvex_wstring catalog(u"");
    orvex_wstring schema(u"s");
    AEUtils::CheckCatalogAndSchemaSupport(catalogsOnly.get(), catalog, schema, true);
    EXPECT_EQ(Utf8(catalog), "s");
    EXPECT_TRUE(schema.IsNull());

    catalog = orvex_wstring(u"");
    schema = orvex_wstring(u"");
    AEUtils::CheckCatalogAndSchemaSupport(catalogsOnly.get(), catalog, schema, true);
    EXPECT_EQ(Utf8(catalog), "db");
    catalog = orvex_wstring(u"");
    AEUtils::CheckCatalogAndSchemaSupport(catalogsOnly.get(), catalog, schema, false);
    EXPECT_EQ(Utf8(catalog), "");

    Testing::TestContext neither = Connection(u"N", u"", 0);
    catalog = orvex_wstring(u"");
    schema = orvex_wstring(u"s");
    ExpectEngineError([&] { AEUtils::CheckCatalogAndSchemaSupport(neither.get(), catalog, schema, true); },
                      "SchemaNotSupported");
    catalog = orvex_wstring(u"c");
    ExpectEngineError([&] { AEUtils::CheckCatalogAndSchemaSupport(neither.get(), catalog, schema, true); },
                      "CatalogNotSupported");
}

// Most names give no schema: the schema term is asked of the connection only for one that does.
TEST(AEUtils, SchemaTermIsReadOnlyForANameWithASchema) {
    Testing::TestContext context = Connection(u"Y", u"schema", 0);
    orvex_wstring catalog(u"");
    orvex_wstring schema(u"");
    AEUtils::CheckCatalogAndSchemaSupport(context.get(), catalog, schema, true);
    EXPECT_EQ(context.Engine().Connection().properties.Reads(99), 0);
    catalog = orvex_wstring(u"");
    schema = orvex_wstring(u"s");
    AEUtils::CheckCatalogAndSchemaSupport(context.get(), catalog, schema, true);
    EXPECT_EQ(Utf8(schema), "s");
    EXPECT_EQ(Utf8(catalog), "db");
    EXPECT_EQ(context.Engine().Connection().properties.Reads(99), 1);
}

// Only "Y" itself says catalogs are supported: not its lower case, nor a longer text that starts with it.
TEST(AEUtils, CatalogSupportIsExactlyY) {
    const struct {
        const char16_t* property;
        bool supported;
    } cases[] = {{u"Y", true}, {u"y", false}, {u"YES", false}, {u"", false}, {u"N", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(orvex_wstring(c.property)));
        Testing::TestContext context = Connection(c.property, u"", 0);
        orvex_wstring catalog(u"c");
        orvex_wstring schema;
        if (c.supported) {
            AEUtils::CheckCatalogAndSchemaSupport(context.get(), catalog, schema, true);
            EXPECT_EQ(Utf8(catalog), "c");
        } else {
            ExpectEngineError(
                [&] { AEUtils::CheckCatalogAndSchemaSupport(context.get(), catalog, schema, true); },
                "CatalogNotSupported");
        }
    }
}

TEST(AEUtils, ReadOnlyConnectionsRefuseChanges) {
    AEUtils::CheckDataEngineWritable(Connection(u"Y", u"", 0).get(), orvex_wstring(u"INSERT"));
    AEUtils::CheckDataEngineWritable(Connection(u"Y", u"", 2).get(), orvex_wstring(u"INSERT"));
    Testing::TestContext readOnly = Connection(u"Y", u"", 1);
    EXPECT_EQ(
        EngineErrorParams([&] { AEUtils::CheckDataEngineWritable(readOnly.get(), orvex_wstring(u"DELETE")); },
                          "InvalidOpDriverReadOnly"),
        std::vector<std::string>{"DELETE"});
}

}  // namespace
}  // namespace Orvex::SQLEngine
