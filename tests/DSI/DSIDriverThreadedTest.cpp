#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/DSIDriver.h"
#include "DSI/IEnvironment.h"
#include "Support/OrvexSettingReader.h"
#include "Support/TemporaryRegistry.h"

namespace Orvex::DSI {
namespace {

class TestDriver : public DSIDriver {
public:
    Support::AutoPtr<IEnvironment> CreateEnvironment() override { return nullptr; }
};

TEST(DSIDriverThreaded, ConcurrentFirstCallsMakeOneLog) {
    Support::TemporaryRegistry registry;
    Support::OrvexSettingReader::Initialize(Support::orvex_wstring(u"Orvex"),
                                            Support::orvex_wstring(u"Driver"));
    Support::OrvexSettingReader::SetSetting("LogLevel", "0");
    {
        TestDriver driver;
        std::atomic<bool> go{false};
        std::vector<Support::ILogger*> seen(8, nullptr);
        std::vector<std::thread> threads;
        for (size_t i = 0; i < seen.size(); ++i) {
            threads.emplace_back([&, i] {
                while (!go.load()) {
                }
                seen[i] = driver.GetDriverLog();
            });
        }
        go = true;
        for (std::thread& thread : threads) {
            thread.join();
        }
        for (Support::ILogger* log : seen) {
            EXPECT_EQ(log, seen[0]);
        }
    }
    Support::OrvexSettingReader::Destroy();
}

}  // namespace
}  // namespace Orvex::DSI
