#include "SQLEngine/Materializer/ETOrvexMaterializer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Boolean/AEExistsPredicate.h"
#include "SQLEngine/AETree/Boolean/AENullPredicate.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/ETree/ETConvertFactory.h"
#include "SQLEngine/ETree/Relational/ETMoveRequest.h"
#include "SQLEngine/ETree/Value/ETColumnRef.h"
#include "SQLEngine/ETree/Value/ETLiteral.h"
#include "tests/SQLEngine/ETree/Boolean/ScriptedOperands.h"
#include "tests/SQLEngine/ETree/ETreeTestSupport.h"
#include "tests/SQLEngine/Materializer/MaterializerTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using namespace Testing;

// Stands in for the relational operations a subquery needs: every derived table and projection reads
// the given one-column rows, and the container each was offered is recorded.
class SubqueryStandInMaterializer : public ETOrvexMaterializer {
public:
    SubqueryStandInMaterializer(DSIExtExecutorContext* context, std::vector<ScriptedCell> rows)
        : ETOrvexMaterializer(context), m_rows(std::move(rows)) {}

    Support::AutoPtr<ETRelationalExpr> MaterializeSubQuery(AESubQuery*,
                                                           IPushDownContainer* container) override {
        return StandIn(container);
    }
    Support::AutoPtr<ETRelationalExpr> MaterializeProject(AEProject*,
                                                          IPushDownContainer* container) override {
        return StandIn(container);
    }

    std::vector<IPushDownContainer*> m_containers;

private:
    Support::AutoPtr<ETRelationalExpr> StandIn(IPushDownContainer* container) {
        m_containers.push_back(container);
        return Support::AutoPtr<ETRelationalExpr>(new ScriptedRows(m_rows));
    }

    std::vector<ScriptedCell> m_rows;
};

// The statement built from the SQL, its first table reading the given rows.
class BoundStatement {
public:
    BoundStatement(MaterializerSession& session, const std::string& sql, uint16_t columnCount,
                   std::vector<std::vector<ScriptedCell>> rows)
        : m_statement(session.Statement(sql)), m_rows(columnCount, std::move(rows)) {
        if (m_statement != nullptr) {
            AEUtils::FindFirstNodeOfType(m_statement, AE_NT_TABLE)
                ->GetAsRelationalExpr()
                ->SetETRelationalExpr(&m_rows);
        }
        m_rows.Open(0);
    }

    AENode* First(AENodeType type) { return AEUtils::FindFirstNodeOfType(m_statement, type); }
    bool Next() {
        ETMoveRequest next{2, 1};
        return m_rows.Move(next);
    }

    AEStatement* m_statement;
    ScriptedRows m_rows;
};

// The value, read in its own type as its consumer would, as text; nullopt for NULL.
std::optional<std::string> TextOf(ETValueExpr& value, const Support::SqlTypeMetadata& type) {
    static WarningCollector unheard;
    Support::SharedPtr<ETValueExpr> reader = ETConvertFactory::MakeNewConvert(type, &value, &unheard);
    ETDataRequest request = MakeRequest(DSI::Testing::kVarChar, false, 40);
    ResetCell(request);
    reader->Open();
    reader->RetrieveData(request);
    if (request.GetSqlData()->IsNull()) {
        return std::nullopt;
    }
    return Bytes(*request.GetSqlData());
}

std::vector<int32_t> ChildTypes(ETNode& node) {
    std::vector<int32_t> types;
    for (uint64_t index = 0; index < node.GetNumChildren(); ++index) {
        ETNode* child = node.GetChild(index);
        types.push_back(child == nullptr ? -1 : child->GetNodeType());
    }
    return types;
}

TEST(ETOrvexMaterializer, ConditionsKeepTheirShapeAndAnswerRowByRow) {
    MaterializerSession session;
    ETOrvexMaterializer materializer(&session.Executor());
    BoundStatement bound(session, "SELECT c FROM s WHERE c LIKE 'a%' AND NOT (c IS NULL OR c LIKE '%z')", 2,
                         {{ScriptedTextCell("abc"), std::nullopt},
                          {ScriptedTextCell("abz"), std::nullopt},
                          {std::nullopt, std::nullopt},
                          {ScriptedTextCell("xyz"), std::nullopt}});
    AEBooleanExpr* where = bound.First(AE_NT_AND)->GetAsBooleanExpr();
    Support::AutoPtr<ETBooleanExpr> condition = materializer.MaterializeBooleanExpr(where);
    EXPECT_EQ(condition->GetNodeType(), 1);
    EXPECT_EQ(ChildTypes(*condition), (std::vector<int32_t>{9, 10}));
    EXPECT_EQ(ChildTypes(*condition->GetChild(1)), (std::vector<int32_t>{12}));
    EXPECT_EQ(where->GetETBooleanExpr(), condition.get());

    std::vector<ETBoolean> answers;
    condition->Open();
    while (bound.Next()) {
        answers.push_back(condition->Evaluate());
    }
    EXPECT_EQ(answers, (std::vector<ETBoolean>{ET_TRUE, ET_FALSE, ET_FALSE, ET_FALSE}));
}

