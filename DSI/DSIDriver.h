// DSIDriver: the base of a data source's driver: the driver properties with their defaults, the
// message source, the driver log and the memory settings.
#pragma once

#include <cstdint>
#include <map>

#include "DSI/DSIMessageSource.h"
#include "DSI/DSIPropertyMap.h"
#include "DSI/IDriver.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"
#include "Support/CriticalSection.h"

namespace Orvex::DSI {

class DSIDriver : public IDriver {
public:
    // Withdraws the process-wide driver first when it is this one, so that nothing reaches a driver
    // that is going.
    ~DSIDriver() override;

    DSIDriver(const DSIDriver&) = delete;
    DSIDriver& operator=(const DSIDriver&) = delete;

    // Made on first use ("driver.log" in LogPath); two threads asking at once get the same log.
    Support::ILogger* GetDriverLog() override;
    EventHandler GetEventHandler() override { return nullptr; }
    void* GetDriverModule() override { return m_driverModule; }
    Support::IMessageSource* GetMessageSource() override { return &m_messageSource; }
    Support::AttributeData* GetProperty(int32_t key) override;
    bool IsUnloading() override { return m_unloading; }
    void SetUnloading() override { m_unloading = true; }
    void SetDriverModule(void* module) override { m_driverModule = module; }
    void CreateSupportFactories(Support::AutoPtr<Support::TypedDataFactoryProvider>& provider) override;
    void CreateCredentialFactory(Support::AutoPtr<Support::ICredentialFactory>& factory) override;

    // Replaces the value under the key. Not locked: the data source sets its values in its constructor,
    // before the driver is published.
    void SetProperty(int32_t key, Support::AutoPtr<Support::AttributeData> value);

protected:
    DSIDriver();

    // The message source as the data source registers its own files on it.
    DSIMessageSource& GetDSIMessageSource() { return m_messageSource; }

    void SetDefaultProperties();
    void LoadMemorySettings();

private:
    DSIMessageSource m_messageSource;
    void* m_driverModule = nullptr;
    DSIPropertyMap m_properties;
    Support::CriticalSection m_lock;
    Support::AutoPtr<Support::ILogger> m_driverLog;
    bool m_unloading = false;
};

}  // namespace Orvex::DSI
