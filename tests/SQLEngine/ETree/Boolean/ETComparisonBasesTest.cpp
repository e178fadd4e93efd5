#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/ETree/Boolean/ETCharQuantifiedComparison.h"
#include "SQLEngine/ETree/Boolean/ETComparison.h"
#include "SQLEngine/ETree/Boolean/ETInSQPredicate.h"
#include "SQLEngine/ETree/Boolean/ETQuantifiedComparison.h"
#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "tests/SQLEngine/ETree/Boolean/ScriptedOperands.h"
#include "tests/SQLEngine/Parser/ParseTreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::SharedPtr;
using Testing::CellOf;
using Testing::ScriptedCell;
using Testing::ScriptedRows;
using Testing::ScriptedValue;

AutoPtr<Support::SqlTypeMetadata> ComparisonBasesIntegerType() {
    return Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(4, false, 0);
}

// A data engine's equality of two INTEGER cells, NULL as unknown; it records what it was shown.
class ComparisonBasesEquality : public DSIExtBinaryFunctor {
public:
    ETBoolean Evaluate() override {
        Support::SqlData* left = GetLeftDataRequest()->GetSqlData();
        Support::SqlData* right = GetRightDataRequest()->GetSqlData();
        ++m_calls;
        if (left->IsNull() || right->IsNull()) {
            return ET_UNKNOWN;
        }
        return *static_cast<int32_t*>(left->GetBuffer()) == *static_cast<int32_t*>(right->GetBuffer())
                   ? ET_TRUE
                   : ET_FALSE;
    }
    int m_calls = 0;
};

class ETComparisonBases : public testing::Test {
protected:
    AutoPtr<Support::SqlTypeMetadata> m_type = ComparisonBasesIntegerType();
};

TEST_F(ETComparisonBases, DataEngineComparisonSeesEveryValueAfterCleanRequests) {
    SharedPtr<ScriptedValue> left(new ScriptedValue(CellOf<int32_t>(7)));
    SharedPtr<ScriptedValue> right(new ScriptedValue(ScriptedCell()));
    auto* functor = new ComparisonBasesEquality;
    ETComparison node(0, m_type.get(), left, right, AutoPtr<DSIExtBinaryFunctor>(functor));
    EXPECT_EQ(node.Evaluate(), ET_UNKNOWN);
    // The NULL of the previous row does not stay in the request: the value leaves its flag alone.
    right->Set(CellOf<int32_t>(7));
    EXPECT_EQ(node.Evaluate(), ET_TRUE);
    right->Set(CellOf<int32_t>(8));
    EXPECT_EQ(node.Evaluate(), ET_FALSE);
    EXPECT_EQ(functor->m_calls, 3);
    EXPECT_EQ(left->m_retrievals, 3);
    EXPECT_EQ(right->m_retrievals, 3);
}

TEST_F(ETComparisonBases, LogsItsOperatorAndRefusesAMissingPart) {
    const char* names[] = {"ETComparison: EQ", "ETComparison: NE", "ETComparison: GT",
                           "ETComparison: GE", "ETComparison: LT", "ETComparison: LE"};
    SharedPtr<ScriptedValue> value(new ScriptedValue(CellOf<int32_t>(1)));
    for (int32_t code = 0; code < 6; ++code) {
        ETComparison node(code, m_type.get(), value, value,
                          AutoPtr<DSIExtBinaryFunctor>(new ComparisonBasesEquality));
        EXPECT_EQ(Testing::Utf8(node.GetLogString()), names[code]);
        EXPECT_EQ(node.GetNodeType(), 5);
    }
    ETComparison bad(6, m_type.get(), value, value);
    Testing::ExpectInvalidOperation([&] { bad.GetLogString(); }, "GetLogString");
    // No functor and no typed subclass: nothing can compare.
    Testing::ExpectInvalidOperation([&] { bad.Evaluate(); }, "Evaluate");

    Testing::ExpectInvalidArgument([&] { ETComparison(0, nullptr, value, value); });
    Testing::ExpectInvalidArgument([&] { ETComparison(0, m_type.get(), value, SharedPtr<ETValueExpr>()); });
}

