#include "SQLEngine/TemporaryTable/ETSortedTemporaryTable.h"

#include <algorithm>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/DSIException.h"
#include "DSI/MemoryManager.h"
#include "SQLEngine/AETree/SEInvalidArgumentException.h"
#include "SQLEngine/AETree/SEInvalidOperationException.h"
#include "SQLEngine/AETree/SESqlEngineException.h"
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/TemporaryTable/ETCellComparatorT.h"
#include "tests/DSI/TemporaryTable/StorageFixture.h"
#include "tests/SQLEngine/DSIExt/ErrorExpectations.h"
#include "tests/SQLEngine/TemporaryTable/CancellingComparatorProvider.h"
#include "tests/SQLEngine/TemporaryTable/SortedTableTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Testing::ExpectError;
using Testing::RowCodec;
using Testing::TestRow;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Small enough that a few dozen rows fill several blocks.
constexpr uint64_t kSmallBlockBytes = 1024;

// Orders the integer key as the engine does, raising the cancel flag at a chosen comparison.
using CancellingProvider = Testing::CancellingComparatorProvider<ETCellComparatorT<int32_t>>;

class ETSortedTemporaryTableTest : public DSI::Testing::StorageFixture {
protected:
    ETSortedTemporaryTableTest() : m_columns(Testing::TestColumns()), m_codec(*m_columns) {}

    Support::AutoPtr<ETSortedTemporaryTable> MakeTable(std::vector<SortSpec> keys, uint32_t nullCollation = 0,
                                                       uint64_t blockBytes = 65536, uint64_t blockCount = 8,
                                                       DSIExtCustomBehaviorProvider* provider = nullptr) {
        Support::AutoPtr<ETTemporaryTableInfo> info(
            new ETTemporaryTableInfo(m_columns.get(), nullptr, false));
        return Support::AutoPtr<ETSortedTemporaryTable>(new ETSortedTemporaryTable(
            keys, std::move(info), nullptr, 2, blockBytes, blockCount, &m_cancel, provider, nullCollation));
    }

    void Fill(ETSortedTemporaryTable& table, const std::vector<TestRow>& rows) {
        for (const TestRow& row : rows) {
            m_codec.Append(table, row);
        }
    }

    std::vector<std::string> SortAndRead(ETSortedTemporaryTable& table) {
        table.Sort();
        return m_codec.ReadAll(table);
    }

    // Rows with keys 0..count-1 in a fixed shuffled order, text "r<key>".
    static std::vector<TestRow> Shuffled(int32_t count, uint32_t seed = 7) {
        std::vector<TestRow> rows;
        for (int32_t i = 0; i < count; ++i) {
            rows.push_back({i, "r" + std::to_string(i), i * 0.5});
        }
        std::shuffle(rows.begin(), rows.end(), std::mt19937(seed));
        return rows;
    }

