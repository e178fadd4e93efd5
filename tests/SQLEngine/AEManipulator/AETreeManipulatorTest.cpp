#include "SQLEngine/AEManipulator/AETreeManipulator.h"

#include <functional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Boolean/AENullPredicate.h"
#include "SQLEngine/AETree/Relational/AECrossJoin.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/SEInvalidArgumentException.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/DSIExt/DSIExtPassdownInformation.h"
#include "tests/SQLEngine/AEManipulator/ManipulatorTestSupport.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"
#include "tests/SQLEngine/AETree/TestValueNodes.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::SharedPtr;
using namespace Testing;

AutoPtr<AEBooleanExpr> AETreeManipulatorTrue() {
    return AutoPtr<AEBooleanExpr>(new AEBooleanTrue());
}

// IS NULL over one counting value: conditions that differ by the value's id.
AutoPtr<AEBooleanExpr> IsNull(int32_t id) {
    AutoPtr<AEValueList> list(new AEValueList());
    list->AddNode(Counting(id));
    return AutoPtr<AEBooleanExpr>(new AENullPredicate(std::move(list)));
}

// One rewrite of a statement built from SQL: what it does to the tree, or the refusal it raises, after
// which the tree must be as it was.
struct ManipulatorCase {
    const char* name;
    const char* sql;
    std::function<void(AEStatement*)> action;
    // The marked plan after the action, or the refusal ("InvalidOperation PushToSelect").
    const char* expected;
};

void RunManipulatorCases(const std::vector<ManipulatorCase>& cases) {
    for (const ManipulatorCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.sql);
        PlanEngine engine;
        AEStatement* root = engine.Statement(c.sql);
        ASSERT_NE(root, nullptr);
        const std::string before = Marked(root);
        const std::string refusal = RefusalOf([&] { c.action(root); });
        if (refusal == "no error") {
            EXPECT_EQ(Marked(root), c.expected);
        } else {
            EXPECT_EQ(refusal, c.expected);
            EXPECT_EQ(Marked(root), before) << "a refusal leaves the tree as it was";
        }
    }
}

TEST(AETreeManipulator, PushesConditionsByTheTargetsKind) {
    DSIExtPassdownInformation information;
    auto push = [&information](const char* condition, const char* target) {
        return [&information, condition, target](AEStatement* root) {
            AETreeManipulator::PushCondition(&information, FindCondition(root, condition),
                                             FindRelation(root, target));
        };
    };
    RunManipulatorCases({
        {"IntoAnInnerJoin", "SELECT * FROM t JOIN u ON t.a = u.a WHERE t.b = u.c",
         push("t.b=u.c", "J(t, u, t.a=u.a)"), "Q(P(J(t, u, (t.b=u.c' & t.a=u.a))))"},
        {"AnInnerJoinHoldingItAlready", "SELECT * FROM t JOIN u ON t.a = u.a WHERE t.a = u.a",
         [&information](AEStatement* root) {
             AETreeManipulator::PushCondition(&information, FindCondition(root, "t.a=u.a", 1),
                                              FindRelation(root, "J(t, u, t.a=u.a)"));
         },
         "Q(P(S(J(t, u, t.a=u.a), t.a=u.a')))"},
        {"AboveAnOuterJoinNeverIntoIt", "SELECT * FROM t LEFT JOIN u ON t.a = u.a, v WHERE u.c = 1",
         push("u.c=1", "LJ(t, u, t.a=u.a)"), "Q(P(X(S(LJ(t, u, t.a=u.a), u.c=1'), v)))"},
        {"AboveACrossJoin", "SELECT * FROM t, u, v WHERE t.a = u.a AND v.d = 1", push("t.a=u.a", "X(t, u)"),
         "Q(P(S(X(S(X(t, u), t.a=u.a'), v), v.d=1)))"},
        {"IntoASelection", "SELECT * FROM (SELECT * FROM t WHERE t.a = 1) s WHERE s.b = 2",
         push("s.b=2", "S(t, t.a=1)"), "Q(P(SQ(P(S(t, (s.b=2' & t.a=1))))))"},
        {"AboveATableUnderAJoin", "SELECT * FROM t JOIN u ON t.a = u.a WHERE t.b = 1", push("t.b=1", "t"),
         "Q(P(J(S(t, t.b=1'), u, t.a=u.a)))"},
        {"IntoAnotherKindItStays", "SELECT * FROM t WHERE t.a = 1", push("t.a=1", "P(S(t, t.a=1))"),
         "Q(P(S(t, t.a=1')))"},
    });
}

