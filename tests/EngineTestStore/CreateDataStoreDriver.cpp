// The data store of the engine-backed test driver library: statements run through the SQL engine over
// in-memory tables.
#include "ODBC/CreateDataStoreDriver.h"

#include "EngineTestStore/EngineConnection.h"
#include "TestDataStore/TestDriver.h"

namespace Orvex::ODBC {

namespace {

Support::AutoPtr<DSI::IConnection> MakeEngineConnection(DSI::IEnvironment* environment) {
    return Support::AutoPtr<DSI::IConnection>(new EngineTestStore::EngineConnection(environment));
}

}  // namespace

Support::AutoPtr<DSI::IDriver> CreateDataStoreDriver(void*& out_module) {
    return TestDataStore::TestDriver::CreateForLibrary(out_module, ORVEX_TEST_MESSAGES_DIR,
                                                       &MakeEngineConnection);
}

}  // namespace Orvex::ODBC
