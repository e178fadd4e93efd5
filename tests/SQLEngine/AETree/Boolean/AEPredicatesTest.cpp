#include <sqlext.h>

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/AEMetadataUtils.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AEInPredicate.h"
#include "SQLEngine/AETree/Boolean/AELikePredicate.h"
#include "SQLEngine/AETree/Boolean/AEQuantifiedComparison.h"
#include "SQLEngine/AETree/Relational/AEDummyTable.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"
#include "tests/SQLEngine/AETree/SqlErrorExpectations.h"
#include "tests/SQLEngine/AETree/TestValueNodes.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::SharedPtr;
using namespace Testing;
using Value = SharedPtr<AEValueExpr>;

AutoPtr<AEValueList> AEPredicatesRow(std::vector<Value> values) {
    AutoPtr<AEValueList> list(new AEValueList());
    for (Value& value : values) {
        list->AddNode(std::move(value));
    }
    return list;
}

// A subquery node over a table of INTEGER columns, or over the dummy table (no columns).
AutoPtr<AERelationalExpr> Subquery(std::initializer_list<const char16_t*> columns) {
    AutoPtr<AERelationalExpr> relation;
    if (columns.size() == 0) {
        relation.reset(new AEDummyTable());
    } else {
        relation = MakeTableNode(u"s", columns);
    }
    return AutoPtr<AERelationalExpr>(
        new AESubQuery(std::move(relation), Support::orvex_wstring(u""), false, false));
}

class AEPredicates : public ::testing::Test {
public:
    RecordingCoercionHandler& Handler() {
        return *static_cast<RecordingBehaviorProvider*>(m_context->GetCustomBehaviorProvider())
                    ->GetRecordingHandler();
    }
    AutoPtr<AEComparison> Compare(Value left, Value right, int32_t op = AE_COMPARISON_EQ) {
        return AutoPtr<AEComparison>(new AEComparison(m_context.get(), op, AEPredicatesRow({std::move(left)}),
                                                      AEPredicatesRow({std::move(right)})));
    }
    int16_t ComparedIn(AEBooleanExpr& node) { return node.GetCoercedMetadata()->GetSqlType(); }

    TestContext m_context = MakeContext();
};

TEST_F(AEPredicates, ComparisonTypesFollowTheFirstElements) {
    AEComparison rows(m_context.get(), AE_COMPARISON_LT,
                      AEPredicatesRow({TypedColumn(SQL_INTEGER), TypedColumn(SQL_TYPE_DATE)}),
                      AEPredicatesRow({TypedColumn(SQL_DOUBLE), TypedColumn(SQL_VARCHAR, 5)}));
    EXPECT_EQ(ComparedIn(rows), SQL_DOUBLE);
    EXPECT_EQ(Utf8(rows.GetLogString()), "AEComparison: LT");
    EXPECT_EQ(Handler().m_calls, (std::vector<std::string_view>{"CoerceComparisonType", "OnCoercionDone"}));

    EXPECT_EQ(ComparedIn(*Compare(TextLiteral(u"5"), TypedColumn(SQL_INTEGER))), SQL_INTEGER);
    EXPECT_EQ(ComparedIn(*Compare(TextLiteral(u"5"), TextLiteral(u"x"))),
              TextLiteral(u"x")->GetMetadata()->GetSqlType());
    // The table refuses binary pairs first; a literal that adapts to a binary side meets the binary check.
    ExpectSqlError([&] { Compare(TypedColumn(SQL_VARBINARY, 4), TypedColumn(SQL_VARBINARY, 4)); },
                   SESqlErrorId::IncompatibleBinaryOperandTypes);
    ExpectSqlError([&] { Compare(TextLiteral(u"a"), TypedColumn(SQL_VARBINARY, 4)); },
                   SESqlErrorId::CompareBinaryTypesNotSupported);
    ExpectSqlError([&] { Compare(TypedColumn(SQL_INTEGER), TypedColumn(SQL_INTERVAL_DAY)); },
                   SESqlErrorId::IncompatibleBinaryOperandTypes);
    ExpectInvalidArgument([&] {
        AEComparison(m_context.get(), 0, AEPredicatesRow({}), AEPredicatesRow({TypedColumn(SQL_INTEGER)}));
    });

    // An operator outside the six is a valid node that cannot be named.
    AutoPtr<AEComparison> odd = Compare(TypedColumn(SQL_INTEGER), TypedColumn(SQL_INTEGER), 7);
    ExpectInvalidOperation([&] { odd->GetLogString(); }, "GetLogString");

    AutoPtr<AEComparison> copy(rows.Clone());
    EXPECT_EQ(copy->GetComparisonOp(), AE_COMPARISON_LT);
    EXPECT_EQ(copy->GetContext(), m_context.get());
    EXPECT_EQ(ComparedIn(*copy), SQL_DOUBLE);
    EXPECT_NE(copy->GetCoercedMetadata(), rows.GetCoercedMetadata());
    EXPECT_EQ(copy->GetLeftOperand()->GetParent(), copy.get());
}

