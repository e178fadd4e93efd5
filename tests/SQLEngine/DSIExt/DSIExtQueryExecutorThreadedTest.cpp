// A cancel from another thread while pieces are pushed and while the statement runs.
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "tests/SQLEngine/DSIExt/ExecutorTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Testing::ExecutorFixture;

TEST(DSIExtQueryExecutorThreads, CancelWhilePushing) {
    ExecutorFixture f;
    std::atomic<bool> started{false};
    std::thread canceller([&] {
        while (!started.load()) {
            std::this_thread::yield();
        }
        f.executor->CancelExecute();
    });
    // Pushes until the cancel refuses one.
    bool refused = false;
    for (int piece = 0; piece < 10000000 && !refused; ++piece) {
        Testing::FakeParameterSource source(1, 12, "abcd");
        started.store(true);
        try {
            f.executor->PushParamData(1, &source);
        } catch (const Support::ErrorException& e) {
            refused = Testing::Utf8(e.GetMessageKeyOrText()) == "OperationCanceled";
        }
    }
    canceller.join();
    EXPECT_TRUE(refused);
    f.executor->ClearCancel();
    f.executor->FinalizePushedParamData();
    Testing::StatusTable statuses;
    Testing::FakeParameterSets inputs(1);
    f.executor->Execute(nullptr, &inputs, nullptr, &statuses);
    // Whatever was pushed after the cancel went with it.
    EXPECT_TRUE(f.log.pushedValues.empty());
}

TEST(DSIExtQueryExecutorThreads, CancelWhileExecuting) {
    ExecutorFixture f;
    std::atomic<bool> running{false};
    f.log.duringSet = [&](uint64_t) {
        running.store(true);
        std::this_thread::yield();
    };
    std::thread canceller([&] {
        while (!running.load()) {
            std::this_thread::yield();
        }
        f.executor->CancelExecute();
    });
    Testing::StatusTable statuses;
    Testing::FakeParameterSets inputs(1000000);
    bool canceled = false;
    try {
        f.executor->Execute(nullptr, &inputs, nullptr, &statuses);
    } catch (const Support::ErrorException& e) {
        canceled = Testing::Utf8(e.GetMessageKeyOrText()) == "OperationCanceled";
    }
    canceller.join();
    EXPECT_TRUE(canceled);
    EXPECT_LT(f.log.executedSets.size(), 1000000u);
}

}  // namespace
}  // namespace Orvex::SQLEngine
