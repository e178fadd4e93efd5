#include "TestDataStore/TestEnvironment.h"

#include "TestDataStore/TestConnection.h"

namespace Orvex::TestDataStore {

Support::AutoPtr<DSI::IConnection> TestEnvironment::CreateConnection() {
    if (m_makeConnection != nullptr) {
        return m_makeConnection(this);
    }
    return Support::AutoPtr<DSI::IConnection>(new TestConnection(this));
}

}  // namespace Orvex::TestDataStore
