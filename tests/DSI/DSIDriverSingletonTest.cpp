#include "DSI/DSIDriverSingleton.h"

#include <map>

#include <gtest/gtest.h>

#include "DSI/DSIException.h"
#include "DSI/IDriver.h"
#include "DSI/IEnvironment.h"
#include "Support/AttributeData.h"
#include "Support/Security/ICredentialFactory.h"
#include "Support/TypedDataWrapper/TypedDataFactoryProvider.h"

namespace Orvex::DSI {
namespace {

using Support::AttributeData;
using Support::AutoPtr;

// Just enough of a driver to be published: properties 7 to 9 and a record of the module.
class StubDriver : public IDriver {
public:
    StubDriver(int32_t p7, int32_t p8, int32_t p9) {
        m_properties[7] = AttributeData::MakeNewInt32(p7);
        m_properties[8] = AttributeData::MakeNewInt32(p8);
        m_properties[9] = AttributeData::MakeNewInt32(p9);
    }
    AutoPtr<IEnvironment> CreateEnvironment() override { return nullptr; }
    Support::ILogger* GetDriverLog() override { return nullptr; }
    EventHandler GetEventHandler() override { return nullptr; }
    void* GetDriverModule() override { return m_module; }
    Support::IMessageSource* GetMessageSource() override { return nullptr; }
    AttributeData* GetProperty(int32_t key) override {
        auto it = m_properties.find(key);
        if (it == m_properties.end()) {
            throw DSIException(u"DSIDriverPropNotFound");
        }
        return it->second.get();
    }
    bool IsUnloading() override { return false; }
    void SetUnloading() override {}
    void SetDriverModule(void* module) override { m_module = module; }
    void CreateSupportFactories(AutoPtr<Support::TypedDataFactoryProvider>&) override {}
    void CreateCredentialFactory(AutoPtr<Support::ICredentialFactory>&) override {}

    std::map<int32_t, AutoPtr<AttributeData>> m_properties;
    void* m_module = nullptr;
};

TEST(DSIDriverSingleton, PublishesCachesAndWithdraws) {
    EXPECT_EQ(GetDSIDriver(), nullptr);
    int module = 0;
    {
        StubDriver driver(70, 80, 90);
        SetDSIDriver(&driver, &module);
        EXPECT_EQ(GetDSIDriver(), &driver);
        EXPECT_EQ(driver.GetDriverModule(), &module);
        EXPECT_EQ(GetDSIDriverCachedProperty(7), 70);
        EXPECT_EQ(GetDSIDriverCachedProperty(8), 80);
        EXPECT_EQ(GetDSIDriverCachedProperty(9), 90);
        EXPECT_EQ(GetDSIDriverCachedProperty(10), 0);
        SetDSIDriver(nullptr, nullptr);
    }
    EXPECT_EQ(GetDSIDriver(), nullptr);
    EXPECT_EQ(GetDSIDriverCachedProperty(7), 0);

    // Set up again in the same process.
    StubDriver again(1, 2, 3);
    SetDSIDriver(&again, nullptr);
    EXPECT_EQ(GetDSIDriverCachedProperty(9), 3);
    SetDSIDriver(nullptr, nullptr);
}

TEST(DSIDriverSingleton, ADriverWithoutTheCachedPropertiesIsNotPublished) {
    StubDriver driver(1, 2, 3);
    driver.m_properties.erase(8);
    EXPECT_THROW(SetDSIDriver(&driver, nullptr), DSIException);
    EXPECT_EQ(GetDSIDriver(), nullptr);
}

}  // namespace
}  // namespace Orvex::DSI
