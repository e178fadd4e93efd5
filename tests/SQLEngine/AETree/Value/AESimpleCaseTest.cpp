#include "SQLEngine/AETree/Value/AESimpleCase.h"

#include <sqlext.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/AESqlTypesLookupTable.h"
#include "SQLEngine/AETree/Value/AESimpleWhenClause.h"
#include "SQLEngine/DSIExt/DSIExtCoercionHandler.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "tests/SQLEngine/AETree/SqlErrorExpectations.h"
#include "tests/SQLEngine/AETree/TestValueNodes.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::SharedPtr;
using Testing::ExpectInvalidArgument;
using Testing::ExpectInvalidOperation;
using Testing::ExpectSqlError;
using Testing::IntLiteral;
using Testing::NullLiteral;
using Testing::TextLiteral;
using Value = SharedPtr<AEValueExpr>;

Value IntColumn() {
    return Value(new Testing::TypedValue(SQL_INTEGER));
}

AutoPtr<AEValueList> AESimpleCaseArms(std::vector<std::pair<Value, Value>> arms) {
    AutoPtr<AEValueList> list(new AEValueList());
    for (auto& [when, then] : arms) {
        list->AddNode(Value(new AESimpleWhenClause(std::move(when), std::move(then))));
    }
    return list;
}

DSIExtCoercionHandler g_handlerAESimpleCase;

AutoPtr<AESimpleCase> AESimpleCaseCase(std::vector<std::pair<Value, Value>> arms,
                                       Value elseClause = nullptr) {
    return AutoPtr<AESimpleCase>(new AESimpleCase(IntColumn(), AESimpleCaseArms(std::move(arms)),
                                                  std::move(elseClause), &g_handlerAESimpleCase));
}

std::string TypeName(const Value& value) {
    return Testing::Utf8(
        Support::SqlDataTypeUtilities::GetInstance().GetTypeName(value->GetMetadata()->GetSqlType()));
}

TEST(AESimpleCase, ResultTypeLeavesNullBranchesOut) {
    AutoPtr<AESimpleCase> mixed = AESimpleCaseCase(
        {{IntLiteral(u"1"), NullLiteral()}, {IntLiteral(u"2"), TextLiteral(u"ab")}}, NullLiteral());
    EXPECT_EQ(mixed->GetMetadata()->GetSqlType(), TextLiteral(u"ab")->GetMetadata()->GetSqlType());
    EXPECT_TRUE(mixed->GetColumnMetadata()->m_isUnnamed);

    AutoPtr<AESimpleCase> allNull = AESimpleCaseCase({{IntLiteral(u"1"), NullLiteral()}}, NullLiteral());
    EXPECT_EQ(allNull->GetMetadata()->GetSqlType(), NullLiteral()->GetMetadata()->GetSqlType());

    AutoPtr<AESimpleCase> single = AESimpleCaseCase({{IntLiteral(u"1"), TextLiteral(u"abc")}});
    EXPECT_EQ(single->GetColumnMetadata()->m_length, single->GetMetadata()->GetLength());

    const std::string expected = "(" + TypeName(IntLiteral(u"1")) + ", " + TypeName(TextLiteral(u"a")) + ")";
    ExpectSqlError(
        [] {
            AESimpleCaseCase({{IntLiteral(u"1"), IntLiteral(u"1")}, {IntLiteral(u"2"), TextLiteral(u"a")}});
        },
        SESqlErrorId::IncompatibleCaseResultTypes, {expected});
}

TEST(AESimpleCase, EachWhenValueGetsItsComparisonType) {
    AutoPtr<AESimpleCase> node =
        AESimpleCaseCase({{TextLiteral(u"7"), IntLiteral(u"1")}, {NullLiteral(), IntLiteral(u"2")}});
    ASSERT_EQ(node->GetWhenComparisonMetadata().size(), 2u);
    ASSERT_EQ(node->GetWhenComparisonColumnMetadata().size(), 2u);
    // A character literal and a NULL both meet the INTEGER operand in its own type.
    EXPECT_EQ(node->GetWhenComparisonMetadata()[0]->GetSqlType(), SQL_INTEGER);
    EXPECT_EQ(node->GetWhenComparisonMetadata()[1]->GetSqlType(), SQL_INTEGER);
    AESimpleWhenClause* arm = node->GetWhenClauseList()->GetValue(0)->GetAsSimpleWhenClause();
    EXPECT_EQ(arm->GetComparisonMetadata(), node->GetWhenComparisonMetadata()[0].get());

    AutoPtr<AESimpleCase> copy(node->Clone());
    AESimpleWhenClause* copiedArm = copy->GetWhenClauseList()->GetValue(0)->GetAsSimpleWhenClause();
    EXPECT_EQ(copiedArm->GetComparisonMetadata(), copy->GetWhenComparisonMetadata()[0].get());
    EXPECT_NE(copiedArm->GetComparisonMetadata(), arm->GetComparisonMetadata());
    EXPECT_TRUE(copy->IsEqual(node.get()));

    AutoPtr<AESimpleCase> literals =
        AESimpleCaseCase({{IntLiteral(u"1"), IntLiteral(u"1")}, {IntLiteral(u"70000"), IntLiteral(u"2")}});
    Support::SqlTypeMetadata* operandType = literals->GetCaseOperandComparisonMetadata();
    EXPECT_EQ(operandType, literals->GetCaseOperandComparisonMetadata());
    EXPECT_EQ(operandType->GetSqlType(),
              AESqlTypesLookupTable::GetResultType(4, *IntLiteral(u"70000")->GetMetadata(),
                                                   *IntLiteral(u"1")->GetMetadata()));
}

TEST(AESimpleCase, TakeAndSetParts) {
    AutoPtr<AESimpleCase> node = AESimpleCaseCase({{IntLiteral(u"1"), TextLiteral(u"ab")}});
    EXPECT_EQ(node->GetNumChildren(), 2u);
    ExpectInvalidArgument([&] { node->GetChild(2); });
    ExpectInvalidArgument([&] { node->SetCaseOperand(nullptr); });
    ExpectInvalidOperation([&] { node->SetCaseOperand(IntColumn()); }, "SetCaseOperand");

    Value operand = node->TakeCaseOperand();
    EXPECT_EQ(node->GetChild(0), nullptr);
    ExpectInvalidOperation([&] { node->GetCaseOperand(); }, "GetCaseOperand");
    ExpectInvalidOperation([&] { node->TakeCaseOperand(); }, "TakeCaseOperand");
    node->SetCaseOperand(operand);
    EXPECT_EQ(node->GetCaseOperand()->GetParent(), node.get());

    node->SetElseClause(TextLiteral(u"a longer text"));
    EXPECT_EQ(node->GetNumChildren(), 3u);
    EXPECT_EQ(node->GetMetadata()->GetLength(), 13u);
    ExpectInvalidOperation([&] { node->SetElseClause(NullLiteral()); }, "SetElseClause");

    AutoPtr<AEValueList> list = node->TakeWhenClauseList();
    ExpectInvalidOperation([&] { node->TakeWhenClauseList(); }, "TakeWhenClauseList");
    node->SetWhenClauseList(std::move(list));
    ExpectInvalidArgument([] {
        AESimpleCase(nullptr, AESimpleCaseArms({{IntLiteral(u"1"), IntLiteral(u"1")}}), nullptr,
                     &g_handlerAESimpleCase);
    });
}

}  // namespace
}  // namespace Orvex::SQLEngine
