// The data store of test builds of the library: the in-memory tables of TestTables.
#include "ODBC/CreateDataStoreDriver.h"

#include <dlfcn.h>

#include "Support/OrvexSettingReader.h"
#include "TestDataStore/TestDriver.h"

namespace Orvex::ODBC {

Support::AutoPtr<DSI::IDriver> CreateDataStoreDriver(void*& out_module) {
    // Test builds read the message files of the source tree unless a setting names others.
    if (Support::OrvexSettingReader::ReadSetting("ERRORMESSAGESPATH").empty()) {
        Support::OrvexSettingReader::SetSetting("ERRORMESSAGESPATH", ORVEX_TEST_MESSAGES_DIR);
    }
    Dl_info info{};
    out_module =
        dladdr(reinterpret_cast<void*>(&CreateDataStoreDriver), &info) != 0 ? info.dli_fbase : nullptr;
    return Support::AutoPtr<DSI::IDriver>(new TestDataStore::TestDriver());
}

}  // namespace Orvex::ODBC
