#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/ETree/Boolean/ETNot.h"
#include "SQLEngine/ETree/ETSubqueryComparisonT.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWGuid.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"
#include "tests/SQLEngine/ETree/Boolean/ComparisonFactoryFixture.h"
#include "tests/SQLEngine/Parser/ParseTreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::SharedPtr;
using Testing::CellOf;
using Testing::ComparisonType;
using Testing::ScriptedCell;
using Testing::ScriptedRows;
using Testing::ScriptedTextCell;
using Testing::ScriptedValue;

enum class SubqueryKind { In, Any, All };

// Builds IN, ANY and ALL nodes through the comparison factory with the engine's own factories, so the
// answers come from the classes the materializer gets, over real cells.
class ETSubqueryComparison : public Testing::ComparisonFactoryFixture {
protected:
    AutoPtr<ETBooleanExpr> MakeSubquery(SubqueryKind kind, int32_t operatorCode,
                                        Support::SqlTypeMetadata* type, ScriptedCell left,
                                        std::vector<ScriptedCell> rows, bool nullAsEmpty = false) {
        m_left = SharedPtr<ScriptedValue>(new ScriptedValue(std::move(left)));
        m_rows = new ScriptedRows(std::move(rows));
        AutoPtr<ETRelationalExpr> subquery(m_rows);
        if (kind == SubqueryKind::In) {
            return ETComparisonFactory::MakeNewInPredicate(type, &m_collation, m_left, std::move(subquery),
                                                           &m_collators, &m_functors, nullAsEmpty);
        }
        const int32_t quantifier = kind == SubqueryKind::Any ? 1 : 0;
        return ETComparisonFactory::MakeNewQuantifiedComparison(quantifier, operatorCode, type, &m_collation,
                                                                m_left, std::move(subquery), &m_collators,
                                                                nullAsEmpty);
    }

    // Evaluates twice: the second answer must not depend on where the first left the subquery.
    ETBoolean EvaluateTwice(ETBooleanExpr& node) {
        node.Open();
        const ETBoolean first = node.Evaluate();
        const int moves = m_rows->m_moves;
        const int retrievals = m_rows->m_retrievals;
        EXPECT_EQ(node.Evaluate(), first);
        EXPECT_EQ(m_rows->m_moves, 2 * moves);
        EXPECT_EQ(m_rows->m_retrievals, 2 * retrievals);
        EXPECT_EQ(m_rows->m_resets, 2);
        EXPECT_EQ(m_left->m_retrievals, 2);
        m_moves = moves;
        m_retrievals = retrievals;
        return first;
    }

    ScriptedRows* m_rows = nullptr;
    int m_moves = 0;       // of the first evaluation
    int m_retrievals = 0;  // of the first evaluation
};

struct SubqueryCase {
    const char* name;
    SubqueryKind kind;
    int32_t operatorCode;
    ScriptedCell left;
    std::vector<ScriptedCell> rows;
    ETBoolean expected;
    int moves;
    int retrievals;
};

ScriptedCell SubqueryInt(int32_t value) {
    return CellOf<int32_t>(value);
}

