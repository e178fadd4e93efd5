#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Boolean/AEOr.h"
#include "SQLEngine/AETree/Relational/AECrossJoin.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Value/AEAdd.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/ETree/Relational/ETIndexedJoinInput.h"
#include "SQLEngine/ETree/Relational/ETIndexedResult.h"
#include "SQLEngine/ETree/Value/ETColumnRef.h"
#include "tests/DSI/ColumnBuilder.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"
#include "tests/SQLEngine/AETree/TestTable.h"
#include "tests/SQLEngine/AETree/TestValueNodes.h"
#include "tests/SQLEngine/ETree/Boolean/ScriptedOperands.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::SharedPtr;
using IndexedKeyValue = SharedPtr<AEValueExpr>;
using IndexedKeyCondition = AutoPtr<AEBooleanExpr>;

// Tables a (outer) and b (inner), each (x INTEGER, y INTEGER, z BIGINT), and c (v INTEGER).
AutoPtr<AETable> IndexedJoinTable(const char16_t* name) {
    return AutoPtr<AETable>(new AETable(SharedPtr<DSIExtResultSet>(
        new Testing::TestTable(u"", u"", name,
                               DSI::Testing::MakeColumns({{DSI::Testing::kInteger, u"x", 0},
                                                          {DSI::Testing::kInteger, u"y", 0},
                                                          {DSI::Testing::kBigInt, u"z", 0}})))));
}

class ETIndexedJoinInputTest : public ::testing::Test {
protected:
    ETIndexedJoinInputTest() : m_a(IndexedJoinTable(u"a")), m_b(IndexedJoinTable(u"b")) {}

    IndexedKeyValue A(uint16_t column) { return Testing::MakeColumnRef(m_a.get(), column); }
    IndexedKeyValue B(uint16_t column) { return Testing::MakeColumnRef(m_b.get(), column); }

    static AutoPtr<AEValueList> Row(std::vector<IndexedKeyValue> values) {
        AutoPtr<AEValueList> list(new AEValueList());
        for (IndexedKeyValue& value : values) {
            list->AddNode(std::move(value));
        }
        return list;
    }
    IndexedKeyCondition Compare(std::vector<IndexedKeyValue> left, int32_t op,
                                std::vector<IndexedKeyValue> right) {
        return IndexedKeyCondition(
            new AEComparison(m_context.get(), op, Row(std::move(left)), Row(std::move(right))));
    }
    IndexedKeyCondition Compare(IndexedKeyValue left, int32_t op, IndexedKeyValue right) {
        return Compare(std::vector<IndexedKeyValue>{std::move(left)}, op,
                       std::vector<IndexedKeyValue>{std::move(right)});
    }

    // A key as "a.0" (table and column number), or "?" for anything else.
    std::string KeyName(AEValueExpr* key) const {
        if (key->GetNodeType() != AE_NT_COLUMN) {
            return "?";
        }
        const AEColumn* column = key->GetAsColumn();
        const std::string table = column->GetNamedRelationalExpr() == m_a.get() ? "a." : "b.";
        return table + std::to_string(column->GetColumnNum());
    }
    std::vector<std::string> KeyNames(const std::vector<AEValueExpr*>& keys) const {
        std::vector<std::string> names;
        for (AEValueExpr* key : keys) {
            names.push_back(KeyName(key));
        }
        return names;
    }

    Testing::TestContext m_context = Testing::MakeContext();
    AutoPtr<AETable> m_a;
    AutoPtr<AETable> m_b;
};

