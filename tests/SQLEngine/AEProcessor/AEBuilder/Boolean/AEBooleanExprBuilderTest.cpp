// Conditions from SQL text: how AND, OR and NOT are shaped, each predicate form, and BETWEEN rewritten.
#include <gtest/gtest.h>

#include "tests/SQLEngine/AEProcessor/AEBuilder/BuilderSubtreeSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Testing::BuilderEngine;
using Testing::SubtreeCase;

class BooleanExprBuilder : public testing::Test {
protected:
    void SetUp() override {
        m_engine.AddTable(u"t", {{u"a"}, {u"b"}, {u"c"}, {u"d"}, {u"s", DSI::Testing::kVarChar}});
        m_engine.AddTable(u"u", {{u"x"}, {u"y"}});
    }

    BuilderEngine m_engine;
};

// Only AND operands move: nested conjunctions end in the right operand, later terms first.
TEST_F(BooleanExprBuilder, ConnectivesLeanConjunctionsRight) {
    const SubtreeCase cases[] = {
        {"SELECT a FROM t WHERE a = 1 AND b = 2",
         "AESelect(AETable: db.t, AEAnd(AEComparison: EQ(AEValueList(AEColumn: db.t.a), "
         "AEValueList(AELiteral: 1; Unsigned Integer Literal)), AEComparison: EQ(AEValueList(AEColumn: "
         "db.t.b), AEValueList(AELiteral: 2; Unsigned Integer Literal))))"},
        {"SELECT a FROM t WHERE (a = 1 AND b = 2) AND c = 3",
         "AESelect(AETable: db.t, AEAnd(AEComparison: EQ(AEValueList(AEColumn: db.t.c), "
         "AEValueList(AELiteral: 3; Unsigned Integer Literal)), AEAnd(AEComparison: EQ(AEValueList(AEColumn: "
         "db.t.a), AEValueList(AELiteral: 1; Unsigned Integer Literal)), AEComparison: "
         "EQ(AEValueList(AEColumn: db.t.b), AEValueList(AELiteral: 2; Unsigned Integer Literal)))))"},
        {"SELECT a FROM t WHERE (a = 1 AND b = 2) AND (c = 3 AND d = 4)",
         "AESelect(AETable: db.t, AEAnd(AEComparison: EQ(AEValueList(AEColumn: db.t.d), "
         "AEValueList(AELiteral: 4; Unsigned Integer Literal)), AEAnd(AEComparison: EQ(AEValueList(AEColumn: "
         "db.t.c), AEValueList(AELiteral: 3; Unsigned Integer Literal)), AEAnd(AEComparison: "
         "EQ(AEValueList(AEColumn: db.t.a), AEValueList(AELiteral: 1; Unsigned Integer Literal)), "
         "AEComparison: EQ(AEValueList(AEColumn: db.t.b), AEValueList(AELiteral: 2; Unsigned Integer "
         "Literal))))))"},
        {"SELECT a FROM t WHERE (a = 1 AND b = 2) OR (c = 3 AND d = 4)",
         "AESelect(AETable: db.t, AEOr(AEAnd(AEComparison: EQ(AEValueList(AEColumn: db.t.c), "
         "AEValueList(AELiteral: 3; Unsigned Integer Literal)), AEComparison: EQ(AEValueList(AEColumn: "
         "db.t.d), AEValueList(AELiteral: 4; Unsigned Integer Literal))), AEAnd(AEComparison: "
         "EQ(AEValueList(AEColumn: db.t.a), AEValueList(AELiteral: 1; Unsigned Integer Literal)), "
         "AEComparison: EQ(AEValueList(AEColumn: db.t.b), AEValueList(AELiteral: 2; Unsigned Integer "
         "Literal)))))"},
        {"SELECT a FROM t WHERE a = 1 OR b = 2 OR c = 3",
         "AESelect(AETable: db.t, AEOr(AEOr(AEComparison: EQ(AEValueList(AEColumn: db.t.a), "
         "AEValueList(AELiteral: 1; Unsigned Integer Literal)), AEComparison: EQ(AEValueList(AEColumn: "
         "db.t.b), AEValueList(AELiteral: 2; Unsigned Integer Literal))), AEComparison: "
         "EQ(AEValueList(AEColumn: db.t.c), AEValueList(AELiteral: 3; Unsigned Integer Literal))))"},
        {"SELECT a FROM t WHERE a = 1 OR (b = 2 AND c = 3)",
         "AESelect(AETable: db.t, AEOr(AEComparison: EQ(AEValueList(AEColumn: db.t.a), "
         "AEValueList(AELiteral: 1; Unsigned Integer Literal)), AEAnd(AEComparison: EQ(AEValueList(AEColumn: "
         "db.t.b), AEValueList(AELiteral: 2; Unsigned Integer Literal)), AEComparison: "
         "EQ(AEValueList(AEColumn: db.t.c), AEValueList(AELiteral: 3; Unsigned Integer Literal)))))"},
        {"SELECT a FROM t WHERE NOT (NOT a = 1)",
         "AESelect(AETable: db.t, AENot(AENot(AEComparison: EQ(AEValueList(AEColumn: db.t.a), "
         "AEValueList(AELiteral: 1; Unsigned Integer Literal)))))"},
    };
    Testing::ExpectSubtrees(m_engine, AE_NT_SELECT, cases);
}