TEST_F(ETSubqueryComparison, TypedThreeValuedAnswersAndWhereTheScanStops) {
    const ScriptedCell null;
    const SubqueryKind in = SubqueryKind::In;
    const SubqueryKind any = SubqueryKind::Any;
    const SubqueryKind all = SubqueryKind::All;
    const SubqueryCase cases[] = {
        {"InEmpty", in, 0, SubqueryInt(5), {}, ET_FALSE, 1, 0},
        {"InEmptyNullLeft", in, 0, null, {}, ET_FALSE, 1, 0},
        {"InNullLeftMovesOnce", in, 0, null, {SubqueryInt(5), SubqueryInt(6)}, ET_UNKNOWN, 1, 0},
        {"InNoMatchWithNull", in, 0, SubqueryInt(5), {SubqueryInt(1), null}, ET_UNKNOWN, 3, 2},
        {"InNullThenMatch", in, 0, SubqueryInt(5), {null, SubqueryInt(5)}, ET_TRUE, 2, 2},
        {"InNoMatch", in, 0, SubqueryInt(5), {SubqueryInt(1), SubqueryInt(2)}, ET_FALSE, 3, 2},
        {"InStopsAtMatch", in, 0, SubqueryInt(5), {SubqueryInt(5), null}, ET_TRUE, 1, 1},
        {"AnyEmpty", any, 0, SubqueryInt(5), {}, ET_FALSE, 1, 0},
        {"AnyNullLeftAllNullRows", any, 0, null, {null, null}, ET_UNKNOWN, 1, 0},
        {"AnyNullBeforeMatch", any, 0, SubqueryInt(5), {null, SubqueryInt(5)}, ET_TRUE, 2, 2},
        {"AnyNullNoMatch", any, 0, SubqueryInt(5), {SubqueryInt(1), null, SubqueryInt(2)}, ET_UNKNOWN, 4, 3},
        {"AnyLeftIsLeftOperandLT", any, 4, SubqueryInt(2), {SubqueryInt(3)}, ET_TRUE, 1, 1},
        {"AnyLeftIsLeftOperandGT", any, 2, SubqueryInt(2), {SubqueryInt(3)}, ET_FALSE, 2, 1},
        {"AnyLTEqual", any, 4, SubqueryInt(3), {SubqueryInt(3)}, ET_FALSE, 2, 1},
        {"AnyLEEqual", any, 5, SubqueryInt(3), {SubqueryInt(3)}, ET_TRUE, 1, 1},
        {"AllEmpty", all, 0, SubqueryInt(5), {}, ET_TRUE, 1, 0},
        {"AllEmptyNullLeft", all, 0, null, {}, ET_TRUE, 1, 0},
        {"AllNullLeftNullRow", all, 0, null, {null}, ET_UNKNOWN, 1, 0},
        {"AllNullThenFalse", all, 0, SubqueryInt(3), {null, SubqueryInt(5)}, ET_FALSE, 2, 2},
        {"AllTrueThenNull", all, 0, SubqueryInt(3), {SubqueryInt(3), null}, ET_UNKNOWN, 3, 2},
        {"AllEveryRowTrue", all, 0, SubqueryInt(3), {SubqueryInt(3), SubqueryInt(3)}, ET_TRUE, 3, 2},
        {"AllOnlyNull", all, 0, SubqueryInt(3), {null}, ET_UNKNOWN, 2, 1},
        {"AllStopsAtFirstFalse",
         all,
         4,
         SubqueryInt(3),
         {SubqueryInt(5), SubqueryInt(1), null},
         ET_FALSE,
         2,
         2},
        {"AllFalseBeforeNull",
         all,
         0,
         SubqueryInt(5),
         {SubqueryInt(5), SubqueryInt(6), null},
         ET_FALSE,
         2,
         2},
        {"AllLTStrict", all, 4, SubqueryInt(3), {SubqueryInt(4), SubqueryInt(3)}, ET_FALSE, 2, 2},
        {"AllGE", all, 3, SubqueryInt(3), {SubqueryInt(3), SubqueryInt(2), SubqueryInt(3)}, ET_TRUE, 4, 3},
    };
    AutoPtr<Support::SqlTypeMetadata> type = ComparisonType(4);
    for (const SubqueryCase& c : cases) {
        SCOPED_TRACE(c.name);
        AutoPtr<ETBooleanExpr> node = MakeSubquery(c.kind, c.operatorCode, type.get(), c.left, c.rows);
        EXPECT_EQ(EvaluateTwice(*node), c.expected);
        EXPECT_EQ(m_moves, c.moves);
        EXPECT_EQ(m_retrievals, c.retrievals);
    }
}

// The cell type decides the order: TINYINT is signed unless flagged, BIT is unsigned.
TEST_F(ETSubqueryComparison, EightBitCellsCompareWithTheirSignedness) {
    struct SignCase {
        const char* name;
        SubqueryKind kind;
        int32_t operatorCode;
        int16_t sqlType;
        bool isUnsigned;
        uint8_t left;
        uint8_t row;
        ETBoolean expected;
    };
    const SignCase cases[] = {
        {"SignedMinusOneBelowZero", SubqueryKind::All, 4, -6, false, 0xFF, 0, ET_TRUE},
        {"Unsigned255NotBelowZero", SubqueryKind::All, 4, -6, true, 0xFF, 0, ET_FALSE},
        {"Unsigned200Above100", SubqueryKind::Any, 2, -6, true, 200, 100, ET_TRUE},
        {"SignedMinus56NotAbove100", SubqueryKind::Any, 2, -6, false, 200, 100, ET_FALSE},
        {"BitIsUnsigned", SubqueryKind::Any, 2, -7, false, 200, 100, ET_TRUE},
    };
    for (const SignCase& c : cases) {
        SCOPED_TRACE(c.name);
        AutoPtr<Support::SqlTypeMetadata> type = ComparisonType(c.sqlType, c.isUnsigned);
        AutoPtr<ETBooleanExpr> node = MakeSubquery(c.kind, c.operatorCode, type.get(),
                                                   CellOf<uint8_t>(c.left), {CellOf<uint8_t>(c.row)});
        node->Open();
        EXPECT_EQ(node->Evaluate(), c.expected);
    }
}

