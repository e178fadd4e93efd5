#pragma once

// Runs one check on several threads at once, many times each, for tests of objects that threads share:
// the sanitizer sees the races, and the count of failed checks shows a thread that reached another's
// copy.

#include <atomic>
#include <thread>
#include <vector>

namespace Orvex::Testing {

// check() returns true when the run saw what it should; the result is how many runs did not.
template <class Check>
int CountFailedRunsOnThreads(Check check, int threadCount = 8, int runsPerThread = 2000) {
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    threads.reserve(threadCount);
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < runsPerThread; ++i) {
                if (!check()) {
                    ++failures;
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    return failures.load();
}

}  // namespace Orvex::Testing
