#include "DSI/DSICollation.h"

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace Orvex::DSI {
namespace {

// Column records on several threads share one locale block: copying, editing and dropping copies at
// once must neither race on its count nor reach another thread's copy.
TEST(DSICollationThreaded, CopiesSharedAcrossThreadsStayIndependent) {
    DSICollation shared;
    shared.SetLanguage("de");
    shared.SetCountry("AT");
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 2000; ++i) {
                DSICollation a(shared);
                DSICollation b;
                b = a;
                b.SetVariant("x");
                if (a.GetLanguage() != "de" || a.GetCountry() != "AT" || !a.GetVariant().empty() ||
                    b.GetVariant() != "x" || b.GetCountry() != "AT") {
                    ++mismatches;
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(mismatches.load(), 0);
    EXPECT_EQ(shared.GetCountry(), "AT");
    EXPECT_TRUE(shared.GetVariant().empty());
}

}  // namespace
}  // namespace Orvex::DSI
