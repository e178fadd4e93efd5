#include "SQLEngine/Materializer/ETAggregateMaterializer.h"

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/SEInvalidArgumentException.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/ETree/Relational/ETAggregation.h"
#include "SQLEngine/Materializer/IPushDownContainer.h"
#include "Support/AutoPtr.h"
#include "tests/SQLEngine/AEManipulator/ManipulatorTestSupport.h"
#include "tests/SQLEngine/Materializer/ExpressionHarness.h"
#include "tests/SQLEngine/Materializer/ExpressionTestMaterializer.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Testing::ExpressionHarness;
using Testing::HarnessValue;

constexpr int32_t kAggregationNodeType = 40;
constexpr int32_t kDistinctMoveNodeType = 45;
constexpr int32_t kSortNodeType = 60;
constexpr int32_t kProjectNodeType = 57;

using HarnessRows = std::vector<std::vector<HarnessValue>>;

// Groups come out in key order here and in no promised order from SQLite, so rows compare as sets.
HarnessRows Sorted(HarnessRows rows) {
    auto key = [](const HarnessValue& value) { return std::make_pair(!value.isNull, value.number); };
    std::sort(rows.begin(), rows.end(), [&key](const auto& left, const auto& right) {
        return std::lexicographical_compare(
            left.begin(), left.end(), right.begin(), right.end(),
            [&key](const HarnessValue& a, const HarnessValue& b) { return key(a) < key(b); });
    });
    return rows;
}

class AggregateMaterializerTest : public Testing::ExpressionMaterializerFixture {
protected:
    AggregateMaterializerTest() {
        m_harness.AddMixedTable();
        m_harness.AddTable("e", {{u"k", "k", DSI::Testing::kInteger}, {u"x", "x", DSI::Testing::kDouble}},
                           {});
    }

    // The whole query, from its top relational node down.
    AutoPtr<ETRelationalExpr> MaterializeQuery(const std::string& sql) {
        m_statement = m_harness.Prepare(sql);
        return m_materializer.MaterializeRelationalExpr(m_statement->GetChild(0)->GetAsRelationalExpr(),
                                                        nullptr);
    }

    AEAggregate* Aggregate() {
        return Testing::FindNodeOfType(m_statement, AE_NT_AGGREGATE)->GetAsRelationalExpr()->GetAsAggregate();
    }

    AEStatement* m_statement = nullptr;
};

TEST_F(AggregateMaterializerTest, GroupsAndAggregatesAsSqliteDoes) {
    const char* const queries[] = {
        "SELECT COUNT(*) FROM t",
        "SELECT COUNT(i), SUM(i), MIN(d), MAX(b), AVG(d), COUNT(v) FROM t",
        "SELECT SUM(b), MAX(s) + 1 FROM t",
        "SELECT s, SUM(i) FROM t GROUP BY s",
        "SELECT i, COUNT(*), MAX(d), MIN(s) FROM t GROUP BY i",
        "SELECT COUNT(DISTINCT s), SUM(DISTINCT i) FROM t",
        // A key not selected, an argument of two columns, a constant argument.
        "SELECT SUM(i * s), COUNT(1), COUNT(*) FROM t GROUP BY v",
        "SELECT i, s, MAX(d) FROM t GROUP BY i, s",
        "SELECT s, i, COUNT(*) FROM t GROUP BY i, s",
        "SELECT SUM(i) + 1, s FROM t GROUP BY s",
        // Empty input: one row without groups, none with them.
        "SELECT COUNT(*), SUM(k), MAX(x), COUNT(x) FROM e",
        "SELECT k, COUNT(*) FROM e GROUP BY k",
    };
    for (const char* query : queries) {
        SCOPED_TRACE(query);
        AutoPtr<ETRelationalExpr> root = MaterializeQuery(query);
        ASSERT_NE(root, nullptr);
        const HarnessRows expected = Sorted(m_harness.SqliteRows(query));
        EXPECT_EQ(Sorted(m_harness.ReadRows(*root)), expected);
        // A second execution of the same tree reads the same groups.
        root->Reset();
        EXPECT_EQ(Sorted(m_harness.ReadRows(*root)), expected);
    }
}

