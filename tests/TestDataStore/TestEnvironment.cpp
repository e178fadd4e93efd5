#include "TestDataStore/TestEnvironment.h"

#include "TestDataStore/TestConnection.h"

namespace Orvex::TestDataStore {

Support::AutoPtr<DSI::IConnection> TestEnvironment::CreateConnection() {
    return Support::AutoPtr<DSI::IConnection>(new TestConnection(this));
}

}  // namespace Orvex::TestDataStore
