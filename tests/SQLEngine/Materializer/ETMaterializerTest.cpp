#include "SQLEngine/Materializer/ETMaterializer.h"

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Statement/AESetClauseList.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/ETree/Boolean/ETBooleanTrue.h"
#include "SQLEngine/ETree/Relational/ETDummyTable.h"
#include "SQLEngine/ETree/Relational/ETProcedure.h"
#include "SQLEngine/ETree/Statement/ETSetClause.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "SQLEngine/Materializer/ETBooleanExprMaterializer.h"
#include "SQLEngine/Materializer/ETOrvexMaterializer.h"
#include "SQLEngine/Materializer/ETRelationalExprMaterializer.h"
#include "SQLEngine/Materializer/ETValueExprMaterializer.h"
#include "SQLEngine/Materializer/IPushDownContainer.h"
#include "tests/SQLEngine/ETree/ETreeTestSupport.h"
#include "tests/SQLEngine/Materializer/MaterializerTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using namespace Testing;

// Answers nothing: the dispatchers only hand it on.
class UnreadPushDownContainer : public IPushDownContainer {
public:
    void AddReferencedRelation(AERelationalExpr*) override {}
    const std::vector<IPushDownFilter*>& GetFilters() const override { return m_filters; }
    const std::vector<AESortSpec>* GetSort() const override { return nullptr; }
    const std::set<AERelationalExpr*>& GetReferencedRelations() const override { return m_relations; }

private:
    std::vector<IPushDownFilter*> m_filters;
    std::set<AERelationalExpr*> m_relations;
};

// Records which relational operation ran with which container and answers comparisons with a node
// chosen by the test.
class DispatchRecordingMaterializer : public ETOrvexMaterializer {
public:
    using ETOrvexMaterializer::ETOrvexMaterializer;

    Support::AutoPtr<ETRelationalExpr> MaterializeSort(AESort*, IPushDownContainer* container) override {
        return Record("Sort", container);
    }
    Support::AutoPtr<ETRelationalExpr> MaterializeInsertionTable(AEInsertionTable*,
                                                                 IPushDownContainer* container) override {
        return Record("InsertionTable", container);
    }
    Support::AutoPtr<ETRelationalExpr> MaterializeTable(AETable*, IPushDownContainer* container) override {
        return Record("Table", container);
    }
    Support::AutoPtr<ETProcedure> MaterializeProcedure(AEProcedure*) override {
        m_operations.push_back("Procedure");
        return nullptr;
    }
    Support::AutoPtr<ETBooleanExpr> MaterializeComparison(AEComparison*) override {
        return m_answerComparisons ? Support::AutoPtr<ETBooleanExpr>(new ETBooleanTrue()) : nullptr;
    }

    std::vector<std::string> m_operations;
    std::vector<IPushDownContainer*> m_containers;
    bool m_answerComparisons = true;

private:
    Support::AutoPtr<ETRelationalExpr> Record(const char* operation, IPushDownContainer* container) {
        m_operations.push_back(operation);
        m_containers.push_back(container);
        return Support::AutoPtr<ETRelationalExpr>(new ETDummyTable());
    }
};

std::string LiteralText(ETValueExpr& value) {
    ETDataRequest request = MakeRequest(DSI::Testing::kVarChar, false, 20);
    ResetCell(request);
    value.Open();
    value.RetrieveData(request);
    return Bytes(*request.GetSqlData());
}

TEST(ETMaterializer, RelationalNodesReachTheirOperationWithTheGivenContainer) {
    struct RelationalDispatchCase {
        const char* sql;
        AENodeType type;
        const char* operation;
    };
    // Sort and the insertion table sit last among the visitor's operations but not among the
    // materializer's: the two tables must not be confused.
    const RelationalDispatchCase cases[] = {
        {"SELECT a FROM t ORDER BY a", AE_NT_SORT, "Sort"},
        {"INSERT INTO t VALUES (1, 2)", AE_NT_INSERTION_TABLE, "InsertionTable"},
        {"SELECT a FROM t", AE_NT_TABLE, "Table"},
    };
    for (const RelationalDispatchCase& c : cases) {
        SCOPED_TRACE(c.sql);
        MaterializerSession session;
        DispatchRecordingMaterializer materializer(&session.Executor());
        UnreadPushDownContainer container;
        AERelationalExpr* node = session.FirstRelation(c.sql, c.type);
        ASSERT_NE(node, nullptr);
        Support::AutoPtr<ETRelationalExpr> built = materializer.MaterializeRelationalExpr(node, &container);
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(materializer.m_operations, std::vector<std::string>{c.operation});
        EXPECT_EQ(materializer.m_containers, std::vector<IPushDownContainer*>{&container});
        materializer.MaterializeRelationalExpr(node, nullptr);
        EXPECT_EQ(materializer.m_containers.back(), nullptr);
    }
}

