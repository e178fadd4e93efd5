#include "Driver/Core/SOEnvironment.h"

#include "Driver/Core/SOConnection.h"
#include "Support/ILogger.h"

namespace Orvex::SparkODBC {

namespace {

void Trace(DSI::IEnvironment& environment, const char* function) {
    Support::ILogger* log = environment.GetLog();
    if (log != nullptr && log->GetLogLevel() >= Support::LOG_TRACE) {
        log->LogFunctionEntrance("Orvex::SparkODBC", "SOEnvironment", function);
    }
}

}  // namespace

SOEnvironment::SOEnvironment(DSI::IDriver* driver) : DSIEnvironment(driver) {
    Trace(*this, "SOEnvironment");
}

SOEnvironment::~SOEnvironment() = default;

Support::AutoPtr<DSI::IConnection> SOEnvironment::CreateConnection() {
    Trace(*this, "CreateConnection");
    return Support::AutoPtr<DSI::IConnection>(new SOConnection(this, nullptr));
}

Support::AutoPtr<DSI::IConnection> SOEnvironment::CreateConnection(Support::ICredentials& credentials) {
    Trace(*this, "CreateConnection(Integrated Security)");
    return Support::AutoPtr<DSI::IConnection>(new SOConnection(this, &credentials));
}

}  // namespace Orvex::SparkODBC
