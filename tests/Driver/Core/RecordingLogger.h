// RecordingLogger: a logger for tests that keeps every line it would write, with its level and
// function, at a level the test sets. Safe to use from several threads.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "Support/ILogger.h"

namespace Orvex::SparkODBC::Testing {

class RecordingLogger : public Support::ILogger {
public:
    struct Line {
        Support::LogLevel level;
        std::string function;
        std::string text;
    };

    explicit RecordingLogger(Support::LogLevel level = Support::LOG_TRACE) : m_level(level) {}

    std::vector<Line> Lines() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }
    // The texts written at the level by the function, in order.
    std::vector<std::string> Texts(Support::LogLevel level, const std::string& function) const {
        std::vector<std::string> texts;
        for (const Line& line : Lines()) {
            if (line.level == level && line.function == function) {
                texts.push_back(line.text);
            }
        }
        return texts;
    }
    void Clear() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.clear();
    }

    std::string GetLocale() const override { return "en-US"; }
    Support::LogLevel GetLogLevel() const override { return m_level; }
    void SetLocale(const std::string&) override {}
    void SetLogLevel(Support::LogLevel level) override { m_level = level; }
    void LogFunctionEntrance(const char*, const char*, const char* function) override {
        Keep(Support::LOG_TRACE, function, "+++++ enter +++++");
    }
    void LogErrorException(const char*, const char*, const char* function,
                           const Support::ErrorException&) override {
        Keep(Support::LOG_ERROR, function, "exception");
    }
    void LogDebug(const char*, const char*, const char* f, const char* format, ...) override {
        va_list a;
        va_start(a, format);
        KeepFormatted(Support::LOG_DEBUG, f, format, a);
        va_end(a);
    }
    void LogError(const char*, const char*, const char* f, const char* format, ...) override {
        va_list a;
        va_start(a, format);
        KeepFormatted(Support::LOG_ERROR, f, format, a);
        va_end(a);
    }
    void LogFatal(const char*, const char*, const char* f, const char* format, ...) override {
        va_list a;
        va_start(a, format);
        KeepFormatted(Support::LOG_FATAL, f, format, a);
        va_end(a);
    }
    void LogInfo(const char*, const char*, const char* f, const char* format, ...) override {
        va_list a;
        va_start(a, format);
        KeepFormatted(Support::LOG_INFO, f, format, a);
        va_end(a);
    }
    void LogTrace(const char*, const char*, const char* f, const char* format, ...) override {
        va_list a;
        va_start(a, format);
        KeepFormatted(Support::LOG_TRACE, f, format, a);
        va_end(a);
    }
    void LogWarning(const char*, const char*, const char* f, const char* format, ...) override {
        va_list a;
        va_start(a, format);
        KeepFormatted(Support::LOG_WARNING, f, format, a);
        va_end(a);
    }

private:
    void KeepFormatted(Support::LogLevel level, const char* function, const char* format, va_list args) {
        if (level > m_level) {
            return;
        }
        char buffer[4096];
        vsnprintf(buffer, sizeof buffer, format, args);
        Keep(level, function, buffer);
    }
    void Keep(Support::LogLevel level, const char* function, const std::string& text) {
        if (level > m_level) {
            return;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back({level, function, text});
    }

    Support::LogLevel m_level;
    mutable std::mutex m_mutex;
    std::vector<Line> m_lines;
};

}  // namespace Orvex::SparkODBC::Testing
