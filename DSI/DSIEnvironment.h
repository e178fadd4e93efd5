// DSIEnvironment: the base of a data source's environment: a locked property store with the
// environment attributes' defaults.
#pragma once

#include <cstdint>
#include <map>

#include "DSI/DSIPropertyMap.h"
#include "DSI/IEnvironment.h"
#include "Support/AttributeData.h"
#include "Support/CriticalSection.h"

namespace Orvex::DSI {

class DSIEnvironment : public IEnvironment {
public:
    ~DSIEnvironment() override;

    DSIEnvironment(const DSIEnvironment&) = delete;
    DSIEnvironment& operator=(const DSIEnvironment&) = delete;

    // Throws DSIException "FuncNotSupported": a data source that connects with the process's own
    // credentials overrides it.
    Support::AutoPtr<IConnection> CreateConnection(Support::ICredentials& credentials) override;
    using IEnvironment::CreateConnection;
    Support::ILogger* GetLog() override;
    Support::IMessageSource* GetMessageSource() override;
    IDriver* GetParentDriver() override { return m_parentDriver; }
    // The value stays owned by the environment and is valid until the key is set again.
    Support::AttributeData* GetProperty(int32_t key) override;
    void RegisterWarningListener(Support::IWarningListener* listener) override {
        m_warningListener = listener;
    }
    // Key 1 (output NTS) accepts only true: 0 throws "EnvAttrOutputNtsNotSupported" (HYC00).
    void SetProperty(int32_t key, Support::AutoPtr<Support::AttributeData> value) override;

    Support::IWarningListener* GetWarningListener() const { return m_warningListener; }

protected:
    explicit DSIEnvironment(IDriver* parentDriver);

private:
    void SetDefaultProperties();

    Support::CriticalSection m_lock;
    DSIPropertyMap m_properties;
    Support::IWarningListener* m_warningListener = nullptr;
    IDriver* m_parentDriver;
};

}  // namespace Orvex::DSI
