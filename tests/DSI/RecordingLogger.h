// RecordingLogger: an ILogger for the DSI tests that keeps every line it is asked to write.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "Support/ILogger.h"

namespace Orvex::DSI::Testing {

class RecordingLogger : public Support::ILogger {
public:
    explicit RecordingLogger(Support::LogLevel in_level) : m_level(in_level) {}

    Support::LogLevel GetLogLevel() const override { return m_level; }

    void LogFunctionEntrance(const char*, const char* className, const char* functionName) override {
        m_lines.push_back(std::string("enter ") + className + "::" + functionName);
    }
    void LogError(const char*, const char*, const char*, const char* format, ...) override
        __attribute__((format(printf, 5, 6))) {
        va_list arguments;
        va_start(arguments, format);
        Add(format, arguments);
        va_end(arguments);
    }
    void LogInfo(const char*, const char*, const char*, const char* format, ...) override
        __attribute__((format(printf, 5, 6))) {
        va_list arguments;
        va_start(arguments, format);
        Add(format, arguments);
        va_end(arguments);
    }
    void LogDebug(const char*, const char*, const char*, const char* format, ...) override
        __attribute__((format(printf, 5, 6))) {
        va_list arguments;
        va_start(arguments, format);
        Add(format, arguments);
        va_end(arguments);
    }
    void LogTrace(const char*, const char*, const char*, const char* format, ...) override
        __attribute__((format(printf, 5, 6))) {
        va_list arguments;
        va_start(arguments, format);
        Add(format, arguments);
        va_end(arguments);
    }

    const std::vector<std::string>& Lines() const { return m_lines; }

private:
    void Add(const char* format, va_list arguments) {
        char line[512];
        std::vsnprintf(line, sizeof(line), format, arguments);
        m_lines.push_back(line);
    }

    Support::LogLevel m_level;
    std::vector<std::string> m_lines;
};

}  // namespace Orvex::DSI::Testing