TEST(AETreeManipulator, PushToSelectPutsTheConditionFirst) {
    PlanEngine engine;
    AEStatement* root = engine.Statement("SELECT * FROM t WHERE t.a = 1");
    AETreeManipulator::PushToSelect(AutoPtr<AEBooleanExpr>(FindCondition(root, "t.a=1")->Clone()),
                                    FindRelation(root, "S(t, t.a=1)"));
    EXPECT_EQ(PlanText(root), "Q(P(S(t, (t.a=1 & t.a=1))))");

    AutoPtr<AEBooleanExpr> kept = IsNull(1);
    EXPECT_EQ(RefusalOf([&] { AETreeManipulator::PushToSelect(std::move(kept), FindRelation(root, "t")); }),
              "InvalidOperation PushToSelect");
    EXPECT_TRUE(kept);
    EXPECT_EQ(RefusalOf([&] {
                  AETreeManipulator::PushToSelect(AutoPtr<AEBooleanExpr>(),
                                                  FindRelation(root, "S(t, (t.a=1 & t.a=1))"));
              }),
              "InvalidArgument");
}

TEST(AETreeManipulator, PushToJoinTakesOnlyInnerJoins) {
    auto push = [](const char* condition, const char* target) {
        return [condition, target](AEStatement* root) {
            AETreeManipulator::PushToJoin(FindCondition(root, condition), FindRelation(root, target));
        };
    };
    RunManipulatorCases({
        {"Conjunct", "SELECT * FROM t JOIN u ON t.a = u.a WHERE t.b = 1 AND u.c = 2",
         push("u.c=2", "J(t, u, t.a=u.a)"), "Q(P(S(J(t, u, (u.c=2' & t.a=u.a)), t.b=1)))"},
        {"EqualConjunctThere", "SELECT * FROM t JOIN u ON t.a = u.a AND t.b = 1 WHERE t.b = 1",
         [](AEStatement* root) {
             AETreeManipulator::PushToJoin(FindCondition(root, "t.b=1", 1),
                                           FindRelation(root, "J(t, u, (t.a=u.a & t.b=1))"));
         },
         "Q(P(S(J(t, u, (t.a=u.a & t.b=1)), t.b=1')))"},
        {"OuterJoin", "SELECT * FROM t LEFT JOIN u ON t.a = u.a WHERE u.c = 1",
         push("u.c=1", "LJ(t, u, t.a=u.a)"), "InvalidOperation PushToJoin"},
        {"NotAJoin", "SELECT * FROM t WHERE t.a = 1", push("t.a=1", "t"), "InvalidOperation PushToJoin"},
        {"UnderAnOr", "SELECT * FROM t JOIN u ON t.a = u.a WHERE t.b = 1 OR u.c = 2",
         push("u.c=2", "J(t, u, t.a=u.a)"), "LogicError"},
    });
}

TEST(AETreeManipulator, PushToCrossJoinPlacesASelectionDirectlyAbove) {
    auto push = [](const char* condition, const char* target) {
        return [condition, target](AEStatement* root) {
            AETreeManipulator::PushToCrossJoin(FindCondition(root, condition), FindRelation(root, target));
        };
    };
    // A condition that stands nowhere yet, pushed above the cross join under each kind of parent.
    auto pushLoose = [](const char* target) {
        return [target](AEStatement* root) {
            AutoPtr<AEBooleanExpr> condition = IsNull(1);
            AETreeManipulator::PushToCrossJoin(condition.get(), FindRelation(root, target));
            condition.release();
        };
    };
    RunManipulatorCases({
        {"AlreadyThere", "SELECT * FROM t, u WHERE t.a = u.a", push("t.a=u.a", "X(t, u)"),
         "Q(P(S(X(t, u), t.a=u.a')))"},
        {"IntoTheSelectionAbove", "SELECT * FROM t, u WHERE t.a = u.a AND t.b = 1", push("t.b=1", "X(t, u)"),
         "Q(P(S(X(t, u), (t.b=1' & t.a=u.a))))"},
        {"UnderACrossJoin", "SELECT * FROM t, u, v WHERE t.a = u.a AND v.d = 1", push("t.a=u.a", "X(t, u)"),
         "Q(P(S(X(S(X(t, u), t.a=u.a'), v), v.d=1)))"},
        {"UnderAJoin", "SELECT * FROM t CROSS JOIN u JOIN v ON t.a = u.a", push("t.a=u.a", "X(t, u)"),
         "Q(P(J(S(X(t, u), t.a=u.a'), v, true)))"},
        {"UnderAProjection", "SELECT * FROM t CROSS JOIN u", pushLoose("X(t, u)"),
         "Q(P(S(X(t, u), NullPredicate(expr)')))"},
        {"UnderAnAggregation", "SELECT COUNT(*) FROM t, u", pushLoose("X(t, u)"),
         "Q(P(G(S(X(t, u), NullPredicate(expr)'))))"},
        {"UnderAnOr", "SELECT * FROM t, u WHERE t.a = u.a OR t.b = 1", push("t.b=1", "X(t, u)"),
         "LogicError"},
        {"NoParent", "SELECT * FROM t, u WHERE t.a = u.a",
         [](AEStatement* root) {
             AutoPtr<AERelationalExpr> alone(
                 new AECrossJoin(AutoPtr<AERelationalExpr>(MakeTableNode(u"x", {u"a"}).release()),
                                 AutoPtr<AERelationalExpr>(MakeTableNode(u"y", {u"a"}).release())));
             AETreeManipulator::PushToCrossJoin(FindCondition(root, "t.a=u.a"), alone.get());
         },
         "InvalidArgument"},
    });
}

