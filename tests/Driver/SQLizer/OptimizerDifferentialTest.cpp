// The optimizer and the generator checked by results: each statement is built once, written as HiveQL
// as built and again after the optimizer rewrote a copy of it, and both texts run on the test server over
// small tables with NULLs; both must return the rows SQLite gives for the statement as written (the
// server runs it as it stands), in any order.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AEProcessor/AEOptimizer/AEOrvexOptimizer.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/DSIExt/DSIExtPassdownInformation.h"
#include "tests/Driver/SQLizer/SQLizerJoinFixture.h"
#include "tests/SQLEngine/AEManipulator/PlanText.h"

namespace Orvex::SparkODBC {
namespace {

using Testing::SQLizerJoinFixture;

struct OptimizerShape {
    const char* name;
    const char* sql;
    // The one parameter's value, when the statement has a marker.
    const int32_t* parameter = nullptr;
    // The statement in SQLite's words, where they differ.
    const char* reference = nullptr;
};

constexpr int32_t kOne = 1;
constexpr int32_t kTwo = 2;

const OptimizerShape kOptimizerShapes[] = {
    // Outer joins nested under cross and inner joins, with WHERE on the null-supplying side.
    {"LeftJoinUnderCrossJoin",
     "SELECT ta.k, tb.b, tc.c FROM ta LEFT JOIN tb ON ta.k = tb.k, tc WHERE tb.b = 100 AND tc.k = ta.k"},
    {"LeftJoinNullSideIsNull",
     "SELECT ta.k, tb.b, tc.c FROM ta LEFT JOIN tb ON ta.k = tb.k, tc WHERE tb.b IS NULL"},
    {"RightJoinUnderInnerJoin",
     "SELECT ta.a, tb.k, tc.c FROM ta RIGHT JOIN tb ON ta.k = tb.k INNER JOIN tc ON tb.k = tc.k WHERE ta.a "
     "IS NULL"},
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
    {"InList", "SELECT ta.k, tb.b FROM ta, tb WHERE ta.k = tb.k AND ta.a IN (10, 30)"},
    {"InSubquery",
     "SELECT ta.k, tb.b FROM ta, tb WHERE ta.k = tb.k AND ta.k IN (SELECT tc.k FROM tc WHERE tc.c > 500)"},
    {"CorrelatedExists",
     "SELECT ta.k, tb.b FROM ta, tb WHERE ta.k = tb.k AND EXISTS (SELECT 1 FROM tc WHERE tc.k = ta.k AND "
     "tc.c > 500)"},
    {"CorrelatedNotExists",
     "SELECT ta.k, tb.b FROM ta LEFT JOIN tb ON ta.k = tb.k WHERE NOT EXISTS (SELECT 1 FROM tc WHERE tc.k = "
     "tb.k)"},
    {"InSubqueryOverJoin",
     "SELECT ta.k FROM ta WHERE ta.k IN (SELECT tb.k FROM tb, tc WHERE tb.k = tc.k AND tc.c > 500)"},
    {"ExistsReadsAFilteredOperand",
     "SELECT ta.k, tb.b FROM ta, tb WHERE ta.k = tb.k AND tb.b > 100 AND ta.a = 10 AND EXISTS (SELECT 1 FROM "
     "tc WHERE tc.k = tb.k OR tc.k = ta.k)"},
    {"CorrelatedScalar",
     "SELECT ta.k, ta.a FROM ta, td WHERE ta.k = td.k AND ta.a < (SELECT MAX(tb.b) FROM tb WHERE tb.k = "
     "ta.k)"},
    {"DerivedTableWithJoin",
     "SELECT x.k, td.d FROM (SELECT ta.k, tb.b FROM ta, tb WHERE ta.k = tb.k AND tb.b > 100) x, td WHERE x.k "
     "= td.k"},
    // Inner join conditions that cannot stay in ON, under a product below an outer join: they belong to
    // the inner join, below the outer join's NULL-extended rows.
    {"NonEquiInnerJoinUnderCrossJoinBelowRightJoin",
     "SELECT ta.a, tb.b, td.d FROM ta JOIN tb ON ta.k = tb.k AND tb.b > 150 CROSS JOIN tc RIGHT JOIN td ON "
     "tb.k = td.k"},
    {"NonEquiInnerJoinUnderCrossJoinBelowFullJoin",
     "SELECT ta.a, tb.b, tc.c, td.d FROM ta JOIN tb ON ta.k < tb.k CROSS JOIN tc FULL OUTER JOIN td ON tc.k "
     "= td.k"},
    {"NonEquiInnerJoinUnderCrossJoinBelowLeftJoin",
     "SELECT ta.a, tb.b, td.d FROM td LEFT JOIN (ta CROSS JOIN tb JOIN tc ON tb.k = tc.k AND tc.c > 1000) ON "
     "tb.k = td.k"},
    {"NonEquiInnerJoinUnderTwoCrossJoinsBelowRightJoin",
     "SELECT ta.a, tb.b, tc.c, td.d FROM ta JOIN tb ON ta.k = tb.k AND ta.a <> tb.b CROSS JOIN tc CROSS JOIN "
     "td RIGHT JOIN tb tb2 ON tb2.k = td.k"},
    // Chains of joins, written in a row.
    {"OuterJoinChain",
     "SELECT ta.a, tb.b, tc.c, td.d FROM ta LEFT JOIN tb ON ta.k = tb.k RIGHT JOIN tc ON tb.k = tc.k FULL "
     "OUTER JOIN td ON tc.k = td.k"},
    {"NonEquiJoinInChainBelowLeftJoin",
     "SELECT ta.a, tb.b, tc.c, td.d FROM ta JOIN tb ON ta.k < tb.k JOIN tc ON tb.k = tc.k LEFT JOIN td ON "
     "tc.k = td.k"},
    // A join on the right of a product or of another join is one operand: written in a row, the
    // server would join its left table to what stands before it.
    {"RightJoinOnTheRightOfCrossJoin",
     "SELECT ta.a, tb.b, td.d FROM ta CROSS JOIN (tb RIGHT OUTER JOIN td ON tb.k = td.k)"},
    {"CountOverAJoinOnTheRightOfCrossJoin",
     "SELECT COUNT(*) FROM ta CROSS JOIN (tb RIGHT OUTER JOIN td ON tb.k = td.k)"},
    {"FullJoinOnTheRightOfCrossJoin",
     "SELECT ta.a, tb.b, td.d FROM ta CROSS JOIN (tb FULL OUTER JOIN td ON tb.k = td.k)"},
    {"JoinOnTheRightOfCrossJoinUnderJoin",
     "SELECT ta.a, tb.b, tc.c, td.d FROM ta JOIN (tb CROSS JOIN (tc LEFT JOIN td ON tc.k = td.k)) ON ta.k = "
     "tb.k"},
    // Each derived table of a chain nested to the right passes on only what the blocks above it read.
    {"ChainNestedToTheRight",
     "SELECT ta.a, td.d FROM ta LEFT JOIN (tb LEFT JOIN (tc RIGHT JOIN td ON tc.k = td.k) ON tb.k = td.k) ON "
     "ta.k = tb.k"},
    {"NestedJoinReadByACorrelatedSubquery",
     "SELECT ta.k, tc.c FROM ta JOIN (tb JOIN tc ON tb.k = tc.k) ON ta.k = tb.k WHERE EXISTS (SELECT 1 FROM "
     "td "
     "WHERE td.k > tc.k + 3)"},
    // A TOP subquery sorted by a column it does not select still reads as one column. SQLite has LIMIT
    // where the statement has TOP.
    {"TopSortedByAnotherColumnInIn",
     "SELECT ta.k, ta.a FROM ta WHERE ta.k IN (SELECT TOP 2 tb.k FROM tb WHERE tb.k IS NOT NULL ORDER BY "
     "tb.b DESC)",
     nullptr,
     "SELECT ta.k, ta.a FROM ta WHERE ta.k IN (SELECT tb.k FROM tb WHERE tb.k IS NOT NULL ORDER BY tb.b DESC "
     "LIMIT 2)"},
    {"TopOverGroupsSortedByAnAggregateInIn",
     "SELECT ta.k, ta.s FROM ta WHERE ta.s IN (SELECT TOP 2 tb.s FROM tb WHERE tb.s IS NOT NULL GROUP BY "
     "tb.s ORDER BY SUM(tb.b) DESC)",
     nullptr,
     "SELECT ta.k, ta.s FROM ta WHERE ta.s IN (SELECT tb.s FROM tb WHERE tb.s IS NOT NULL GROUP BY tb.s "
     "ORDER "
     "BY SUM(tb.b) DESC LIMIT 2)"},
    {"TopSortedByAnotherColumnAsScalar",
     "SELECT ta.k, (SELECT TOP 1 tc.c FROM tc WHERE tc.k IS NOT NULL ORDER BY tc.k DESC) FROM ta", nullptr,
     "SELECT ta.k, (SELECT tc.c FROM tc WHERE tc.k IS NOT NULL ORDER BY tc.k DESC LIMIT 1) FROM ta"},
    {"TopSortedByAnotherColumnAsDerivedTable",
     "SELECT * FROM (SELECT TOP 2 tb.k, tb.s FROM tb WHERE tb.b IS NOT NULL ORDER BY tb.b DESC) x", nullptr,
     "SELECT * FROM (SELECT tb.k, tb.s FROM tb WHERE tb.b IS NOT NULL ORDER BY tb.b DESC LIMIT 2) x"},
    {"GroupedWithHaving",
     "SELECT ta.s, COUNT(*) FROM ta, tb WHERE ta.k = tb.k AND tb.b > 0 GROUP BY ta.s HAVING COUNT(*) > 0"},
};

class OptimizerDifferential : public SQLizerJoinFixture {
protected:
    // The statement as SQLite runs it, with the parameter's value in place of the marker.
    static std::string AsWritten(const OptimizerShape& shape) {
        std::string sql = shape.reference != nullptr ? shape.reference : shape.sql;
        const size_t marker = sql.find('?');
        if (marker != std::string::npos) {
            sql.replace(marker, 1, std::to_string(*shape.parameter));
        }
        return sql;
    }

