// TestDriver: the driver object of the in-memory test data store that test builds of the library serve.
#pragma once

#include "DSI/DSIDriver.h"
#include "DSI/IConnection.h"
#include "DSI/IEnvironment.h"
#include "Support/AutoPtr.h"
#include "TestDataStore/TestLog.h"

namespace Orvex::TestDataStore {

class TestDriver : public DSI::DSIDriver {
public:
    // Makes the connections of the driver's environments; the test data store's own when null.
    using ConnectionMaker = Support::AutoPtr<DSI::IConnection> (*)(DSI::IEnvironment* in_environment);

    explicit TestDriver(ConnectionMaker in_makeConnection = nullptr);

    // The driver a test library's entry hands the ODBC layer, with out_module the library's base address.
    // It reads the message files in in_messagesDir unless a setting names others.
    static Support::AutoPtr<DSI::IDriver> CreateForLibrary(void*& out_module, const char* in_messagesDir,
                                                           ConnectionMaker in_makeConnection);

    Support::AutoPtr<DSI::IEnvironment> CreateEnvironment() override;
    DSI::EventHandler GetEventHandler() override;
    Support::ILogger* GetDriverLog() override;

private:
    Support::AutoPtr<TestLog> m_log;
    ConnectionMaker m_makeConnection;
};

}  // namespace Orvex::TestDataStore