TEST(AETreeManipulator, PushToCrossJoinRefusesAnUnknownParentBeforeDetaching) {
    PlanEngine engine;
    AEStatement* root = engine.Statement("SELECT * FROM t, u WHERE t.a = u.a AND t.b = 1");
    AEBooleanExpr* condition = FindCondition(root, "t.b=1");
    AutoPtr<AERelationalExpr> top(
        new AETop(AutoPtr<AERelationalExpr>(
                      new AECrossJoin(AutoPtr<AERelationalExpr>(MakeTableNode(u"x", {u"a"}).release()),
                                      AutoPtr<AERelationalExpr>(MakeTableNode(u"y", {u"a"}).release()))),
                  IntLiteral(u"1"), false));
    const std::string before = Marked(root);
    EXPECT_EQ(RefusalOf([&] {
                  AETreeManipulator::PushToCrossJoin(condition,
                                                     top->GetAsUnaryRelationalExpr()->GetOperand());
              }),
              "InvalidArgument");
    EXPECT_EQ(Marked(root), before);
}

// Answers no for every condition and yes for every join: conditions stay where they are.
class KeepAboveJoins : public DSIExtPassdownInformation {
public:
    bool CanPushFilterIntoJoin(AEBooleanExpr*) override { return false; }
};

TEST(AETreeManipulator, PushToTablePlacesASelectionDirectlyAbove) {
    DSIExtPassdownInformation yes;
    KeepAboveJoins keep;
    auto push = [](DSIExtPassdownInformation* information, const char* condition, const char* table) {
        return [information, condition, table](AEStatement* root) {
            AETreeManipulator::PushToTable(information, FindCondition(root, condition),
                                           FindRelation(root, table));
        };
    };
    RunManipulatorCases({
        {"UnderAProjection", "SELECT * FROM t",
         [](AEStatement* root) {
             AutoPtr<AEBooleanExpr> condition = IsNull(1);
             AETreeManipulator::PushToTable(nullptr, condition.get(), FindRelation(root, "t"));
             condition.release();
         },
         "Q(P(S(t, NullPredicate(expr)')))"},
        {"UnderAJoinOnlyThatOperand", "SELECT * FROM t JOIN u ON t.a = u.a WHERE t.b = 1",
         push(&yes, "t.b=1", "t"), "Q(P(J(S(t, t.b=1'), u, t.a=u.a)))"},
        {"KeptAboveTheJoin", "SELECT * FROM t JOIN u ON t.a = u.a WHERE t.b = 1", push(&keep, "t.b=1", "t"),
         "Q(P(S(J(t, u, t.a=u.a), t.b=1')))"},
        {"UnderItsOwnSelection", "SELECT * FROM t WHERE t.a = 1", push(&yes, "t.a=1", "t"),
         "Q(P(S(t, t.a=1')))"},
        {"ConjunctOfTheSelectionAbove", "SELECT * FROM t WHERE t.a = 1 AND t.b = 2", push(&yes, "t.b=2", "t"),
         "Q(P(S(t, (t.b=2' & t.a=1))))"},
        {"UnderAnAggregation", "SELECT COUNT(*) FROM t WHERE t.a = 1 OR t.b = 1",
         [](AEStatement* root) {
             AERelationalExpr* table = FindRelation(root, "t");
             AETreeManipulator::ExtractFromParent(*table->GetParent(),
                                                  *FindCondition(root, "(t.a=1 | t.b=1)"));
             AETreeManipulator::PushToTable(nullptr, IsNull(1).release(), table);
         },
         "Q(P(G(S(t, NullPredicate(expr)'))))"},
        {"NotATable", "SELECT * FROM t WHERE t.a = 1", push(&yes, "t.a=1", "S(t, t.a=1)"),
         "InvalidOperation PushToTable"},
    });
}

