#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/MemoryManager.h"
#include "SQLEngine/AETree/SEInvalidArgumentException.h"
#include "SQLEngine/AETree/SESqlEngineException.h"
#include "SQLEngine/ETree/Relational/ETDistinctMove.h"
#include "SQLEngine/ETree/Relational/ETRelationalCache.h"
#include "SQLEngine/ETree/Relational/ETSort.h"
#include "tests/DSI/TemporaryTable/StorageFixture.h"
#include "tests/SQLEngine/DSIExt/ErrorExpectations.h"
#include "tests/SQLEngine/DSIExt/TestDataEngine.h"
#include "tests/SQLEngine/ETree/Boolean/ScriptedOperands.h"
#include "tests/SQLEngine/ETree/Relational/RowReading.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Testing::DrainInts;
using Testing::IntCells;
using Testing::IntRows;
using Testing::OneColumnView;
using Testing::ReadInt;
using Testing::ScriptedRows;
using Testing::ScriptedTextCell;

class ETSortTest : public DSI::Testing::StorageFixture {
protected:
    void SetUp() override {
        StorageFixture::SetUp();
        m_context.Make();
    }

    AutoPtr<ETSort> MakeSort(const IntRows& values, uint8_t ascending = 1) {
        m_input = new ScriptedRows(IntCells(values));
        return AutoPtr<ETSort>(new ETSort(AutoPtr<ETRelationalExpr>(m_input), OneColumnView(4),
                                          {SortSpec{0, ascending}}, &m_cancel, *m_context.get()));
    }

    Testing::TestContext m_context;
    SECancelFlag m_cancel{false};
    ScriptedRows* m_input = nullptr;
};

TEST_F(ETSortTest, SortsOnOpenAndRereadsOnlyAfterInvalidation) {
    AutoPtr<ETSort> sort = MakeSort({3, 1, 3, 2});
    sort->Open(1);
    EXPECT_EQ(m_input->m_cursorType, 0);
    EXPECT_EQ(sort->GetRowCount(), 4);
    EXPECT_EQ(DrainInts(*sort), (IntRows{1, 2, 3, 3}));

    // Nothing it listens to moved: the same rows, the input untouched.
    const int moves = m_input->m_moves;
    m_input->SetRows(IntCells({9}));
    sort->Reset();
    EXPECT_EQ(m_input->m_moves, moves);
    EXPECT_EQ(m_input->m_resets, 0);
    EXPECT_EQ(DrainInts(*sort), (IntRows{1, 2, 3, 3}));

    // An outer row it listens to moves: the next reset reads and sorts again.
    ScriptedRows outer(IntCells({1}));
    outer.RegisterCacheInvalidationListener(sort.get());
    ETMoveRequest next{2, 1};
    ASSERT_TRUE(outer.Move(next));
    sort->Reset();
    EXPECT_EQ(m_input->m_resets, 1);
    EXPECT_EQ(DrainInts(*sort), (IntRows{9}));
    sort->Reset();
    EXPECT_EQ(m_input->m_resets, 1);
}

// A sort whose input reads an outer row reads nothing when it opens, before the outer relation stands
// on a row, and reads it at its first move and again after the outer row moved.
TEST_F(ETSortTest, AnInputReadingAnOuterRowIsReadAtTheFirstMove) {
    AutoPtr<ETSort> sort = MakeSort({3, 1});
    ScriptedRows outer(IntCells({1, 2}));
    outer.RegisterCacheInvalidationListener(sort.get());
    sort->SetReadOnFirstMove();
    sort->Open(0);
    EXPECT_EQ(m_input->m_moves, 0);
    ETMoveRequest next{2, 1};
    ASSERT_TRUE(outer.Move(next));
    sort->Reset();
    EXPECT_EQ(m_input->m_moves, 0);
    EXPECT_EQ(DrainInts(*sort), (IntRows{1, 3}));
    EXPECT_EQ(m_input->m_resets, 0);

    m_input->SetRows(IntCells({7, 5}));
    ASSERT_TRUE(outer.Move(next));
    sort->Reset();
    EXPECT_EQ(DrainInts(*sort), (IntRows{5, 7}));
    EXPECT_EQ(m_input->m_resets, 1);
    // Unmoved: replayed without reading.
    const int moves = m_input->m_moves;
    sort->Reset();
    EXPECT_EQ(DrainInts(*sort), (IntRows{5, 7}));
    EXPECT_EQ(m_input->m_moves, moves);
}

