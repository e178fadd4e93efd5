// TestLog: the test data store's driver log, which tests can turn into a log at the trace level whose
// entrance lines of the exports throw, to see calls survive a logger that fails as they start.
#pragma once

#include <atomic>
#include <cstdarg>

#include "DSI/DSILog.h"

namespace Orvex::TestDataStore {

class TestLog : public DSI::DSILog {
public:
    TestLog();

    Support::LogLevel GetLogLevel() const override;
    void LogFunctionEntrance(const char* nameSpace, const char* className, const char* functionName) override;

    // While set, the log reports the trace level, writes nothing (no file is opened for it), and the
    // entrance line of every export (class "CInterface") throws std::runtime_error.
    static void SetFailingTrace(bool failing) { s_failingTrace.store(failing); }

protected:
    void WriteLine(Support::LogLevel level, const char* nameSpace, const char* className,
                   const char* functionName, const char* format, va_list arguments) override
        __attribute__((format(printf, 6, 0)));

private:
    static std::atomic<bool> s_failingTrace;
};

}  // namespace Orvex::TestDataStore