// The derived column record is the node's own: a clone carries its fields in a record of its own, and
// a record handed over replaces it.
TEST_F(AEPredicates, ComparisonColumnRecordIsKeptAndCopiedWhole) {
    AutoPtr<AEComparison> node = Compare(TypedColumn(SQL_INTEGER), TypedColumn(SQL_VARCHAR, 5));
    DSI::DSIColumnMetadata* record = node->GetCoercedColumnMetadata();
    ASSERT_NE(record, nullptr);
    DSI::DSIColumnMetadata expected;
    AEMetadataUtils::DeriveResultColumnAttributes(
        AEMetadataUtils::kRuleComparison, node->GetLeftOperand()->GetValue(0)->ReadColumnMetadata(),
        node->GetRightOperand()->GetValue(0)->ReadColumnMetadata(), expected);
    EXPECT_TRUE(*record == expected);

    record->m_name = Support::orvex_wstring(u"cmp");
    record->m_nullable = 0;
    record->m_length = 11;
    AutoPtr<AEComparison> copy(node->Clone());
    ASSERT_NE(copy->GetCoercedColumnMetadata(), nullptr);
    EXPECT_NE(copy->GetCoercedColumnMetadata(), record);
    EXPECT_TRUE(*copy->GetCoercedColumnMetadata() == *record);
    copy->GetCoercedColumnMetadata()->m_length = 12;
    EXPECT_EQ(record->m_length, 11u);

    node->SetCoercedColumnMetadata(record);
    EXPECT_EQ(node->GetCoercedColumnMetadata()->m_length, 11u) << "its own record is kept as it is";
    auto* given = new DSI::DSIColumnMetadata();
    given->m_length = 3;
    node->SetCoercedColumnMetadata(given);
    EXPECT_EQ(node->GetCoercedColumnMetadata()->m_length, 3u);
    EXPECT_TRUE(node->GetCoercedColumnMetadata()->m_name == Support::orvex_wstring(u""));
    node->SetCoercedColumnMetadata(nullptr);
    EXPECT_EQ(node->GetCoercedColumnMetadata(), nullptr);
    EXPECT_EQ(AutoPtr<AEComparison>(node->Clone())->GetCoercedColumnMetadata(), nullptr);
}

// A marker is typed from its partner before the handler hears the operands' sizes, whichever side it is
// on and whichever argument the compiler works out first.
TEST_F(AEPredicates, HandlerSeesATypedMarkersSize) {
    for (const bool markerLeft : {true, false}) {
        Value marker(new AEParameter(1, false, m_context.get()));
        Value column = TypedColumn(SQL_DOUBLE);
        AutoPtr<AEComparison> node = markerLeft ? Compare(marker, column) : Compare(column, marker);
        const uint64_t size = column->GetColumnSize();
        ASSERT_NE(size, 0u);
        EXPECT_EQ(marker->GetColumnSize(), size);
        const std::array<uint64_t, 2> expected{size, size};
        EXPECT_EQ(Handler().m_comparisonSizes, expected) << (markerLeft ? "marker left" : "marker right");
    }
}

TEST_F(AEPredicates, DataEngineAnswerSkipsTheEngineChecks) {
    Handler().m_answers["CoerceComparisonType"] = SQL_VARBINARY;
    AutoPtr<AEComparison> node = Compare(TypedColumn(SQL_VARBINARY, 4), TypedColumn(SQL_INTEGER));
    EXPECT_EQ(ComparedIn(*node), SQL_VARBINARY);
    EXPECT_EQ(Handler().m_calls.back(), "OnCoercionDone");

    Handler().m_answers["CoerceInPredicateType"] = SQL_CHAR;
    AEInPredicate in(m_context.get(), AEPredicatesRow({TypedColumn(SQL_TYPE_DATE)}),
                     AutoPtr<AENode>(AEPredicatesRow({TypedColumn(SQL_INTEGER)}).release()));
    EXPECT_EQ(ComparedIn(in), SQL_CHAR);
}

TEST_F(AEPredicates, QuantifiedComparisonMeetsTheSubqueryColumn) {
    AEQuantifiedComparison any(m_context.get(), AE_COMPARISON_GT, AE_QUANTIFIER_ANY,
                               AEPredicatesRow({TypedColumn(SQL_DECIMAL, 0, 10, 2)}), Subquery({u"a"}));
    EXPECT_EQ(ComparedIn(any), SQL_DECIMAL);
    // The subquery's INTEGER column keeps its ten whole digits beside the two decimals.
    EXPECT_EQ(any.GetCoercedMetadata()->GetPrecision(), 12);
    EXPECT_EQ(any.GetCoercedMetadata()->GetScale(), 2);
    EXPECT_EQ(any.GetQuantifierType(), AE_QUANTIFIER_ANY);
    EXPECT_EQ(Utf8(any.GetLogString()), "AEQuantifiedComparison: GT");

    Handler().m_calls.clear();
    ExpectEngineError(
        [&] {
            AEQuantifiedComparison(m_context.get(), 0, AE_QUANTIFIER_ALL,
                                   AEPredicatesRow({TypedColumn(SQL_INTEGER)}), Subquery({}));
        },
        "InvalidAET");
    EXPECT_TRUE(Handler().m_calls.empty());
}