TEST_F(ETSortTest, MovesBackAndReturnsToABookmarkedRow) {
    AutoPtr<ETSort> sort = MakeSort({5, 7, 6}, 0);
    sort->Open(0);
    ETMoveRequest next{2, 1};
    ETMoveRequest prior{3, 1};
    ASSERT_TRUE(sort->Move(next));
    EXPECT_EQ(ReadInt(*sort), 7);
    ASSERT_TRUE(sort->Move(next));
    EXPECT_EQ(ReadInt(*sort), 6);
    uint64_t bookmark = 0;
    ASSERT_EQ(sort->GetBookmarkSize(), sizeof bookmark);
    sort->GetBookmark(&bookmark);
    ASSERT_TRUE(sort->Move(prior));
    EXPECT_EQ(ReadInt(*sort), 7);
    ASSERT_TRUE(sort->GotoBookmark(&bookmark));
    EXPECT_EQ(ReadInt(*sort), 6);
    ASSERT_TRUE(sort->Move(next));
    EXPECT_EQ(ReadInt(*sort), 5);
    EXPECT_FALSE(sort->Move(next));
}

// ORDER BY and DISTINCT over more rows than the budget keeps: the table swaps and every row comes.
TEST_F(ETSortTest, SortAndDistinctUnderASmallBudgetSwapAndLoseNoRow) {
    UseBudget(DSI::MEMORY_STRATEGY_SWAP_CAPPED, 12 * (ETSort::kBlockBytes + 48));
    constexpr int32_t kRows = 200000;
    constexpr int32_t kKeys = 1000;
    IntRows values;
    for (int32_t i = 0; i < kRows; ++i) {
        values.push_back((i * 7919) % kKeys);
    }
    AutoPtr<ETSort> sort = MakeSort(values);
    ETSort* sortNode = sort.get();
    ETDistinctMove distinct(AutoPtr<ETRelationalExpr>(sort.release()), OneColumnView(4), {0}, &m_cancel,
                            *m_context.get());
    distinct.Open(0);
    EXPECT_FALSE(SwapFiles().empty());

    IntRows sorted = DrainInts(*sortNode);
    ASSERT_EQ(sorted.size(), static_cast<size_t>(kRows));
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));

    distinct.Reset();
    IntRows keys = DrainInts(distinct);
    ASSERT_EQ(keys.size(), static_cast<size_t>(kKeys));
    for (int32_t k = 0; k < kKeys; ++k) {
        EXPECT_EQ(keys[static_cast<size_t>(k)], k);
    }
    distinct.Close();
}

TEST_F(ETSortTest, ACancelStopsTheSortAndItsMoves) {
    UseBudget(DSI::MEMORY_STRATEGY_SWAP_CAPPED, 12 * (ETSort::kBlockBytes + 48));
    IntRows values(100000, 1);
    {
        AutoPtr<ETSort> sort = MakeSort(values);
        m_cancel.store(true);
        Testing::ExpectError<SESqlEngineException>([&] { sort->Open(0); }, "OperationCanceled");
        EXPECT_LT(m_input->m_moves, 2);
        Testing::ExpectError<SESqlEngineException>(
            [&] {
                ETMoveRequest next{2, 1};
                sort->Move(next);
            },
            "OperationCanceled");
    }
    EXPECT_TRUE(SwapFiles().empty());
    EXPECT_THROW(ETSort(AutoPtr<ETRelationalExpr>(new ScriptedRows({})), AutoPtr<DSI::ColumnsView>(),
                        {SortSpec{0, 1}}, &m_cancel, *m_context.get()),
                 SEInvalidArgumentException);
}

