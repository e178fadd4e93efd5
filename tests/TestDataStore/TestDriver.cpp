#include "TestDataStore/TestDriver.h"

#include "Support/AttributeData.h"
#include "TestDataStore/TestEnvironment.h"
#include "TestDataStore/TestEvents.h"

namespace Orvex::TestDataStore {

// The log is made with the driver, which the settings are read before: made on demand, threads asking
// for it at once would race.
TestDriver::TestDriver() : m_log(new TestLog()) {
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
    return Support::AutoPtr<DSI::IEnvironment>(new TestEnvironment(this));
}

}  // namespace Orvex::TestDataStore