TEST(AETreeManipulator, ConvertsBetweenCrossJoinsAndInnerJoins) {
    auto toJoin = [](const char* crossJoin, const char* select) {
        return [crossJoin, select](AEStatement* root) {
            AETreeManipulator::ConvertCrossJoinToJoin(FindRelation(root, crossJoin),
                                                      FindRelation(root, select));
        };
    };
    // The join's condition emptied to TRUE first, as the filter pass leaves it.
    auto toCrossJoin = [](const char* join) {
        return [join](AEStatement* root) {
            AERelationalExpr* node = FindRelation(root, join);
            AETreeManipulator::ReplaceRelationalCondition(*node, AETreeManipulatorTrue());
            AETreeManipulator::ConvertJoinToCrossJoin(node);
        };
    };
    RunManipulatorCases({
        {"SelectionOverCrossJoin", "SELECT * FROM t, u WHERE t.a = u.a",
         toJoin("X(t, u)", "S(X(t, u), t.a=u.a)"), "Q(P(J(t, u, t.a=u.a)))"},
        {"UnderACrossJoin", "SELECT * FROM t, u, v WHERE t.a = u.a AND v.d = 1",
         [](AEStatement* root) {
             AETreeManipulator::PushToCrossJoin(FindCondition(root, "t.a=u.a"),
                                                FindRelation(root, "X(t, u)"));
             AETreeManipulator::ConvertCrossJoinToJoin(FindRelation(root, "X(t, u)"),
                                                       FindRelation(root, "S(X(t, u), t.a=u.a)"));
         },
         "Q(P(S(X(J(t, u, t.a=u.a'), v), v.d=1)))"},
        {"SelectionNotOverThatCrossJoin", "SELECT * FROM t, u, v WHERE t.a = u.a",
         toJoin("X(t, u)", "S(X(X(t, u), v), t.a=u.a)"), "InvalidOperation ConvertCrossJoinToJoin"},
        {"NotACrossJoin", "SELECT * FROM t WHERE t.a = 1", toJoin("t", "S(t, t.a=1)"),
         "InvalidOperation ConvertCrossJoinToJoin"},
        {"InnerJoinUnderProjection", "SELECT * FROM t JOIN u ON t.a = u.a", toCrossJoin("J(t, u, t.a=u.a)"),
         "Q(P(X(t, u)))"},
        {"InnerJoinUnderJoin", "SELECT * FROM t JOIN u ON t.a = u.a JOIN v ON u.a = v.a",
         toCrossJoin("J(t, u, t.a=u.a)"), "Q(P(J(X(t, u), v, u.a=v.a)))"},
        {"ConditionNotTrue", "SELECT * FROM t JOIN u ON t.a = u.a",
         [](AEStatement* root) {
             AETreeManipulator::ConvertJoinToCrossJoin(FindRelation(root, "J(t, u, t.a=u.a)"));
         },
         "InvalidOperation ConvertJoinToCrossJoin"},
        {"OuterJoinEvenWithTrue", "SELECT * FROM t LEFT JOIN u ON t.a = u.a",
         [](AEStatement* root) {
             AERelationalExpr* join = FindRelation(root, "LJ(t, u, t.a=u.a)");
             AutoPtr<AEBooleanExpr> condition = join->GetAsJoin()->TakeJoinCond();
             join->GetAsJoin()->SetJoinCond(AETreeManipulatorTrue());
             const std::string refusal = RefusalOf([&] { AETreeManipulator::ConvertJoinToCrossJoin(join); });
             join->GetAsJoin()->TakeJoinCond();
             join->GetAsJoin()->SetJoinCond(std::move(condition));
             EXPECT_EQ(refusal, "InvalidOperation ConvertJoinToCrossJoin");
         },
         "Q(P(LJ(t, u, t.a=u.a)))"},
    });
    ExpectInvalidArgument([] { AETreeManipulator::ConvertJoinToCrossJoin(nullptr); });
    ExpectInvalidArgument([] { AETreeManipulator::ConvertCrossJoinToJoin(nullptr, nullptr); });
}

TEST(AETreeManipulator, ConvertsUnderAQueryAndRefusesAParentWithoutSlot) {
    AutoPtr<AERelationalExpr> product(
        new AECrossJoin(AutoPtr<AERelationalExpr>(MakeTableNode(u"x", {u"a"}).release()),
                        AutoPtr<AERelationalExpr>(MakeTableNode(u"y", {u"a"}).release())));
    AERelationalExpr* crossJoin = product.get();
    AutoPtr<AERelationalExpr> select(new AESelect(std::move(product), IsNull(1)));
    AERelationalExpr* selection = select.get();
    // Standing nowhere, the selection has no slot to give to the join.
    EXPECT_EQ(RefusalOf([&] { AETreeManipulator::ConvertCrossJoinToJoin(crossJoin, selection); }),
              "InvalidOperation ReplaceRelExprOperand");
    EXPECT_EQ(PlanText(selection), "S(X(x, y), NullPredicate(expr))");

    AEQuery query(AutoPtr<AEQueryOperation>(select.release()));
    AETreeManipulator::ConvertCrossJoinToJoin(crossJoin, selection);
    EXPECT_EQ(PlanText(&query), "Q(J(x, y, NullPredicate(expr)))");
    EXPECT_EQ(query.GetOperand()->GetParent(), &query);

    // And back, and a condition placed above the cross join right under the query.
    AERelationalExpr* join = query.GetOperand()->GetAsRelationalExpr();
    AETreeManipulator::ReplaceRelationalCondition(*join, AETreeManipulatorTrue());
    AETreeManipulator::ConvertJoinToCrossJoin(join);
    EXPECT_EQ(PlanText(&query), "Q(X(x, y))");
    AETreeManipulator::PushToCrossJoin(IsNull(2).release(), query.GetOperand()->GetAsRelationalExpr());
    EXPECT_EQ(PlanText(&query), "Q(S(X(x, y), NullPredicate(expr)))");
}

