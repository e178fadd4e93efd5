#include "DSI/TemporaryTable/RowBlockStore.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <string>

#include "DSI/ColumnBuilder.h"
#include "DSI/DSIException.h"
#include "DSI/TemporaryTable/CappedSwapAssistant.h"
#include "DSI/TemporaryTable/RowBlock.h"
#include "DSI/TemporaryTable/StorageFixture.h"

namespace Orvex::DSI {
namespace {

using Support::AutoPtr;
using namespace Testing;

// Rows of one INTEGER: 16 bytes with the offset-table entry, so 64-byte blocks hold 4 rows and cost 112.
class RowBlockStoreTest : public StorageFixture {
protected:
    RowBlockStoreTest() : m_columns(MakeColumns({{kInteger, u"i", 0}})) {}

    AutoPtr<RowBlockStore> MakeStore(uint64_t in_cap, uint64_t in_initialBlocks = 1) {
        CappedSwapAssistant* assistant = new CappedSwapAssistant(in_cap);
        m_assistant = assistant;
        return AutoPtr<RowBlockStore>(new RowBlockStore(64, *m_columns, nullptr, 256, in_initialBlocks,
                                                        AutoPtr<ISwapAssistant>(assistant)));
    }

    static void Fill(RowBlockStore& io_store, int32_t in_rows) {
        for (int32_t i = 0; i < in_rows; ++i) {
            RowBlock* block = io_store.AppendRow();
            const int32_t value = i * 7;
            block->WriteCellData(0, &value, sizeof(value), 0);
        }
    }

    static int32_t ValueAt(RowBlockStore& io_store, RowBlock*& io_cursor, uint64_t in_row) {
        io_store.MoveToRow(io_cursor, in_row);
        int32_t value;
        std::memcpy(&value, io_cursor->GetCurrentRow() + 4, sizeof(value));
        return value;
    }