// Over one non-NULL row, ANY and ALL answer as the plain comparison and IN as =: each value type is
// read in its own cell, with the left value on the left.
TEST_F(ETSubqueryComparison, ValueTypesOverOneRowAnswerAsTheComparison) {
    using namespace Support;
    struct ValueCase {
        const char* name;
        int16_t sqlType;
        ScriptedCell left;
        ScriptedCell row;
        const char* answers;  // EQ NE GT GE LT LE
    };
    TDWSingleFieldInterval minusThreeDays;
    minusThreeDays.Value = 3;
    minusThreeDays.IsNegative = true;
    TDWSingleFieldInterval minusTwoDays = minusThreeDays;
    minusTwoDays.Value = 2;
    const uint8_t low[8] = {1, 2, 3, 4, 5, 6, 7, 9};
    const uint8_t high[8] = {1, 2, 3, 4, 5, 6, 7, 200};
    const ValueCase cases[] = {
        {"DecimalByValue", 3, CellOf(TDWExactNumericType("12.50", true)),
         CellOf(TDWExactNumericType("12.5", true)), "TFFTFT"},
        {"DateNegativeYear", 91, CellOf(TDWDate(-5, 1, 1)), CellOf(TDWDate(3, 1, 1)), "FTFFTT"},
        {"TimestampFraction", 93, CellOf(TDWTimestamp(2020, 1, 1, 0, 0, 0, 2)),
         CellOf(TDWTimestamp(2020, 1, 1, 0, 0, 0, 1)), "FTTTFF"},
        {"NegativeDays", 103, CellOf(minusThreeDays), CellOf(minusTwoDays), "FTFFTT"},
        {"YearToMonth", 107, CellOf(TDWYearMonthInterval(2, 0, false)),
         CellOf(TDWYearMonthInterval(1, 11, false)), "FTTTFF"},
        {"Guid", -11, CellOf(TDWGuid(1, 2, 3, low)), CellOf(TDWGuid(1, 2, 3, high)), "FTFFTT"},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        AutoPtr<SqlTypeMetadata> type = ComparisonType(c.sqlType);
        std::string any;
        std::string all;
        for (int32_t code = 0; code < 6; ++code) {
            AutoPtr<ETBooleanExpr> anyNode =
                MakeSubquery(SubqueryKind::Any, code, type.get(), c.left, {c.row});
            anyNode->Open();
            any += "TFU"[anyNode->Evaluate()];
            AutoPtr<ETBooleanExpr> allNode =
                MakeSubquery(SubqueryKind::All, code, type.get(), c.left, {c.row});
            allNode->Open();
            all += "TFU"[allNode->Evaluate()];
        }
        EXPECT_EQ(any, c.answers);
        EXPECT_EQ(all, c.answers);
        AutoPtr<ETBooleanExpr> in = MakeSubquery(SubqueryKind::In, 0, type.get(), c.left, {c.row});
        in->Open();
        EXPECT_EQ(in->Evaluate(), c.answers[0] == 'T' ? ET_TRUE : ET_FALSE);
    }
}

