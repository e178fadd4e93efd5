#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Support/OrvexSettingReader.h"
#include "Support/TemporaryRegistry.h"

namespace Orvex::Support {
namespace {

// Threads start together on an empty cache, so misses that fill it race with hits and with setters.
TEST(OrvexSettingReaderThreaded, ConcurrentFirstReadsMissesAndSettersAgree) {
    TemporaryRegistry registry;
    std::string values;
    for (int i = 0; i < 20; ++i) {
        values += "Present" + std::to_string(i) + "=" + std::to_string(i * 7) + "\n";
    }
    registry.WriteUser("[SOFTWARE\\Orvex\\Driver]\nMarker=orvex\n" + values +
                       "[SOFTWARE\\Other\\Driver]\nMarker=other\n" + values);

    constexpr int kThreads = 8;
    std::atomic<int> ready{0};
    std::atomic<int> failures{0};
    std::vector<std::string> markers(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            ready.fetch_add(1);
            while (ready.load() < kThreads) {
            }
            // Only the first of these counts; every thread must then see the same key.
            OrvexSettingReader::Initialize(orvex_wstring(t % 2 == 0 ? u"Orvex" : u"Other"),
                                           orvex_wstring(u"Driver"));
            const std::string own = "Thread" + std::to_string(t);
            for (int round = 0; round < 200; ++round) {
                const int i = (round + t) % 20;
                if (OrvexSettingReader::ReadSetting("present" + std::to_string(i)) != std::to_string(i * 7)) {
                    failures.fetch_add(1);
                }
                if (!OrvexSettingReader::ReadSetting("Missing" + std::to_string(round % 50)).empty()) {
                    failures.fetch_add(1);
                }
                OrvexSettingReader::SetSetting(own, std::to_string(round));
                if (OrvexSettingReader::ReadSetting(own) != std::to_string(round)) {
                    failures.fetch_add(1);
                }
            }
            markers[t] = OrvexSettingReader::ReadSetting("MARKER");
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_TRUE(markers[0] == "orvex" || markers[0] == "other") << markers[0];
    EXPECT_EQ(markers, std::vector<std::string>(kThreads, markers[0]));
    OrvexSettingReader::Destroy();
    EXPECT_EQ(failures.load(), 0);
}

}  // namespace
}  // namespace Orvex::Support
