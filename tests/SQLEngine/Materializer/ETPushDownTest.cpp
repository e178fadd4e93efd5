#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AESort.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/ETree/Relational/ETDummyTable.h"
#include "SQLEngine/Materializer/ETPushDownContainer.h"
#include "SQLEngine/Materializer/ETPushDownFilter.h"
#include "SQLEngine/Materializer/ETPushDownUtils.h"
#include "tests/SQLEngine/AEManipulator/ManipulatorTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using namespace Testing;

// The selection's condition of the statement: the WHERE of the outermost query block.
AEBooleanExpr* PushDownWhere(AEStatement* statement) {
    AENode* node = FindNodeOfType(statement, AE_NT_SELECT);
    return node == nullptr ? nullptr : node->GetAsRelationalExpr()->GetAsSelect()->GetSelectCond();
}

// The condition's conjuncts as new filters, each offered to the container.
void OfferConjuncts(AEBooleanExpr* condition, PushDownFilterList& out_filters,
                    ETPushDownContainer& container) {
    ETMaterializerUtils::CreatePushDownFilters(condition, out_filters);
    for (const auto& filter : out_filters) {
        container.AddFilter(filter.get());
    }
}

std::vector<std::string> PushDownTexts(const std::vector<IPushDownFilter*>& filters) {
    std::vector<std::string> texts;
    for (IPushDownFilter* filter : filters) {
        texts.push_back(PlanText(filter->GetCondition()));
    }
    return texts;
}

// The builder leans AND chains to the right, (a AND b) AND c as AND(c, AND(a, b)): the filters follow
// the tree's order, left operand first.
TEST(ETPushDownUtils, SplitsOnlyTopLevelConjunctsLeftToRight) {
    PlanEngine engine;
    AEStatement* root =
        engine.Statement("SELECT * FROM t WHERE t.a = 1 AND (t.b = 2 OR t.a = 3) AND t.b > 4");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(PlanText(PushDownWhere(root)), "(t.b>4 & (t.a=1 & (t.b=2 | t.a=3)))");
    PushDownFilterList filters;
    ETPushDownContainer container(nullptr);
    OfferConjuncts(PushDownWhere(root), filters, container);
    for (const auto& filter : filters) {
        EXPECT_FALSE(filter->IsPushedDown());
    }
    EXPECT_EQ(PushDownTexts(container.GetFilters()),
              (std::vector<std::string>{"t.b>4", "t.a=1", "(t.b=2 | t.a=3)"}));
}