TEST_F(AggregateMaterializerTest, GroupsManySeededRowsAsSqliteDoes) {
    // Values are quarters and small integers, so every total is exact in either engine whatever the
    // order rows are added in; text keys carry no trailing blanks, which SQLite would keep apart.
    std::mt19937 random(20261218);
    auto pick = [&random](int count) { return static_cast<int>(random() % static_cast<uint32_t>(count)); };
    const char* const words[] = {"'a'", "'b'", "'ab'", "'B'", "''", "NULL"};
    std::vector<Testing::HarnessRow> rows;
    for (int row = 0; row < 3000; ++row) {
        rows.push_back({pick(9) == 0 ? "NULL" : std::to_string(pick(200) - 100),
                        pick(7) == 0 ? "NULL" : std::to_string(pick(5)),
                        std::to_string(static_cast<int64_t>(pick(1000)) * 10000000),
                        pick(8) == 0 ? "NULL" : std::to_string(pick(400) - 200) + ".25", words[pick(6)]});
    }
    m_harness.AddTable("big",
                       {{u"i", "i", DSI::Testing::kInteger},
                        {u"s", "s", DSI::Testing::kSmallInt},
                        {u"b", "b", DSI::Testing::kBigInt},
                        {u"d", "d", DSI::Testing::kDouble},
                        {u"v", "v", DSI::Testing::kVarChar, 10}},
                       rows);
    const char* const queries[] = {
        "SELECT s, COUNT(*), COUNT(i), SUM(i), MIN(d), MAX(b), SUM(d) FROM big GROUP BY s",
        "SELECT i, s, COUNT(*), MAX(d) FROM big GROUP BY i, s",
        "SELECT COUNT(DISTINCT i), SUM(DISTINCT s), AVG(i) FROM big GROUP BY v",
        "SELECT SUM(b * s), MIN(i - s), COUNT(v) FROM big GROUP BY s, v",
    };
    for (const char* query : queries) {
        SCOPED_TRACE(query);
        AutoPtr<ETRelationalExpr> root = MaterializeQuery(query);
        EXPECT_EQ(Sorted(m_harness.ReadRows(*root)), Sorted(m_harness.SqliteRows(query)));
    }
}

TEST_F(AggregateMaterializerTest, MaterializesTheRewrittenTreeAgain) {
    const char* const query = "SELECT s, SUM(i), COUNT(*), MAX(d + 1) FROM t GROUP BY s";
    AutoPtr<ETRelationalExpr> first = MaterializeQuery(query);
    const HarnessRows expected = Sorted(m_harness.SqliteRows(query));
    EXPECT_EQ(Sorted(m_harness.ReadRows(*first)), expected);
    AutoPtr<ETRelationalExpr> second =
        m_materializer.MaterializeRelationalExpr(m_statement->GetChild(0)->GetAsRelationalExpr(), nullptr);
    EXPECT_EQ(Sorted(m_harness.ReadRows(*second)), expected);
}

TEST_F(AggregateMaterializerTest, AggregatesAnUngroupedInputDirectly) {
    AutoPtr<ETRelationalExpr> root = MaterializeQuery("SELECT COUNT(*), SUM(i) FROM t");
    ETRelationalExpr* aggregation = Aggregate()->GetETRelationalExpr();
    ASSERT_NE(aggregation, nullptr);
    EXPECT_EQ(aggregation->GetNodeType(), kAggregationNodeType);
    EXPECT_FALSE(static_cast<ETAggregation*>(aggregation)->IsGrouped());
    EXPECT_EQ(aggregation->GetChild(0), Aggregate()->GetOperand()->GetETRelationalExpr());
    EXPECT_EQ(Aggregate()->GetOperand()->GetNodeType(), AE_NT_TABLE);
}

