// DSILoggerBase: the level and namespace gate, the level names and the ILogger calls shared by the
// logs of this layer; a subclass only writes the lines that pass the gate.
#pragma once

#include <atomic>
#include <cstdarg>
#include <string>

#include "Support/ILogger.h"

namespace Orvex::DSI {

class DSILoggerBase : public Support::ILogger {
public:
    // Level, namespace filter and locale from the LogLevel, LogNamespace and DriverLocale settings.
    DSILoggerBase();
    // The locale from DriverLocale.
    DSILoggerBase(Support::LogLevel level, const std::string& namespaceFilter);
    DSILoggerBase(Support::LogLevel level, const std::string& namespaceFilter, const std::string& locale);
    ~DSILoggerBase() override;

    DSILoggerBase(const DSILoggerBase&) = delete;
    DSILoggerBase& operator=(const DSILoggerBase&) = delete;

    std::string GetLocale() const override { return m_locale; }
    Support::LogLevel GetLogLevel() const override { return m_level.load(std::memory_order_relaxed); }

    void LogDebug(const char* nameSpace, const char* className, const char* functionName, const char* format,
                  ...) override __attribute__((format(printf, 5, 6)));
    void LogError(const char* nameSpace, const char* className, const char* functionName, const char* format,
                  ...) override __attribute__((format(printf, 5, 6)));
    void LogErrorException(const char* nameSpace, const char* className, const char* functionName,
                           const Support::ErrorException& exception) override;
    void LogFatal(const char* nameSpace, const char* className, const char* functionName, const char* format,
                  ...) override __attribute__((format(printf, 5, 6)));
    void LogFunctionEntrance(const char* nameSpace, const char* className, const char* functionName) override;
    void LogInfo(const char* nameSpace, const char* className, const char* functionName, const char* format,
                 ...) override __attribute__((format(printf, 5, 6)));
    void LogTrace(const char* nameSpace, const char* className, const char* functionName, const char* format,
                  ...) override __attribute__((format(printf, 5, 6)));
    void LogWarning(const char* nameSpace, const char* className, const char* functionName,
                    const char* format, ...) override __attribute__((format(printf, 5, 6)));

    // Not locked: set right after construction, before the log is shared.
    void SetLocale(const std::string& locale) override { m_locale = locale; }
    void SetLogLevel(Support::LogLevel level) override;
    void SetLogNamespace(const std::string& namespaceFilter) { m_namespaceFilter = namespaceFilter; }

    // "LOG_TRACE", "debug", "4"...: the names and numbers of the levels, any case, "LOG_" optional;
    // numbers above 6 count as 6; negative, unknown or empty text is LOG_OFF.
    static Support::LogLevel ParseLogLevel(const std::string& text);
    // The five-character name written into lines ("WARN ", "ERROR"); "UNKWN" for other values.
    static const char* GetLogLevelName(Support::LogLevel level);
    static std::string LogLevelToString(Support::LogLevel level);

protected:
    // Whether a line of this level and namespace is written; costs a comparison and a prefix test.
    bool Passes(Support::LogLevel level, const char* nameSpace) const;

    // Called only for lines that passed the gate. The arguments are consumed once: an implementation
    // that formats twice takes a va_copy.
    virtual void WriteLine(Support::LogLevel level, const char* nameSpace, const char* className,
                           const char* functionName, const char* format, va_list arguments)
        __attribute__((format(printf, 6, 0))) = 0;

    // "Dec 15 19:45:01" in local time, or "Dec 15 19:45:01.007"; English month names whatever the
    // application's locale.
    static std::string FormatTimeStamp(bool withMilliseconds);
    // Time stamp, level name, thread id, "class::function: ", with the spaces between them.
    static void AppendLinePrefix(std::string& line, bool withMilliseconds, Support::LogLevel level,
                                 const char* className, const char* functionName);

    // The caller's message, printf-formatted.
    static std::string FormatMessage(const char* format, va_list arguments)
        __attribute__((format(printf, 1, 0)));

private:
    std::atomic<Support::LogLevel> m_level;
    std::string m_namespaceFilter;
    std::string m_locale;
};

}  // namespace Orvex::DSI
