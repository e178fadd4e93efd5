#include "SQLEngine/TemporaryTable/ETMSSwapAssistant.h"

#include <map>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/DSIResultSetColumns.h"
#include "DSI/TemporaryTable/IResidentBlockIterator.h"
#include "DSI/TemporaryTable/RowBlock.h"
#include "DSI/TemporaryTable/RowLayout.h"
#include "SQLEngine/AETree/SEInvalidArgumentException.h"
#include "SQLEngine/AETree/SEInvalidOperationException.h"
#include "Support/InvalidOperationException.h"
#include "tests/DSI/ColumnBuilder.h"
#include "tests/DSI/TemporaryTable/StorageFixture.h"
#include "tests/SQLEngine/DSIExt/ErrorExpectations.h"

namespace Orvex::SQLEngine {
namespace {

using Testing::ExpectError;

// Blocks made here stand for a store's blocks: the assistant only reads their index.
class ETMSSwapAssistantTest : public DSI::Testing::StorageFixture {
protected:
    ETMSSwapAssistantTest() : m_layout(Columns(), nullptr, 256, 4096) {}

    DSI::RowBlock* Block(uint64_t index) {
        m_blocks.emplace_back(new DSI::RowBlock(index, &m_layout));
        return m_blocks.back().get();
    }

    static DSI::IColumns& Columns() {
        static Support::AutoPtr<DSI::DSIResultSetColumns> columns = [] {
            Support::AutoPtr<DSI::DSIResultSetColumns> made(new DSI::DSIResultSetColumns());
            made->AddColumn(DSI::Testing::MakeColumn(DSI::Testing::kInteger, u"a"));
            return made;
        }();
        return *columns;
    }

    DSI::RowLayout m_layout;
    std::vector<std::unique_ptr<DSI::RowBlock>> m_blocks;
};

TEST_F(ETMSSwapAssistantTest, LimitCapsResidentBlocksAndZeroLeavesItToTheBudget) {
    UseBudget(DSI::MEMORY_STRATEGY_SWAP_CAPPED, 1 << 20);
    ETMSSwapAssistant capped(2);
    ETMSSwapAssistant open(0);
    for (uint64_t i = 0; i < 5; ++i) {
        if (i < 2) {
            EXPECT_TRUE(capped.CanAddBlock(&m_layout));
            capped.AddBlock(Block(i));
        }
        EXPECT_TRUE(open.CanAddBlock(&m_layout));
        open.AddBlock(Block(i));
    }
    EXPECT_FALSE(capped.CanAddBlock(&m_layout));
    UseBudget(DSI::MEMORY_STRATEGY_SWAP_CAPPED, m_layout.m_blockBytes);
    EXPECT_FALSE(open.CanAddBlock(&m_layout));
    ExpectError<SEInvalidArgumentException>([] { ETMSSwapAssistant one(1); }, "InvalidArgument");
}

TEST_F(ETMSSwapAssistantTest, VictimIsTheLastUnpinnedElseTheLowestUnpinned) {
    ETMSSwapAssistant assistant(0);
    std::map<uint64_t, DSI::RowBlock*> blocks;
    for (uint64_t i : {2, 3, 5, 7}) {
        blocks[i] = Block(i);
        assistant.AddBlock(blocks[i]);
    }
    EXPECT_EQ(assistant.ReleaseBlock(9), nullptr);

    assistant.UnpinBlock(blocks[3]);
    assistant.UnpinBlock(blocks[5]);
    EXPECT_EQ(assistant.GetResidentBlock(5), blocks[5]);
    EXPECT_EQ(assistant.ReleaseBlock(9), blocks[3]);

    assistant.UnpinAppendBlock(blocks[2]);
    assistant.UnpinBlock(blocks[7]);
    assistant.UnpinBlock(blocks[7]);
    EXPECT_EQ(assistant.ReleaseBlock(9), blocks[7]);
    EXPECT_EQ(assistant.ReleaseBlock(9), blocks[2]);
    EXPECT_EQ(assistant.GetResidentBlockCount(), 1u);

    DSI::RowBlock* stranger = Block(11);
    assistant.UnpinBlock(stranger);
    EXPECT_EQ(assistant.ReleaseBlock(9), nullptr);
}

TEST_F(ETMSSwapAssistantTest, ResidentIndexesCannotBeAddedOrReleasedAgain) {
    ETMSSwapAssistant assistant(0);
    DSI::RowBlock* block = Block(4);
    assistant.AddBlock(block);
    assistant.UnpinBlock(block);
    ExpectError<SEInvalidOperationException>([&] { assistant.AddBlock(Block(4)); }, "InvalidOperation");
    ExpectError<SEInvalidOperationException>([&] { assistant.ReleaseBlock(4); }, "InvalidOperation");
    // The failed checks pinned the block, so it is no victim now.
    EXPECT_EQ(assistant.ReleaseBlock(8), nullptr);
}

TEST_F(ETMSSwapAssistantTest, IteratorWalksIndexOrderAndCloneStartsEmpty) {
    ETMSSwapAssistant assistant(3);
    auto empty = assistant.GetResidentBlockIterator();
    EXPECT_FALSE(empty->HasNext());
    ExpectError<Support::InvalidOperationException>([&] { empty->Next(); }, "InvalidOperation");

    for (uint64_t i : {6, 1, 4}) {
        assistant.AddBlock(Block(i));
    }
    std::vector<uint64_t> order;
    for (auto it = assistant.GetResidentBlockIterator(); it->HasNext();) {
        order.push_back(it->Next()->m_index);
    }
    EXPECT_EQ(order, (std::vector<uint64_t>{1, 4, 6}));

    UseBudget(DSI::MEMORY_STRATEGY_SWAP_CAPPED, 1 << 20);
    auto clone = assistant.Clone();
    EXPECT_EQ(clone->GetResidentBlockCount(), 0u);
    for (uint64_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(clone->CanAddBlock(&m_layout));
        clone->AddBlock(Block(10 + i));
    }
    EXPECT_FALSE(clone->CanAddBlock(&m_layout));
    assistant.Reset();
    EXPECT_EQ(assistant.GetResidentBlockCount(), 0u);
}

}  // namespace
}  // namespace Orvex::SQLEngine
