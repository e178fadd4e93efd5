#include "DSI/MemoryManager.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "DSI/ColumnBuilder.h"
#include "DSI/MemoryFileBlock.h"
#include "DSI/TemporaryTable/RowBlock.h"
#include "DSI/TemporaryTable/RowLayout.h"

namespace Orvex::DSI {
namespace {

// Threads that share one budget never see it go past the limit and leave it where it started.
TEST(MemoryManagerThreaded, SharedBudgetStaysWithinTheLimitAndBalances) {
    static constexpr uint64_t kLimit = 40 * 1024;
    MemoryManager::SetInstance(Support::AutoPtr<MemoryManager>(new MemoryManager(2, kLimit, 100)));
    Support::AutoPtr<DSIResultSetColumns> columns = Testing::MakeColumns({{Testing::kInteger, u"i", 0}});
    RowLayout layout(*columns, nullptr, 256, 1024);

    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&layout, t] {
            MemoryManager* budget = MemoryManager::GetInstance();
            for (int round = 0; round < 500; ++round) {
                RowBlock* row = budget->ReserveRowBlock(static_cast<uint64_t>(round), &layout);
                MemoryFileBlock* file = budget->ReserveFileBlock(512 + static_cast<uint64_t>(t));
                EXPECT_LE(budget->GetUsedBytes(), kLimit);
                budget->ReleaseRowBlock(row);
                budget->ReleaseFileBlock(file);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(MemoryManager::GetInstance()->GetUsedBytes(), 0u);
    MemoryManager::SetInstance(nullptr);
}

// Every thread that asks first gets the same manager.
TEST(MemoryManagerThreaded, FirstUseMakesOneInstance) {
    MemoryManager::SetInstance(nullptr);
    std::vector<MemoryManager*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < seen.size(); ++t) {
        threads.emplace_back([&seen, t] { seen[t] = MemoryManager::GetInstance(); });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (MemoryManager* instance : seen) {
        EXPECT_EQ(instance, seen[0]);
    }
    MemoryManager::SetInstance(nullptr);
}

}  // namespace
}  // namespace Orvex::DSI