TEST_F(AEPredicates, InListTypesFoldOverTheItems) {
    AEInPredicate mixed(
        m_context.get(), AEPredicatesRow({TypedColumn(SQL_INTEGER)}),
        AutoPtr<AENode>(AEPredicatesRow({IntLiteral(u"1000"), DecimalLiteral(u"2.5")}).release()));
    const int16_t common = ComparedIn(mixed);
    EXPECT_TRUE(common == SQL_DECIMAL || common == SQL_NUMERIC || common == SQL_DOUBLE) << common;
    EXPECT_EQ(Handler().m_calls, (std::vector<std::string_view>{"CoerceInPredicateType", "OnCoercionDone"}));

    // A character literal on the left adapts to the items.
    AEInPredicate text(
        m_context.get(), AEPredicatesRow({TextLiteral(u"a")}),
        AutoPtr<AENode>(
            AEPredicatesRow({TypedColumn(SQL_WVARCHAR, 10), TypedColumn(SQL_VARCHAR, 30)}).release()));
    EXPECT_EQ(ComparedIn(text), SQL_WVARCHAR);
    EXPECT_EQ(text.GetCoercedMetadata()->GetLength(), 30u);

    AEInPredicate sub(m_context.get(), AEPredicatesRow({TypedColumn(SQL_DOUBLE)}),
                      AutoPtr<AENode>(Subquery({u"a"}).release()));
    EXPECT_EQ(ComparedIn(sub), SQL_DOUBLE);

    ExpectEngineError(
        [&] {
            AEInPredicate(m_context.get(), AEPredicatesRow({TypedColumn(SQL_INTEGER)}),
                          AutoPtr<AENode>(AEPredicatesRow({}).release()));
        },
        "InvalidAET");
    ExpectEngineError(
        [&] {
            AEInPredicate(m_context.get(), AEPredicatesRow({TypedColumn(SQL_INTEGER)}),
                          AutoPtr<AENode>(new AEDummyTable()));
        },
        "InvalidAET");
    ExpectSqlError(
        [&] {
            AEInPredicate(m_context.get(), AEPredicatesRow({TypedColumn(SQL_BINARY, 2)}),
                          AutoPtr<AENode>(AEPredicatesRow({TypedColumn(SQL_BINARY, 2)}).release()));
        },
        SESqlErrorId::CompareBinaryTypesNotSupported);
}

TEST_F(AEPredicates, LikeMatchesCharacterFormsAndHoldsAnEscape) {
    AELikePredicate numbers(m_context.get(), TypedColumn(SQL_INTEGER), TextLiteral(u"1%"), nullptr);
    EXPECT_TRUE(Support::SqlDataTypeUtilities::GetInstance().IsAnyCharacterType(ComparedIn(numbers)));
    AELikePredicate bytes(m_context.get(), TypedColumn(SQL_VARBINARY, 4), TextLiteral(u"a%"), nullptr);
    EXPECT_EQ(bytes.GetNumChildren(), 2u);
    ExpectInvalidArgument([&] { bytes.GetChild(2); });
    EXPECT_EQ(Handler().m_calls, (std::vector<std::string_view>{"CoerceLikeType", "CoerceLikeType"}));

    bytes.SetEscapeCharacter(TextLiteral(u"!"));
    EXPECT_EQ(bytes.GetNumChildren(), 3u);
    EXPECT_EQ(bytes.GetChild(2), bytes.GetEscapeChar());
    EXPECT_EQ(bytes.GetEscapeChar()->GetParent(), &bytes);
    ExpectInvalidOperation([&] { bytes.SetEscapeCharacter(TextLiteral(u"#")); }, "SetEscapeCharacter");
    ExpectInvalidArgument([&] { bytes.SetEscapeCharacter(nullptr); });

    AutoPtr<AELikePredicate> copy(bytes.Clone());
    EXPECT_NE(copy->GetEscapeChar(), bytes.GetEscapeChar());
    EXPECT_EQ(copy->GetEscapeChar()->GetParent(), copy.get());
    EXPECT_TRUE(copy->IsEqual(&bytes));

    Value taken = bytes.TakeEscapeCharacter();
    EXPECT_EQ(bytes.GetNumChildren(), 2u);
    ExpectInvalidOperation([&] { bytes.TakeEscapeCharacter(); }, "TakeEscapeCharacter");
}

}  // namespace
}  // namespace Orvex::SQLEngine