TEST(ETOrvexMaterializer, LikeConvertsOnlyTheOperandOfAnotherType) {
    struct LikeConversionCase {
        const char* sql;
        int32_t converted;
    };
    const LikeConversionCase cases[] = {
        {"SELECT c FROM s WHERE c LIKE c", 0},
        {"SELECT c FROM s WHERE c LIKE n", 1},
        {"SELECT c FROM s WHERE n LIKE c", 1},
        {"SELECT c FROM s WHERE n LIKE n ESCAPE '!'", 1},
    };
    for (const LikeConversionCase& c : cases) {
        SCOPED_TRACE(c.sql);
        MaterializerSession session;
        ETOrvexMaterializer materializer(&session.Executor());
        BoundStatement bound(session, c.sql, 2, {});
        Support::AutoPtr<ETBooleanExpr> like =
            materializer.MaterializeBooleanExpr(bound.First(AE_NT_LIKE_PREDICATE)->GetAsBooleanExpr());
        const std::vector<int32_t> children = ChildTypes(*like);
        EXPECT_EQ(std::count(children.begin(), children.end(), 19), c.converted);
    }
}

TEST(ETOrvexMaterializer, NullTestTakesOneValueAndIsNotNullIsItsNegation) {
    MaterializerSession session;
    ETOrvexMaterializer materializer(&session.Executor());
    BoundStatement bound(session, "SELECT a FROM t WHERE a IS NOT NULL", 2,
                         {{CellOf<int32_t>(1), CellOf<int32_t>(2)}, {std::nullopt, CellOf<int32_t>(2)}});
    Support::AutoPtr<ETBooleanExpr> test =
        materializer.MaterializeBooleanExpr(bound.First(AE_NT_NOT)->GetAsBooleanExpr());
    EXPECT_EQ(ChildTypes(*test), (std::vector<int32_t>{11}));
    std::vector<ETBoolean> answers;
    test->Open();
    while (bound.Next()) {
        answers.push_back(test->Evaluate());
    }
    EXPECT_EQ(answers, (std::vector<ETBoolean>{ET_TRUE, ET_FALSE}));

    Support::AutoPtr<AEValueList> row(new AEValueList());
    AEValueList* items = session.SelectList("SELECT a, b FROM t");
    row->AddNode(Support::SharedPtr<AEValueExpr>(items->GetValue(0)->Clone()));
    row->AddNode(Support::SharedPtr<AEValueExpr>(items->GetValue(1)->Clone()));
    AENullPredicate rowTest(std::move(row));
    EXPECT_EQ(ThrownKey([&] { materializer.MaterializeBooleanExpr(&rowTest); }), "InvalidAET");
}

TEST(ETOrvexMaterializer, ExistsReadsItsSubqueryWithoutOuterFilters) {
    MaterializerSession session;
    SubqueryStandInMaterializer materializer(&session.Executor(), {CellOf<int32_t>(7)});
    AENode* exists = session.First("SELECT a FROM t WHERE EXISTS (SELECT a FROM u)", AE_NT_EXISTS_PREDICATE);
    ASSERT_NE(exists, nullptr);
    Support::AutoPtr<ETBooleanExpr> test = materializer.MaterializeBooleanExpr(exists->GetAsBooleanExpr());
    EXPECT_EQ(test->GetNodeType(), 6);
    EXPECT_EQ(materializer.m_containers, std::vector<IPushDownContainer*>{nullptr});
    test->Open();
    EXPECT_EQ(test->Evaluate(), ET_TRUE);

    AERelationalExpr* table = AEUtils::FindFirstNodeOfType(exists, AE_NT_TABLE)->GetAsRelationalExpr();
    AEExistsPredicate overTable(Support::AutoPtr<AERelationalExpr>(table->Clone()));
    EXPECT_EQ(ThrownKey([&] { materializer.MaterializeBooleanExpr(&overTable); }), "InvalidArgument");
}

