#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/SEInvalidArgumentException.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Relational/ETCacheInvalidationListener.h"
#include "SQLEngine/ETree/Relational/ETUnionAll.h"
#include "tests/SQLEngine/ETree/Boolean/ScriptedOperands.h"
#include "tests/SQLEngine/ETree/Relational/RowReading.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Testing::CellOf;
using Testing::DrainInts;
using Testing::IntCells;
using Testing::IntRows;
using Testing::ReadInt;
using Testing::ScriptedCell;
using Testing::ScriptedRows;

struct UnionFixture {
    UnionFixture(std::vector<ScriptedCell> leftRows, std::vector<ScriptedCell> rightRows)
        : left(new ScriptedRows(std::move(leftRows))),
          right(new ScriptedRows(std::move(rightRows))),
          node(AutoPtr<ETRelationalExpr>(left), AutoPtr<ETRelationalExpr>(right)) {}

    ScriptedRows* left;
    ScriptedRows* right;
    ETUnionAll node;
};

TEST(ETUnionAll, GivesTheLeftRowsThenTheRightOnesAndStartsOverOnReset) {
    struct UnionCase {
        std::vector<ScriptedCell> left;
        std::vector<ScriptedCell> right;
        IntRows expected;
    };
    const UnionCase cases[] = {
        {IntCells({1, 2, 2}), IntCells({2, 3}), IntRows{1, 2, 2, 2, 3}},
        {{}, IntCells({5}), {5}},
        {IntCells({4}), {}, {4}},
        {{}, {}, {}},
    };
    for (const UnionCase& c : cases) {
        SCOPED_TRACE(c.expected.size());
        UnionFixture f(c.left, c.right);
        ETCacheInvalidationListener listener;
        f.node.RegisterCacheInvalidationListener(&listener);
        f.node.Open(3);
        EXPECT_EQ(f.left->m_cursorType, 3);
        EXPECT_EQ(f.right->m_cursorType, 3);
        EXPECT_EQ(DrainInts(f.node), c.expected);
        // Told of every move, the one past the end too.
        EXPECT_TRUE(listener.IsInvalidated());
        // Each input is asked once past its end, and never again once exhausted.
        EXPECT_EQ(f.left->m_moves, static_cast<int>(c.left.size()) + 1);
        EXPECT_EQ(f.right->m_moves, static_cast<int>(c.right.size()) + 1);
        f.node.Reset();
        EXPECT_EQ(DrainInts(f.node), c.expected);
        EXPECT_EQ(f.node.GetRowCount(), static_cast<int64_t>(c.expected.size()));
        f.node.Close();
        EXPECT_FALSE(f.node.IsOpen());
    }
}

TEST(ETUnionAll, AnswersRowCountAndBookmarkSizeOnlyWhenBothInputsAgree) {
    struct CountCase {
        bool leftKnows;
        bool rightKnows;
        uint16_t leftBookmark;
        uint16_t rightBookmark;
        int64_t rowCount;
        uint16_t bookmarkSize;
    };
    const CountCase cases[] = {
        {true, true, 8, 8, 7, 9},
        {true, false, 8, 0, -1, 0},
        {false, true, 8, 16, -1, 0},
        {true, true, 0, 0, 7, 0},
    };
    for (const CountCase& c : cases) {
        UnionFixture f(IntCells({1, 2, 3}), IntCells({4, 5, 6, 7}));
        f.left->m_knowsRowCount = c.leftKnows;
        f.right->m_knowsRowCount = c.rightKnows;
        f.left->m_bookmarkSize = c.leftBookmark;
        f.right->m_bookmarkSize = c.rightBookmark;
        EXPECT_EQ(f.node.GetRowCount(), c.rowCount);
        EXPECT_EQ(f.node.GetBookmarkSize(), c.bookmarkSize);
    }
}

// A bookmark names its input in its own bytes: one buffer, reused for every row as a sort's long-data
// column reuses it, still leads to the right input each time, and the columns are read from there.
TEST(ETUnionAll, BookmarksLeadBackToTheirOwnInput) {
    UnionFixture f(IntCells({1, 2}), IntCells({3}));
    f.left->m_bookmarkSize = 8;
    f.right->m_bookmarkSize = 8;
    f.node.Open(0);
    ETMoveRequest next{2, 1};
    ASSERT_EQ(f.node.GetBookmarkSize(), 9);
    ASSERT_TRUE(f.node.Move(next));
    ASSERT_TRUE(f.node.Move(next));
    char leftMark[9];
    f.node.GetBookmark(leftMark);
    ASSERT_TRUE(f.node.Move(next));
    EXPECT_EQ(ReadInt(f.node), 3);
    char rightMark[9];
    f.node.GetBookmark(rightMark);
    EXPECT_FALSE(f.node.Move(next));

    char reused[9];
    for (int round = 0; round < 2; ++round) {
        std::memcpy(reused, leftMark, sizeof reused);
        EXPECT_TRUE(f.node.GotoBookmark(reused));
        EXPECT_EQ(f.left->m_position, 1);
        EXPECT_EQ(ReadInt(f.node), 2);
        std::memcpy(reused, rightMark, sizeof reused);
        EXPECT_TRUE(f.node.GotoBookmark(reused));
        EXPECT_EQ(ReadInt(f.node), 3);
    }
    EXPECT_EQ(f.left->m_gotos, 2);
    EXPECT_EQ(f.right->m_gotos, 2);
    // Bytes no bookmark of the node begins with.
    reused[0] = 0;
    EXPECT_THROW(f.node.GotoBookmark(reused), SEInvalidArgumentException);
}

TEST(ETUnionAll, RefusesAMissingInput) {
    EXPECT_THROW(ETUnionAll(AutoPtr<ETRelationalExpr>(new ScriptedRows({})), AutoPtr<ETRelationalExpr>()),
                 SEInvalidArgumentException);
    EXPECT_THROW(ETUnionAll(AutoPtr<ETRelationalExpr>(), AutoPtr<ETRelationalExpr>(new ScriptedRows({}))),
                 SEInvalidArgumentException);
}

}  // namespace
}  // namespace Orvex::SQLEngine