TEST_F(ETComparisonBases, DataEngineInPredicateRemembersUnknownAndStopsAtTrue) {
    struct InCase {
        const char* name;
        ScriptedCell left;
        std::vector<ScriptedCell> rows;
        ETBoolean expected;
        int moves;
    };
    const InCase cases[] = {
        {"EmptySubquery", CellOf<int32_t>(1), {}, ET_FALSE, 1},
        {"EmptySubqueryNullLeft", ScriptedCell(), {}, ET_FALSE, 1},
        {"Match",
         CellOf<int32_t>(2),
         {CellOf<int32_t>(1), CellOf<int32_t>(2), CellOf<int32_t>(3)},
         ET_TRUE,
         2},
        {"NoMatch", CellOf<int32_t>(5), {CellOf<int32_t>(1), CellOf<int32_t>(2)}, ET_FALSE, 3},
        {"NullRowNoMatch", CellOf<int32_t>(5), {ScriptedCell(), CellOf<int32_t>(2)}, ET_UNKNOWN, 3},
        {"NullRowThenMatch", CellOf<int32_t>(2), {ScriptedCell(), CellOf<int32_t>(2)}, ET_TRUE, 2},
    };
    for (const InCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* rows = new ScriptedRows(c.rows);
        ETInSQPredicate node(m_type.get(), SharedPtr<ETValueExpr>(new ScriptedValue(c.left)),
                             AutoPtr<ETRelationalExpr>(rows),
                             AutoPtr<DSIExtBinaryFunctor>(new ComparisonBasesEquality));
        node.Open();
        EXPECT_EQ(rows->m_cursorType, 0);
        for (int row = 1; row <= 2; ++row) {
            EXPECT_EQ(node.Evaluate(), c.expected);
            EXPECT_EQ(rows->m_resets, row);
            EXPECT_EQ(rows->m_moves, c.moves * row);
        }
        EXPECT_EQ(node.GetNodeType(), 7);
        EXPECT_EQ(Testing::Utf8(node.GetLogString()), "ETInSQPredicate");
    }
}

// The typed families supply the evaluation; the base's own parts are what is tested here.
template <class Base>
class ComparisonBasesQuantified : public Base {
public:
    using Base::Base;
    ETBoolean Evaluate() override { return ET_UNKNOWN; }
};

TEST_F(ETComparisonBases, QuantifiedComparisonsNameTheirQuantifierAndRefuseOthers) {
    using Typed = ComparisonBasesQuantified<ETQuantifiedComparison>;
    using Char = ComparisonBasesQuantified<ETCharQuantifiedComparison>;
    SharedPtr<ScriptedValue> left(new ScriptedValue());
    Typed any(1, m_type.get(), left, AutoPtr<ETRelationalExpr>(new ScriptedRows({})));
    Typed all(0, m_type.get(), left, AutoPtr<ETRelationalExpr>(new ScriptedRows({})));
    Char charAny(1, m_type.get(), left, AutoPtr<ETRelationalExpr>(new ScriptedRows({})));
    Char charAll(0, m_type.get(), left, AutoPtr<ETRelationalExpr>(new ScriptedRows({})));
    EXPECT_EQ(Testing::Utf8(any.GetLogString()), "ETQuantifiedComparison ANY");
    EXPECT_EQ(Testing::Utf8(all.GetLogString()), "ETQuantifiedComparison ALL");
    EXPECT_EQ(Testing::Utf8(charAny.GetLogString()), "ETCharQuantifiedComparison ANY");
    EXPECT_EQ(Testing::Utf8(charAll.GetLogString()), "ETCharQuantifiedComparison ALL");
    EXPECT_EQ(any.GetNodeType(), 13);
    EXPECT_EQ(charAll.GetNodeType(), 4);
    EXPECT_EQ(any.GetChild(0), left.Get());
    Testing::ExpectInvalidArgument([&] { any.GetChild(2); });

    for (int32_t quantifier : {2, -1}) {
        bool deleted = false;
        Testing::ExpectInvalidArgument([&] {
            Typed(quantifier, m_type.get(), left, AutoPtr<ETRelationalExpr>(new ScriptedRows({}, &deleted)));
        });
        EXPECT_TRUE(deleted);
    }
    bool deleted = false;
    Testing::ExpectInvalidArgument(
        [&] { Char(1, nullptr, left, AutoPtr<ETRelationalExpr>(new ScriptedRows({}, &deleted))); });
    EXPECT_TRUE(deleted);
}

TEST_F(ETComparisonBases, SubqueryConditionsForwardTheProtocolLeftFirst) {
    auto* value = new ScriptedValue();
    SharedPtr<ETValueExpr> left(value);
    auto* rows = new ScriptedRows({});
    ComparisonBasesQuantified<ETQuantifiedComparison> node(1, m_type.get(), left,
                                                           AutoPtr<ETRelationalExpr>(rows));
    EXPECT_FALSE(node.IsOpen());
    node.Open();
    EXPECT_TRUE(value->m_open && rows->m_open);
    EXPECT_TRUE(node.IsOpen());
    node.Reset();
    EXPECT_EQ(value->m_resets, 1);
    EXPECT_EQ(rows->m_resets, 1);
    node.Close();
    EXPECT_FALSE(value->m_open || rows->m_open);
}

}  // namespace
}  // namespace Orvex::SQLEngine
