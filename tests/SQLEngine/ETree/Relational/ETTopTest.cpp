#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/SEInvalidArgumentException.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/ETree/Relational/ETTop.h"
#include "tests/SQLEngine/ETree/Boolean/ScriptedOperands.h"
#include "tests/SQLEngine/ETree/Relational/RowReading.h"
#include "tests/SQLEngine/Parser/ParseTreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::SharedPtr;
using Testing::CellOf;
using Testing::DrainInts;
using Testing::IntCells;
using Testing::IntRows;
using Testing::ScriptedCell;
using Testing::ScriptedRows;
using Testing::ScriptedValue;

struct TopFixture {
    TopFixture(const IntRows& values, ScriptedCell count, bool isPercent)
        : rows(new ScriptedRows(IntCells(values))),
          top(AutoPtr<ETRelationalExpr>(rows), SharedPtr<ETValueExpr>(new ScriptedValue(std::move(count))),
              isPercent, 1) {}

    ScriptedRows* rows;
    ETTop top;
};

TEST(ETTop, PassesTheFirstRowsAndNeverReadsPastTheLimit) {
    struct TopCase {
        ScriptedCell count;
        bool isPercent;
        size_t inputRows;
        size_t expectedRows;
        // One past the last row only when the input ends below the limit.
        int expectedMoves;
    };
    const TopCase cases[] = {
        {CellOf<int64_t>(0), false, 3, 0, 0},
        {CellOf<int64_t>(2), false, 3, 2, 2},
        {CellOf<int64_t>(10), false, 3, 3, 4},
        {CellOf<double>(50), true, 5, 2, 2},
        {CellOf<double>(100), true, 5, 5, 5},
        {CellOf<double>(0), true, 5, 0, 0},
        {CellOf<double>(99.99), true, 10000, 9999, 9999},
    };
    for (const TopCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "input " << c.inputRows << " expected " << c.expectedRows);
        IntRows values;
        for (size_t i = 0; i < c.inputRows; ++i) {
            values.push_back(static_cast<int32_t>(i));
        }
        TopFixture f(values, c.count, c.isPercent);
        f.top.Open(0);
        EXPECT_EQ(f.top.GetRowCount(), static_cast<int64_t>(c.expectedRows));
        const IntRows expected(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(c.expectedRows));
        EXPECT_EQ(DrainInts(f.top), expected);
        EXPECT_EQ(f.rows->m_moves, c.expectedMoves);
        f.top.Reset();
        EXPECT_EQ(DrainInts(f.top), expected);
    }
}

TEST(ETTop, MovesBackAndToTheFirstRowWithinTheLimit) {
    TopFixture f({10, 20, 30}, CellOf<int64_t>(2), false);
    f.top.Open(0);
    ETMoveRequest next{2, 1};
    ETMoveRequest prior{3, 1};
    ETMoveRequest first{0, 0};
    ASSERT_TRUE(f.top.Move(next));
    ASSERT_TRUE(f.top.Move(next));
    EXPECT_FALSE(f.top.Move(next));
    ASSERT_TRUE(f.top.Move(prior));
    EXPECT_EQ(Testing::ReadInt(f.top), 10);
    ASSERT_TRUE(f.top.Move(next));
    EXPECT_EQ(Testing::ReadInt(f.top), 20);
    ASSERT_TRUE(f.top.Move(first));
    EXPECT_EQ(Testing::ReadInt(f.top), 10);
    ASSERT_TRUE(f.top.Move(next));
    EXPECT_FALSE(f.top.Move(next));
    ETMoveRequest last{1, 0};
    EXPECT_THROW(f.top.Move(last), SEInvalidArgumentException);
    ETMoveRequest unknown{5, 0};
    EXPECT_THROW(f.top.Move(unknown), SEInvalidArgumentException);
}

TEST(ETTop, RefusesCountsItCannotUse) {
    struct BadCase {
        ScriptedCell count;
        bool isPercent;
        bool inputKnowsRowCount;
        const char* key;
    };
    const BadCase cases[] = {
        {std::nullopt, false, true, "InvalidValueForTopN"},
        {CellOf<int64_t>(-1), false, true, "InvalidValueForTopN"},
        {std::nullopt, true, true, "InvalidValueForTopPercent"},
        {CellOf<double>(-0.5), true, true, "InvalidValueForTopPercent"},
        {CellOf<double>(101), true, true, "InvalidValueForTopPercent"},
        {CellOf<double>(std::numeric_limits<double>::quiet_NaN()), true, true, "InvalidValueForTopPercent"},
        {CellOf<double>(10), true, false, "TopPercentCantComputeRowCount"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.key);
        TopFixture f({1, 2, 3}, c.count, c.isPercent);
        f.rows->m_knowsRowCount = c.inputKnowsRowCount;
        try {
            f.top.Open(0);
            ADD_FAILURE() << "count accepted";
        } catch (const SESqlErrorException& e) {
            EXPECT_EQ(Testing::Utf8(e.GetMessageKeyOrText()), c.key);
        }
    }
    EXPECT_THROW(ETTop(AutoPtr<ETRelationalExpr>(new ScriptedRows({})), SharedPtr<ETValueExpr>(), false, 1),
                 SEInvalidArgumentException);
}

}  // namespace
}  // namespace Orvex::SQLEngine