TEST_F(BooleanExprBuilder, PredicatesBuildTheirNodes) {
    const SubtreeCase cases[] = {
        {"SELECT a FROM t WHERE a <> b",
         "AESelect(AETable: db.t, AEComparison: NE(AEValueList(AEColumn: db.t.a), AEValueList(AEColumn: "
         "db.t.b)))"},
        {"SELECT a FROM t WHERE (a, b) = (1, 2)",
         "AESelect(AETable: db.t, AEComparison: EQ(AEValueList(AEColumn: db.t.a, AEColumn: db.t.b), "
         "AEValueList(AELiteral: 1; Unsigned Integer Literal, AELiteral: 2; Unsigned Integer Literal)))"},
        {"SELECT a FROM t WHERE a >= ALL (SELECT x FROM u)",
         "AESelect(AETable: db.t, AEQuantifiedComparison: GE(AEValueList(AEColumn: db.t.a), AESubQuery: "
         "(AEProject(AETable: db.u, AEValueList(AEColumn: db.u.x)))))"},
        {"SELECT a FROM t WHERE a < ANY (SELECT x FROM u)",
         "AESelect(AETable: db.t, AEQuantifiedComparison: LT(AEValueList(AEColumn: db.t.a), AESubQuery: "
         "(AEProject(AETable: db.u, AEValueList(AEColumn: db.u.x)))))"},
        {"SELECT a FROM t WHERE EXISTS (SELECT x, y FROM u)",
         "AESelect(AETable: db.t, AEExistsPredicate(AESubQuery: (AEProject(AETable: db.u, "
         "AEValueList(AEColumn: db.u.x, AEColumn: db.u.y)))))"},
        {"SELECT a FROM t WHERE a IS NULL",
         "AESelect(AETable: db.t, AENullPredicate(AEValueList(AEColumn: db.t.a)))"},
        {"SELECT a FROM t WHERE a IS NOT NULL",
         "AESelect(AETable: db.t, AENot(AENullPredicate(AEValueList(AEColumn: db.t.a))))"},
        {"SELECT a FROM t WHERE s LIKE 'x%'",
         "AESelect(AETable: db.t, AELikePredicate(AEColumn: db.t.s, AELiteral: x%; Character String "
         "Literal))"},
        {"SELECT a FROM t WHERE s NOT LIKE 'x!%' ESCAPE '!'",
         "AESelect(AETable: db.t, AENot(AELikePredicate(AEColumn: db.t.s, AELiteral: x!%; Character String "
         "Literal, AELiteral: !; Character String Literal)))"},
        {"SELECT a FROM t WHERE a IN (1, 2, 3)",
         "AESelect(AETable: db.t, AEInPredicate(AEValueList(AEColumn: db.t.a), AEValueList(AELiteral: 1; "
         "Unsigned Integer Literal, AELiteral: 2; Unsigned Integer Literal, AELiteral: 3; Unsigned Integer "
         "Literal)))"},
        {"SELECT a FROM t WHERE a NOT IN (SELECT x FROM u)",
         "AESelect(AETable: db.t, AENot(AEInPredicate(AEValueList(AEColumn: db.t.a), AESubQuery: "
         "(AEProject(AETable: db.u, AEValueList(AEColumn: db.u.x))))))"},
    };
    Testing::ExpectSubtrees(m_engine, AE_NT_SELECT, cases);
}

TEST_F(BooleanExprBuilder, BetweenBecomesTwoComparisons) {
    const SubtreeCase cases[] = {
        {"SELECT a FROM t WHERE a BETWEEN 1 AND 5",
         "AESelect(AETable: db.t, AEAnd(AEComparison: GE(AEValueList(AEColumn: db.t.a), "
         "AEValueList(AELiteral: 1; Unsigned Integer Literal)), AEComparison: LE(AEValueList(AEColumn: "
         "db.t.a), AEValueList(AELiteral: 5; Unsigned Integer Literal))))"},
        {"SELECT a FROM t WHERE a NOT BETWEEN 1 AND 5",
         "AESelect(AETable: db.t, AEOr(AEComparison: LT(AEValueList(AEColumn: db.t.a), "
         "AEValueList(AELiteral: 1; Unsigned Integer Literal)), AEComparison: GT(AEValueList(AEColumn: "
         "db.t.a), AEValueList(AELiteral: 5; Unsigned Integer Literal))))"},
        {"SELECT a FROM t WHERE a + 1 BETWEEN b AND c",
         "AESelect(AETable: db.t, AEAnd(AEComparison: GE(AEValueList(AEAdd(AEColumn: db.t.a, AELiteral: 1; "
         "Signed Integer Literal)), AEValueList(AEColumn: db.t.b)), AEComparison: "
         "LE(AEValueList(AEAdd(AEColumn: db.t.a, AELiteral: 1; Signed Integer Literal)), "
         "AEValueList(AEColumn: db.t.c))))"},
    };
    Testing::ExpectSubtrees(m_engine, AE_NT_SELECT, cases);
}

TEST_F(BooleanExprBuilder, BetweenOperandsAreSeparateNodes) {
    AENode* between =
        AEUtils::FindFirstNodeOfType(m_engine.Prepare("SELECT a FROM t WHERE a BETWEEN 1 AND 5"), AE_NT_AND);
    ASSERT_NE(between, nullptr);
    EXPECT_NE(between->GetChild(0)->GetChild(0)->GetChild(0), between->GetChild(1)->GetChild(0)->GetChild(0));
}

TEST_F(BooleanExprBuilder, SubqueryOperandsMustHaveOneColumn) {
    const SubtreeCase cases[] = {
        {"SELECT a FROM t WHERE a IN (SELECT x, y FROM u)", "MultiExprsInSubQuery"},
        {"SELECT a FROM t WHERE a = ANY (SELECT x, y FROM u)", "MultiExprsInSubQuery"},
    };
    Testing::ExpectSubtrees(m_engine, AE_NT_SELECT, cases);
}

}  // namespace
}  // namespace Orvex::SQLEngine