TEST(ETOrvexMaterializer, SelectListValuesAreBuiltAndReadPerRow) {
    struct SelectValueCase {
        const char* item;
        int32_t nodeType;
        std::optional<std::string> first;
        std::optional<std::string> second;
    };
    const SelectValueCase cases[] = {
        {"'abc'", ETLiteral::kNodeType, "abc", "abc"},
        {"12", ETLiteral::kNodeType, "12", "12"},
        {"b", 18, "2", "6"},
        // Already of the type cast to: no conversion node.
        {"CAST(a AS INTEGER)", 18, "1", "5"},
        {"CAST(a AS SMALLINT)", 19, "1", "5"},
        {"CAST(1.25 AS DOUBLE)", 19, "1.25", "1.25"},
        {"{fn CONVERT('7', SQL_INTEGER)}", 19, "7", "7"},
        {"{fn UCASE('ab')}", -1, "AB", "AB"},
        {"CASE a WHEN 1 THEN 'one' WHEN NULL THEN 'none' ELSE 'other' END", 33, "one", "other"},
        {"CASE WHEN a IS NULL THEN 'null' END", 33, std::nullopt, std::nullopt},
        {"CASE WHEN b IS NOT NULL THEN 'set' ELSE 'unset' END", 33, "set", "set"},
    };
    for (const SelectValueCase& c : cases) {
        SCOPED_TRACE(c.item);
        MaterializerSession session;
        ETOrvexMaterializer materializer(&session.Executor());
        BoundStatement bound(
            session, std::string("SELECT ") + c.item + " FROM t", 2,
            {{CellOf<int32_t>(1), CellOf<int32_t>(2)}, {CellOf<int32_t>(5), CellOf<int32_t>(6)}});
        ASSERT_NE(bound.m_statement, nullptr);
        AEValueExpr* item = AEUtils::FindFirstNodeOfType(bound.m_statement, AE_NT_PROJECT)
                                ->GetAsRelationalExpr()
                                ->GetAsProject()
                                ->GetProjectionList()
                                ->GetValue(0);
        Support::SharedPtr<ETValueExpr> value = materializer.MaterializeValueExpr(item);
        if (c.nodeType >= 0) {
            EXPECT_EQ(value->GetNodeType(), c.nodeType);
        }
        ASSERT_TRUE(bound.Next());
        EXPECT_EQ(TextOf(*value, *item->GetMetadata()), c.first);
        ASSERT_TRUE(bound.Next());
        value->Reset();
        EXPECT_EQ(TextOf(*value, *item->GetMetadata()), c.second);
    }
}

TEST(ETOrvexMaterializer, SimpleCaseLeavesAWhenNullUnconverted) {
    MaterializerSession session;
    ETOrvexMaterializer materializer(&session.Executor());
    BoundStatement bound(session, "SELECT CASE b WHEN NULL THEN 'none' WHEN 2.0 THEN 'two' END FROM t", 2,
                         {});
    AENode* clauses = bound.First(AE_NT_SIMPLE_CASE)->GetChild(1);
    std::vector<std::vector<int32_t>> shapes;
    for (uint64_t index = 0; index < clauses->GetNumChildren(); ++index) {
        shapes.push_back(
            ChildTypes(*materializer.MaterializeValueExpr(clauses->GetChild(index)->GetAsValueExpr())));
    }
    // The clause's children are its WHEN value and its result.
    EXPECT_EQ(shapes[0][0], 29);
    EXPECT_NE(shapes[1][0], 29);
}

TEST(ETOrvexMaterializer, ColumnsReadTheRelationBuiltForThemOrFailWithoutOne) {
    MaterializerSession session;
    ETOrvexMaterializer materializer(&session.Executor());
    AEStatement* statement = session.Statement("SELECT b FROM t");
    AEColumn* column = AEUtils::FindFirstNodeOfType(statement, AE_NT_COLUMN)->GetAsValueExpr()->GetAsColumn();
    EXPECT_EQ(ThrownKey([&] { materializer.MaterializeValueExpr(column); }), "LogicError");

    ScriptedRows table(2, {});
    ScriptedRows filtered(2, {});
    column->GetNamedRelationalExpr()->SetETRelationalExpr(&table);
    EXPECT_EQ(materializer.MaterializeValueExpr(column)->GetAsColumnRef()->GetRelation(), &table);
    // A table that evaluates a filter itself points the filter's columns at its own node.
    column->SetSourceRelation(&filtered);
    EXPECT_EQ(materializer.MaterializeValueExpr(column)->GetAsColumnRef()->GetRelation(), &filtered);

    AEProxyColumn proxy(Support::SharedPtr<AEValueExpr>(column->Clone()), nullptr,
                        column->GetNamedRelationalExpr(), 1);
    EXPECT_EQ(materializer.MaterializeValueExpr(&proxy)->GetAsColumnRef()->GetRelation(), &table);
    proxy.SetETRelationalExpr(&filtered);
    EXPECT_EQ(materializer.MaterializeValueExpr(&proxy)->GetAsColumnRef()->GetRelation(), &filtered);
}

