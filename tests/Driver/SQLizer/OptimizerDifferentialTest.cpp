// The optimizer checked by results: each statement is built once, written as HiveQL as built and again
// after the optimizer rewrote a copy of it, and both texts run on the test server over small tables
// with NULLs; the two must return the same rows, in any order. The generator cannot yet write a filter
// that stands on one operand of a join; for such a plan the case gives the plan and the same plan
// written by hand, which must return the rows the statement as built returns.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlext.h>

#include "SQLEngine/AEProcessor/AEOptimizer/AEOrvexOptimizer.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/DSIExt/DSIExtPassdownInformation.h"
#include "Support/AttributeData.h"
#include "tests/Driver/SQLizer/SQLizerTestBench.h"
#include "tests/Driver/SQLizer/SQLizerTestParameter.h"
#include "tests/SQLEngine/AEManipulator/PlanText.h"

namespace Orvex::SparkODBC {
namespace {

using Testing::SQLizerServer;
using Testing::SQLizerTestParameter;

constexpr const char* kOptimizerTables[] = {
    "CREATE TABLE ta (k INT, a INT, s STRING)",
    "INSERT INTO ta VALUES (1, 10, 'x'), (2, NULL, 'y'), (3, 30, NULL), (NULL, 40, 'z'), (5, 10, 'x')",
    "CREATE TABLE tb (k INT, b INT, s STRING)",
    "INSERT INTO tb VALUES (1, 100, 'x'), (2, 200, NULL), (4, NULL, 'w'), (NULL, 300, 'z'), (1, 110, 'y')",
    "CREATE TABLE tc (k INT, c INT)",
    "INSERT INTO tc VALUES (1, 1000), (3, NULL), (4, 4000), (NULL, 5000)",
    "CREATE TABLE td (k INT, d INT)",
    "INSERT INTO td VALUES (2, 7), (3, 8), (NULL, NULL), (5, 9)",
};

struct OptimizerShape {
    const char* name;
    const char* sql;
    // The one parameter's value, when the statement has a marker.
    const int32_t* parameter = nullptr;
    // For a plan with a filter on a join operand: the plan, and the plan written by hand.
    const char* plan = nullptr;
    const char* planSql = nullptr;
};

constexpr int32_t kOne = 1;
constexpr int32_t kTwo = 2;

const OptimizerShape kOptimizerShapes[] = {
    // Outer joins nested under cross and inner joins, with WHERE on the null-supplying side.
    {"LeftJoinUnderCrossJoin",
     "SELECT ta.k, tb.b, tc.c FROM ta LEFT JOIN tb ON ta.k = tb.k, tc WHERE tb.b = 100 AND tc.k = ta.k",
     nullptr, "Q(P(J(S(LJ(ta, tb, ta.k=tb.k), tb.b=100), tc, tc.k=ta.k)))",
     "SELECT x.k, x.b, tc.c FROM (SELECT ta.k AS k, tb.b AS b FROM ta LEFT OUTER JOIN tb ON ta.k = tb.k "
     "WHERE tb.b = 100) x "
     "JOIN tc ON tc.k = x.k"},
    {"LeftJoinNullSideIsNull",
     "SELECT ta.k, tb.b, tc.c FROM ta LEFT JOIN tb ON ta.k = tb.k, tc WHERE tb.b IS NULL", nullptr,
     "Q(P(X(S(LJ(ta, tb, ta.k=tb.k), NullPredicate(tb.b)), tc)))",
     "SELECT x.k, x.b, tc.c FROM (SELECT ta.k AS k, tb.b AS b FROM ta LEFT OUTER JOIN tb ON ta.k = tb.k "
     "WHERE tb.b IS "
     "NULL) x CROSS JOIN tc"},
    {"RightJoinUnderInnerJoin",
     "SELECT ta.a, tb.k, tc.c FROM ta RIGHT JOIN tb ON ta.k = tb.k INNER JOIN tc ON tb.k = tc.k WHERE ta.a "
     "IS NULL",
     nullptr, "Q(P(J(S(RJ(ta, tb, ta.k=tb.k), NullPredicate(ta.a)), tc, tb.k=tc.k)))",
     "SELECT x.a, x.k, tc.c FROM (SELECT ta.a AS a, tb.k AS k FROM ta RIGHT OUTER JOIN tb ON ta.k = tb.k "
     "WHERE ta.a IS "
     "NULL) x JOIN tc ON x.k = tc.k"},
    {"FullJoinUnderCrossJoin",
     "SELECT ta.k, tb.k, tc.c FROM ta FULL OUTER JOIN tb ON ta.k = tb.k, tc WHERE tb.b > 100 OR tc.c IS "
     "NULL"},
    {"NestedLeftJoins",
     "SELECT ta.k, tb.b, tc.c FROM ta LEFT JOIN (tb LEFT JOIN tc ON tb.k = tc.k) ON ta.k = tb.k WHERE tc.c "
     "IS NULL"},
    {"InnerJoinInsideLeftJoin",
     "SELECT ta.k, tb.b, tc.c FROM ta LEFT JOIN (tb INNER JOIN tc ON tb.k = tc.k) ON ta.k = tb.k AND tc.c > "
     "tb.b"},
    {"WhereOverInnerJoinInNullSide",
     "SELECT ta.k, tb.b, tc.c FROM ta LEFT JOIN (tb CROSS JOIN tc) ON ta.k = tb.k WHERE tb.k = tc.k"},
    {"OnConjunctOnNullSide", "SELECT ta.k, tb.b FROM ta LEFT JOIN tb ON ta.k = tb.k AND tb.b > 100"},
    {"OnConjunctOnPreservedSide", "SELECT ta.k, tb.b FROM ta LEFT JOIN tb ON ta.k = tb.k AND ta.a = 10"},
    {"FourTablesReordered",
     "SELECT ta.k, tb.b, tc.c, td.d FROM ta, tb, tc, td WHERE tc.k = td.k AND tc.k + 0 = td.k AND ta.k = "
     "tc.k "
     "AND tb.k = ta.k"},
    // Conjuncts of constants and of parameters only, in WHERE and ON.
    {"ConstantFalseOverRightJoin", "SELECT ta.k, tb.b FROM ta RIGHT JOIN tb ON ta.k = tb.k WHERE 1 = 2"},
    {"ConstantInLeftJoinOn", "SELECT ta.k, tb.b FROM ta LEFT JOIN tb ON ta.k = tb.k AND 1 = 2"},
    {"ConstantOrJoin", "SELECT ta.k, tb.k FROM ta, tb WHERE 1 = 0 OR ta.k = tb.k"},
    {"ParameterFalseOverRightJoin", "SELECT ta.k, tb.b FROM ta RIGHT JOIN tb ON ta.k = tb.k WHERE ? = 1",
     &kTwo},
    {"ParameterTrueOverRightJoin", "SELECT ta.k, tb.b FROM ta RIGHT JOIN tb ON ta.k = tb.k WHERE ? = 1",
     &kOne},
    {"ParameterInLeftJoinOn", "SELECT ta.k, tb.b FROM ta LEFT JOIN tb ON ta.k = tb.k AND ? = 1", &kTwo},
    {"ParameterInInnerJoinOn", "SELECT ta.k, tb.b FROM ta INNER JOIN tb ON ta.k = tb.k AND ? = 1", &kOne},
    // NOT over AND and OR, in CASE and in predicates.
    {"NotOverAndInCase",
     "SELECT ta.k, tb.b, CASE WHEN NOT (ta.a > 10 AND tb.b < 200) THEN 1 ELSE 0 END FROM ta, tb WHERE ta.k = "
     "tb.k"},
    {"NotOverOr", "SELECT ta.k, tb.b FROM ta, tb WHERE NOT (ta.k = tb.k OR tb.b IS NULL)"},
    {"NotOverAnd", "SELECT ta.k, tb.b FROM ta, tb WHERE NOT (ta.a = 10 AND tb.b = 100) AND ta.k = tb.k"},
    {"NotOverComparisonOnNullSide",
     "SELECT ta.k, tb.b FROM ta LEFT JOIN tb ON ta.k = tb.k WHERE NOT (tb.b = 100)"},
    {"NotInOrUnderLeftJoin",
     "SELECT ta.k, tb.b FROM ta LEFT JOIN tb ON ta.k = tb.k WHERE NOT (ta.a = 10 OR tb.b > 150)"},
    // IN, EXISTS and correlated subqueries.
    {"InList", "SELECT ta.k, tb.b FROM ta, tb WHERE ta.k = tb.k AND ta.a IN (10, 30)", nullptr,
     "Q(P(J(S(ta, InPredicate(ta.a)), tb, ta.k=tb.k)))",
     "SELECT x.k, tb.b FROM (SELECT * FROM ta WHERE ta.a IN (10, 30)) x JOIN tb ON x.k = tb.k"},
    {"InSubquery",
     "SELECT ta.k, tb.b FROM ta, tb WHERE ta.k = tb.k AND ta.k IN (SELECT tc.k FROM tc WHERE tc.c > 500)"},
    {"CorrelatedExists",
     "SELECT ta.k, tb.b FROM ta, tb WHERE ta.k = tb.k AND EXISTS (SELECT 1 FROM tc WHERE tc.k = ta.k AND "
     "tc.c > 500)"},
    {"CorrelatedNotExists",
     "SELECT ta.k, tb.b FROM ta LEFT JOIN tb ON ta.k = tb.k WHERE NOT EXISTS (SELECT 1 FROM tc WHERE tc.k = "
     "tb.k)"},
    {"CorrelatedScalar",
     "SELECT ta.k, ta.a FROM ta, td WHERE ta.k = td.k AND ta.a < (SELECT MAX(tb.b) FROM tb WHERE tb.k = "
     "ta.k)"},
    {"DerivedTableWithJoin",
     "SELECT x.k, td.d FROM (SELECT ta.k, tb.b FROM ta, tb WHERE ta.k = tb.k AND tb.b > 100) x, td WHERE x.k "
     "= td.k",
     nullptr, "Q(P(J(SQ(P(J(ta, S(tb, tb.b>100), ta.k=tb.k))), td, x.k=td.k)))",
     "SELECT x.k, td.d FROM (SELECT ta.k AS k, y.b AS b FROM ta JOIN (SELECT * FROM tb WHERE tb.b > 100) y "
     "ON ta.k = "
     "y.k) x JOIN td ON x.k = td.k"},
    {"GroupedWithHaving",
     "SELECT ta.s, COUNT(*) FROM ta, tb WHERE ta.k = tb.k AND tb.b > 0 GROUP BY ta.s HAVING COUNT(*) > 0",
     nullptr, "Q(P(S(G(J(ta, S(tb, tb.b>0), ta.k=tb.k)), expr>0)))",
     "SELECT ta.s, COUNT(*) FROM ta JOIN (SELECT * FROM tb WHERE tb.b > 0) y ON ta.k = y.k GROUP BY ta.s "
     "HAVING "
     "COUNT(*) > 0"},
};

class OptimizerDifferential : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_server = new SQLizerServer();
        for (const char* statement : kOptimizerTables) {
            std::string error;
            s_server->Rows(statement, error);
            ASSERT_EQ(error, "") << statement;
        }
    }
    static void TearDownTestSuite() {
        delete s_server;
        s_server = nullptr;
    }

