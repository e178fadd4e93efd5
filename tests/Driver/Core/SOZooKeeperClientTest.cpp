#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Driver/Core/SOZooKeeperClient.h"
#include "Support/ErrorException.h"

namespace Orvex::SparkODBC {
namespace {

TEST(SOZooKeeperClient, TakesOnlyRegisteredHostsAndPorts) {
    const struct {
        const char* name;
        const char* key;
        const char* expected;  // host:port, or null when the name must be skipped
    } cases[] = {
        {"serverUri=hs2.example.com:10001;version=1.2.1;sequence=0000000001", "serverUri",
         "hs2.example.com:10001"},
        {"sequence=1;serverUri=10.0.0.7:10000", "serverUri", "10.0.0.7:10000"},
        {"serverUri=a:1;serverUri=b:2", "serverUri", "a:1"},
        {"=hs2:10001;x", "", "hs2:10001"},
        {"serverUri=hs2:10001", "", nullptr},
        {"hs2:10001", "serverUri", nullptr},
        {"serverUri=hs2:;", "serverUri", nullptr},
        {"serverUri=:10001;", "serverUri", nullptr},
        {"serverUri=hs2:65536;", "serverUri", nullptr},
        {"serverUri=hs2:0;", "serverUri", nullptr},
        {"serverUri=hs2:10001x;", "serverUri", nullptr},
        {"serverUri=evil host:10001;", "serverUri", nullptr},
        {"serverUri=evil\r\nX: 1:10001;", "serverUri", nullptr},
        {"serverUri=", "serverUri", nullptr},
        {"serverUri", "serverUri", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SOZooKeeperClient::Settings settings;
        settings.uriLookupKey = c.key;
        try {
            const std::vector<SOZooKeeperClient::Instance> instances =
                SOZooKeeperClient::SelectServerInstances({c.name, "garbage"}, settings, nullptr);
            ASSERT_EQ(instances.size(), 1u);
            const std::string taken = instances[0].host + ":" + std::to_string(instances[0].port);
            ASSERT_NE(c.expected, nullptr) << "taken: " << taken;
            EXPECT_EQ(taken, c.expected);
        } catch (const Support::ErrorException& error) {
            EXPECT_EQ(c.expected, nullptr);
            EXPECT_EQ(error.GetMessageKeyOrText(), Support::orvex_wstring("QuarnZkNoServerHostError"));
        }
    }
}

// Every usable instance is offered, so that a caller whose first choice is gone goes on to the others;
// the first choice is any of them, so that connections spread over the servers.
TEST(SOZooKeeperClient, OffersEveryUsableInstanceInRandomOrder) {
    const std::vector<std::string> children = {"serverUri=a:1;", "serverUri=b:2;", "broken",
                                               "serverUri=c:3;"};
    std::set<std::string> first;
    for (int i = 0; i < 200 && first.size() < 3; ++i) {
        const std::vector<SOZooKeeperClient::Instance> instances =
            SOZooKeeperClient::SelectServerInstances(children, SOZooKeeperClient::Settings(), nullptr);
        std::set<std::string> all;
        for (const SOZooKeeperClient::Instance& instance : instances) {
            all.insert(instance.host + ":" + std::to_string(instance.port));
        }
        ASSERT_EQ(all, (std::set<std::string>{"a:1", "b:2", "c:3"}));
        first.insert(instances.front().host);
    }
    EXPECT_EQ(first.size(), 3u);
}

}  // namespace
}  // namespace Orvex::SparkODBC
