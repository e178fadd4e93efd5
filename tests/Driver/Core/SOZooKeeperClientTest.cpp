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
        std::string host;
        uint16_t port = 0;
        try {
            SOZooKeeperClient::SelectOneServerInstance({c.name, "garbage"}, settings, host, port, nullptr);
            ASSERT_NE(c.expected, nullptr) << "taken: " << host << ":" << port;
            EXPECT_EQ(host + ":" + std::to_string(port), c.expected);
        } catch (const Support::ErrorException& error) {
            EXPECT_EQ(c.expected, nullptr);
            EXPECT_EQ(error.GetMessageKeyOrText(), Support::orvex_wstring("QuarnZkNoServerHostError"));
        }
    }
}

TEST(SOZooKeeperClient, ChoosesAmongAllUsableInstances) {
    const std::vector<std::string> children = {"serverUri=a:1;", "serverUri=b:2;", "broken",
                                               "serverUri=c:3;"};
    std::vector<std::string> seen;
    for (int i = 0; i < 200 && seen.size() < 3; ++i) {
        std::string host;
        uint16_t port = 0;
        SOZooKeeperClient::SelectOneServerInstance(children, SOZooKeeperClient::Settings(), host, port,
                                                   nullptr);
        if (std::find(seen.begin(), seen.end(), host) == seen.end()) {
            seen.push_back(host);
        }
    }
    EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
}  // namespace Orvex::SparkODBC
