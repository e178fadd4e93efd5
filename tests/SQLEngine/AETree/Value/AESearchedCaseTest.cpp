#include "SQLEngine/AETree/Value/AESearchedCase.h"

#include <sqlext.h>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Value/AECaseResultMetadata.h"
#include "SQLEngine/AETree/Value/AESearchedWhenClause.h"
#include "SQLEngine/AETree/Value/AESimpleWhenClause.h"
#include "SQLEngine/DSIExt/DSIExtCoercionHandler.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "tests/SQLEngine/AETree/SqlErrorExpectations.h"
#include "tests/SQLEngine/AETree/TestValueNodes.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::SharedPtr;
using Testing::DateLiteral;
using Testing::DecimalLiteral;
using Testing::ExpectInvalidArgument;
using Testing::ExpectInvalidOperation;
using Testing::ExpectSqlError;
using Testing::IntLiteral;
using Testing::NullLiteral;
using Testing::TextLiteral;
using Value = SharedPtr<AEValueExpr>;

AutoPtr<AEValueList> AESearchedCaseArms(std::vector<Value> results) {
    AutoPtr<AEValueList> list(new AEValueList());
    for (Value& result : results) {
        list->AddNode(
            Value(new AESearchedWhenClause(AutoPtr<AEBooleanExpr>(new AEBooleanTrue()), std::move(result))));
    }
    return list;
}

DSIExtCoercionHandler g_handlerAESearchedCase;

AutoPtr<AESearchedCase> AESearchedCaseCase(std::vector<Value> arms, Value elseClause = nullptr) {
    return AutoPtr<AESearchedCase>(new AESearchedCase(AESearchedCaseArms(std::move(arms)),
                                                      std::move(elseClause), &g_handlerAESearchedCase));
}

TEST(AESearchedCase, TypeIsTheUnionOfTheNonNullBranches) {
    struct Expect {
        const char* name;
        std::function<AutoPtr<AESearchedCase>()> make;
        std::function<int16_t()> type;
    };
    const auto typeOf = [](Value v) { return [v] { return v->GetMetadata()->GetSqlType(); }; };
    const Expect cases[] = {
        {"THEN 1 ELSE 2.5", [] { return AESearchedCaseCase({IntLiteral(u"1")}, DecimalLiteral(u"2.5")); },
         [] { return int16_t(SQL_DECIMAL); }},
        {"THEN 1", [] { return AESearchedCaseCase({IntLiteral(u"1")}); }, typeOf(IntLiteral(u"1"))},
        {"THEN NULL ELSE 'abc'", [] { return AESearchedCaseCase({NullLiteral()}, TextLiteral(u"abc")); },
         typeOf(TextLiteral(u"abc"))},
        {"THEN NULL", [] { return AESearchedCaseCase({NullLiteral()}); }, typeOf(NullLiteral())},
        {"THEN NULL ELSE NULL", [] { return AESearchedCaseCase({NullLiteral()}, NullLiteral()); },
         typeOf(NullLiteral())},
        {"THEN 'a' THEN NULL THEN 'abcd'",
         [] {
             return AESearchedCaseCase({TextLiteral(u"a"), NullLiteral(), TextLiteral(u"abcd")});
         },
         [] { return int16_t(SQL_VARCHAR); }},
    };
    for (const Expect& c : cases) {
        SCOPED_TRACE(c.name);
        AutoPtr<AESearchedCase> node = c.make();
        EXPECT_EQ(node->GetMetadata()->GetSqlType(), c.type());
        EXPECT_TRUE(node->GetColumnMetadata()->m_isUnnamed);
    }
    AutoPtr<AESearchedCase> single = AESearchedCaseCase({TextLiteral(u"abcde")});
    EXPECT_EQ(single->GetColumnMetadata()->m_length, single->GetMetadata()->GetLength());
    // The node's record is the derived one whole, but unnamed.
    AutoPtr<AESearchedCase> mixed =
        AESearchedCaseCase({TextLiteral(u"a"), NullLiteral()}, TextLiteral(u"abcd"));
    DSI::DSIColumnMetadata expected =
        AECaseResultMetadata::Derive(*mixed->GetWhenClauseList(), mixed->GetElseClause(),
                                     &g_handlerAESearchedCase, nullptr)
            .attributes;
    expected.m_isUnnamed = true;
    EXPECT_EQ(*mixed->GetColumnMetadata(), expected);
}

TEST(AESearchedCase, IncompatibleBranchesFailEvenAcrossANullArm) {
    const std::string integerType = Testing::Utf8(Support::SqlDataTypeUtilities::GetInstance().GetTypeName(
        IntLiteral(u"1")->GetMetadata()->GetSqlType()));
    const std::vector<std::string> params{integerType, "SQL_TYPE_DATE", "union"};
    ExpectSqlError(
        [] {
            AESearchedCaseCase({IntLiteral(u"1"), DateLiteral(u"2001-01-01")});
        },
        SESqlErrorId::IncompatibleBinaryOperandTypes, params);
    ExpectSqlError(
        [] {
            AESearchedCaseCase({IntLiteral(u"1"), NullLiteral(), DateLiteral(u"2001-01-01")});
        },
        SESqlErrorId::IncompatibleBinaryOperandTypes, params);
}

