// Statement contexts let go on another thread while their engine prepares the next statements: the
// copies of connection values they hold are shared with the engine and with its later contexts.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "tests/SQLEngine/DSIExt/TestDataEngine.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AttributeData;

struct HandedContext {
    Support::SharedPtr<DSIExtDataEngineContext> context;
    uint32_t seen;
};

TEST(DSIExtDataEngineContextThreads, ContextsGoElsewhereWhileTheEngineMovesOn) {
    constexpr int32_t kKey = 40;
    constexpr uint32_t kStatements = 3000;
    Testing::TestEngine test;
    test.Set(kKey, AttributeData::MakeNewUInt32(0));
    std::mutex lock;
    std::condition_variable handed;
    std::deque<HandedContext> queue;
    bool finished = false;
    uint32_t mismatches = 0;

    std::thread receiver([&] {
        for (;;) {
            HandedContext next;
            {
                std::unique_lock<std::mutex> guard(lock);
                handed.wait(guard, [&] { return finished || !queue.empty(); });
                if (queue.empty()) {
                    return;
                }
                next = std::move(queue.front());
                queue.pop_front();
            }
            // Cached: the engine is not asked again, so this thread touches only the context's own copy.
            if (next.context->GetConnectionProperty(kKey)->GetUInt32Value() != next.seen) {
                ++mismatches;
            }
        }
    });
    for (uint32_t statement = 1; statement <= kStatements; ++statement) {
        if (statement % 3 == 0) {
            test.Set(kKey, AttributeData::MakeNewUInt32(statement));
        }
        HandedContext made{test.MakeContext(), 0};
        made.seen = made.context->GetConnectionProperty(kKey)->GetUInt32Value();
        std::lock_guard<std::mutex> guard(lock);
        queue.push_back(std::move(made));
        handed.notify_one();
    }
    {
        std::lock_guard<std::mutex> guard(lock);
        finished = true;
    }
    handed.notify_one();
    receiver.join();
    EXPECT_EQ(mismatches, 0u);
}

}  // namespace
}  // namespace Orvex::SQLEngine
