#include "DSI/MemoryManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "DSI/ColumnBuilder.h"
#include "DSI/MemoryFileBlock.h"
#include "DSI/PropertyDriver.h"
#include "DSI/TemporaryTable/RowBlock.h"
#include "DSI/TemporaryTable/RowLayout.h"
#include "Support/AttributeData.h"
#include "Support/InvalidArgumentException.h"

namespace Orvex::DSI {
namespace {

using Support::AttributeData;
using Support::AutoPtr;

constexpr uint64_t kGiB = 0x40000000;

struct SettingsCase {
    const char* name;
    uint16_t strategy;
    uint64_t limit;
    uint16_t percent;
    uint16_t expectedStrategy;
    uint64_t expectedLimit;
    uint64_t expectedThreshold;
};

constexpr SettingsCase kSettings[] = {
    {"LimitZeroIsOneGiB", 2, 0, 80, 2, kGiB, 858993459},
    {"StrategyZeroIsTwo", 0, 1000, 80, 2, 1000, 800},
    {"StrategyFourIsTwo", 4, 1000, 80, 2, 1000, 800},
    {"InMemoryIgnoresPercent", 1, 1000, 50, 1, 1000, 1000},
    {"PercentAboveHundred", 3, 1000, 150, 3, 1000, 1000},
    {"PercentZero", 2, 1000, 0, 2, 1000, 0},
    {"HugeLimitDoesNotWrap", 2, UINT64_MAX, 50, 2, UINT64_MAX, UINT64_MAX / 2},
};

TEST(MemoryManager, SettingsGiveStrategyLimitAndThreshold) {
    for (const SettingsCase& c : kSettings) {
        SCOPED_TRACE(c.name);
        MemoryManager manager(c.strategy, c.limit, c.percent);
        EXPECT_EQ(manager.GetStrategy(), c.expectedStrategy);
        EXPECT_EQ(manager.GetLimit(), c.expectedLimit);
        EXPECT_EQ(manager.GetThreshold(), c.expectedThreshold);
    }
}

TEST(MemoryManager, StrategyDecidesSwappingAndCaps) {
    MemoryManager inMemory(1, 1000, 80);
    MemoryManager capped(2, 1000, 80);
    MemoryManager uncapped(3, 1000, 80);
    EXPECT_FALSE(inMemory.CanSwap());
    EXPECT_TRUE(capped.CanSwap());
    EXPECT_TRUE(uncapped.CanSwap());
    EXPECT_EQ(inMemory.GetResidentBlockLimit(4), 0u);
    EXPECT_EQ(capped.GetResidentBlockLimit(4), 4u);
    EXPECT_EQ(uncapped.GetResidentBlockLimit(4), 0u);
    EXPECT_FALSE(MemoryManager::IsValidStrategy(0));
    EXPECT_TRUE(MemoryManager::IsValidStrategy(3));
    EXPECT_FALSE(MemoryManager::IsValidStrategy(65535));
}

class OneIntegerLayout : public ::testing::Test {
protected:
    // One INTEGER column: rows of 8 bytes, 4 rows per 64-byte block, so a row block costs 112.
    OneIntegerLayout()
        : m_columns(Testing::MakeColumns({{Testing::kInteger, u"i", 0}})),
          m_layout(*m_columns, nullptr, 256, 64) {}

    AutoPtr<DSIResultSetColumns> m_columns;
    RowLayout m_layout;
};

TEST_F(OneIntegerLayout, BulkReservationStopsAtTheLimitAndKeepsWhatItGot) {
    MemoryManager manager(2, 250, 100);
    std::vector<RowBlock*> blocks;
    EXPECT_FALSE(manager.ReserveRowBlocks(3, &m_layout, blocks));
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(manager.GetUsedBytes(), 224u);
    for (RowBlock* block : blocks) {
        manager.ReleaseRowBlock(block);
    }
    EXPECT_EQ(manager.GetUsedBytes(), 0u);
}

TEST_F(OneIntegerLayout, ThresholdStopsSingleGrantsButNotTheBulkOne) {
    MemoryManager manager(2, 1000, 0);
    EXPECT_EQ(manager.ReserveRowBlock(0, &m_layout), nullptr);
    EXPECT_EQ(manager.ReserveFileBlock(16), nullptr);
    EXPECT_FALSE(manager.CanReserve(1));
    std::vector<RowBlock*> blocks;
    EXPECT_TRUE(manager.ReserveRowBlocks(8, &m_layout, blocks));
    EXPECT_EQ(manager.GetUsedBytes(), 8 * 112u);
    for (RowBlock* block : blocks) {
        manager.ReleaseRowBlock(block);
    }
}

TEST_F(OneIntegerLayout, GrantsAndReleasesBalanceTheAccount) {
    MemoryManager manager(2, 10000, 100);
    RowBlock* row = manager.ReserveRowBlock(5, &m_layout);
    MemoryFileBlock* file = manager.ReserveFileBlock(100);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(row->m_index, 5u);
    EXPECT_EQ(file->GetSize(), 100u);
    EXPECT_EQ(file->GetBuffer()[99], 0);
    EXPECT_EQ(manager.GetUsedBytes(), 112u + 140u);
    EXPECT_TRUE(manager.CanReserve(10000 - 252));
    EXPECT_FALSE(manager.CanReserve(10000 - 251));
    EXPECT_EQ(manager.ReserveFileBlock(UINT64_MAX), nullptr);
    manager.ReleaseFileBlock(file);
    manager.ReleaseRowBlock(row);
    manager.ReleaseRowBlock(nullptr);
    EXPECT_EQ(manager.GetUsedBytes(), 0u);
}

TEST_F(OneIntegerLayout, ZeroSizesAreInvalidArguments) {
    MemoryManager manager(2, 10000, 100);
    std::vector<RowBlock*> blocks;
    EXPECT_THROW(manager.ReserveFileBlock(0), Support::InvalidArgumentException);
    EXPECT_THROW(manager.ReserveRowBlocks(0, &m_layout, blocks), Support::InvalidArgumentException);
    EXPECT_THROW(manager.CanReserve(0), Support::InvalidArgumentException);
}

TEST(MemoryManager, InstanceComesFromTheDriverOrDefaults) {
    MemoryManager::SetInstance(nullptr);
    MemoryManager* fallback = MemoryManager::GetInstance();
    EXPECT_EQ(fallback->GetStrategy(), 2);
    EXPECT_EQ(fallback->GetLimit(), kGiB);
    EXPECT_EQ(fallback->GetThreshold(), 858993459u);
    EXPECT_EQ(MemoryManager::GetInstance(), fallback);

    std::map<int32_t, AutoPtr<AttributeData>> properties;
    properties[18] = AttributeData::MakeNewUInt16(3);
    properties[19] = AttributeData::MakeNewUInt32(1u << 20);
    properties[23] = AttributeData::MakeNewUInt16(50);
    Testing::PropertyDriver driver(std::move(properties));
    MemoryManager::SetInstance(nullptr);
    MemoryManager* configured = MemoryManager::GetInstance();
    EXPECT_EQ(configured->GetStrategy(), 3);
    EXPECT_EQ(configured->GetLimit(), 1u << 20);
    EXPECT_EQ(configured->GetThreshold(), 1u << 19);
    MemoryManager::SetInstance(nullptr);
}

}  // namespace
}  // namespace Orvex::DSI