// The equalities are the keys whatever else the condition holds: the join tests the whole condition on
// the rows a probe finds. A range serves only as the whole condition.
TEST_F(ETIndexedJoinInputTest, FindsTheEqualitiesAnIndexAnswers) {
    using Names = std::vector<std::string>;
    struct Case {
        const char* name;
        std::function<IndexedKeyCondition()> condition;
        bool usable;
        int32_t seekType;
        Names outer;
        Names inner;
    };
    const auto eq = [&](uint16_t a, uint16_t b) { return Compare(A(a), AE_COMPARISON_EQ, B(b)); };
    const auto both = [](IndexedKeyCondition l, IndexedKeyCondition r) {
        return IndexedKeyCondition(new AEAnd(std::move(l), std::move(r)));
    };
    const Case cases[] = {
        {"Equality", [&] { return eq(0, 0); }, true, 3, {"a.0"}, {"b.0"}},
        {"InnerOnTheLeft", [&] { return Compare(B(1), AE_COMPARISON_EQ, A(0)); }, true, 3, {"a.0"}, {"b.1"}},
        {"TwoEqualities", [&] { return both(eq(0, 0), eq(1, 1)); }, true, 3, {"a.0", "a.1"}, {"b.0", "b.1"}},
        {"ThreeEqualitiesNested",
         [&] { return both(both(eq(0, 0), eq(1, 1)), eq(1, 0)); },
         true,
         3,
         {"a.0", "a.1", "a.1"},
         {"b.0", "b.1", "b.0"}},
        {"RowValue",
         [&] {
             return Compare({A(0), B(1)}, AE_COMPARISON_EQ, {B(0), A(1)});
         },
         true,
         3,
         {"a.0", "a.1"},
         {"b.0", "b.1"}},
        {"InnerGreater", [&] { return Compare(A(0), AE_COMPARISON_LT, B(1)); }, true, 4, {"a.0"}, {"b.1"}},
        {"InnerGreaterOrEqual",
         [&] { return Compare(A(0), AE_COMPARISON_LE, B(1)); },
         true,
         5,
         {"a.0"},
         {"b.1"}},
        {"InnerLess", [&] { return Compare(A(0), AE_COMPARISON_GT, B(1)); }, true, 1, {"a.0"}, {"b.1"}},
        {"InnerLessOrEqual",
         [&] { return Compare(A(0), AE_COMPARISON_GE, B(1)); },
         true,
         1,
         {"a.0"},
         {"b.1"}},
        {"MirroredRange", [&] { return Compare(B(1), AE_COMPARISON_GT, A(0)); }, true, 4, {"a.0"}, {"b.1"}},
        {"RangeWithEquality",
         [&] { return both(eq(0, 0), Compare(A(1), AE_COMPARISON_LT, B(1))); },
         true,
         3,
         {"a.0"},
         {"b.0"}},
        {"EqualityAmongOthers",
         [&] {
             return both(Compare(A(1), AE_COMPARISON_NE, B(1)),
                         both(IndexedKeyCondition(new AENot(eq(1, 1))), eq(0, 0)));
         },
         true,
         3,
         {"a.0"},
         {"b.0"}},
        {"TwoRanges",
         [&] { return both(Compare(A(0), AE_COMPARISON_LT, B(0)), Compare(A(1), AE_COMPARISON_LT, B(1))); },
         false,
         0,
         {},
         {}},
        {"Or", [&] { return IndexedKeyCondition(new AEOr(eq(0, 0), eq(1, 1))); }, false, 0, {}, {}},
        {"Not", [&] { return IndexedKeyCondition(new AENot(eq(0, 0))); }, false, 0, {}, {}},
        {"NotEqual", [&] { return Compare(A(0), AE_COMPARISON_NE, B(0)); }, false, 0, {}, {}},
        {"Constant",
         [&] { return Compare(A(0), AE_COMPARISON_EQ, Testing::IntLiteral(u"5")); },
         false,
         0,
         {},
         {}},
        {"OneSideWithItself", [&] { return Compare(A(0), AE_COMPARISON_EQ, A(1)); }, false, 0, {}, {}},
        {"BothSidesInOneKey",
         [&] { return Compare(IndexedKeyValue(new AEAdd(nullptr, A(0), B(0))), AE_COMPARISON_EQ, B(1)); },
         false,
         0,
         {},
         {}},
        {"KeysHeldInAnotherForm", [&] { return Compare(A(0), AE_COMPARISON_EQ, B(2)); }, false, 0, {}, {}},
        {"AnotherPredicate",
         [&] { return both(eq(0, 0), IndexedKeyCondition(new AEBooleanTrue())); },
         true,
         3,
         {"a.0"},
         {"b.0"}},
        {"RangeWithAnotherPredicate",
         [&] {
             return both(Compare(A(0), AE_COMPARISON_LT, B(1)), IndexedKeyCondition(new AEBooleanTrue()));
         },
         false,
         0,
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IndexedKeyCondition condition = c.condition();
        std::vector<AEValueExpr*> outer;
        std::vector<AEValueExpr*> inner;
        int32_t seekType = 0;
        ASSERT_EQ(ETIndexedJoinInput::FindEquiJoinKeys(m_a.get(), m_b.get(), condition.get(), outer, inner,
                                                       seekType),
                  c.usable);
        EXPECT_EQ(KeyNames(outer), c.outer);
        EXPECT_EQ(KeyNames(inner), c.inner);
        if (c.usable) {
            EXPECT_EQ(seekType, c.seekType);
        }
    }
}

// SELECT b.y, a.x, c.x FROM a JOIN (b CROSS JOIN c) ON a.x = c.y: the inner input's columns, above the
// join and in the condition, read the indexed result at their place in its row; a's do not.
TEST_F(ETIndexedJoinInputTest, WrapsTheInnerInputAndPointsItsColumnsAtIt) {
    AutoPtr<AETable> c = IndexedJoinTable(u"c");
    AETable* cTable = c.get();
    AETable* aTable = m_a.get();
    AETable* bTable = m_b.get();
    Testing::ScriptedRows rowsB(3, {});
    Testing::ScriptedRows rowsC(3, {});
    bTable->SetETRelationalExpr(&rowsB);
    cTable->SetETRelationalExpr(&rowsC);
    AutoPtr<AERelationalExpr> innerSide(new AECrossJoin(std::move(m_b), std::move(c)));
    AERelationalExpr* inner = innerSide.get();
    IndexedKeyValue conditionC = Testing::MakeColumnRef(cTable, 1);
    AEColumn* conditionColumn = conditionC->GetAsColumn();
    auto* join = new AEJoin(AE_INNER_JOIN, std::move(m_a), std::move(innerSide),
                            Compare(Testing::MakeColumnRef(aTable, 0), AE_COMPARISON_EQ, conditionC));
    IndexedKeyValue selectB = Testing::MakeColumnRef(bTable, 1);
    IndexedKeyValue selectA = Testing::MakeColumnRef(aTable, 0);
    IndexedKeyValue selectC = Testing::MakeColumnRef(cTable, 0);
    AEProject project(AutoPtr<AERelationalExpr>(join), Row({selectB, selectA, selectC}));

    auto* innerTree = new Testing::ScriptedRows(6, {});
    std::vector<const AEValueExpr*> materialized;
    const auto materializeKey = [&](AEValueExpr& key) {
        materialized.push_back(&key);
        // The key still reads the inner tree's own table, not the result.
        EXPECT_EQ(key.GetAsColumn()->GetSourceRelation(), nullptr);
        return SharedPtr<ETValueExpr>(new ETColumnRef(&rowsC, key.GetAsColumn()->GetColumnNum()));
    };
    DSIExtCustomBehaviorProvider provider;
    std::vector<AEValueExpr*> outerKeys;
    std::vector<AEValueExpr*> innerKeys;
    int32_t seekType = 3;
    bool indexed = false;
    // Integer keys are indexed under the NULL-as-empty rule too: it holds for character values only.
    AutoPtr<ETRelationalExpr> result = ETIndexedJoinInput::CreateIndexedJoinInput(
        *join, join->GetJoinCond(), AutoPtr<ETRelationalExpr>(innerTree), aTable, inner, &provider, true,
        nullptr, materializeKey, outerKeys, innerKeys, seekType, indexed);
    ASSERT_TRUE(indexed);
    auto* indexedResult = dynamic_cast<ETIndexedResult*>(result.get());
    ASSERT_NE(indexedResult, nullptr);
    EXPECT_EQ(indexedResult->GetChild(0), innerTree);
    EXPECT_EQ(indexedResult->GetKeyTypes().size(), 1U);
    EXPECT_EQ(materialized, (std::vector<const AEValueExpr*>{conditionColumn}));
    EXPECT_EQ(inner->GetETRelationalExpr(), result.get());
    EXPECT_EQ(seekType, 3);

    EXPECT_EQ(conditionColumn->GetSourceRelation(), result.get());
    EXPECT_EQ(conditionColumn->GetColumnNum(), 4);
    EXPECT_EQ(selectB->GetAsColumn()->GetSourceRelation(), result.get());
    EXPECT_EQ(selectB->GetAsColumn()->GetColumnNum(), 1);
    EXPECT_EQ(selectC->GetAsColumn()->GetSourceRelation(), result.get());
    EXPECT_EQ(selectC->GetAsColumn()->GetColumnNum(), 3);
    EXPECT_EQ(selectA->GetAsColumn()->GetSourceRelation(), nullptr);
    EXPECT_EQ(selectA->GetAsColumn()->GetColumnNum(), 0);

    // A condition the index cannot answer leaves the inner tree as it was.
    IndexedKeyCondition refused(new AENot(
        Compare(Testing::MakeColumnRef(aTable, 0), AE_COMPARISON_EQ, Testing::MakeColumnRef(cTable, 0))));
    auto* plain = new Testing::ScriptedRows(6, {});
    materialized.clear();
    AutoPtr<ETRelationalExpr> same = ETIndexedJoinInput::CreateIndexedJoinInput(
        *join, refused.get(), AutoPtr<ETRelationalExpr>(plain), aTable, inner, &provider, false, nullptr,
        materializeKey, outerKeys, innerKeys, seekType, indexed);
    EXPECT_FALSE(indexed);
    EXPECT_EQ(same.get(), plain);
    EXPECT_TRUE(materialized.empty());
}

TEST_F(ETIndexedJoinInputTest, SearchesTheAlgebraTree) {
    IndexedKeyCondition condition = Compare(A(0), AE_COMPARISON_EQ, B(0));
    AEJoin join(AE_INNER_JOIN, IndexedJoinTable(u"p"), IndexedJoinTable(u"q"), std::move(condition));
    std::vector<AERelationalExpr*> relations;
    ETIndexedJoinInput::CollectJoinRelations(&join, relations);
    EXPECT_EQ(relations.size(), 3U);
    std::set<AERelationalExpr*> nodes;
    ETIndexedJoinInput::CollectRelationalNodes(nodes, &join);
    EXPECT_EQ(nodes, (std::set<AERelationalExpr*>{&join, join.GetLeftOperand(), join.GetRightOperand()}));
    EXPECT_TRUE(ETIndexedJoinInput::ContainsNodeType(AE_NT_COMPARISON, &join));
    EXPECT_FALSE(ETIndexedJoinInput::ContainsNodeType(AE_NT_OR, &join));
    IndexedKeyCondition copy = Compare(A(0), AE_COMPARISON_EQ, B(0));
    EXPECT_EQ(ETIndexedJoinInput::FindEqualNode(&join, copy.get()), join.GetJoinCond());
    IndexedKeyCondition other = Compare(A(1), AE_COMPARISON_EQ, B(0));
    EXPECT_EQ(ETIndexedJoinInput::FindEqualNode(&join, other.get()), nullptr);
}

}  // namespace
}  // namespace Orvex::SQLEngine
