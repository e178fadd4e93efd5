// TestDriver: the driver object of the in-memory test data store that test builds of the library serve.
#pragma once

#include "DSI/DSIDriver.h"
#include "Support/AutoPtr.h"
#include "TestDataStore/TestLog.h"

namespace Orvex::TestDataStore {

class TestDriver : public DSI::DSIDriver {
public:
    TestDriver();

    Support::AutoPtr<DSI::IEnvironment> CreateEnvironment() override;
    DSI::EventHandler GetEventHandler() override;
    Support::ILogger* GetDriverLog() override;

private:
    Support::AutoPtr<TestLog> m_log;
};

}  // namespace Orvex::TestDataStore
