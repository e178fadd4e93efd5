#include "Support/TypedDataWrapper/SqlCDataPool.h"

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

namespace Orvex::Support {
namespace {

// Every value handed out is owned by exactly one thread at a time: a value lost or handed out twice
// shows up as a wrong count or a write clash that ThreadSanitizer reports.
TEST(SqlCDataPoolThreaded, ConcurrentGetAndReturnNeverShareAValue) {
    SqlCDataPool pool;
    constexpr int kThreads = 8;
    constexpr int kRounds = 2000;
    std::atomic<int> clashes{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&pool, &clashes, t] {
            int64_t marker = t + 1;
            for (int i = 0; i < kRounds; ++i) {
                AutoPtr<SqlCData> a = pool.Get(i % 2 == 0 ? SQL_C_LONG : SQL_C_CHAR);
                AutoPtr<SqlCData> b = pool.Get(SQL_C_DOUBLE);
                a->SetLength(marker);
                b->SetLength(-marker);
                std::this_thread::yield();
                if (a->GetLength() != marker || b->GetLength() != -marker) {
                    clashes.fetch_add(1);
                }
                pool.Return(b);
                pool.Return(a);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(clashes.load(), 0);
}

TEST(SqlCDataPoolThreaded, FirstUseFromManyThreadsMakesOnePool) {
    SqlCDataPool::DeleteInstance();
    constexpr int kThreads = 8;
    std::vector<SqlCDataPool*> seen(kThreads, nullptr);
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            while (!go.load()) {
                std::this_thread::yield();
            }
            seen[t] = &SqlCDataPool::GetInstance();
        });
    }
    go.store(true);
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (SqlCDataPool* pool : seen) {
        EXPECT_EQ(pool, seen[0]);
    }
    SqlCDataPool::DeleteInstance();
}

}  // namespace
}  // namespace Orvex::Support