// NOT IN and <> ALL must agree on every input, with exact floating values, signed zeros and NaN.
TEST_F(ETSubqueryComparison, NotInAgreesWithNotEqualAllOverFloatingEdges) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double justAbove = 1.0 + std::ldexp(1.0, -52);
    struct FloatCase {
        const char* name;
        ScriptedCell left;
        std::vector<ScriptedCell> rows;
        ETBoolean in;
    };
    const ScriptedCell null;
    const FloatCase cases[] = {
        {"ZeroAndMinusZero", CellOf(0.0), {CellOf(-0.0)}, ET_TRUE},
        {"MinusZeroAmongOthers", CellOf(-0.0), {CellOf(1.0), CellOf(0.0)}, ET_TRUE},
        {"NaNEqualsNaN", CellOf(nan), {CellOf(nan)}, ET_TRUE},
        {"NaNAgainstNumber", CellOf(nan), {CellOf(1.0)}, ET_FALSE},
        {"NumberAgainstNaN", CellOf(1.0), {CellOf(nan)}, ET_FALSE},
        // One unit in the last place apart is another value.
        {"OneUnitApart", CellOf(1.0), {CellOf(justAbove)}, ET_FALSE},
        {"OneUnitApartAmongOthers", CellOf(1.0), {CellOf(justAbove), CellOf(1.0)}, ET_TRUE},
        {"NullRowNoMatch", CellOf(1.0), {null, CellOf(2.0)}, ET_UNKNOWN},
        {"NullLeft", null, {CellOf(1.0)}, ET_UNKNOWN},
        {"Empty", CellOf(1.0), {}, ET_FALSE},
    };
    AutoPtr<Support::SqlTypeMetadata> type = ComparisonType(8);
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(c.name);
        ETNot notIn(MakeSubquery(SubqueryKind::In, 0, type.get(), c.left, c.rows));
        notIn.Open();
        const ETBoolean notInAnswer = notIn.Evaluate();
        EXPECT_EQ(notInAnswer, !c.in);
        AutoPtr<ETBooleanExpr> notEqualAll = MakeSubquery(SubqueryKind::All, 1, type.get(), c.left, c.rows);
        notEqualAll->Open();
        EXPECT_EQ(notEqualAll->Evaluate(), notInAnswer);
    }
    // A NaN row lies above every number, as the sort places it; REAL cells keep the same rules.
    AutoPtr<Support::SqlTypeMetadata> real = ComparisonType(7);
    for (int32_t code : {2, 3, 4, 5}) {
        SCOPED_TRACE(code);
        const ETBoolean below = code >= 4 ? ET_TRUE : ET_FALSE;
        AutoPtr<ETBooleanExpr> node =
            MakeSubquery(SubqueryKind::All, code, type.get(), CellOf(1.0), {CellOf(nan)});
        node->Open();
        EXPECT_EQ(node->Evaluate(), below);
        AutoPtr<ETBooleanExpr> single = MakeSubquery(SubqueryKind::All, code, real.get(), CellOf(1.0f),
                                                     {CellOf(std::numeric_limits<float>::quiet_NaN())});
        single->Open();
        EXPECT_EQ(single->Evaluate(), below);
    }
}

TEST_F(ETSubqueryComparison, CharacterNodesFollowTheNullRule) {
    struct CharCase {
        const char* name;
        SubqueryKind kind;
        int32_t operatorCode;
        ScriptedCell left;
        std::vector<ScriptedCell> rows;
        ETBoolean standard;
        ETBoolean nullIsEmpty;
        int retrievals;  // under the standard rule
    };
    const ScriptedCell null;
    const auto text = [](const char* value) { return ScriptedTextCell(value); };
    const SubqueryKind in = SubqueryKind::In;
    const SubqueryKind any = SubqueryKind::Any;
    const SubqueryKind all = SubqueryKind::All;
    const CharCase cases[] = {
        {"AnyTrailingBlanksStopsAtFirst", any, 0, text("a"), {text("a  "), text("b")}, ET_TRUE, ET_TRUE, 1},
        {"AnyEmpty", any, 0, null, {}, ET_FALSE, ET_FALSE, 0},
        {"AllEmpty", all, 0, null, {}, ET_TRUE, ET_TRUE, 0},
        {"InEmpty", in, 0, null, {}, ET_FALSE, ET_FALSE, 0},
        {"AnyNullLeft", any, 0, null, {text("a")}, ET_UNKNOWN, ET_FALSE, 1},
        {"AnyNullLeftMeetsEmpty", any, 0, null, {text("a"), text("")}, ET_UNKNOWN, ET_TRUE, 2},
        {"AllNotEqualWithNullRow", all, 1, text("a"), {text("b"), null}, ET_UNKNOWN, ET_FALSE, 2},
        {"AnyNullRowThenMatch", any, 0, text("a"), {null, text("a")}, ET_TRUE, ET_TRUE, 2},
        {"AllStopsAtFalse", all, 0, text("a"), {text("a"), text("b")}, ET_FALSE, ET_FALSE, 2},
        {"AllNullLeftOverBlanks", all, 0, null, {text(""), text("  ")}, ET_UNKNOWN, ET_TRUE, 2},
        {"AnyGreaterNeverReachesNull", any, 2, text("b"), {text("a"), null}, ET_TRUE, ET_TRUE, 1},
        {"AnyLeftIsLeftOperand", any, 4, text("a"), {text("b")}, ET_TRUE, ET_TRUE, 1},
        {"AnyLeftIsLeftOperandReversed", any, 4, text("b"), {text("a")}, ET_FALSE, ET_FALSE, 1},
        {"InNullRow", in, 0, text("a"), {null}, ET_UNKNOWN, ET_FALSE, 1},
        // The standard rule answers a NULL left value without reading a row.
        {"InNullLeft", in, 0, null, {text("a")}, ET_UNKNOWN, ET_FALSE, 0},
        {"InNullLeftNullRow", in, 0, null, {null}, ET_UNKNOWN, ET_TRUE, 0},
        {"InNullLeftEmptyRow", in, 0, null, {text("")}, ET_UNKNOWN, ET_TRUE, 0},
        {"InTrailingBlank", in, 0, text("a "), {text("a")}, ET_TRUE, ET_TRUE, 1},
    };
    AutoPtr<Support::SqlTypeMetadata> type = ComparisonType(12, false, Support::ENC_UTF8);
    for (const CharCase& c : cases) {
        SCOPED_TRACE(c.name);
        AutoPtr<ETBooleanExpr> standard =
            MakeSubquery(c.kind, c.operatorCode, type.get(), c.left, c.rows, false);
        EXPECT_EQ(EvaluateTwice(*standard), c.standard);
        EXPECT_EQ(m_retrievals, c.retrievals);
        AutoPtr<ETBooleanExpr> nullIsEmpty =
            MakeSubquery(c.kind, c.operatorCode, type.get(), c.left, c.rows, true);
        EXPECT_EQ(EvaluateTwice(*nullIsEmpty), c.nullIsEmpty);
    }
}

