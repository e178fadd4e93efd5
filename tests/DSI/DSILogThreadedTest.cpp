#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/DSILog.h"
#include "Support/ScratchDirectory.h"

namespace Orvex::DSI {
namespace {

TEST(DSILogThreaded, LinesOfManyThreadsNeverMix) {
    Support::Testing::ScratchDirectory dir;
    const std::string path = dir / "driver.log";
    constexpr int kThreads = 8;
    constexpr int kLines = 200;
    {
        DSILog log(path, Support::LOG_TRACE, "");
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&log, t] {
                const std::string payload(100, static_cast<char>('a' + t));
                for (int i = 0; i < kLines; ++i) {
                    log.LogTrace("N", "C", "F", "<%s>", payload.c_str());
                }
            });
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
    }
    const std::string text = Support::Testing::ReadWholeFile(path);
    size_t lines = 0;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        const std::string line = text.substr(start, end - start);
        const size_t open = line.find('<');
        ASSERT_NE(open, std::string::npos) << line;
        const std::string payload = line.substr(open + 1, line.size() - open - 2);
        EXPECT_EQ(payload, std::string(100, payload[0]));
        EXPECT_EQ(line.back(), '>');
        ++lines;
        start = end + 1;
    }
    EXPECT_EQ(lines, static_cast<size_t>(kThreads * kLines));
}

}  // namespace
}  // namespace Orvex::DSI