    // The rows of Shuffled as the codec reads them, in text order.
    static std::vector<std::string> SortedLines(const std::vector<TestRow>& rows) {
        std::vector<std::string> lines;
        for (const TestRow& row : rows) {
            lines.push_back(std::to_string(*row.key) + "|" + row.text + "|" + std::to_string(*row.key / 2) +
                            (*row.key % 2 ? ".5" : ""));
        }
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    Support::AutoPtr<DSI::DSIResultSetColumns> m_columns;
    RowCodec m_codec;
    SECancelFlag m_cancel{false};
};

TEST_F(ETSortedTemporaryTableTest, NullPlacementFollowsTheNullCollationAndDirection) {
    struct Case {
        uint32_t mode;
        uint8_t ascending;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {0, 1, {"1|a|-", "2|b|-", "-|n|-"}}, {0, 0, {"-|n|-", "2|b|-", "1|a|-"}},
        {1, 1, {"-|n|-", "1|a|-", "2|b|-"}}, {1, 0, {"2|b|-", "1|a|-", "-|n|-"}},
        {2, 1, {"-|n|-", "1|a|-", "2|b|-"}}, {2, 0, {"-|n|-", "2|b|-", "1|a|-"}},
        {4, 1, {"1|a|-", "2|b|-", "-|n|-"}}, {4, 0, {"2|b|-", "1|a|-", "-|n|-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.ascending ? " asc" : " desc"));
        auto table = MakeTable({{0, c.ascending}}, c.mode);
        Fill(*table, {{2, "b", {}}, {{}, "n", {}}, {1, "a", {}}});
        EXPECT_EQ(SortAndRead(*table), c.expected);
    }
    ExpectError<SEInvalidArgumentException>([&] { MakeTable({{0, 1}}, 3); }, "InvalidArgument");
}

TEST_F(ETSortedTemporaryTableTest, DoublesSortInATotalOrderWithNaNAboveEveryNumber) {
    auto table = MakeTable({{2, 1}, {1, 1}});
    Fill(*table, {{1, "a", kNaN},
                  {1, "b", 2.0},
                  {1, "c", -0.0},
                  {1, "d", kNaN},
                  {1, "e", 0.0},
                  {1, "f", -1.5},
                  {1, "g", std::numeric_limits<double>::infinity()}});
    EXPECT_EQ(SortAndRead(*table), (std::vector<std::string>{"1|f|-1.5", "1|c|-0", "1|e|0", "1|b|2",
                                                             "1|g|inf", "1|a|nan", "1|d|nan"}));
    // 1.0, NaN and 2.0 are three distinct values, and two NaNs are one.
    auto distinct = MakeTable({{2, 1}});
    Fill(*distinct,
         {{1, "x", 2.0}, {1, "x", kNaN}, {1, "x", 1.0}, {1, "x", kNaN}, {1, "x", -0.0}, {1, "x", 0.0}});
    distinct->Sort();
    distinct->SetMoveMode(SORTED_MOVE_DISTINCT);
    EXPECT_EQ(m_codec.ReadAll(*distinct, DSI::FETCH_NEXT).size(), 4u);
}

TEST_F(ETSortedTemporaryTableTest, DistinctAndDuplicateModesCompareEveryKey) {
    auto table = MakeTable({{0, 1}, {1, 0}});
    Fill(*table, {{1, "b", {}}, {{}, "a", {}}, {1, "b", 9.0}, {1, "a", {}}, {{}, "a", {}}, {2, "a", {}}});
    table->Sort();
    table->SetMoveMode(SORTED_MOVE_DISTINCT);
    std::vector<std::string> keys;
    while (table->Move(DSI::FETCH_NEXT, 0)) {
        keys.push_back(m_codec.Read(*table).substr(0, 3));
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"1|b", "1|a", "2|a", "-|a"}));

    table->SetMoveMode(SORTED_MOVE_ALL);
    ExpectError<SEInvalidOperationException>([&] { table->IsDuplicateRow(); }, "InvalidOperation");
    std::vector<bool> duplicates;
    while (table->Move(DSI::FETCH_NEXT, 0)) {
        duplicates.push_back(table->IsDuplicateRow());
    }
    EXPECT_EQ(duplicates, (std::vector<bool>{false, true, false, false, false, true}));
}

TEST_F(ETSortedTemporaryTableTest, OrderedModesRefuseOtherDirectionsAndUnsortedTables) {
    auto table = MakeTable({{0, 1}});
    Fill(*table, {{1, "a", {}}});
    table->SetMoveMode(SORTED_MOVE_DISTINCT);
    ExpectError<SEInvalidOperationException>([&] { table->Move(DSI::FETCH_NEXT, 0); }, "InvalidOperation");
    table->Sort();
    ExpectError<SEInvalidArgumentException>([&] { table->Move(DSI::FETCH_FIRST, 0); }, "InvalidArgument");
    table->SetMoveMode(SORTED_MOVE_ALL);
    ExpectError<SEInvalidOperationException>([&] { table->IsDuplicateRow(); }, "InvalidOperation");
    EXPECT_TRUE(table->Move(DSI::FETCH_NEXT, 0));
    EXPECT_FALSE(table->IsDuplicateRow());
    table->SetMoveMode(SORTED_MOVE_PLAIN);
    ExpectError<SEInvalidOperationException>([&] { table->IsDuplicateRow(); }, "InvalidOperation");
    table->SetMoveMode(7);
    EXPECT_THROW(table->Move(DSI::FETCH_NEXT, 0), SESqlEngineException);
    // Emptying the table forgets the sort.
    table->CloseCursor();
    table->SetMoveMode(SORTED_MOVE_DISTINCT);
    ExpectError<SEInvalidOperationException>([&] { table->Move(DSI::FETCH_NEXT, 0); }, "InvalidOperation");
    ExpectError<SEInvalidArgumentException>([&] { MakeTable({{0, 1}}, 0, 65536, 1); }, "InvalidArgument");
    ExpectError<SEInvalidArgumentException>([&] { MakeTable({}); }, "InvalidArgument");
}

TEST_F(ETSortedTemporaryTableTest, EmptyAndSingleBlockTablesSortInPlace) {
    auto table = MakeTable({{0, 0}});
    EXPECT_TRUE(SortAndRead(*table).empty());
    Fill(*table, {{3, "c", {}}, {1, "a", {}}, {2, "b", {}}});
    EXPECT_EQ(SortAndRead(*table), (std::vector<std::string>{"3|c|-", "2|b|-", "1|a|-"}));
    EXPECT_TRUE(SwapFiles().empty());
}

// Blocks of 1 KiB under a budget of a few blocks: the fill and every merge pass go through swap files.
TEST_F(ETSortedTemporaryTableTest, MergeSortsTablesLargerThanMemoryThroughSwapFiles) {
    for (uint64_t blockCount : {2, 3, 8}) {
        SCOPED_TRACE(blockCount);
        UseBudget(DSI::MEMORY_STRATEGY_SWAP_CAPPED, 12 * (kSmallBlockBytes + 48));
        auto table = MakeTable({{0, 1}}, 0, kSmallBlockBytes, blockCount);
        const std::vector<TestRow> rows = Shuffled(200);
        Fill(*table, rows);
        table->Sort();
        EXPECT_FALSE(SwapFiles().empty());
        for (const std::string& name : SwapFiles()) {
            EXPECT_EQ(ModeOf(name), 0600) << name;
        }
        std::vector<std::string> read = m_codec.ReadAll(*table);
        ASSERT_EQ(read.size(), rows.size());
        for (int32_t i = 0; i < 200; ++i) {
            EXPECT_EQ(read[i], std::to_string(i) + "|r" + std::to_string(i) + "|" + std::to_string(i / 2) +
                                   (i % 2 ? ".5" : ""));
        }
        table.reset();
        EXPECT_TRUE(SwapFiles().empty());
    }
}

// Another table holds the budget above its threshold, so that the sort gets no block beyond those its
// table starts with and the one its scratch store takes. With three of its own every pass of the merge
// works with those alone, also when the limit leaves the scratch store nothing and it takes its block
// from the table: the three are all a merge needs. With two (all the limit left) the table still fills
// through its swap file, but a merge cannot run: the sort fails with a memory-management error and keeps
// every row and file. Either way the budget comes back whole.
TEST_F(ETSortedTemporaryTableTest, ASortUnderAFullBudgetMergesThroughItsOwnBlocks) {
    // Rows of 80 bytes with their offsets, 12 to a block: blocks of 960 bytes cost 1008.
    constexpr uint64_t kSortBlockCost = 1008;
    const struct {
        uint64_t limitBlocks;
        // The other table takes blocks one at a time up to the threshold: 16 of 20 or 19, 9 of 11.
        uint64_t otherBlocks;
        bool sorts;
    } cases[] = {{20, 16, true}, {19, 16, true}, {11, 9, false}};
    const std::vector<TestRow> rows = Shuffled(200, 11);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limitBlocks);
        DSI::MemoryManager& budget =
            UseBudget(DSI::MEMORY_STRATEGY_SWAP_CAPPED, c.limitBlocks * kSortBlockCost, 80);
        auto other = MakeTable({{0, 1}}, 0, kSmallBlockBytes, 64);
        Fill(*other, Shuffled(400));
        EXPECT_EQ(budget.GetUsedBytes(), c.otherBlocks * kSortBlockCost);
        // Three runs at a time over 17 blocks: four passes.
        auto table = MakeTable({{0, 1}}, 0, kSmallBlockBytes, 3);
        Fill(*table, rows);
        if (c.sorts) {
            table->Sort();
            std::vector<std::string> read = m_codec.ReadAll(*table);
            ASSERT_EQ(read.size(), rows.size());
            for (int32_t i = 0; i < 200; ++i) {
                ASSERT_EQ(read[i].substr(0, read[i].find('|')), std::to_string(i));
            }
        } else {
            const std::vector<std::string> files = SwapFiles();
            ExpectError<DSI::DSIException>([&] { table->Sort(); }, "DSIMemAllocErr");
            EXPECT_EQ(SwapFiles(), files);
            std::vector<std::string> read = m_codec.ReadAll(*table);
            std::sort(read.begin(), read.end());
            EXPECT_EQ(read, SortedLines(rows));
        }
        table.reset();
        other.reset();
        EXPECT_EQ(budget.GetUsedBytes(), 0u);
        EXPECT_TRUE(SwapFiles().empty());
    }
}