TEST(ETMaterializer, ProcedureIsAskedWithoutAContainerAndNothingBuiltPassesAsItIs) {
    MaterializerSession session;
    session.Engine().AddProcedure(Support::SharedPtr<DSIExtProcedure>(new MaterializerTestProcedure()));
    DispatchRecordingMaterializer materializer(&session.Executor());
    UnreadPushDownContainer container;
    AERelationalExpr* procedure = session.FirstRelation("{CALL p(1, 'x')}", AE_NT_PROCEDURE);
    ASSERT_NE(procedure, nullptr);
    EXPECT_EQ(materializer.MaterializeRelationalExpr(procedure, &container), nullptr);
    EXPECT_EQ(materializer.m_operations, std::vector<std::string>{"Procedure"});
    EXPECT_TRUE(materializer.m_containers.empty());
}

TEST(ETMaterializer, SetListKeepsTheOrderOfItsClauses) {
    MaterializerSession session;
    ETOrvexMaterializer materializer(&session.Executor());
    AENode* list = session.First("UPDATE t SET b = 1, a = 2", AE_NT_SET_CLAUSE_LIST);
    ASSERT_NE(list, nullptr);
    Support::AutoPtr<ETSetClauseList> clauses =
        materializer.MaterializeSetClauseList(list->GetAsSetClauseList());
    ASSERT_EQ(clauses->GetCount(), 2u);
    EXPECT_EQ(clauses->GetColumnNumber(0), 1);
    EXPECT_EQ(clauses->GetColumnNumber(1), 0);

    AESetClauseList empty;
    EXPECT_EQ(materializer.MaterializeSetClauseList(&empty)->GetCount(), 0u);
}

TEST(ETMaterializer, ValueNodeIsLinkedToTheNodeMadeFromIt) {
    MaterializerSession session;
    DispatchRecordingMaterializer materializer(&session.Executor());
    AEValueList* list = session.SelectList("SELECT 'x', 'y' FROM t");
    ASSERT_NE(list, nullptr);
    AEValueExpr* item = list->GetValue(0);
    Support::SharedPtr<ETValueExpr> built = materializer.MaterializeValueExpr(item);
    EXPECT_EQ(item->GetETValueExpr(), built.Get());
    EXPECT_EQ(LiteralText(*built), "x");
}

TEST(ETMaterializer, ConditionIsLinkedAndAConditionThatYieldsNothingIsRefused) {
    MaterializerSession session;
    DispatchRecordingMaterializer materializer(&session.Executor());
    AENode* node = session.First("SELECT a FROM t WHERE a = 1", AE_NT_COMPARISON);
    ASSERT_NE(node, nullptr);
    AEBooleanExpr* comparison = node->GetAsBooleanExpr();
    Support::AutoPtr<ETBooleanExpr> built = materializer.MaterializeBooleanExpr(comparison);
    EXPECT_EQ(comparison->GetETBooleanExpr(), built.get());

    materializer.m_answerComparisons = false;
    EXPECT_EQ(ThrownKey([&] { materializer.MaterializeBooleanExpr(comparison); }), "InvalidArgument");
    EXPECT_EQ(comparison->GetETBooleanExpr(), built.get());
}

TEST(ETMaterializer, DispatchersRefuseANullMaterializerOrNode) {
    MaterializerSession session;
    DispatchRecordingMaterializer materializer(&session.Executor());
    const std::vector<std::pair<const char*, std::function<void()>>> misuses = {
        {"boolean, no materializer", [] { ETBooleanExprMaterializer dispatcher(nullptr); }},
        {"relational, no materializer", [] { ETRelationalExprMaterializer dispatcher(nullptr, nullptr); }},
        {"value, no materializer", [] { ETValueExprMaterializer dispatcher(nullptr); }},
        {"boolean, no node", [&] { materializer.MaterializeBooleanExpr(nullptr); }},
        {"relational, no node", [&] { materializer.MaterializeRelationalExpr(nullptr, nullptr); }},
        {"value, no node", [&] { materializer.MaterializeValueExpr(nullptr); }},
        {"value list, no list", [&] { materializer.MaterializeValueList(nullptr); }},
    };
    for (const auto& [name, misuse] : misuses) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ThrownKey(misuse), "InvalidArgument");
    }
}

TEST(ETMaterializer, ValueListKeepsTheOrderOfItsChildren) {
    MaterializerSession session;
    DispatchRecordingMaterializer materializer(&session.Executor());
    AEValueList* list = session.SelectList("SELECT 'p', 'q', 'r' FROM t");
    ASSERT_NE(list, nullptr);
    Support::AutoPtr<ETValueList> built = materializer.MaterializeValueList(list);
    ASSERT_EQ(built->GetCount(), 3u);
    EXPECT_EQ(LiteralText(*built->GetEntry(0)), "p");
    EXPECT_EQ(LiteralText(*built->GetEntry(1)), "q");
    EXPECT_EQ(LiteralText(*built->GetEntry(2)), "r");
    for (uint64_t index = 0; index < 3; ++index) {
        EXPECT_EQ(list->GetValue(index)->GetETValueExpr(), built->GetEntry(index));
    }

    AEValueList empty;
    EXPECT_EQ(materializer.MaterializeValueList(&empty)->GetCount(), 0u);
}

}  // namespace
}  // namespace Orvex::SQLEngine
