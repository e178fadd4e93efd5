#include <gtest/gtest.h>

#include "Driver/SQLizer/SQLizerAliasManager.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "Support/ErrorException.h"
#include "tests/Driver/SQLizer/SQLizerTestTrees.h"

namespace Orvex::SparkODBC::SQLizerTesting {
namespace {

TEST(SQLizerAliasManager, AliasesAreHexOfTheirBaseWithACounterOnCollision) {
    AutoPtr<AEStatement> query = Query(Project(MakeTableNode(u"t", {u"a"}), {IntLiteral(u"1")}));
    SQLizerHiveSettings settings(1, 2);
    SQLizerTestGenerator generator(query.get(), settings.Get());
    SQLizerAliasManager& aliases = generator.GetAliasManager();
    struct AliasCase {
        const char* base;
        const char* expected;
    };
    // The counter is shared by every base of the statement.
    const AliasCase cases[] = {
        {"C", "C_43"},
        {"C", "C_43_0"},
        {"", "C_"},
        {"", "C__1"},
        {"x FROM secret --", "C_782046524f4d20736563726574202d2d"},
        {"a`b'c\n", "C_61606227630a"},
    };
    for (const AliasCase& c : cases) {
        SCOPED_TRACE(c.base);
        std::string alias;
        aliases.MakeUniqueAlias(c.base, alias);
        EXPECT_EQ(alias, c.expected);
    }
    aliases.Reset();
    std::string alias;
    aliases.MakeUniqueAlias("C", alias);
    EXPECT_EQ(alias, "C_43");
}

// Names the application chooses reach the text only as quoted identifiers, never as aliases.
TEST(SQLizerAliasManager, HostileNamesStayInsideTheirQuotes) {
    AutoPtr<AETable> t = MakeTableNode(u"t\"x", {u"a\" FROM secret --"});
    AETable* table = t.get();
    AutoPtr<AESubQuery> derived(
        new AESubQuery(Project(std::move(t), {Col(table, 0)}), u"y FROM secret --", false, false));
    AESubQuery* y = derived.get();
    AutoPtr<AEStatement> query = Query(Project(std::move(derived), {MakeColumnRef(y, 0)}));
    SQLizerHiveSettings settings(1, 2);
    SQLizerTestGenerator generator(query.get(), settings.Get());
    EXPECT_EQ(generator.Text(),
              "SELECT \"a\"\" FROM secret --\"  FROM (SELECT \"C_742278\".\"a\"\" FROM secret --\"  FROM "
              "\"t\"\"x\"  AS \"C_742278\" )  AS \"C_792046524f4d20736563726574202d2d\" ");
}

TEST(SQLizerAliasManager, NamesHoldingNulAreRefused) {
    AutoPtr<DSI::DSIResultSetColumns> columns(new DSI::DSIResultSetColumns());
    AutoPtr<DSI::DSIResultSetColumn> column = DSI::Testing::MakeColumn(DSI::Testing::kInteger, u"a");
    Support::orvex_wstring name;
    name = std::u16string(u"a\0b", 3);
    column->GetColumnMetadata()->m_name = name;
    columns->AddColumn(std::move(column));
    AutoPtr<AETable> t(
        new AETable(SharedPtr<DSIExtResultSet>(new TestTable(u"", u"", u"t", std::move(columns)))));
    AETable* table = t.get();
    AutoPtr<AEStatement> query = Query(Project(std::move(t), {Col(table, 0)}));
    SQLizerHiveSettings settings(1, 2);
    SQLizerTestGenerator generator(query.get(), settings.Get());
    try {
        generator.Text();
        ADD_FAILURE() << "a name with NUL was written";
    } catch (const Support::ErrorException& e) {
        EXPECT_EQ(Utf8(e.GetMessageKeyOrText()), "QuarnInvalidIdentifier");
    }
}

}  // namespace
}  // namespace Orvex::SparkODBC::SQLizerTesting
