// PropertyDriver: a driver that answers the properties a test gives it, for code that reads them
// through the process-wide driver.
#pragma once

#include <cstdint>
#include <map>

#include "DSI/DSIDriverSingleton.h"
#include "DSI/DSIException.h"
#include "DSI/IDriver.h"
#include "DSI/IEnvironment.h"
#include "Support/AttributeData.h"
#include "Support/Security/ICredentialFactory.h"
#include "Support/TypedDataWrapper/TypedDataFactoryProvider.h"

namespace Orvex::DSI::Testing {

// Publishes itself for its lifetime; the sizes that publishing caches (7 to 9) default to 0.
class PropertyDriver : public IDriver {
public:
    explicit PropertyDriver(std::map<int32_t, Support::AutoPtr<Support::AttributeData>> in_properties) {
        for (int32_t key : {7, 8, 9}) {
            m_properties[key] = Support::AttributeData::MakeNewInt32(0);
        }
        for (auto& entry : in_properties) {
            m_properties[entry.first] = std::move(entry.second);
        }
        SetDSIDriver(this, nullptr);
    }
    ~PropertyDriver() override { SetDSIDriver(nullptr, nullptr); }

    Support::AutoPtr<IEnvironment> CreateEnvironment() override { return nullptr; }
    Support::ILogger* GetDriverLog() override { return nullptr; }
    EventHandler GetEventHandler() override { return nullptr; }
    void* GetDriverModule() override { return nullptr; }
    Support::IMessageSource* GetMessageSource() override { return nullptr; }
    Support::AttributeData* GetProperty(int32_t in_key) override {
        auto found = m_properties.find(in_key);
        if (found == m_properties.end()) {
            throw DSIException(u"DSIDriverPropNotFound");
        }
        return found->second.get();
    }
    bool IsUnloading() override { return false; }
    void SetUnloading() override {}
    void SetDriverModule(void*) override {}
    void CreateSupportFactories(Support::AutoPtr<Support::TypedDataFactoryProvider>&) override {}
    void CreateCredentialFactory(Support::AutoPtr<Support::ICredentialFactory>&) override {}

private:
    std::map<int32_t, Support::AutoPtr<Support::AttributeData>> m_properties;
};

}  // namespace Orvex::DSI::Testing