    AutoPtr<DSIResultSetColumns> m_columns;
    CappedSwapAssistant* m_assistant = nullptr;
};

TEST_F(RowBlockStoreTest, GivenUpBlocksGoToAPrivateSwapFileAndComeBackIntact) {
    UseBudget(2, 1 << 20);
    {
        AutoPtr<RowBlockStore> store = MakeStore(2);
        Fill(*store, 30);
        EXPECT_EQ(store->GetBlockCount(), 8u);
        EXPECT_GT(m_assistant->GetReleaseCount(), 0u);
        EXPECT_EQ(store->GetResidentBlockCount(), 2u);

        const std::vector<std::string> files = SwapFiles();
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files[0].rfind("swp", 0), 0u);
        EXPECT_EQ(ModeOf(files[0]), 0600);

        RowBlock* cursor = nullptr;
        for (int32_t pass = 0; pass < 2; ++pass) {
            for (uint64_t row = 0; row < 30; ++row) {
                ASSERT_EQ(ValueAt(*store, cursor, row), static_cast<int32_t>(row) * 7) << "row " << row;
            }
        }
        for (uint64_t row = 30; row-- > 0;) {
            ASSERT_EQ(ValueAt(*store, cursor, row), static_cast<int32_t>(row) * 7) << "row " << row;
        }
        store->ReleaseBlock(cursor);
        // Appending after reading reloads the last block.
        Fill(*store, 3);
        EXPECT_EQ(ValueAt(*store, cursor, 29), 29 * 7);
        EXPECT_EQ(ValueAt(*store, cursor, 32), 2 * 7);
        EXPECT_THROW(store->MoveToRow(cursor, 33), DSIException);
    }
    EXPECT_TRUE(SwapFiles().empty());
    EXPECT_EQ(MemoryManager::GetInstance()->GetUsedBytes(), 0u);
}

TEST_F(RowBlockStoreTest, TinyBudgetSwapsWithoutACap) {
    UseBudget(3, 5 * 112);
    AutoPtr<RowBlockStore> store = MakeStore(0);
    Fill(*store, 40);
    EXPECT_GT(m_assistant->GetReleaseCount(), 0u);
    EXPECT_EQ(SwapFiles().size(), 1u);
    RowBlock* cursor = nullptr;
    for (uint64_t row = 0; row < 40; ++row) {
        ASSERT_EQ(ValueAt(*store, cursor, row), static_cast<int32_t>(row) * 7);
    }
}

TEST_F(RowBlockStoreTest, InMemoryStrategyRefusesInsteadOfSwapping) {
    UseBudget(1, 3 * 112);
    AutoPtr<RowBlockStore> store = MakeStore(0);
    Fill(*store, 12);
    try {
        Fill(*store, 1);
        ADD_FAILURE() << "a fourth block fitted in a budget of three";
    } catch (const DSIException& e) {
        EXPECT_EQ(e.GetMessageKeyOrText(), Support::orvex_wstring(u"DSIMemAllocErr"));
    }
    EXPECT_EQ(store->GetRowCount(), 12u);
    EXPECT_TRUE(SwapFiles().empty());
}

TEST_F(RowBlockStoreTest, InitialBlocksRefusedByTheLimit) {
    UseBudget(2, 111);
    try {
        MakeStore(0, 2);
        ADD_FAILURE() << "a store started in a budget smaller than a block";
    } catch (const DSIException& e) {
        EXPECT_EQ(e.GetMessageKeyOrText(), Support::orvex_wstring(u"DSIMemAllocErr"));
    }
    EXPECT_EQ(MemoryManager::GetInstance()->GetUsedBytes(), 0u);
}

// Another store holds the budget above its threshold (or up to its limit) and leaves a new store room
// for fewer blocks than it asks for at once. A store that may swap starts with what it got and swaps
// through it, leaving the other's rows as they were; one that got nothing, or may not swap, refuses with
// a memory-management error and leaves the account and the swap folder as they were.
TEST_F(RowBlockStoreTest, ANewStoreStartsWithTheBlocksOthersLeaveIt) {
    const struct {
        const char* name;
        uint16_t strategy;
        uint64_t limitBlocks;
        uint64_t otherInitialBlocks;
        int32_t otherRows;
        uint64_t newInitialBlocks;
        bool starts;
    } cases[] = {
        // The other store takes blocks one at a time up to the threshold: 8 of 9, then swaps.
        {"room for one of three", MEMORY_STRATEGY_SWAP_CAPPED, 9, 1, 40, 3, true},
        {"no room", MEMORY_STRATEGY_SWAP_CAPPED, 4, 4, 0, 1, false},
        {"room for one of three, in memory", MEMORY_STRATEGY_IN_MEMORY, 4, 3, 0, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryManager& budget = UseBudget(c.strategy, c.limitBlocks * 112, 80);
        {
            AutoPtr<RowBlockStore> other = MakeStore(0, c.otherInitialBlocks);
            Fill(*other, c.otherRows);
            const uint64_t used = budget.GetUsedBytes();
            const std::vector<std::string> files = SwapFiles();
            if (!c.starts) {
                try {
                    MakeStore(0, c.newInitialBlocks);
                    ADD_FAILURE() << "a store started without a block";
                } catch (const DSIException& e) {
                    EXPECT_EQ(e.GetMessageKeyOrText(), Support::orvex_wstring(u"DSIMemAllocErr"));
                    EXPECT_EQ(e.GetDiagState(), Support::DIAG_MEMORY_MANAGEMENT_ERROR);
                }
                EXPECT_EQ(budget.GetUsedBytes(), used);
                EXPECT_EQ(SwapFiles(), files);
                continue;
            }
            AutoPtr<RowBlockStore> store = MakeStore(0, c.newInitialBlocks);
            EXPECT_EQ(budget.GetUsedBytes(), budget.GetLimit());
            Fill(*store, 40);
            EXPECT_GT(m_assistant->GetReleaseCount(), 0u);
            RowBlock* cursor = nullptr;
            for (RowBlockStore* filled : {store.get(), other.get()}) {
                for (uint64_t row = 0; row < 40; ++row) {
                    ASSERT_EQ(ValueAt(*filled, cursor, row), static_cast<int32_t>(row) * 7) << "row " << row;
                }
                filled->ReleaseBlock(cursor);
                cursor = nullptr;
            }
        }
        EXPECT_EQ(budget.GetUsedBytes(), 0u);
        EXPECT_TRUE(SwapFiles().empty());
    }
}

TEST_F(RowBlockStoreTest, ClearKeepsBlocksForReuse) {
    MemoryManager& budget = UseBudget(2, 1 << 20);
    AutoPtr<RowBlockStore> store = MakeStore(0, 2);
    Fill(*store, 20);
    const uint64_t used = budget.GetUsedBytes();
    EXPECT_EQ(used, 5 * 112u);
    store->Clear();
    EXPECT_EQ(store->GetRowCount(), 0u);
    Fill(*store, 20);
    EXPECT_EQ(budget.GetUsedBytes(), used);
    store->Clear();
    store->ReleaseSurplusBlocks();
    EXPECT_EQ(budget.GetUsedBytes(), 2 * 112u);
    RowBlock* cursor = nullptr;
    EXPECT_THROW(store->MoveToRow(cursor, 0), DSIException);
}

TEST_F(RowBlockStoreTest, CopyTakesBlocksFromItsSourceWhenTheBudgetIsFull) {
    MemoryManager& budget = UseBudget(2, 6 * 112);
    AutoPtr<RowBlockStore> source = MakeStore(3, 1);
    Fill(*source, 24);
    EXPECT_EQ(budget.GetUsedBytes(), 3 * 112u);
    RowBlockStore copy(*source, 4);
    EXPECT_EQ(budget.GetUsedBytes(), 6 * 112u);
    EXPECT_EQ(copy.GetRowCount(), 0u);
    EXPECT_EQ(copy.GetRowsPerBlock(), 4u);
    RowBlock* cursor = nullptr;
    for (uint64_t row = 0; row < 24; ++row) {
        ASSERT_EQ(ValueAt(*source, cursor, row), static_cast<int32_t>(row) * 7);
    }
}

// While it lives, no file of the process may grow: every swap write fails as on a full disk.
class NoFileGrowth {
public:
    NoFileGrowth() {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        m_savedHandler = ::signal(SIGXFSZ, SIG_IGN);
        rlimit none = m_saved;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~NoFileGrowth() {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        ::signal(SIGXFSZ, m_savedHandler);
    }
    NoFileGrowth(const NoFileGrowth&) = delete;
    NoFileGrowth& operator=(const NoFileGrowth&) = delete;

private:
    rlimit m_saved{};
    void (*m_savedHandler)(int) = nullptr;
};

// A block given up to a swap file that cannot be written keeps its rows: the error goes up, and every
// row reads back as it was written, whether the block was wanted for a new row or by a copy.
TEST_F(RowBlockStoreTest, FailedSwapWriteKeepsEveryRowReadable) {
    const struct {
        const char* name;
        std::function<void(RowBlockStore&)> needBlock;
    } cases[] = {
        {"append", [](RowBlockStore& io_store) { Fill(io_store, 4); }},
        {"copy", [](RowBlockStore& io_store) { RowBlockStore copy(io_store, 4); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseBudget(2, 5 * 112);
        AutoPtr<RowBlockStore> store = MakeStore(3);
        Fill(*store, 12);
        {
            NoFileGrowth full;
            EXPECT_THROW(c.needBlock(*store), DSIException);
        }
        EXPECT_EQ(store->GetRowCount(), 12u);
        RowBlock* cursor = nullptr;
        for (uint64_t row = 0; row < 12; ++row) {
            ASSERT_EQ(ValueAt(*store, cursor, row), static_cast<int32_t>(row) * 7) << "row " << row;
        }
        store->ReleaseBlock(cursor);
        // With room on disk again the store goes on.
        Fill(*store, 8);
        for (uint64_t row = 0; row < 20; ++row) {
            ASSERT_EQ(ValueAt(*store, cursor, row), static_cast<int32_t>(row % 12) * 7) << "row " << row;
        }
        store->ReleaseBlock(cursor);
    }
}

}  // namespace
}  // namespace Orvex::DSI