// Rows with equal keys come back in the order they were added, within a block and across the runs
// a merge through swap files joins.
TEST_F(ETSortedTemporaryTableTest, EqualKeysKeepTheirInsertionOrder) {
    for (uint64_t blockCount : {2, 3, 8}) {
        SCOPED_TRACE(blockCount);
        UseBudget(DSI::MEMORY_STRATEGY_SWAP_CAPPED, 12 * (kSmallBlockBytes + 48));
        auto table = MakeTable({{0, 1}}, 0, kSmallBlockBytes, blockCount);
        std::vector<TestRow> rows;
        for (int32_t i = 0; i < 200; ++i) {
            rows.push_back({(i * 7) % 5, "r" + std::to_string(i), {}});
        }
        Fill(*table, rows);
        std::vector<std::string> expected;
        for (int32_t key = 0; key < 5; ++key) {
            for (const TestRow& row : rows) {
                if (*row.key == key) {
                    expected.push_back(std::to_string(key) + "|" + row.text + "|-");
                }
            }
        }
        EXPECT_EQ(SortAndRead(*table), expected);
    }
}

// Whatever the point the cancel lands on (before the first pass, while blocks are sorted, between
// groups, in the middle of a merge, near the end), the sort fails with the cancel error and no row is
// lost.
TEST_F(ETSortedTemporaryTableTest, CancelAnywhereFailsAndKeepsEveryRow) {
    const std::vector<TestRow> rows = Shuffled(200);
    int64_t total = 0;
    {
        CancellingProvider counter(m_cancel, 0);
        auto table = MakeTable({{0, 1}}, 0, kSmallBlockBytes, 2, &counter);
        Fill(*table, rows);
        table->Sort();
        total = counter.GetComparisons();
    }
    for (int64_t comparisons : {int64_t{0}, int64_t{1}, total / 3, total / 2, total - 1}) {
        SCOPED_TRACE(comparisons);
        UseBudget(DSI::MEMORY_STRATEGY_SWAP_CAPPED, 12 * (kSmallBlockBytes + 48));
        m_cancel.store(comparisons == 0);
        CancellingProvider provider(m_cancel, comparisons);
        auto table = MakeTable({{0, 1}}, 0, kSmallBlockBytes, 2, &provider);
        Fill(*table, rows);
        ExpectError<SESqlEngineException>([&] { table->Sort(); }, "OperationCanceled");
        std::vector<std::string> read = m_codec.ReadAll(*table);
        std::sort(read.begin(), read.end());
        EXPECT_EQ(read, SortedLines(rows));
        table->SetMoveMode(SORTED_MOVE_DISTINCT);
        ExpectError<SEInvalidOperationException>([&] { table->Move(DSI::FETCH_NEXT, 0); },
                                                 "InvalidOperation");
    }
}

}  // namespace
}  // namespace Orvex::SQLEngine
