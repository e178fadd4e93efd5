#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Driver/ThriftExtension/TESettings.h"

namespace Orvex::ThriftExtension {
namespace {

// Backend connections of one connection set and send the cookie at the same time; a request never
// carries a cookie that another server set.
TEST(TESettings, SessionCookieIsSharedSafelyAndKeptToItsServer) {
    TESettings settings;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&settings, t] {
            const std::string port = t % 2 == 0 ? "10001" : "10002";
            for (int i = 0; i < 2000; ++i) {
                settings.SetSessionCookie("hive.test", port, port + "-" + std::to_string(i));
                const std::string cookie = settings.GetSessionCookie("hive.test", port);
                if (!cookie.empty()) {
                    EXPECT_EQ(cookie.compare(0, port.size(), port), 0) << cookie;
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

}  // namespace
}  // namespace Orvex::ThriftExtension