TEST(AESearchedCase, ChildrenAndOwnership) {
    AutoPtr<AESearchedCase> node = AESearchedCaseCase({TextLiteral(u"ab")});
    EXPECT_EQ(node->GetNumChildren(), 1u);
    ExpectInvalidArgument([&] { node->GetChild(1); });
    ExpectInvalidOperation([&] { node->GetElseClause(); }, "GetElseClause");
    ExpectInvalidOperation([&] { node->TakeElseClause(); }, "TakeElseClause");
    ExpectInvalidArgument([&] { node->SetElseClause(nullptr); });

    node->SetElseClause(TextLiteral(u"a much longer text"));
    EXPECT_EQ(node->GetNumChildren(), 2u);
    EXPECT_EQ(node->GetChild(1)->GetParent(), node.get());
    EXPECT_EQ(node->GetMetadata()->GetLength(), 18u);
    ExpectInvalidOperation([&] { node->SetElseClause(TextLiteral(u"x")); }, "SetElseClause");

    Value taken = node->TakeElseClause();
    EXPECT_EQ(node->GetNumChildren(), 1u);
    // Taking derives nothing again.
    EXPECT_EQ(node->GetMetadata()->GetLength(), 18u);
    // A failed derivation keeps the new ELSE and the previous type.
    ExpectSqlError([&] { node->SetElseClause(IntLiteral(u"5")); },
                   SESqlErrorId::IncompatibleBinaryOperandTypes);
    EXPECT_TRUE(node->HasElseClause());
    EXPECT_EQ(node->GetMetadata()->GetLength(), 18u);

    AutoPtr<AEValueList> list = node->TakeWhenClauseList();
    EXPECT_EQ(node->GetChild(0), nullptr);
    ExpectInvalidOperation([&] { node->TakeWhenClauseList(); }, "TakeWhenClauseList");
    ExpectInvalidArgument(
        [] { AESearchedCase(AutoPtr<AEValueList>(new AEValueList()), nullptr, &g_handlerAESearchedCase); });
}

TEST(AESearchedCase, CloneIsEqualAndTypedAlike) {
    AutoPtr<AESearchedCase> node =
        AESearchedCaseCase({IntLiteral(u"1"), NullLiteral()}, DecimalLiteral(u"2.50"));
    AutoPtr<AESearchedCase> copy(node->Clone());
    EXPECT_TRUE(copy->IsEqual(node.get()));
    EXPECT_NE(copy->GetWhenClauseList(), node->GetWhenClauseList());
    EXPECT_EQ(copy->GetWhenClauseList()->GetParent(), copy.get());
    EXPECT_EQ(copy->GetMetadata()->GetSqlType(), node->GetMetadata()->GetSqlType());
    EXPECT_EQ(copy->GetMetadata()->GetScale(), node->GetMetadata()->GetScale());
}

// A data engine that types every CASE pair itself and marks the merged attributes it saw.
class ForcingHandler : public DSIExtCoercionHandler {
public:
    AutoPtr<Support::SqlTypeMetadata> CoerceUnionType(const Support::SqlTypeMetadata&,
                                                      const Support::SqlTypeMetadata&, uint64_t,
                                                      uint64_t) override {
        ++typeCalls;
        return Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(SQL_WLONGVARCHAR,
                                                                                       false, 0);
    }
    void OnUnionCoercionDone(const DSI::DSIColumnMetadata&, const DSI::DSIColumnMetadata&,
                             DSI::DSIColumnMetadata& merged) override {
        merged.m_searchable = SQL_PRED_CHAR;
    }
    int typeCalls = 0;
};

TEST(AESearchedCase, DataEngineHooksDecideWhenTheyAnswer) {
    ForcingHandler handler;
    AESearchedCase node(AESearchedCaseArms({IntLiteral(u"1"), DateLiteral(u"2001-01-01")}), NullLiteral(),
                        &handler);
    EXPECT_EQ(handler.typeCalls, 1);
    EXPECT_EQ(node.GetMetadata()->GetSqlType(), SQL_WLONGVARCHAR);
    EXPECT_EQ(node.GetColumnMetadata()->m_searchable, SQL_PRED_CHAR);
}

TEST(AEWhenClauses, ReportTheirResultsType) {
    AESearchedWhenClause searched(AutoPtr<AEBooleanExpr>(new AEBooleanTrue()), TextLiteral(u"abc"));
    EXPECT_EQ(searched.GetMetadata(), searched.GetRightOperand()->GetMetadata());
    Value result = searched.TakeRightOperand();
    ExpectInvalidOperation([&] { searched.GetMetadata(); }, "GetMetadata");
    ExpectInvalidOperation([&] { searched.GetColumnMetadata(); }, "GetColumnMetadata");

    AESimpleWhenClause simple(IntLiteral(u"1"), TextLiteral(u"x"));
    Support::SqlTypeMetadata comparison;
    simple.SetComparisonMetadata(&comparison);
    AutoPtr<AESimpleWhenClause> copy(simple.Clone());
    EXPECT_EQ(copy->GetComparisonMetadata(), nullptr);
    EXPECT_EQ(copy->GetMetadata()->GetSqlType(), simple.GetRightOperand()->GetMetadata()->GetSqlType());
}

}  // namespace
}  // namespace Orvex::SQLEngine