    OptimizerDifferential() {
        namespace C = DSI::Testing;
        SQLEngine::Testing::BuilderEngine& engine = m_bench.Engine();
        engine.AddTable(u"ta", {{u"k", C::kInteger}, {u"a", C::kInteger}, {u"s", C::kVarChar}});
        engine.AddTable(u"tb", {{u"k", C::kInteger}, {u"b", C::kInteger}, {u"s", C::kVarChar}});
        engine.AddTable(u"tc", {{u"k", C::kInteger}, {u"c", C::kInteger}});
        engine.AddTable(u"td", {{u"k", C::kInteger}, {u"d", C::kInteger}});
        engine.Engine().SetProperty(3, Support::AttributeData::MakeNewWString(Support::orvex_wstring(u"Y")));
    }

    // The statement's HiveQL with the parameter written in.
    std::string HiveQL(SQLEngine::AEStatement* statement, const OptimizerShape& shape) {
        SQLEngine::Testing::LimitProperties limits;
        SQLEngine::PSLimitChecker checker(limits.Lookup(), true, true);
        const std::string sql = shape.sql;
        SQLEngine::PSParseTreeBuilder parser(
            &checker,
            Support::orvex_wstring(sql.data(), static_cast<int32_t>(sql.size()), Support::ENC_UTF8));
        Testing::ApplySQLizerHiveVersion("1.2", m_settings);
        SOSQLizer sqlizer(statement, parser.Parse(), nullptr, nullptr, &m_settings, std::string());
        SQLizerTestParameter value =
            SQLizerTestParameter::Value(SQL_INTEGER, shape.parameter ? *shape.parameter : 0);
        std::vector<DSI::IParameterSource*> sources{&value};
        if (shape.parameter != nullptr) {
            sqlizer.in_paramSources(&sources);
        }
        std::string text;
        sqlizer.Generate(text);
        return text;
    }