TEST(AETreeManipulator, ReplacesARelationalOperandFoundByIdentity) {
    auto replace = [](const char* parent, const char* operand) {
        return [parent, operand](AEStatement* root) {
            AENode* holder = std::string(parent) == "Q" ? root : FindPlanNode(root, parent);
            AETreeManipulator::ReplaceRelExprOperand(
                *holder, FindRelation(root, operand),
                AutoPtr<AERelationalExpr>(MakeTableNode(u"n", {u"a"}).release()));
        };
    };
    RunManipulatorCases({
        {"OneOperandParent", "SELECT 1 FROM t WHERE 1 = 1", replace("S(t, 1=1)", "t"), "Q(P(S(n, 1=1)))"},
        {"RightOfTwoEqualOperands", "SELECT 1 FROM t, t AS t2",
         [](AEStatement* root) {
             AERelationalExpr* product = FindRelation(root, "X(t, t2)");
             AETreeManipulator::ReplaceRelExprOperand(
                 *product, product->GetAsBinaryRelationalExpr()->GetRightOperand(),
                 AutoPtr<AERelationalExpr>(MakeTableNode(u"n", {u"a"}).release()));
         },
         "Q(P(X(t, n)))"},
        {"DerivedTable", "SELECT 1 FROM (SELECT 1 FROM t) s", replace("SQ(P(t))", "P(t)"), "Q(P(SQ(n)))"},
        {"QueryStatement", "SELECT 1 FROM t", replace("Q", "P(t)"), "Q(n)"},
        {"OperandOfAnotherNode", "SELECT * FROM t, u", replace("P(X(t, u))", "t"),
         "InvalidOperation ReplaceRelExprOperand"},
        {"NullReplacement", "SELECT * FROM t",
         [](AEStatement* root) {
             AETreeManipulator::ReplaceRelExprOperand(*root, FindRelation(root, "P(t)"),
                                                      AutoPtr<AERelationalExpr>());
         },
         "InvalidArgument"},
    });
}

TEST(AETreeManipulator, ReplacesConditionsUnderEveryParent) {
    auto replace = [](const char* parent, bool left) {
        return [parent, left](AEStatement* root) {
            AETreeManipulator::ReplaceCondition(*FindPlanNode(root, parent), IsNull(7), left);
        };
    };
    RunManipulatorCases({
        {"AndLeft", "SELECT * FROM t WHERE t.a = 1 AND t.b = 2", replace("(t.a=1 & t.b=2)", true),
         "Q(P(S(t, (NullPredicate(expr) & t.b=2))))"},
        {"AndRight", "SELECT * FROM t WHERE t.a = 1 AND t.b = 2", replace("(t.a=1 & t.b=2)", false),
         "Q(P(S(t, (t.a=1 & NullPredicate(expr)))))"},
        {"OrLeft", "SELECT * FROM t WHERE t.a = 1 OR t.b = 2", replace("(t.a=1 | t.b=2)", true),
         "Q(P(S(t, (NullPredicate(expr) | t.b=2))))"},
        {"OrRight", "SELECT * FROM t WHERE t.a = 1 OR t.b = 2", replace("(t.a=1 | t.b=2)", false),
         "Q(P(S(t, (t.a=1 | NullPredicate(expr)))))"},
        {"Not", "SELECT * FROM t WHERE NOT t.a = 1", replace("!t.a=1", false),
         "Q(P(S(t, !NullPredicate(expr))))"},
        {"Selection", "SELECT * FROM t WHERE t.a = 1", replace("S(t, t.a=1)", true),
         "Q(P(S(t, NullPredicate(expr))))"},
        {"Join", "SELECT * FROM t JOIN u ON t.a = u.a", replace("J(t, u, t.a=u.a)", true),
         "Q(P(J(t, u, NullPredicate(expr))))"},
        {"ComparisonParent", "SELECT * FROM t WHERE t.a = 1", replace("t.a=1", true),
         "InvalidOperation GetAsNot"},
        {"ProjectionParent", "SELECT * FROM t", replace("P(t)", true), "InvalidOperation GetAsJoin"},
        {"StatementParent", "SELECT * FROM t",
         [](AEStatement* root) { AETreeManipulator::ReplaceCondition(*root, IsNull(7), true); },
         "LogicError"},
    });
}

