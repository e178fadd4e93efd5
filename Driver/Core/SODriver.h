// SODriver: the driver's top object: its identity, its log and message files, and the maker of its
// environments.
#pragma once

#include "DSI/DSIDriver.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SparkODBC {

class SODriver : public DSI::DSIDriver {
public:
    // An empty vendor name keeps the message source's own vendor prefix.
    SODriver(const Support::orvex_wstring& vendorName, const Support::orvex_wstring& driverName);
    ~SODriver() override;

    Support::AutoPtr<DSI::IEnvironment> CreateEnvironment() override;
    // Owned by the driver.
    Support::ILogger* GetDriverLog() override;
    void CreateCredentialFactory(Support::AutoPtr<Support::ICredentialFactory>& factory) override;

private:
    Support::AutoPtr<Support::ILogger> m_driverLog;
};

}  // namespace Orvex::SparkODBC