TEST_F(AggregateMaterializerTest, GroupsOverASortedProjectionOfTheKeysAndArguments) {
    struct Shape {
        const char* query;
        // The projection the rewrite places under the aggregate, as column texts of its list.
        size_t projectedColumns;
        size_t keys;
    };
    const Shape shapes[] = {
        {"SELECT s, SUM(i) FROM t GROUP BY s", 2, 1},
        {"SELECT i, s, MAX(d) FROM t GROUP BY i, s", 3, 2},
        // COUNT(*) and a constant argument add nothing; SUM(i * s) moves as one column.
        {"SELECT COUNT(*), COUNT(1), SUM(i * s) FROM t GROUP BY v", 2, 1},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.query);
        AutoPtr<ETRelationalExpr> root = MaterializeQuery(shape.query);
        AEAggregate* aggregate = Aggregate();
        ASSERT_EQ(aggregate->GetOperand()->GetNodeType(), AE_NT_PROJECT);
        AENode* projection = aggregate->GetOperand();
        EXPECT_EQ(projection->GetChild(1)->GetNumChildren(), shape.projectedColumns);
        EXPECT_EQ(projection->GetChild(0)->GetNodeType(), AE_NT_TABLE);

        ETRelationalExpr* aggregation = aggregate->GetETRelationalExpr();
        ASSERT_EQ(aggregation->GetNodeType(), kAggregationNodeType);
        EXPECT_TRUE(static_cast<ETAggregation*>(aggregation)->IsGrouped());
        ETNode* groups = aggregation->GetChild(0);
        ASSERT_EQ(groups->GetNodeType(), kDistinctMoveNodeType);
        ETNode* sort = groups->GetChild(0);
        ASSERT_EQ(sort->GetNodeType(), kSortNodeType);
        EXPECT_EQ(sort->GetChild(0)->GetNodeType(), kProjectNodeType);

        // Every item of the aggregation list reads the groups: plain items are proxy columns, aggregate
        // functions over columns take one as their argument.
        AEValueList* items = aggregate->GetAggregationList();
        for (uint64_t i = 0; i < items->GetNumChildren(); ++i) {
            AENode* item = items->GetChild(i);
            if (item->GetNodeType() == AE_NT_AGGR_FUNCTION &&
                item->GetChild(0)->GetNodeType() != AE_NT_LITERAL) {
                EXPECT_EQ(item->GetChild(0)->GetNodeType(), AE_NT_PROXY_COLUMN);
            } else if (item->GetNodeType() != AE_NT_AGGR_FUNCTION) {
                EXPECT_EQ(item->GetNodeType(),
                          i < shape.keys ? AE_NT_PROXY_COLUMN : AE_NT_COUNT_STAR_AGGR_FUNCTION);
            }
        }
    }
}

// The container above an aggregate, offering one filter.
class OfferingContainer : public IPushDownContainer {
public:
    void AddReferencedRelation(AERelationalExpr* relation) override { m_added.push_back(relation); }
    const std::vector<IPushDownFilter*>& GetFilters() const override { return m_filters; }
    const std::vector<AESortSpec>* GetSort() const override { return nullptr; }
    const std::set<AERelationalExpr*>& GetReferencedRelations() const override { return m_relations; }

    // Stands for a filter on the aggregate's output; never read, only counted.
    std::vector<IPushDownFilter*> m_filters{reinterpret_cast<IPushDownFilter*>(&m_added)};
    std::vector<AERelationalExpr*> m_added;
    std::set<AERelationalExpr*> m_relations;
};

TEST_F(AggregateMaterializerTest, OffersItsInputNoFilterButPassesItsRelationsUp) {
    for (const char* query : {"SELECT COUNT(*) FROM t", "SELECT s, COUNT(*) FROM t GROUP BY s"}) {
        SCOPED_TRACE(query);
        m_statement = m_harness.Prepare(query);
        OfferingContainer above;
        AERelationalExpr* outer = m_statement->GetChild(0)->GetAsRelationalExpr();
        std::vector<size_t> offered;
        m_materializer.m_onTable = [&](IPushDownContainer* container) {
            ASSERT_NE(container, nullptr);
            offered.push_back(container->GetFilters().size());
            container->AddReferencedRelation(outer);
            container->AddReferencedRelation(outer);
            EXPECT_THROW(container->AddReferencedRelation(nullptr), SEInvalidArgumentException);
        };
        ETAggregateMaterializer(&m_materializer, &above).MaterializeAggregate(Aggregate());
        EXPECT_EQ(offered, std::vector<size_t>{0});
        EXPECT_EQ(above.m_added, std::vector<AERelationalExpr*>{outer});
    }
}

TEST_F(AggregateMaterializerTest, RefusesAMissingMaterializerOrNode) {
    EXPECT_THROW(ETAggregateMaterializer(nullptr, nullptr), SEInvalidArgumentException);
    EXPECT_THROW(ETAggregateMaterializer(&m_materializer, nullptr).MaterializeAggregate(nullptr),
                 SEInvalidArgumentException);
}

}  // namespace
}  // namespace Orvex::SQLEngine