TEST(AETreeManipulator, DetachesConjunctsOnlyAndWrapsOperands) {
    auto detach = [](const char* condition) {
        return [condition](AEStatement* root) {
            AutoPtr<AEBooleanExpr> taken = AETreeManipulator::DetachCondition(FindCondition(root, condition));
            EXPECT_TRUE(taken->IsOptimized());
            EXPECT_EQ(PlanText(taken.get()), condition);
        };
    };
    RunManipulatorCases({
        {"FromAnAnd", "SELECT * FROM t WHERE t.a = 1 AND t.b = 2", detach("t.b=2"), "Q(P(S(t, t.a=1)))"},
        {"WholeSelection", "SELECT * FROM t WHERE t.a = 1", detach("t.a=1"), "Q(P(t))"},
        {"FromAnAndInAJoin", "SELECT * FROM t JOIN u ON t.a = u.a AND t.b = 1", detach("t.b=1"),
         "Q(P(J(t, u, t.a=u.a)))"},
        {"FromANestedAnd", "SELECT * FROM t WHERE t.a = 1 AND (t.b = 2 AND t.a = 3)", detach("t.b=2"),
         "Q(P(S(t, (t.a=1 & t.a=3))))"},
        {"SelectionInADerivedTable", "SELECT * FROM (SELECT * FROM t WHERE t.a = 1) s JOIN u ON s.a = u.a",
         detach("t.a=1"), "Q(P(J(SQ(P(t)), u, s.a=u.a)))"},
        {"WholeJoinCondition", "SELECT * FROM t JOIN u ON t.a = u.a", detach("t.a=u.a"),
         "Q(P(J(t, u, true)))"},
        {"FromAnOr", "SELECT * FROM t WHERE t.a = 1 OR t.b = 2", detach("t.b=2"), "LogicError"},
        {"FromANot", "SELECT * FROM t WHERE NOT t.a = 1", detach("t.a=1"), "LogicError"},
        {"FromAnAndUnderAnOr", "SELECT * FROM t WHERE (t.a = 1 AND t.b = 2) OR t.a = 3", detach("t.b=2"),
         "InvalidOperation ExtractAnd"},
        {"WrapQueryOperand", "SELECT * FROM t",
         [](AEStatement* root) {
             AETreeManipulator::WrapQueryOperandInSelect(*root->GetAsQuery(), IsNull(1));
         },
         "Q(S(P(t), NullPredicate(expr)))"},
        {"WrapUnaryOperand", "SELECT * FROM t",
         [](AEStatement* root) {
             AETreeManipulator::WrapUnaryOperandInSelect(*FindRelation(root, "P(t)"), IsNull(1));
         },
         "Q(P(S(t, NullPredicate(expr))))"},
        {"WrapBinaryOperand", "SELECT * FROM t, u",
         [](AEStatement* root) {
             AETreeManipulator::WrapBinaryOperandInSelect(*FindRelation(root, "X(t, u)"),
                                                          FindRelation(root, "u"), IsNull(1));
         },
         "Q(P(X(t, S(u, NullPredicate(expr)'))))"},
        {"WrapNotAnOperand", "SELECT * FROM t, u",
         [](AEStatement* root) {
             AETreeManipulator::WrapBinaryOperandInSelect(*FindRelation(root, "X(t, u)"),
                                                          FindRelation(root, "P(X(t, u))"), IsNull(1));
         },
         "InvalidArgument"},
        {"WrapNullCondition", "SELECT * FROM t",
         [](AEStatement* root) {
             AETreeManipulator::WrapUnaryOperandInSelect(*FindRelation(root, "P(t)"),
                                                         AutoPtr<AEBooleanExpr>());
         },
         "InvalidArgument"},
    });
    // Of two equal conjuncts, the one given goes and the other stays.
    PlanEngine engine;
    AEStatement* root = engine.Statement("SELECT * FROM t WHERE t.a = 1 AND t.a = 1");
    AEBooleanExpr* first = FindCondition(root, "t.a=1");
    AutoPtr<AEBooleanExpr> second = AETreeManipulator::DetachCondition(FindCondition(root, "t.a=1", 1));
    EXPECT_NE(second.get(), first);
    EXPECT_EQ(FindNodeOfType(root, AE_NT_SELECT)->GetChild(1), first);

    AutoPtr<AEBooleanExpr> loose = IsNull(1);
    AutoPtr<AEBooleanExpr> same = AETreeManipulator::DetachCondition(loose.release());
    EXPECT_TRUE(same->IsOptimized());
}

