// A filter that stands on one operand of a join, or directly above an outer join that is itself an
// operand: the driver's generator must write it as a block the server accepts, and the columns read
// above it must reach through that block. Each statement is built from SQL, its conditions are moved
// onto the operands as the optimizer moves them, and the HiveQL written for the result must return
// the rows of the same plan written by hand.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AEManipulator/AETreeManipulator.h"
#include "tests/Driver/SQLizer/SQLizerJoinFixture.h"
#include "tests/SQLEngine/AEManipulator/ManipulatorTestSupport.h"

namespace Orvex::SparkODBC {
namespace {

using SQLEngine::Testing::FindCondition;
using SQLEngine::Testing::FindRelation;
using SQLEngine::Testing::PlanText;

// A condition of the statement, by its short text, and the relation it moves onto.
struct FilterMove {
    const char* condition;
    const char* target;
};

struct FilteredOperandCase {
    const char* name;
    const char* sql;
    std::vector<FilterMove> moves;
    // The plan after the moves, so that each case shows the shape it writes.
    const char* plan;
    // The same plan in SQL the test server runs as it stands.
    const char* reference;
};

const FilteredOperandCase kFilteredOperandCases[] = {
    {"InnerJoinLeftOperand",
     "SELECT ta.k, ta.a, tb.b FROM ta JOIN tb ON ta.k = tb.k WHERE ta.a = 10",
     {{"ta.a=10", "ta"}},
     "Q(P(J(S(ta, ta.a=10), tb, ta.k=tb.k)))",
     "SELECT x.k, x.a, tb.b FROM (SELECT * FROM ta WHERE a = 10) x JOIN tb ON x.k = tb.k"},
    {"LeftJoinNullSupplyingOperand",
     "SELECT ta.k, tb.k, tb.b FROM ta LEFT JOIN tb ON ta.k = tb.k WHERE tb.b > 100",
     {{"tb.b>100", "tb"}},
     "Q(P(LJ(ta, S(tb, tb.b>100), ta.k=tb.k)))",
     "SELECT ta.k, y.k, y.b FROM ta LEFT JOIN (SELECT * FROM tb WHERE b > 100) y ON ta.k = y.k"},
    {"RightJoinNullSupplyingOperand",
     "SELECT ta.k, ta.s, tb.b FROM ta RIGHT JOIN tb ON ta.k = tb.k WHERE ta.s = 'x'",
     {{"ta.s=x", "ta"}},
     "Q(P(RJ(S(ta, ta.s=x), tb, ta.k=tb.k)))",
     "SELECT x.k, x.s, tb.b FROM (SELECT * FROM ta WHERE s = 'x') x RIGHT JOIN tb ON x.k = tb.k"},
    {"FullJoinBothOperands",
     "SELECT ta.k, tb.k, ta.a, tb.b FROM ta FULL OUTER JOIN tb ON ta.k = tb.k WHERE ta.a > 10 AND tb.b < 300",
     {{"ta.a>10", "ta"}, {"tb.b<300", "tb"}},
     "Q(P(FJ(S(ta, ta.a>10), S(tb, tb.b<300), ta.k=tb.k)))",
     "SELECT x.k, y.k, x.a, y.b FROM (SELECT * FROM ta WHERE a > 10) x FULL OUTER JOIN (SELECT * FROM tb "
     "WHERE b < 300) y ON x.k = y.k"},
    {"CrossJoinOperand",
     "SELECT ta.k, tc.c FROM ta, tc WHERE tc.c > 1000",
     {{"tc.c>1000", "tc"}},
     "Q(P(X(ta, S(tc, tc.c>1000))))",
     "SELECT ta.k, z.c FROM ta CROSS JOIN (SELECT * FROM tc WHERE c > 1000) z"},
    {"OperandOfANestedJoin",
     "SELECT ta.k, tb.b, tc.c FROM ta LEFT JOIN (tb JOIN tc ON tb.k = tc.k) ON ta.k = tb.k WHERE tc.c > 500",
     {{"tc.c>500", "tc"}},
     "Q(P(LJ(ta, J(tb, S(tc, tc.c>500), tb.k=tc.k), ta.k=tb.k)))",
     "SELECT ta.k, n.b, n.c FROM ta LEFT JOIN (SELECT tb.k AS k, tb.b AS b, z.c AS c FROM tb JOIN (SELECT * "
     "FROM tc WHERE c > 500) z ON tb.k = z.k) n ON ta.k = n.k"},
    // The outer join's condition is written in WHERE: a column of the filtered table is read two
    // blocks up.
    {"OperandUnderAChainWithAConditionInWhere",
     "SELECT ta.k, tb.b, tc.c FROM ta JOIN tb ON ta.k = tb.k JOIN tc ON tb.k < tc.k WHERE tb.b >= 110",
     {{"tb.b>=110", "tb"}},
     "Q(P(J(J(ta, S(tb, tb.b>=110), ta.k=tb.k), tc, tb.k<tc.k)))",
     "SELECT ta.k, y.b, tc.c FROM ta JOIN (SELECT * FROM tb WHERE b >= 110) y ON ta.k = y.k JOIN tc ON y.k < "
     "tc.k"},
    {"AboveAnOuterJoinUnderAnInnerJoin",
     "SELECT ta.k, tb.b, tc.c FROM ta LEFT JOIN tb ON ta.k = tb.k JOIN tc ON ta.k = tc.k WHERE tb.b IS NULL",
     {{"NullPredicate(tb.b)", "LJ(ta, tb, ta.k=tb.k)"}},
     "Q(P(J(S(LJ(ta, tb, ta.k=tb.k), NullPredicate(tb.b)), tc, ta.k=tc.k)))",
     "SELECT ta.k, tb.b, tc.c FROM ta LEFT JOIN tb ON ta.k = tb.k JOIN tc ON ta.k = tc.k WHERE tb.b IS NULL"},
    {"AboveAnOuterJoinOnTheNullSupplyingSide",
     "SELECT ta.k, tb.b, tc.c FROM ta LEFT JOIN (tb LEFT JOIN tc ON tb.k = tc.k) ON ta.k = tb.k WHERE tc.c "
     "IS "
     "NULL",
     {{"NullPredicate(tc.c)", "LJ(tb, tc, tb.k=tc.k)"}},
     "Q(P(LJ(ta, S(LJ(tb, tc, tb.k=tc.k), NullPredicate(tc.c)), ta.k=tb.k)))",
     "SELECT ta.k, n.b, n.c FROM ta LEFT JOIN (SELECT tb.k AS k, tb.b AS b, tc.c AS c FROM tb LEFT JOIN tc "
     "ON "
     "tb.k = tc.k WHERE tc.c IS NULL) n ON ta.k = n.k"},
    // No filter: a product on the null-supplying side must stay inside the outer join.
    {"ProductOnTheNullSupplyingSide",
     "SELECT ta.k, tb.b, tc.c FROM ta LEFT JOIN (tb CROSS JOIN tc) ON ta.k = tb.k",
     {},
     "Q(P(LJ(ta, X(tb, tc), ta.k=tb.k)))",
     "SELECT ta.k, n.b, n.c FROM ta LEFT JOIN (SELECT tb.k AS k, tb.b AS b, tc.c AS c FROM tb CROSS JOIN tc) "
     "n "
     "ON ta.k = n.k"},
    {"GroupedOverAnOperandFilteredBySubquery",
     "SELECT tb.s, COUNT(*) FROM ta JOIN tb ON ta.k = tb.k WHERE tb.k IN (SELECT tc.k FROM tc) GROUP BY tb.s",
     {{"InPredicate(tb.k)", "tb"}},
     "Q(P(G(J(ta, S(tb, InPredicate(tb.k)), ta.k=tb.k))))",
     "SELECT y.s, COUNT(*) FROM ta JOIN (SELECT * FROM tb WHERE k IN (SELECT k FROM tc)) y ON ta.k = y.k "
     "GROUP BY y.s"},
    {"OperandInsideAnInSubquery",
     "SELECT ta.k FROM ta WHERE ta.k IN (SELECT tb.k FROM tb JOIN tc ON tb.k = tc.k WHERE tc.c > 500)",
     {{"tc.c>500", "tc"}},
     "Q(P(S(ta, InPredicate(ta.k))))",
     "SELECT ta.k FROM ta WHERE ta.k IN (SELECT tb.k FROM tb JOIN (SELECT * FROM tc WHERE c > 500) z ON tb.k "
     "= z.k)"},
    {"OperandReadByACorrelatedSubquery",
     "SELECT ta.k, tb.b FROM ta JOIN tb ON ta.k = tb.k WHERE tb.b > 100 AND EXISTS (SELECT 1 FROM tc WHERE "
     "tc.k = tb.k)",
     {{"tb.b>100", "tb"}},
     "Q(P(S(J(ta, S(tb, tb.b>100), ta.k=tb.k), ExistsPredicate(expr))))",
     "SELECT ta.k, y.b FROM ta JOIN (SELECT * FROM tb WHERE b > 100) y ON ta.k = y.k WHERE EXISTS (SELECT 1 "
     "FROM tc WHERE tc.k = y.k)"},
};

class SOSQLizerFilteredOperand : public Testing::SQLizerJoinFixture {};

TEST_F(SOSQLizerFilteredOperand, FilteredOperandsReturnTheRowsOfThePlanWrittenByHand) {
    for (const FilteredOperandCase& c : kFilteredOperandCases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.sql);
        SQLEngine::AEStatement* statement = Prepare(c.sql);
        ASSERT_NE(statement, nullptr);
        for (const FilterMove& move : c.moves) {
            SQLEngine::AETreeManipulator::PushCondition(nullptr, FindCondition(statement, move.condition),
                                                        FindRelation(statement, move.target));
        }
        ASSERT_EQ(PlanText(statement), c.plan);
        const std::string hiveQL = HiveQL(statement, c.sql);
        EXPECT_EQ(SortedRows(hiveQL), SortedRows(c.reference)) << hiveQL;
    }
}

}  // namespace
}  // namespace Orvex::SparkODBC
