#include "DSI/MemoryFile.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "DSI/DSIException.h"
#include "DSI/MemoryManager.h"
#include "Support/InvalidArgumentException.h"

namespace Orvex::DSI {
namespace {

constexpr uint64_t kBlock = 16384;
constexpr uint64_t kBlockCost = kBlock + 40;

class MemoryFileTest : public ::testing::Test {
protected:
    void SetUp() override { UseLimit(1 << 20); }
    void TearDown() override { MemoryManager::SetInstance(nullptr); }

    static void UseLimit(uint64_t in_limit) {
        MemoryManager::SetInstance(Support::AutoPtr<MemoryManager>(new MemoryManager(1, in_limit, 100)));
    }
    static uint64_t Used() { return MemoryManager::GetInstance()->GetUsedBytes(); }

    static std::vector<uint8_t> Bytes(size_t in_count) {
        std::vector<uint8_t> bytes(in_count);
        std::iota(bytes.begin(), bytes.end(), uint8_t{1});
        return bytes;
    }

    void ExpectKey(const Support::ErrorException& in_error, const char16_t* in_key) {
        EXPECT_EQ(in_error.GetMessageKeyOrText(), Support::orvex_wstring(in_key));
    }
};

TEST_F(MemoryFileTest, WritesAcrossBlocksAndReadsBackUpToTheEnd) {
    MemoryFile file(kBlock);
    const std::vector<uint8_t> data = Bytes(20000);
    EXPECT_EQ(file.Write(data.data(), 20000), 20000u);
    EXPECT_EQ(file.GetPosition(), 20000);
    EXPECT_EQ(Used(), 2 * kBlockCost);

    EXPECT_EQ(file.Seek(0, 3), 0);
    std::vector<uint8_t> back(30000);
    EXPECT_EQ(file.Read(back.data(), 30000), 20000u);
    back.resize(20000);
    EXPECT_EQ(back, data);
    EXPECT_EQ(file.Read(back.data(), 10), 0u);

    EXPECT_EQ(file.Seek(100, 4), 19900);
    EXPECT_EQ(file.Read(back.data(), 1), 1u);
    EXPECT_EQ(back[0], data[19900]);
}

TEST_F(MemoryFileTest, CountsAndOriginsAtTheEdges) {
    MemoryFile file(kBlock);
    uint8_t byte = 7;
    EXPECT_EQ(file.Write(&byte, 0), 0u);
    EXPECT_EQ(Used(), 0u);
    EXPECT_THROW(file.Read(&byte, 0), Support::InvalidArgumentException);
    EXPECT_THROW(file.Read(nullptr, 1), Support::InvalidArgumentException);
    EXPECT_THROW(file.Write(nullptr, 1), Support::InvalidArgumentException);
    EXPECT_THROW(file.Seek(0, 0), Support::InvalidArgumentException);

    EXPECT_EQ(file.Seek(5, 3), 5);
    EXPECT_EQ(file.Seek(10, 2), -1);
    EXPECT_EQ(file.GetPosition(), 0);
    EXPECT_EQ(file.Seek(3, 1), 3);
    EXPECT_EQ(file.GetFileName(), Support::orvex_wstring(u"MemoryFile"));
    EXPECT_TRUE(file.IsOpen());
    EXPECT_TRUE(file.Open(Support::FILE_OPEN_READ));
    EXPECT_TRUE(file.Flush());
}

TEST_F(MemoryFileTest, SkippedBlocksStayMissing) {
    MemoryFile file(kBlock);
    const std::vector<uint8_t> data = Bytes(10);
    EXPECT_EQ(file.Seek(50000, 3), 50000);
    EXPECT_EQ(file.Write(data.data(), 10), 10u);
    EXPECT_EQ(Used(), kBlockCost);
    EXPECT_EQ(file.Seek(1000, 4), 49010);
    std::vector<uint8_t> back(10);
    EXPECT_EQ(file.Seek(50000, 3), 50000);
    EXPECT_EQ(file.Read(back.data(), 10), 10u);
    EXPECT_EQ(back, data);

    EXPECT_EQ(file.Seek(0, 3), 0);
    try {
        file.Read(back.data(), 10);
        ADD_FAILURE() << "read a block that was never written";
    } catch (const DSIException& e) {
        ExpectKey(e, u"SwapReadError");
    }
    EXPECT_EQ(file.GetPosition(), 0);
}

TEST_F(MemoryFileTest, ClearAndDestructionGiveBlocksBack) {
    {
        MemoryFile file(kBlock);
        const std::vector<uint8_t> data = Bytes(3 * kBlock);
        file.Write(data.data(), static_cast<uint32_t>(data.size()));
        EXPECT_EQ(Used(), 3 * kBlockCost);
        file.Clear();
        EXPECT_EQ(Used(), 0u);
        uint8_t byte;
        EXPECT_EQ(file.Read(&byte, 1), 0u);
        file.Write(data.data(), 1);
        EXPECT_EQ(Used(), kBlockCost);
    }
    EXPECT_EQ(Used(), 0u);
}

TEST_F(MemoryFileTest, RefusedBlockLeavesPositionAndSize) {
    UseLimit(kBlockCost + 100);
    MemoryFile file(kBlock);
    const std::vector<uint8_t> data = Bytes(kBlock + 10);
    EXPECT_EQ(file.Write(data.data(), 100), 100u);
    try {
        file.Write(data.data(), static_cast<uint32_t>(data.size()));
        ADD_FAILURE() << "the budget had no second block";
    } catch (const DSIException& e) {
        ExpectKey(e, u"DSIMemAllocErr");
    }
    EXPECT_EQ(file.GetPosition(), 100);
    EXPECT_EQ(file.Seek(0, 4), 100);
}

}  // namespace
}  // namespace Orvex::DSI