    static bool HasFilterOnJoinOperand(SQLEngine::AENode* root) {
        for (SQLEngine::AETreeWalker walker(root); walker.HasMore();) {
            SQLEngine::AENode* node = walker.GetNext();
            const SQLEngine::AENode* parent = node->GetParent();
            if (node->GetNodeType() == SQLEngine::AE_NT_SELECT && parent != nullptr &&
                (parent->GetNodeType() == SQLEngine::AE_NT_JOIN ||
                 parent->GetNodeType() == SQLEngine::AE_NT_CROSS_JOIN)) {
                return true;
            }
        }
        return false;
    }

    // The rows, sorted, so that two results compare as multisets.
    static std::vector<std::string> SortedRows(const std::string& hiveQL) {
        std::string error;
        const std::string rows = s_server->Rows(hiveQL, error);
        EXPECT_EQ(error, "") << hiveQL;
        std::vector<std::string> sorted;
        size_t start = 0;
        while (!rows.empty() && start <= rows.size()) {
            const size_t end = std::min(rows.find(';', start), rows.size());
            sorted.push_back(rows.substr(start, end - start));
            start = end + 1;
        }
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }

    Testing::SQLizerTestBench m_bench;
    SOConnectionSettings m_settings;
    SQLEngine::DSIExtPassdownInformation m_information;
    static SQLizerServer* s_server;
};

