// RecordingLogger: a log for the DSI tests that keeps every line that passes its level, as
// "class::function: message".
#pragma once

#include <cstdarg>
#include <string>
#include <vector>

#include "DSI/DSILoggerBase.h"

namespace Orvex::DSI::Testing {

class RecordingLogger : public DSILoggerBase {
public:
    explicit RecordingLogger(Support::LogLevel in_level) : DSILoggerBase(in_level, "", "en-US") {}

    const std::vector<std::string>& Lines() const { return m_lines; }

protected:
    void WriteLine(Support::LogLevel, const char*, const char* className, const char* functionName,
                   const char* format, va_list arguments) override __attribute__((format(printf, 6, 0))) {
        m_lines.push_back(std::string(className) + "::" + functionName + ": " +
                          FormatMessage(format, arguments));
    }

private:
    std::vector<std::string> m_lines;
};

}  // namespace Orvex::DSI::Testing
