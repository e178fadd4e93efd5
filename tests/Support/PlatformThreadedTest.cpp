#include "Support/Platform.h"

#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace Orvex::Support {
namespace {

TEST(PlatformThreaded, FirstRequestsFromManyThreadsMakeOneConverter) {
    Platform platform(false);
    std::vector<ICodePageConverter*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&, i] { seen[i] = &platform.GetDefaultEncodingConverter(); });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (ICodePageConverter* converter : seen) {
        EXPECT_EQ(converter, seen[0]);
    }
}

}  // namespace
}  // namespace Orvex::Support