TEST(AETreeManipulator, ReplaceOperandRefusesTwoOperandNodesAndKeepsTheNewOperand) {
    auto replace = [](const char* relation) {
        return [relation](AEStatement* root) {
            AutoPtr<AERelationalExpr> operand(MakeTableNode(u"n", {u"a"}).release());
            const std::string refusal = RefusalOf([&] {
                AETreeManipulator::ReplaceOperand(*FindRelation(root, relation), std::move(operand));
            });
            if (refusal != "no error") {
                EXPECT_TRUE(operand) << "a refused operand stays with the caller";
                throw SEInvalidArgumentException(Support::orvex_wstring(u"InvalidArgument"), {});
            }
        };
    };
    RunManipulatorCases({
        {"Projection", "SELECT 1 FROM t", replace("P(t)"), "Q(P(n))"},
        {"Selection", "SELECT 1 FROM t WHERE 1 = 1", replace("S(t, 1=1)"), "Q(P(S(n, 1=1)))"},
        {"Aggregation", "SELECT COUNT(*) FROM t", replace("G(t)"), "Q(P(G(n)))"},
        {"Distinct", "SELECT DISTINCT 1 FROM t", replace("D(P(t))"), "Q(D(n))"},
        {"CrossJoin", "SELECT * FROM t, u", replace("X(t, u)"), "InvalidArgument"},
        {"Join", "SELECT * FROM t JOIN u ON t.a = u.a", replace("J(t, u, t.a=u.a)"), "InvalidArgument"},
        {"Union", "SELECT a FROM t UNION SELECT a FROM u",
         [](AEStatement* root) {
             AutoPtr<AERelationalExpr> operand(MakeTableNode(u"n", {u"a"}).release());
             AETreeManipulator::ReplaceOperand(*FindNodeOfType(root, AE_NT_UNION)->GetAsRelationalExpr(),
                                               std::move(operand));
         },
         "InvalidArgument"},
    });
}

struct ValueSlotCase {
    const char* name;
    const char* sql;
    // Finds the value to replace under its parent.
    std::function<AEValueExpr*(AEStatement*)> find;
    // "replaced", or the refusal.
    const char* expected;
    // The parent's node type, for a value that is replaced.
    AENodeType parentType = AE_NT_VALUE_LIST;
};

// The value node of the tree whose log text starts with the prefix, skipping the first skip of them.
AEValueExpr* ValueLogged(AENode* root, const std::string& prefix, int skip = 0) {
    for (AETreeWalker walker(root); walker.HasMore();) {
        AENode* node = walker.GetNext();
        if (node->IsValueExpr() && Utf8(node->GetLogString()).rfind(prefix, 0) == 0 && skip-- == 0) {
            return node->GetAsValueExpr();
        }
    }
    ADD_FAILURE() << "no value " << prefix;
    return nullptr;
}

