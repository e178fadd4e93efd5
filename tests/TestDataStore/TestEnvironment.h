// TestEnvironment: the environment of the test data store.
#pragma once

#include "DSI/DSIEnvironment.h"
#include "TestDataStore/TestDriver.h"

namespace Orvex::TestDataStore {

class TestEnvironment : public DSI::DSIEnvironment {
public:
    // A null maker makes the test data store's own connections.
    explicit TestEnvironment(DSI::IDriver* in_driver, TestDriver::ConnectionMaker in_makeConnection = nullptr)
        : DSIEnvironment(in_driver), m_makeConnection(in_makeConnection) {}

    using DSIEnvironment::CreateConnection;
    Support::AutoPtr<DSI::IConnection> CreateConnection() override;

private:
    TestDriver::ConnectionMaker m_makeConnection;
};

}  // namespace Orvex::TestDataStore
