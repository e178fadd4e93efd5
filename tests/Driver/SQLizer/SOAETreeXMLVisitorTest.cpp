#include <set>

#include <gtest/gtest.h>

#include "Driver/SQLizer/SOAETreeXMLVisitor.h"
#include "SQLEngine/AETree/Relational/AESort.h"
#include "SQLEngine/AETree/Value/AERename.h"
#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "tests/Driver/SQLizer/SQLizerTestTrees.h"

namespace Orvex::SparkODBC::SQLizerTesting {
namespace {

std::string SQLizerTreeXml(AENode* root) {
    SOAETreeXMLVisitor writer;
    std::string xml = "left over";
    writer.Write(root, xml);
    return xml;
}

// Ids are addresses: the tests take them out of the text instead of spelling them.
std::vector<std::string> SQLizerXmlIds(const std::string& xml, std::string* out_withoutIds) {
    static const std::string kMark = " id=\"";
    std::vector<std::string> ids;
    std::string rest;
    size_t from = 0;
    for (size_t at = xml.find(kMark); at != std::string::npos; at = xml.find(kMark, from)) {
        rest.append(xml, from, at - from);
        const size_t end = xml.find('"', at + kMark.size());
        ids.push_back(xml.substr(at + kMark.size(), end - at - kMark.size()));
        from = end + 1;
    }
    rest.append(xml, from, std::string::npos);
    if (out_withoutIds != nullptr) {
        *out_withoutIds = rest;
    }
    return ids;
}

std::string SQLizerXmlWithoutIds(const std::string& xml) {
    std::string rest;
    SQLizerXmlIds(xml, &rest);
    return rest;
}

TEST(SOAETreeXMLVisitor, TableInASchemaIsOneEmptyElement) {
    AutoPtr<AETable> table = SchemaTable(u"s", u"t", {u"a"});
    EXPECT_EQ(SQLizerXmlWithoutIds(SQLizerTreeXml(table.get())),
              "<TABLE catalogName=\"\" schemaName=\"s\" tableName=\"t\" hasCorrelationName=\"FALSE\"/>");
}

TEST(SOAETreeXMLVisitor, QueryNestsItsBlocksAndEscapesTexts) {
    AutoPtr<AETable> t = MakeTableNode(u"t", {u"a"});
    AETable* table = t.get();
    AutoPtr<std::vector<AESortSpec>> keys(new std::vector<AESortSpec>{{0, true}, {1, false}});
    AutoPtr<AEStatement> query = Query(AutoPtr<AERelationalExpr>(new AESort(
        Project(std::move(t),
                {SharedPtr<AEValueExpr>(new AERename(TextLiteral(u"it's <&>"), u"x'&\"y")), Col(table, 0)}),
        std::move(keys), 0)));
    const std::string xml = SQLizerTreeXml(query.get());
    EXPECT_EQ(SQLizerXmlWithoutIds(xml),
              "<QUERY><SORT><SortSpecs><SortSpec columnNumber=\"0\" sortDirection=\"Ascending\"/><SortSpec "
              "columnNumber=\"1\" sortDirection=\"Descending\"/></SortSpecs><PROJECT><TABLE catalogName=\"\" "
              "schemaName=\"\" tableName=\"t\" hasCorrelationName=\"TRUE\" "
              "correlationName=\"t\"/><VALUELIST><RENAME columnAlias=\"x&apos;&amp;&quot;y\"><LITERAL "
              "literalType=\"CHARSTR\" value=\"it&apos;s &lt;&amp;&gt;\"/></RENAME><COLUMN catalogName=\"\" "
              "schemaName=\"\" tableName=\"t\" columnName=\"a\"/></VALUELIST></PROJECT></SORT></QUERY>");
    std::set<std::string> ids;
    for (const std::string& id : SQLizerXmlIds(xml, nullptr)) {
        EXPECT_FALSE(id.empty());
        EXPECT_TRUE(ids.insert(id).second) << "id twice: " << id;
    }
}

TEST(SOAETreeXMLVisitor, ScalarFunctionIsNamedByItsIdAndAsSpelled) {
    AEScalarFn function(u"asin", 44, MakeType(8), AutoPtr<DSI::DSIColumnMetadata>(),
                        Values({IntLiteral(u"1")}), AEScalarFn::TypeList());
    EXPECT_EQ(SQLizerXmlWithoutIds(SQLizerTreeXml(&function)),
              "<SCALARFN scalarFnID=\"ASIN\" scalarFnName=\"asin\"><VALUELIST><LITERAL "
              "literalType=\"UNSIGNED INTEGER\" value=\"1\"/></VALUELIST></SCALARFN>");
}

}  // namespace
}  // namespace Orvex::SparkODBC::SQLizerTesting
