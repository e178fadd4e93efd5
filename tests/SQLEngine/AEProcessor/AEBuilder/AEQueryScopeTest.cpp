// Name resolution and block facts seen from SQL text: outer references two levels deep, the identifier
// case rule, merged GROUP BY items, and the ORDER BY keys handed to the sort.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Relational/AESort.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "tests/SQLEngine/AEProcessor/AEBuilder/BuilderTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Testing::BuilderCase;
using Testing::BuilderEngine;

class QueryScopeFromSql : public testing::Test {
protected:
    void SetUp() override {
        m_engine.AddTable(u"t", {{u"a"}, {u"b"}});
        m_engine.AddTable(u"u", {{u"x"}, {u"y"}});
        m_engine.AddTable(u"v", {{u"z"}});
    }

    // Nodes of one kind in pre-order.
    template <class Node>
    static std::vector<Node*> Collect(AENode* root, AENodeType type) {
        std::vector<Node*> found;
        for (AETreeWalker walker(root); walker.HasMore();) {
            AENode* node = walker.GetNext();
            if (node->GetNodeType() == type) {
                found.push_back(static_cast<Node*>(node));
            }
        }
        return found;
    }

    BuilderEngine m_engine;
};

TEST_F(QueryScopeFromSql, OuterReferencesMarkEveryBlockBetween) {
    const struct {
        const char* sql;
        std::vector<bool> correlated;    // the subqueries, outer first
        std::vector<bool> outerColumns;  // every column in pre-order: the innermost block's first
    } cases[] = {
        // The innermost block reads the outermost: both subqueries are correlated.
        {"SELECT a FROM t WHERE EXISTS (SELECT x FROM u WHERE EXISTS (SELECT z FROM v WHERE z = b))",
         {true, true},
         {false, true, false, false, false}},
        // It reads only the middle block: the middle block itself is not correlated.
        {"SELECT a FROM t WHERE EXISTS (SELECT x FROM u WHERE EXISTS (SELECT z FROM v WHERE z = y))",
         {false, true},
         {false, true, false, false, false}},
        // A name both the block and an enclosing block have resolves in the block.
        {"SELECT a FROM t WHERE EXISTS (SELECT a FROM t WHERE a = 1)", {false}, {false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        AEStatement* statement = m_engine.Prepare(c.sql);
        ASSERT_NE(statement, nullptr);
        std::vector<bool> correlated;
        for (AESubQuery* subquery : Collect<AESubQuery>(statement, AE_NT_SUBQUERY)) {
            correlated.push_back(subquery->IsCorrelated());
        }
        EXPECT_EQ(correlated, c.correlated);
        std::vector<bool> outer;
        for (AEColumn* column : Collect<AEColumn>(statement, AE_NT_COLUMN)) {
            outer.push_back(column->IsOuterReference());
        }
        EXPECT_EQ(outer, c.outerColumns);
    }
}

TEST_F(QueryScopeFromSql, IdentifierCaseFollowsTheConnection) {
    const BuilderCase folded[] = {
        {"SELECT A FROM t", "AEQuery(AEProject(AETable: db.t, AEValueList(AEColumn: db.t.a)))"},
        {"SELECT x FROM t Q, u q", "TableOrCorNameNotUnique | q"},
    };
    Testing::ExpectBuilds(m_engine, folded);
    m_engine.Test().Set(57, Support::AttributeData::MakeNewUInt16(3));
    const BuilderCase exact[] = {
        {"SELECT A FROM t", "ColumnNotFound | A"},
        {"SELECT x FROM t Q, u q",
         "AEQuery(AEProject(AECrossJoin(AETable: Q, AETable: q), AEValueList(AEColumn: q.x)))"},
    };
    Testing::ExpectBuilds(m_engine, exact);
}

TEST_F(QueryScopeFromSql, EqualGroupingItemsMergeOnlyWhenTheEngineSaysSo) {
    const char* sql = "SELECT a FROM t GROUP BY a, a";
    EXPECT_EQ(m_engine.Build(sql),
              "AEQuery(AEProject(AEAggregate(AETable: db.t, AEValueList(AEColumn: db.t.a), "
              "AEValueList(AEProxyColumn: a)), AEValueList(AEProxyColumn: a)))");
    m_engine.Test().SetEngineSwitch(5, u"N");
    EXPECT_EQ(m_engine.Build(sql),
              "AEQuery(AEProject(AEAggregate(AETable: db.t, AEValueList(AEColumn: db.t.a, AEColumn: db.t.a), "
              "AEValueList(AEProxyColumn: a, AEProxyColumn: a)), AEValueList(AEProxyColumn: a)))");
}

TEST_F(QueryScopeFromSql, OrderByKeysReachTheSort) {
    const struct {
        const char* sql;
        std::vector<std::pair<uint16_t, bool>> keys;
        uint16_t visible;
    } cases[] = {
        {"SELECT a AS k FROM t ORDER BY k", {{0, true}}, 1},
        {"SELECT a, b FROM t ORDER BY 2 DESC, a", {{1, false}, {0, true}}, 2},
        // A key that is no select-list item is appended behind the columns the sort shows.
        {"SELECT a FROM t ORDER BY b DESC", {{1, false}}, 1},
        {"SELECT a FROM t ORDER BY a + b, a + b", {{1, true}, {1, true}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        AEStatement* statement = m_engine.Prepare(c.sql);
        ASSERT_NE(statement, nullptr);
        std::vector<AESort*> sorts = Collect<AESort>(statement, AE_NT_SORT);
        ASSERT_EQ(sorts.size(), 1u);
        std::vector<std::pair<uint16_t, bool>> keys;
        for (const AESortSpec& spec : sorts[0]->GetSortSpecs()) {
            keys.emplace_back(spec.m_columnNumber, spec.m_isAscending);
        }
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(sorts[0]->GetVisibleColumnCount(), c.visible);
    }
}

}  // namespace
}  // namespace Orvex::SQLEngine