SQLizerServer* OptimizerDifferential::s_server = nullptr;

TEST_F(OptimizerDifferential, OptimizedPlansReturnTheSameRows) {
    for (const OptimizerShape& shape : kOptimizerShapes) {
        SCOPED_TRACE(std::string(shape.name) + ": " + shape.sql);
        SQLEngine::AEStatement* built = m_bench.Engine().Prepare(shape.sql);
        ASSERT_NE(built, nullptr);
        Support::AutoPtr<SQLEngine::AEStatement> optimized(built->Clone());
        SQLEngine::DSIExtExecutorContext executor(
            Support::SharedPtr<SQLEngine::DSIExtDataEngineContext>(m_bench.Engine().Context()), nullptr);
        executor.SetPassdownInformation(&m_information);
        SQLEngine::AEOrvexOptimizer(&executor, 1).Optimize(optimized.get());
        const std::string plan = SQLEngine::Testing::PlanText(optimized.get());
        const std::string before = HiveQL(built, shape);
        const std::vector<std::string> expected = SortedRows(before);
        if (HasFilterOnJoinOperand(optimized.get())) {
            ASSERT_NE(shape.plan, nullptr) << plan;
            EXPECT_EQ(plan, shape.plan);
            EXPECT_EQ(SortedRows(shape.planSql), expected) << shape.planSql;
            continue;
        }
        EXPECT_EQ(shape.plan, nullptr) << "the generator writes this plan: compare it by results";
        const std::string after = HiveQL(optimized.get(), shape);
        EXPECT_EQ(SortedRows(after), expected)
            << "plan " << plan << "\nbefore: " << before << "\nafter: " << after;
    }
}

}  // namespace
}  // namespace Orvex::SparkODBC
