// TestEnvironment: the environment of the test data store.
#pragma once

#include "DSI/DSIEnvironment.h"

namespace Orvex::TestDataStore {

class TestEnvironment : public DSI::DSIEnvironment {
public:
    explicit TestEnvironment(DSI::IDriver* in_driver) : DSIEnvironment(in_driver) {}

    using DSIEnvironment::CreateConnection;
    Support::AutoPtr<DSI::IConnection> CreateConnection() override;
};

}  // namespace Orvex::TestDataStore
