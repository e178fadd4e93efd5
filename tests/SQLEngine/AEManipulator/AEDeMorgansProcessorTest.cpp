#include "SQLEngine/AEManipulator/AEDeMorgansProcessor.h"

#include <string>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "tests/SQLEngine/AEManipulator/ManipulatorTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using namespace Testing;

TEST(AEDeMorgansProcessor, NegatesEveryOperator) {
    const int32_t negations[][2] = {
        {AE_COMPARISON_EQ, AE_COMPARISON_NE}, {AE_COMPARISON_NE, AE_COMPARISON_EQ},
        {AE_COMPARISON_GT, AE_COMPARISON_LE}, {AE_COMPARISON_GE, AE_COMPARISON_LT},
        {AE_COMPARISON_LT, AE_COMPARISON_GE}, {AE_COMPARISON_LE, AE_COMPARISON_GT},
    };
    for (const auto& row : negations) {
        EXPECT_EQ(AEDeMorgansProcessor::NegateOperator(row[0]), row[1]);
        EXPECT_EQ(AEDeMorgansProcessor::NegateOperator(AEDeMorgansProcessor::NegateOperator(row[0])), row[0]);
    }
    ExpectInvalidArgument([] { AEDeMorgansProcessor::NegateOperator(6); });
}

struct DeMorganCase {
    const char* where;
    // The NOT to process, by its short text.
    const char* negation;
    // The marked selection condition afterwards (a mark follows each processed node, a NOT's after its
    // operand's).
    const char* expected;
};

TEST(AEDeMorgansProcessor, ReplacesANegatedComparisonWhereverItStands) {
    const DeMorganCase cases[] = {
        {"NOT a >= 5", "!t.a>=5", "t.a<5"},
        {"NOT a <> b", "!t.a<>t.b", "t.a=t.b"},
        {"NOT a = 1 AND b = 2", "!t.a=1", "(t.a<>1 & t.b=2)"},
        {"b = 2 AND NOT a = 1", "!t.a=1", "(t.b=2 & t.a<>1)"},
        // Two equal NOTs: the one given is replaced, not the first equal one.
        {"NOT a = 1 OR NOT a = 1", "!t.a=1", "(t.a<>1 | !t.a=1)"},
        {"NOT (NOT a < 1)", "!t.a<1", "!t.a>=1"},
        // A row value keeps its elements; only the first shows here.
        {"NOT ((a, b) = (1, 2))", "!t.a=1", "t.a<>1"},
        {"NOT a LIKE 'x%'", "!LikePredicate(t.a)", "!LikePredicate(t.a)''"},
        {"NOT a IS NULL", "!NullPredicate(t.a)", "!NullPredicate(t.a)''"},
        {"NOT (a = 1 AND (b = 2 OR NOT b = 3))", "!(t.a=1 & (t.b=2 | !t.b=3))",
         "!(t.a=1' & (t.b=2' | !t.b=3'')')''"},
    };
    for (const DeMorganCase& c : cases) {
        SCOPED_TRACE(c.where);
        PlanEngine engine;
        AEStatement* root = engine.Statement(std::string("SELECT * FROM t WHERE ") + c.where);
        AEBooleanExpr* negation = FindCondition(root, c.negation);
        ASSERT_NE(negation, nullptr);
        const AENode* leftValue = negation->GetChild(0)->GetChild(0);
        AEBooleanExpr* result = AEDeMorgansProcessor::Process(engine.Context(), negation);
        AEBooleanExpr* where =
            FindNodeOfType(root, AE_NT_SELECT)->GetAsRelationalExpr()->GetChild(1)->GetAsBooleanExpr();
        EXPECT_EQ(Marked(where), c.expected);
        if (result != negation) {
            EXPECT_FALSE(result->IsOptimized());
            EXPECT_EQ(result->GetChild(0), leftValue) << "the operands are the same nodes, on the same side";
        }
    }
}

TEST(AEDeMorgansProcessor, RefusesANegationItCannotReplaceAndChangesNothing) {
    PlanEngine engine;
    AEStatement* root = engine.Statement("SELECT CASE WHEN NOT a = 1 THEN 1 END FROM t");
    AEBooleanExpr* negation = FindCondition(root, "!t.a=1");
    const std::string before = Marked(root);
    EXPECT_EQ(RefusalOf([&] { AEDeMorgansProcessor::NegateComparison(engine.Context(), negation); }),
              "InvalidArgument");
    EXPECT_EQ(Marked(root), before);

    root = engine.Statement("SELECT * FROM t WHERE NOT a LIKE 'x'");
    EXPECT_EQ(RefusalOf([&] {
                  AEDeMorgansProcessor::NegateComparison(engine.Context(),
                                                         FindCondition(root, "!LikePredicate(t.a)"));
              }),
              "InvalidArgument");
}

}  // namespace
}  // namespace Orvex::SQLEngine
