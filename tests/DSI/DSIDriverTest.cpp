#include "DSI/DSIDriver.h"

#include <string>

#include <gtest/gtest.h>

#include "DSI/DSIDriverSingleton.h"
#include "DSI/DSIException.h"
#include "DSI/IEnvironment.h"
#include "Support/ILogger.h"
#include "Support/OrvexSettingReader.h"
#include "Support/TemporaryRegistry.h"
#include "Support/TypedDataWrapper/TypedDataFactoryProvider.h"
#include "Support/orvex_wstring.h"

namespace Orvex::DSI {
namespace {

using Support::AttributeData;
using Support::orvex_wstring;
using Support::OrvexSettingReader;

class TestDriver : public DSIDriver {
public:
    Support::AutoPtr<IEnvironment> CreateEnvironment() override { return nullptr; }
};

class DriverFixture : public testing::Test {
protected:
    void SetUp() override {
        OrvexSettingReader::Initialize(orvex_wstring(u"Orvex"), orvex_wstring(u"Driver"));
    }
    void TearDown() override { OrvexSettingReader::Destroy(); }

    Support::TemporaryRegistry m_registry;
};

TEST_F(DriverFixture, HasTheDefaultProperties) {
    TestDriver driver;
    EXPECT_EQ(*driver.GetProperty(4)->GetWStringValue(), orvex_wstring(u"03.52"));
    EXPECT_EQ(*driver.GetProperty(5)->GetWStringValue(), orvex_wstring(u"09.02.1029"));
    EXPECT_EQ(*driver.GetProperty(16)->GetWStringValue(), orvex_wstring(u"1995"));
    EXPECT_TRUE(driver.GetProperty(24)->GetWStringValue()->IsNull());
    EXPECT_FALSE(driver.GetProperty(3)->GetWStringValue()->IsNull());
    EXPECT_EQ(driver.GetProperty(9)->GetInt32Value(), 65532);
    EXPECT_EQ(driver.GetProperty(15)->GetInt16Value(), Support::ENC_UTF16_LE);
    EXPECT_EQ(driver.GetProperty(22)->GetUInt32Value(), 1u);
    for (int32_t key = 1; key <= 27; ++key) {
        EXPECT_NO_THROW(driver.GetProperty(key)) << key;
    }
}

TEST_F(DriverFixture, MissingKeyNamesItself) {
    TestDriver driver;
    for (int32_t key : {0, 28, -5}) {
        try {
            driver.GetProperty(key);
            FAIL() << key;
        } catch (const DSIException& e) {
            EXPECT_EQ(e.GetMessageKeyOrText(), orvex_wstring(u"DSIDriverPropNotFound"));
            ASSERT_EQ(e.GetMessageParams().size(), 1u);
            EXPECT_EQ(e.GetMessageParams()[0], orvex_wstring(std::to_string(key)));
        }
    }
}

TEST_F(DriverFixture, SetPropertyReplaces) {
    TestDriver driver;
    driver.SetProperty(3, AttributeData::MakeNewWString(orvex_wstring(u"name")));
    EXPECT_EQ(*driver.GetProperty(3)->GetWStringValue(), orvex_wstring(u"name"));
    driver.SetProperty(100, AttributeData::MakeNewInt32(1));
    EXPECT_EQ(driver.GetProperty(100)->GetInt32Value(), 1);
}

TEST_F(DriverFixture, ReadsMemorySettings) {
    struct Case {
        const char* setting;
        const char* value;
        int32_t key;
        uint32_t expected;
    };
    const Case cases[] = {
        {"MemoryManagerStrategy", "3", 18, 3},
        {"MemoryManagerStrategy", "0", 18, 2},
        {"MemoryManagerStrategy", "4", 18, 2},
        {"MemoryManagerStrategy", "x", 18, 2},
        {"MemoryManagerStrategy", "", 18, 2},
        {"MemoryManagerMemoryLimit", "512", 19, 536870912u},
        {"MemoryManagerMemoryLimit", "0", 19, 1073741824u},
        {"MemoryManagerMemoryLimit", "", 19, 1073741824u},
        {"MemoryManagerMemoryLimit", "12MB", 19, 1073741824u},
        // Beyond 32 bits of bytes: the largest count rather than a wrapped one.
        {"MemoryManagerMemoryLimit", "4096", 19, 4294967295u},
        {"MemoryManagerMemoryLimit", "5000", 19, 4294967295u},
        {"MemoryManagerThresholdPercent", "0", 23, 0},
        {"MemoryManagerThresholdPercent", "100", 23, 100},
        {"MemoryManagerThresholdPercent", "101", 23, 80},
        {"MemoryManagerThresholdPercent", "-1", 23, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setting) + "=" + c.value);
        OrvexSettingReader::SetSetting(c.setting, c.value);
        TestDriver driver;
        const AttributeData* value = driver.GetProperty(c.key);
        EXPECT_EQ(c.key == 19 ? value->GetUInt32Value() : value->GetUInt16Value(), c.expected);
        OrvexSettingReader::SetSetting(c.setting, "");
    }
}

// The library can be torn down and set up again: a destroyed driver leaves no dangling pointer.
TEST_F(DriverFixture, WithdrawsItselfWhenDestroyed) {
    {
        TestDriver driver;
        SetDSIDriver(&driver, nullptr);
        EXPECT_EQ(GetDSIDriver(), &driver);
        EXPECT_EQ(GetDSIDriverCachedProperty(8), 65532);
    }
    EXPECT_EQ(GetDSIDriver(), nullptr);
    TestDriver again;
    SetDSIDriver(&again, nullptr);
    EXPECT_EQ(GetDSIDriver(), &again);
    SetDSIDriver(nullptr, nullptr);
}

TEST_F(DriverFixture, MessageSourceAndLogComeFromTheDriver) {
    TestDriver driver;
    EXPECT_NE(driver.GetMessageSource(), nullptr);
    OrvexSettingReader::SetSetting("LogLevel", "0");
    Support::ILogger* log = driver.GetDriverLog();
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(driver.GetDriverLog(), log);
    EXPECT_EQ(log->GetLogLevel(), Support::LOG_OFF);
    Support::AutoPtr<Support::TypedDataFactoryProvider> provider;
    driver.CreateSupportFactories(provider);
    EXPECT_NE(provider, nullptr);
}

}  // namespace
}  // namespace Orvex::DSI