TEST_F(ETSortTest, ACacheReadsItsInputOncePerOpening) {
    auto* input = new ScriptedRows(IntCells({4, std::nullopt, 2}));
    ETRelationalCache cache(AutoPtr<ETRelationalExpr>(input), OneColumnView(4), &m_cancel);
    EXPECT_TRUE(input->IsRescanned());
    EXPECT_FALSE(cache.IsOpen());
    cache.Open(1);
    EXPECT_TRUE(cache.IsOpen());
    EXPECT_EQ(input->m_cursorType, 0);
    EXPECT_EQ(cache.GetRowCount(), 3);
    for (int pass = 0; pass < 3; ++pass) {
        EXPECT_EQ(DrainInts(cache), (IntRows{4, std::nullopt, 2}));
        cache.Reset();
    }
    // A second open without a close serves the same rows without reading again.
    cache.Open(0);
    EXPECT_EQ(DrainInts(cache), (IntRows{4, std::nullopt, 2}));
    EXPECT_EQ(input->m_moves, 4);

    cache.Close();
    EXPECT_FALSE(cache.IsOpen());
    input->SetRows(IntCells({8}));
    cache.Open(0);
    EXPECT_EQ(DrainInts(cache), (IntRows{8}));

    m_cancel.store(true);
    cache.Reset();
    Testing::ExpectError<SESqlEngineException>(
        [&] {
            ETMoveRequest next{2, 1};
            cache.Move(next);
        },
        "OperationCanceled");
    EXPECT_THROW(ETRelationalCache(AutoPtr<ETRelationalExpr>(new ScriptedRows({})),
                                   AutoPtr<DSI::ColumnsView>(), &m_cancel),
                 SEInvalidArgumentException);
}

// Above the cache (a sort keeping long values by bookmark), a bookmark leads back to the cache's own
// row, though its input stands past its end.
TEST_F(ETSortTest, ACacheBookmarksItsOwnRows) {
    auto* input = new ScriptedRows(IntCells({4, 5, 6}));
    input->m_bookmarkSize = 8;
    ETRelationalCache cache(AutoPtr<ETRelationalExpr>(input), OneColumnView(4), &m_cancel);
    cache.Open(0);
    ETMoveRequest next{2, 1};
    ASSERT_EQ(cache.GetBookmarkSize(), 8);
    ASSERT_TRUE(cache.Move(next));
    ASSERT_TRUE(cache.Move(next));
    char mark[8];
    cache.GetBookmark(mark);
    EXPECT_TRUE(cache.Move(next));
    EXPECT_FALSE(cache.Move(next));
    EXPECT_TRUE(cache.GotoBookmark(mark));
    EXPECT_EQ(ReadInt(cache), 5);
    EXPECT_EQ(input->m_gotos, 0);
    EXPECT_TRUE(cache.Move(next));
    EXPECT_EQ(ReadInt(cache), 6);
}

// Long values keep only their first bytes in the sorted rows; values alike in those bytes are still
// ordered by the whole value, whether the rest is read from the long-data cache or from the input again.
TEST_F(ETSortTest, OrdersLongValuesByTheWholeValue) {
    constexpr int16_t kLongText = -1;
    const std::string shared(256, 'a');
    const std::string x = shared + std::string(44, 'x');
    const std::string y = shared + std::string(44, 'y');
    const std::string z = shared + "z";
    const std::string shortOne(255, 'a');
    const std::vector<std::string> input{y, x, shared, z, y, shortOne, x, shared};
    struct LongSortCase {
        uint16_t bookmarkSize;
        uint8_t ascending;
        std::vector<std::string> expected;
    };
    const LongSortCase cases[] = {
        {0, 1, {shortOne, shared, shared, x, x, y, y, z}},
        {8, 1, {shortOne, shared, shared, x, x, y, y, z}},
        {8, 0, {z, y, y, x, x, shared, shared, shortOne}},
    };
    for (const LongSortCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bookmarkSize << "/" << int{c.ascending});
        std::vector<Testing::ScriptedCell> cells;
        for (const std::string& value : input) {
            cells.push_back(ScriptedTextCell(value));
        }
        auto* rows = new ScriptedRows(std::move(cells));
        rows->m_bookmarkSize = c.bookmarkSize;
        ETSort sort(AutoPtr<ETRelationalExpr>(rows), OneColumnView(kLongText), {SortSpec{0, c.ascending}},
                    &m_cancel, *m_context.get());
        sort.Open(0);
        std::vector<std::string> sorted;
        ETMoveRequest next{2, 1};
        while (sort.Move(next)) {
            ETDataRequest request(kLongText, false);
            request.SetMaxSize(-1);
            request.ResetCell();
            std::string value;
            bool more = true;
            while (more) {
                request.SetOffset(static_cast<int64_t>(value.size()));
                request.ResetCell();
                more = sort.RetrieveData(0, request);
                Support::SqlData* data = request.GetSqlData();
                if (data->IsNull() || data->GetLength() == 0) {
                    break;
                }
                value.append(static_cast<const char*>(data->GetBuffer()), data->GetLength());
            }
            sorted.push_back(value);
        }
        EXPECT_EQ(sorted, c.expected);
        sort.Close();
    }
}

}  // namespace
}  // namespace Orvex::SQLEngine
