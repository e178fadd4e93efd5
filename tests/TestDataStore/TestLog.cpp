#include "TestDataStore/TestLog.h"

#include <cstring>
#include <stdexcept>

namespace Orvex::TestDataStore {

std::atomic<bool> TestLog::s_failingTrace{false};

TestLog::TestLog() : DSI::DSILog(Support::orvex_wstring(u"driver.log")) {}

Support::LogLevel TestLog::GetLogLevel() const {
    return s_failingTrace.load() ? Support::LOG_TRACE : DSI::DSILog::GetLogLevel();
}

void TestLog::LogFunctionEntrance(const char* nameSpace, const char* className, const char* functionName) {
    if (s_failingTrace.load() && std::strcmp(className, "CInterface") == 0) {
        throw std::runtime_error("the log cannot be written");
    }
    DSI::DSILog::LogFunctionEntrance(nameSpace, className, functionName);
}

void TestLog::WriteLine(Support::LogLevel level, const char* nameSpace, const char* className,
                        const char* functionName, const char* format, va_list arguments) {
    if (!s_failingTrace.load()) {
        DSI::DSILog::WriteLine(level, nameSpace, className, functionName, format, arguments);
    }
}

}  // namespace Orvex::TestDataStore
