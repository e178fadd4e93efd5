#include "SQLEngine/AEManipulator/AETreeManipulator.h"

#include <utility>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Boolean/AENullPredicate.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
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

TEST(AETreeManipulator, ReplacesTheConditionOfASelectionOrJoin) {
    AESelect select(AutoPtr<AERelationalExpr>(MakeTableNode(u"t", {u"a"}).release()), IsNull(1));
    CountingValue::s_destroyed.clear();
    AETreeManipulator::ReplaceRelationalCondition(select, IsNull(2));
    EXPECT_EQ(CountingValue::s_destroyed, std::vector<int32_t>{1});
    EXPECT_EQ(select.GetChild(1), select.GetSelectCond());
    EXPECT_EQ(select.GetSelectCond()->GetParent(), &select);
    EXPECT_TRUE(select.GetSelectCond()->IsEqual(IsNull(2).get()));

    AEJoin join(AE_INNER_JOIN, AutoPtr<AERelationalExpr>(MakeTableNode(u"t", {u"a"}).release()),
                AutoPtr<AERelationalExpr>(MakeTableNode(u"u", {u"b"}).release()), IsNull(3));
    AETreeManipulator::ReplaceRelationalCondition(join, AETreeManipulatorTrue());
    EXPECT_EQ(join.GetJoinCond()->GetNodeType(), AE_NT_BOOLEAN_TRUE);

    // Refusals leave the parent whole and the condition with the caller.
    AutoPtr<AEBooleanExpr> kept = IsNull(4);
    ExpectInvalidArgument([&] { AETreeManipulator::ReplaceRelationalCondition(select, nullptr); });
    EXPECT_TRUE(select.GetSelectCond()->IsEqual(IsNull(2).get()));
    AutoPtr<AETable> table = MakeTableNode(u"t", {u"a"});
    ExpectInvalidOperation([&] { AETreeManipulator::ReplaceRelationalCondition(*table, std::move(kept)); },
                           "GetAsJoin");
    EXPECT_TRUE(kept);
}

TEST(AETreeManipulator, LeftOperandIsFoundByDeepEquality) {
    AEAnd both(IsNull(1), IsNull(2));
    EXPECT_TRUE(AETreeManipulator::IsLeftOperand(both, *both.GetLeftOperand()));
    EXPECT_FALSE(AETreeManipulator::IsLeftOperand(both, *both.GetRightOperand()));
    // A right operand equal to the left one counts as left.
    AEAnd twins(IsNull(1), IsNull(1));
    EXPECT_TRUE(AETreeManipulator::IsLeftOperand(twins, *twins.GetRightOperand()));

    AEJoin join(AE_INNER_JOIN, AutoPtr<AERelationalExpr>(MakeTableNode(u"t", {u"a"}).release()),
                AutoPtr<AERelationalExpr>(MakeTableNode(u"u", {u"b"}).release()), AETreeManipulatorTrue());
    EXPECT_TRUE(AETreeManipulator::IsLeftOperand(join, *join.GetChild(0)));
    EXPECT_FALSE(AETreeManipulator::IsLeftOperand(join, *join.GetChild(1)));

    AENot negation(IsNull(1));
    EXPECT_TRUE(AETreeManipulator::IsLeftOperand(negation, *negation.GetOperand()));
}

}  // namespace
}  // namespace Orvex::SQLEngine
