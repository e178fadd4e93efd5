// The data store of test builds of the library: the in-memory tables of TestTables.
#include "ODBC/CreateDataStoreDriver.h"

#include "TestDataStore/TestDriver.h"

namespace Orvex::ODBC {

// Test builds read the message files of the source tree unless a setting names others.
Support::AutoPtr<DSI::IDriver> CreateDataStoreDriver(void*& out_module) {
    return TestDataStore::TestDriver::CreateForLibrary(out_module, ORVEX_TEST_MESSAGES_DIR, nullptr);
}

}  // namespace Orvex::ODBC