// Which conjuncts a node below took, and the condition left to evaluate above it.
TEST(ETPushDownUtils, RemovesTakenConjunctsKeepingTheNesting) {
    struct Case {
        const char* where;
        std::set<std::string> taken;
        const char* expected;
    };
    const Case cases[] = {
        {"t.a = 1", {}, "t.a=1"},
        {"t.a = 1", {"t.a=1"}, "_"},
        {"t.a = 1 AND t.b = 2 AND t.a = 3", {"t.a=1"}, "(t.a=3 & t.b=2)"},
        {"t.a = 1 AND t.b = 2 AND t.a = 3", {"t.a=1", "t.b=2", "t.a=3"}, "_"},
        // Built as (t.b=4 & (t.a=1 & (t.b=2 & t.a=3))).
        {"t.a = 1 AND (t.b = 2 AND t.a = 3) AND t.b = 4", {"t.a=1", "t.b=4"}, "(t.b=2 & t.a=3)"},
        {"t.a = 1 AND (t.b = 2 AND t.a = 3) AND t.b = 4", {"t.b=2"}, "(t.b=4 & (t.a=1 & t.a=3))"},
        {"NOT (t.a = 1 AND t.b = 2) AND t.b = 4", {"t.b=4"}, "!(t.a=1 & t.b=2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        PlanEngine engine;
        AEStatement* root = engine.Statement(std::string("SELECT * FROM t WHERE ") + c.where);
        ASSERT_NE(root, nullptr);
        AEBooleanExpr* where = PushDownWhere(root);
        const std::string before = PlanText(where);
        PushDownFilterList filters;
        ETPushDownContainer container(nullptr);
        OfferConjuncts(where, filters, container);
        for (const auto& filter : filters) {
            if (c.taken.count(PlanText(filter->GetCondition())) != 0) {
                filter->SetPushedDown();
            }
        }
        AutoPtr<AEBooleanExpr> residual = ETMaterializerUtils::RemovePushedConjuncts(where, container);
        EXPECT_EQ(PlanText(residual.get()), c.expected);
        // The residual is a copy: the algebra tree keeps its condition whole.
        EXPECT_EQ(PlanText(where), before);
        if (residual) {
            EXPECT_NE(residual.get(), where);
        }
    }
}

TEST(ETPushDownUtils, CopiedSubqueryColumnsReadTheCopiedRelations) {
    PlanEngine engine;
    AEStatement* root =
        engine.Statement("SELECT * FROM t WHERE EXISTS (SELECT * FROM u WHERE u.a = t.a AND u.c = 1)");
    ASSERT_NE(root, nullptr);
    AEBooleanExpr* where = PushDownWhere(root);
    std::set<AENode*> original;
    for (AETreeWalker walker(where); walker.HasMore();) {
        original.insert(walker.GetNext());
    }
    AENode* outerTable = FindNodeOfType(root, AE_NT_TABLE);
    AutoPtr<AEBooleanExpr> copy = ETMaterializerUtils::CloneBooleanExpr(where);
    int innerColumns = 0;
    int outerColumns = 0;
    for (AETreeWalker walker(copy.get()); walker.HasMore();) {
        AENode* node = walker.GetNext();
        if (node->GetNodeType() != AE_NT_COLUMN) {
            continue;
        }
        AENode* relation = node->GetAsValueExpr()->GetAsColumn()->GetNamedRelationalExpr();
        if (relation == outerTable) {
            ++outerColumns;
        } else {
            // A column of the copied u names the copy, never the original u.
            EXPECT_EQ(original.count(relation), 0u);
            ++innerColumns;
        }
    }
    EXPECT_GE(innerColumns, 2);
    EXPECT_EQ(outerColumns, 1);
}

// A column pointed at another execution node than its table's (a join's row, an indexed input) keeps
// reading it in the copy.
TEST(ETPushDownUtils, CopiedColumnsReadWhereTheirOriginalsRead) {
    PlanEngine engine;
    AEStatement* root = engine.Statement("SELECT * FROM t WHERE t.a = 1 AND t.b = 2");
    ASSERT_NE(root, nullptr);
    AEBooleanExpr* where = PushDownWhere(root);
    ETDummyTable source;
    AEColumn* pointed = FindNodeOfType(where, AE_NT_COLUMN)->GetAsValueExpr()->GetAsColumn();
    pointed->SetSourceRelation(&source);
    AutoPtr<AEBooleanExpr> copy = ETMaterializerUtils::CloneBooleanExpr(where);
    std::vector<ETRelationalExpr*> sources;
    for (AETreeWalker walker(copy.get()); walker.HasMore();) {
        AENode* node = walker.GetNext();
        if (node->GetNodeType() == AE_NT_COLUMN) {
            sources.push_back(node->GetAsValueExpr()->GetAsColumn()->GetSourceRelation());
        }
    }
    EXPECT_EQ(sources, (std::vector<ETRelationalExpr*>{&source, nullptr}));
    pointed->SetSourceRelation(nullptr);
}

TEST(ETPushDownContainer, ReportsAForeignRelationUpwardsOnceAndStopsAtItsScope) {
    PlanEngine engine;
    AEStatement* root = engine.Statement("SELECT * FROM t, u");
    ASSERT_NE(root, nullptr);
    AERelationalExpr* t = FindRelation(root, "t");
    AERelationalExpr* u = FindRelation(root, "u");
    ETPushDownContainer top(nullptr);
    ETPushDownContainer join(&top, {t, u});
    ETPushDownContainer left(&join, {t});
    left.AddReferencedRelation(t);
    EXPECT_TRUE(left.GetReferencedRelations().empty());
    left.AddReferencedRelation(u);
    left.AddReferencedRelation(u);
    EXPECT_EQ(left.GetReferencedRelations(), (std::set<AERelationalExpr*>{u}));
    // u lies inside the join: the join's container keeps it, nothing climbs further.
    EXPECT_TRUE(join.GetReferencedRelations().empty());
    EXPECT_TRUE(top.GetReferencedRelations().empty());

    ETPushDownContainer lone(&top);
    lone.AddReferencedRelation(t);
    EXPECT_EQ(top.GetReferencedRelations(), (std::set<AERelationalExpr*>{t}));
}

TEST(ETPushDownContainer, RefusesNullItemsAndASecondSort) {
    PlanEngine engine;
    AEStatement* root = engine.Statement("SELECT * FROM t ORDER BY a");
    ASSERT_NE(root, nullptr);
    const std::vector<AESortSpec>* sort =
        &FindNodeOfType(root, AE_NT_SORT)->GetAsQueryOperation()->GetAsSort()->GetSortSpecs();
    ETPushDownContainer container(nullptr);
    EXPECT_EQ(RefusalOf([&] { container.AddFilter(nullptr); }), "InvalidArgument");
    EXPECT_EQ(RefusalOf([&] { container.AddReferencedRelation(nullptr); }), "InvalidArgument");
    EXPECT_EQ(RefusalOf([&] { container.SetSort(nullptr); }), "InvalidArgument");
    EXPECT_EQ(RefusalOf([&] { ETPushDownFilter filter(nullptr); }), "InvalidArgument");
    container.SetSort(sort);
    EXPECT_EQ(RefusalOf([&] { container.SetSort(sort); }), "InvalidOperation SetSort");
    EXPECT_EQ(container.GetSort(), sort);
}

// The outer WHERE of a query over a derived table, offered to the derived table's query.
struct DerivedTableCase {
    const char* sql;
    // What the derived table's query is offered; a renamed column is written "expr".
    std::vector<std::string> offered;
};

TEST(ETPushDownUtils, TranslatesFiltersIntoADerivedTableAndStopsAtUnionAndTop) {
    const DerivedTableCase cases[] = {
        {"SELECT * FROM (SELECT t.b AS x, t.a FROM t) s WHERE s.x = 5 AND s.a > 1", {"expr=5", "t.a>1"}},
        {"SELECT * FROM (SELECT DISTINCT t.b AS x FROM t) s WHERE s.x = 5", {"expr=5"}},
        {"SELECT * FROM (SELECT t.b AS x FROM t UNION ALL SELECT u.c FROM u) s WHERE s.x = 5", {}},
        {"SELECT * FROM (SELECT TOP 2 t.b AS x FROM t) s WHERE s.x = 5", {}},
        {"SELECT * FROM (SELECT TOP 2 t.b AS x FROM t ORDER BY 1) s WHERE s.x = 5", {}},
    };
    for (const DerivedTableCase& c : cases) {
        SCOPED_TRACE(c.sql);
        PlanEngine engine;
        AEStatement* root = engine.Statement(c.sql);
        ASSERT_NE(root, nullptr);
        DSIExtExecutorContext context(Support::SharedPtr<DSIExtDataEngineContext>(engine.Context()), nullptr);
        context.SetStatement(root);
        AEBooleanExpr* where = PushDownWhere(root);
        const std::string before = PlanText(where);
        PushDownFilterList filters;
        ETPushDownContainer outer(nullptr);
        OfferConjuncts(where, filters, outer);
        AESubQuery* subquery = FindNodeOfType(root, AE_NT_SUBQUERY)->GetAsRelationalExpr()->GetAsSubQuery();
        ETPushDownContainer inner(&outer);
        PushDownFilterList wrappers;
        ETMaterializerUtils::PushDownThroughSubquery(&context, subquery, &outer, inner, wrappers);
        EXPECT_EQ(PushDownTexts(inner.GetFilters()), c.offered);
        EXPECT_EQ(PlanText(where), before);
        if (!inner.GetFilters().empty()) {
            // Taking the rewritten conjunct below takes the one it came from above.
            inner.GetFilters()[0]->SetPushedDown();
            EXPECT_TRUE(filters[0]->IsPushedDown());
            EXPECT_FALSE(filters.back()->IsPushedDown() && filters.size() > 1);
        }
        context.SetStatement(nullptr);
    }
}

TEST(ETPushDownUtils, PassesFiltersUnchangedAndOffersTheSortThroughADerivedTable) {
    PlanEngine engine;
    AEStatement* root = engine.Statement(
        "SELECT * FROM t, (SELECT u.c FROM u UNION SELECT v.d FROM v) s WHERE t.a = 1 ORDER BY t.b");
    ASSERT_NE(root, nullptr);
    DSIExtExecutorContext context(Support::SharedPtr<DSIExtDataEngineContext>(engine.Context()), nullptr);
    const std::vector<AESortSpec>* sort =
        &FindNodeOfType(root, AE_NT_SORT)->GetAsQueryOperation()->GetAsSort()->GetSortSpecs();
    PushDownFilterList filters;
    ETMaterializerUtils::CreatePushDownFilters(PushDownWhere(root), filters);
    ETPushDownContainer outer(nullptr);
    outer.AddFilter(filters[0].get());
    outer.SetSort(sort);

    ETPushDownContainer projected(&outer);
    ETMaterializerUtils::PassFiltersThrough(&outer, projected);
    EXPECT_EQ(PushDownTexts(projected.GetFilters()), (std::vector<std::string>{"t.a=1"}));
    EXPECT_EQ(projected.GetSort(), nullptr);

    AESubQuery* subquery = FindNodeOfType(root, AE_NT_SUBQUERY)->GetAsRelationalExpr()->GetAsSubQuery();
    ETPushDownContainer inner(&outer);
    PushDownFilterList wrappers;
    ETMaterializerUtils::PushDownThroughSubquery(&context, subquery, &outer, inner, wrappers);
    EXPECT_TRUE(inner.GetFilters().empty());
    EXPECT_EQ(inner.GetSort(), sort);
}

}  // namespace
}  // namespace Orvex::SQLEngine
