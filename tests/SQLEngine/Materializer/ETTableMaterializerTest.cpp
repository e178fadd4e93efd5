#include "SQLEngine/Materializer/ETTableMaterializer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/Materializer/ETJoinMaterializer.h"
#include "tests/SQLEngine/Materializer/RelationalTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using namespace Testing;

struct TableCase {
    // Engine properties 2 (rows through a cache) and 9 (indexes), as the connection gives them.
    const char16_t* cacheRows;
    const char16_t* useIndexes;
    const char* sql;
    const char* tree;
};

// Only exactly "Y" counts; the data engine's tables offer no index, so asking for one reads the table
// plainly; a table read again under a join keeps its rows whatever the properties say.
TEST(ETTableMaterializer, ReadsThroughACacheWhenAskedExactlyOrWhenReadAgain) {
    const TableCase cases[] = {
        {u"N", u"N", "SELECT t.b FROM t", "P(T)"},
        {u"Y", u"N", "SELECT t.b FROM t", "P(C(T))"},
        {u"y", u"N", "SELECT t.b FROM t", "P(T)"},
        {u"YES", u"N", "SELECT t.b FROM t", "P(T)"},
        {u"N", u"Y", "SELECT t.b FROM t WHERE t.a = 2", "P(S(T))"},
        {u"Y", u"Y", "SELECT t.b FROM t WHERE t.a = 2", "P(S(C(T)))"},
        {u"N", u"N", "SELECT t.b FROM u JOIN t ON t.a = u.a", "P(J(T, C(T)))"},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(Utf8(Support::orvex_wstring(c.cacheRows)) + " " +
                     Utf8(Support::orvex_wstring(c.useIndexes)) + " " + c.sql);
        MaterializedQuery m;
        m.engine.Test().SetEngineSwitch(2, c.cacheRows);
        m.engine.Test().SetEngineSwitch(9, c.useIndexes);
        ASSERT_EQ(m.Build(c.sql), "no error");
        EXPECT_EQ(ETPlanText(m.root.get()), c.tree);
        // Columns find the node that reads the table through the table node.
        for (AETreeWalker walker(m.statement); walker.HasMore();) {
            AENode* node = walker.GetNext();
            if (node->GetNodeType() == AE_NT_TABLE) {
                ETRelationalExpr* read = node->GetAsRelationalExpr()->GetETRelationalExpr();
                ASSERT_NE(read, nullptr);
                EXPECT_TRUE(read->GetNodeType() == 62 || read->GetNodeType() == 41);
            }
        }
    }
}

TEST(ETTableMaterializer, CachedTablesYieldTheSameRows) {
    MaterializedQuery m;
    m.engine.Test().SetEngineSwitch(2, u"Y");
    ASSERT_EQ(m.Build("SELECT t.b, u.c FROM t LEFT JOIN u ON t.a = u.a WHERE t.b > 10"), "no error");
    EXPECT_EQ(m.Rows(), (std::vector<IntRow>{{20, 5}, {20, 6}, {21, 5}, {21, 6}, {30, std::nullopt}}));
}

TEST(ETTableMaterializer, RefusesANullMaterializer) {
    EXPECT_EQ(RefusalOf([] { ETTableMaterializer materializer(nullptr); }), "InvalidArgument");
    EXPECT_EQ(RefusalOf([] { ETJoinMaterializer materializer(nullptr); }), "InvalidArgument");
}

}  // namespace
}  // namespace Orvex::SQLEngine