TEST(AETreeManipulator, ReplacesAValueExpressionInEverySlot) {
    const char* kCases =
        "SELECT CASE WHEN a LIKE 'x%' ESCAPE '!' THEN -b ELSE a + 7 END, "
        "CASE b WHEN 1 THEN 2 ELSE 3 END FROM t";
    const ValueSlotCase cases[] = {
        {"ComparisonListFirstOfTwoEqual", "SELECT * FROM t WHERE a = a",
         [](AEStatement* root) {
             return FindCondition(root, "t.a=t.a")->GetAsComparison()->GetLeftOperand()->GetValue(0);
         },
         "replaced"},
        {"ComparisonListSecondOfTwoEqual", "SELECT * FROM t WHERE a = a",
         [](AEStatement* root) {
             return FindCondition(root, "t.a=t.a")->GetAsComparison()->GetRightOperand()->GetValue(0);
         },
         "replaced"},
        {"ArithmeticLeft", kCases, [](AEStatement* root) { return ValueLogged(root, "AEColumn: db.t.a", 1); },
         "replaced", AE_NT_ADD},
        {"ArithmeticRight", kCases, [](AEStatement* root) { return ValueLogged(root, "AELiteral: 7"); },
         "replaced", AE_NT_ADD},
        {"Negation", kCases, [](AEStatement* root) { return ValueLogged(root, "AEColumn: db.t.b"); },
         "replaced", AE_NT_NEGATE},
        {"Alias", kCases, [](AEStatement* root) { return ValueLogged(root, "AESearchedCase"); }, "replaced",
         AE_NT_RENAME},
        {"SearchedCaseElse", kCases, [](AEStatement* root) { return ValueLogged(root, "AEAdd"); }, "replaced",
         AE_NT_SEARCHED_CASE},
        {"SearchedWhenResult", kCases, [](AEStatement* root) { return ValueLogged(root, "AENegate"); },
         "replaced", AE_NT_SEARCHED_WHEN_CLAUSE},
        {"SimpleCaseOperand", kCases,
         [](AEStatement* root) { return ValueLogged(root, "AEColumn: db.t.b", 1); }, "replaced",
         AE_NT_SIMPLE_CASE},
        {"SimpleWhenValue", kCases, [](AEStatement* root) { return ValueLogged(root, "AELiteral: 1"); },
         "replaced", AE_NT_SIMPLE_WHEN_CLAUSE},
        {"SimpleWhenResult", kCases, [](AEStatement* root) { return ValueLogged(root, "AELiteral: 2"); },
         "replaced", AE_NT_SIMPLE_WHEN_CLAUSE},
        {"SimpleCaseElse", kCases, [](AEStatement* root) { return ValueLogged(root, "AELiteral: 3"); },
         "replaced", AE_NT_SIMPLE_CASE},
        {"LikeValue", kCases, [](AEStatement* root) { return ValueLogged(root, "AEColumn: db.t.a"); },
         "replaced", AE_NT_LIKE_PREDICATE},
        {"LikePattern", kCases, [](AEStatement* root) { return ValueLogged(root, "AELiteral: x%"); },
         "replaced", AE_NT_LIKE_PREDICATE},
        {"LikeEscape", kCases, [](AEStatement* root) { return ValueLogged(root, "AELiteral: !"); },
         "replaced", AE_NT_LIKE_PREDICATE},
        {"AggregateArgument", "SELECT COUNT(a) FROM t",
         [](AEStatement* root) { return ValueLogged(root, "AEColumn: db.t.a"); }, "replaced",
         AE_NT_AGGR_FUNCTION},
        {"TopRowCount", "SELECT TOP 3 a FROM t",
         [](AEStatement* root) {
             return FindNodeOfType(root, AE_NT_TOP)->GetAsRelationalExpr()->GetAsTop()->GetTopNExpr();
         },
         "replaced", AE_NT_TOP},
        {"SetClauseValue", "UPDATE t SET b = 2 WHERE a = 1",
         [](AEStatement* root) { return ValueLogged(root, "AELiteral: 2"); }, "replaced", AE_NT_SET_CLAUSE},
        {"NoParent", "SELECT * FROM t",
         [](AEStatement*) {
             static const SharedPtr<AEValueExpr> s_loose = IntLiteral(u"5");
             return s_loose.Get();
         },
         "InvalidOperation ReplaceValueExpr"},
    };
    for (const ValueSlotCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlanEngine engine;
        AEStatement* root = engine.Statement(c.sql);
        ASSERT_NE(root, nullptr);
        SharedPtr<AEValueExpr> value(c.find(root));
        ASSERT_TRUE(value);
        AENode* parent = value->GetParent();
        SharedPtr<AEValueExpr> replacement = IntLiteral(u"9");
        SharedPtr<AEValueExpr> taken;
        const std::string refusal =
            RefusalOf([&] { taken = AETreeManipulator::ReplaceValueExpr(value.Get(), replacement); });
        if (refusal != "no error") {
            EXPECT_EQ(refusal, c.expected);
            continue;
        }
        EXPECT_EQ(std::string("replaced"), c.expected);
        EXPECT_EQ(parent->GetNodeType(), c.parentType);
        EXPECT_EQ(taken.Get(), value.Get());
        EXPECT_EQ(replacement->GetParent(), parent);
        bool held = false;
        for (AETreeWalker walker(root); walker.HasMore();) {
            AENode* node = walker.GetNext();
            held = held || node == replacement.Get();
            EXPECT_NE(node, value.Get()) << "the old value is out of the tree";
        }
        const bool topCount = parent->GetNodeType() == AE_NT_TOP;
        EXPECT_TRUE(held || topCount);
    }
}

TEST(AETreeManipulator, ReplaceValueExprActsOnlyWhereTheParentHoldsTheValue) {
    PlanEngine engine;
    AEStatement* root = engine.Statement("SELECT * FROM t WHERE a = 1");
    AEValueList* list = FindCondition(root, "t.a=1")->GetAsComparison()->GetRightOperand();
    // Out of the list, the literal still names it as its parent; the list must not take a replacement
    // in its place.
    SharedPtr<AEValueExpr> out = list->ReplaceNode(0, IntLiteral(u"4"));
    const std::string before = Marked(root);
    EXPECT_EQ(RefusalOf([&] { AETreeManipulator::ReplaceValueExpr(out.Get(), IntLiteral(u"9")); }),
              "InvalidOperation ReplaceValueExpr");
    EXPECT_EQ(Marked(root), before);
    ExpectInvalidArgument(
        [&] { AETreeManipulator::ReplaceValueExpr(list->GetValue(0), SharedPtr<AEValueExpr>()); });
}

}  // namespace
}  // namespace Orvex::SQLEngine