    SQLEngine::DSIExtPassdownInformation m_information;
};

TEST_F(OptimizerDifferential, OptimizedPlansReturnTheSameRows) {
    for (const OptimizerShape& shape : kOptimizerShapes) {
        SCOPED_TRACE(std::string(shape.name) + ": " + shape.sql);
        SQLEngine::AEStatement* built = Prepare(shape.sql);
        ASSERT_NE(built, nullptr);
        Support::AutoPtr<SQLEngine::AEStatement> optimized(built->Clone());
        SQLEngine::DSIExtExecutorContext executor(
            Support::SharedPtr<SQLEngine::DSIExtDataEngineContext>(m_bench.Engine().Context()), nullptr);
        executor.SetPassdownInformation(&m_information);
        SQLEngine::AEOrvexOptimizer(&executor, 1).Optimize(optimized.get());
        const std::string plan = SQLEngine::Testing::PlanText(optimized.get());
        const std::vector<std::string> expected = SortedRows(AsWritten(shape));
        const std::string before = HiveQL(built, shape.sql, shape.parameter);
        EXPECT_EQ(SortedRows(before), expected) << "as built: " << before;
        const std::string after = HiveQL(optimized.get(), shape.sql, shape.parameter);
        EXPECT_EQ(SortedRows(after), expected) << "plan " << plan << "\nafter: " << after;
    }
}

}  // namespace
}  // namespace Orvex::SparkODBC