TEST(ETOrvexMaterializer, OneParameterIsOneNodeHoldingItsValue) {
    MaterializerSession session;
    ETOrvexMaterializer materializer(&session.Executor());
    AEStatement* statement = session.Statement("INSERT INTO t VALUES (?, ?)");
    std::vector<AEParameter*> parameters;
    for (AETreeWalker walker(statement); walker.HasMore();) {
        AENode* node = walker.GetNext();
        if (node->GetNodeType() == AE_NT_PARAMETER) {
            parameters.push_back(node->GetAsValueExpr()->GetAsParameter());
        }
    }
    ASSERT_EQ(parameters.size(), 2u);
    EXPECT_EQ(ThrownKey([&] { materializer.MaterializeValueExpr(parameters[0]); }), "LogicError");

    const int32_t value = 42;
    parameters[0]->SetInputValue(&value, sizeof value);
    session.Executor().SetStatement(statement);
    Support::SharedPtr<ETValueExpr> first = materializer.MaterializeValueExpr(parameters[0]);
    Support::SharedPtr<ETValueExpr> again = materializer.MaterializeValueExpr(parameters[0]);
    Support::SharedPtr<ETValueExpr> second = materializer.MaterializeValueExpr(parameters[1]);
    session.Executor().SetStatement(nullptr);
    EXPECT_EQ(first.Get(), again.Get());
    EXPECT_NE(first.Get(), second.Get());
    EXPECT_EQ(statement->GetETParameters().size(), 2u);
    EXPECT_EQ(ReadFixedValue<int32_t>(*first, DSI::Testing::kInteger), 42);
    EXPECT_EQ(TextOf(*second, *parameters[1]->GetMetadata()), std::nullopt);
}

TEST(ETOrvexMaterializer, ScalarSubqueryIsMaterializedByAMaterializerOfItsOwn) {
    MaterializerSession session;
    session.QueryExecutor().m_maker = [](DSIExtExecutorContext* context) {
        return Support::AutoPtr<ETMaterializer>(
            new SubqueryStandInMaterializer(context, {CellOf<int32_t>(9)}));
    };
    ETOrvexMaterializer materializer(&session.Executor());
    AENode* subquery = session.First("SELECT (SELECT a FROM u) FROM t", AE_NT_VALUE_SUBQUERY);
    ASSERT_NE(subquery, nullptr);
    Support::SharedPtr<ETValueExpr> value = materializer.MaterializeValueExpr(subquery->GetAsValueExpr());
    EXPECT_EQ(value->GetNodeType(), 37);
    EXPECT_EQ(subquery->GetAsValueExpr()->GetETValueExpr(), value.Get());
    EXPECT_EQ(session.QueryExecutor().m_materializersMade, 1);
    EXPECT_EQ(ReadFixedValue<int32_t>(*value, DSI::Testing::kInteger), 9);
}

TEST(ETOrvexMaterializer, LeavesAndAggregatesAreTheirOwnNodes) {
    struct LeafCase {
        const char* sql;
        AENodeType type;
        int32_t nodeType;
    };
    const LeafCase cases[] = {
        {"INSERT INTO t VALUES (DEFAULT, 1)", AE_NT_DEFAULT, 21},
        {"SELECT COUNT(*) FROM t", AE_NT_COUNT_STAR_AGGR_FUNCTION, 20},
        {"SELECT INTERVAL '3' DAY FROM t", AE_NT_INTERVAL_LITERAL, ETLiteral::kNodeType},
        {"SELECT NULL FROM t", AE_NT_NULL, 29},
    };
    for (const LeafCase& c : cases) {
        SCOPED_TRACE(c.sql);
        MaterializerSession session;
        ETOrvexMaterializer materializer(&session.Executor());
        AENode* node = session.First(c.sql, c.type);
        ASSERT_NE(node, nullptr);
        Support::SharedPtr<ETValueExpr> value = materializer.MaterializeValueExpr(node->GetAsValueExpr());
        EXPECT_EQ(value->GetNodeType(), c.nodeType);
        EXPECT_EQ(node->GetAsValueExpr()->GetETValueExpr(), value.Get());
    }

    MaterializerSession session;
    ETOrvexMaterializer materializer(&session.Executor());
    BoundStatement bound(session, "SELECT SUM(a) FROM t", 2, {});
    Support::SharedPtr<ETValueExpr> sum =
        materializer.MaterializeValueExpr(bound.First(AE_NT_AGGR_FUNCTION)->GetAsValueExpr());
    EXPECT_EQ(ChildTypes(*sum), (std::vector<int32_t>{18}));
}

}  // namespace
}  // namespace Orvex::SQLEngine
