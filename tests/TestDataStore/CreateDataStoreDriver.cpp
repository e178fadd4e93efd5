// The data store of test builds of the library: the in-memory tables of TestTables.
#include "ODBC/CreateDataStoreDriver.h"

#include <dlfcn.h>

#include "TestDataStore/TestDriver.h"

namespace Orvex::ODBC {

Support::AutoPtr<DSI::IDriver> CreateDataStoreDriver(void*& out_module) {
    Dl_info info{};
    out_module =
        dladdr(reinterpret_cast<void*>(&CreateDataStoreDriver), &info) != 0 ? info.dli_fbase : nullptr;
    return Support::AutoPtr<DSI::IDriver>(new TestDataStore::TestDriver());
}

}  // namespace Orvex::ODBC
