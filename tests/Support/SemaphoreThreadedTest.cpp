#include "Support/Semaphore.h"

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "Support/SupportException.h"

namespace Orvex::Support {
namespace {

void ExpectKey(const std::function<void()>& action, const char* key) {
    try {
        action();
        FAIL() << "expected " << key;
    } catch (const SupportException& e) {
        EXPECT_EQ(e.GetMessageKeyOrText(), orvex_wstring(key));
        EXPECT_FALSE(e.HasMessageParams());
    }
}

TEST(Semaphore, TryWaitTakesOnlyWhatWasPosted) {
    Semaphore semaphore;
    EXPECT_FALSE(semaphore.TryWait());
    EXPECT_FALSE(semaphore.TimedWait(0));
    semaphore.Post();
    EXPECT_TRUE(semaphore.TimedWait(0));
    EXPECT_FALSE(semaphore.TryWait());
    Semaphore two(2);
    EXPECT_TRUE(two.TryWait());
    EXPECT_TRUE(two.Wait());
    EXPECT_FALSE(two.TryWait());
}

TEST(Semaphore, CountIsBoundedByItsMaximum) {
    ExpectKey([] { Semaphore tooMany(2147483648u); }, "ErrSemaphoreMaxValue");
    Semaphore full(Semaphore::MAX_COUNT);
    ExpectKey([&] { full.Post(); }, "ErrSemaphoreMaxValue");
    EXPECT_TRUE(full.TryWait());
    full.Post();
}

TEST(Semaphore, TimedWaitTimesOutThenSeesAPost) {
    Semaphore semaphore;
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(semaphore.TimedWait(30));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
    std::thread poster([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        semaphore.Post();
    });
    EXPECT_TRUE(semaphore.TimedWait(10000));
    poster.join();
}

TEST(Semaphore, WaitIsNotEndedByASignal) {
    // A handler without SA_RESTART makes sem_wait fail with EINTR: the wait must go on, not report success.
    struct sigaction action = {};
    struct sigaction previous = {};
    action.sa_handler = [](int) {};
    sigemptyset(&action.sa_mask);
    ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);

    Semaphore semaphore;
    std::atomic<bool> returned{false};
    std::atomic<bool> result{false};
    std::thread waiter([&] {
        result = semaphore.Wait();
        returned = true;
    });
    for (int i = 0; i < 5; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        pthread_kill(waiter.native_handle(), SIGUSR1);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(returned);
    semaphore.Post();
    waiter.join();
    EXPECT_TRUE(result);
    EXPECT_FALSE(semaphore.TryWait());
    sigaction(SIGUSR1, &previous, nullptr);
}

}  // namespace
}  // namespace Orvex::Support