TEST_F(ETSubqueryComparison, NodesExposeTheirChildrenAndNames) {
    AutoPtr<Support::SqlTypeMetadata> integer = ComparisonType(4);
    AutoPtr<Support::SqlTypeMetadata> varchar = ComparisonType(12, false, Support::ENC_UTF8);
    struct NameCase {
        SubqueryKind kind;
        Support::SqlTypeMetadata* type;
        const char* log;
        int32_t nodeType;
    };
    const NameCase cases[] = {
        {SubqueryKind::In, integer.get(), "ETInSQPredicate", 7},
        {SubqueryKind::In, varchar.get(), "ETInSQPredicate", 7},
        {SubqueryKind::Any, integer.get(), "ETQuantifiedComparison ANY", 13},
        {SubqueryKind::All, integer.get(), "ETQuantifiedComparison ALL", 13},
        {SubqueryKind::Any, varchar.get(), "ETCharQuantifiedComparison ANY", 4},
        {SubqueryKind::All, varchar.get(), "ETCharQuantifiedComparison ALL", 4},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.log);
        AutoPtr<ETBooleanExpr> node = MakeSubquery(c.kind, 0, c.type, ScriptedCell(), {});
        EXPECT_EQ(Testing::Utf8(node->GetLogString()), c.log);
        EXPECT_EQ(node->GetNodeType(), c.nodeType);
        EXPECT_EQ(node->GetNumChildren(), 2u);
        EXPECT_EQ(node->GetChild(0), m_left.Get());
        EXPECT_EQ(node->GetChild(1), m_rows);
        Testing::ExpectInvalidArgument([&] { node->GetChild(2); });
    }
}

TEST_F(ETSubqueryComparison, ConstructionFailureReleasesWhatItWasGiven) {
    AutoPtr<Support::SqlTypeMetadata> integer = ComparisonType(4);
    AutoPtr<Support::SqlTypeMetadata> varchar = ComparisonType(12, false, Support::ENC_UTF8);
    SharedPtr<ETValueExpr> left(new ScriptedValue(CellOf<int32_t>(1)));
    bool deleted = false;
    Testing::ExpectInvalidArgument([&] {
        ETAllQuantifiedComparisonT<ETEQFunctorT<int32_t>>(
            integer.get(), SharedPtr<ETValueExpr>(),
            AutoPtr<ETRelationalExpr>(new ScriptedRows({}, &deleted)));
    });
    EXPECT_TRUE(deleted);
    deleted = false;
    Testing::ExpectInvalidArgument([&] {
        ETAnyCharQuantifiedComparisonT<ETEQCharFunctorT<0>>(
            varchar.get(), left, AutoPtr<ETRelationalExpr>(new ScriptedRows({}, &deleted)),
            SharedPtr<ICollator>(), true);
    });
    EXPECT_TRUE(deleted);
}

}  // namespace
}  // namespace Orvex::SQLEngine
