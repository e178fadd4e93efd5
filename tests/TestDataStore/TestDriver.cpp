#include "TestDataStore/TestDriver.h"

#include <dlfcn.h>

#include "Support/AttributeData.h"
#include "Support/OrvexSettingReader.h"
#include "TestDataStore/TestEnvironment.h"
#include "TestDataStore/TestEvents.h"

namespace Orvex::TestDataStore {

// The log is made with the driver, which the settings are read before: made on demand, threads asking
// for it at once would race.
TestDriver::TestDriver(ConnectionMaker in_makeConnection)
    : m_log(new TestLog()), m_makeConnection(in_makeConnection) {
    // Catalog results hold only the rows that match the call's arguments.
    SetProperty(22, Support::AttributeData::MakeNewUInt32(1));
    // Numbers below 1 read as "0.50", not ".50".
    SetProperty(17, Support::AttributeData::MakeNewUInt32(1));
}

DSI::EventHandler TestDriver::GetEventHandler() {
    return &TestEvents::Record;
}

Support::ILogger* TestDriver::GetDriverLog() {
    return m_log.get();
}

Support::AutoPtr<DSI::IEnvironment> TestDriver::CreateEnvironment() {
    return Support::AutoPtr<DSI::IEnvironment>(new TestEnvironment(this, m_makeConnection));
}

Support::AutoPtr<DSI::IDriver> TestDriver::CreateForLibrary(void*& out_module, const char* in_messagesDir,
                                                            ConnectionMaker in_makeConnection) {
    if (Support::OrvexSettingReader::ReadSetting("ERRORMESSAGESPATH").empty()) {
        Support::OrvexSettingReader::SetSetting("ERRORMESSAGESPATH", in_messagesDir);
    }
    Dl_info info{};
    out_module =
        dladdr(reinterpret_cast<void*>(&TestDriver::CreateForLibrary), &info) != 0 ? info.dli_fbase : nullptr;
    return Support::AutoPtr<DSI::IDriver>(new TestDriver(in_makeConnection));
}

}  // namespace Orvex::TestDataStore
