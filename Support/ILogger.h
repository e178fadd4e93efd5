// ILogger: the logging interface of the whole system; the data store layer supplies the files behind it.
#pragma once

#include <string>

namespace Orvex::Support {

class ErrorException;

enum LogLevel : int {
    LOG_OFF = 0,
    LOG_FATAL = 1,
    LOG_ERROR = 2,
    LOG_WARNING = 3,
    LOG_INFO = 4,
    LOG_DEBUG = 5,
    LOG_TRACE = 6,
};

// The namespace, class and function names are narrow NUL-terminated texts; a line is written only when
// the level allows it and the namespace begins with the log's namespace filter, and nothing is
// formatted otherwise. Formats are literals: text from data goes in as a "%s" argument.
class ILogger {
public:
    virtual ~ILogger() = default;

    // The locale in which LogErrorException asks for texts.
    virtual std::string GetLocale() const = 0;
    virtual LogLevel GetLogLevel() const = 0;

    virtual void LogDebug(const char* nameSpace, const char* className, const char* functionName,
                          const char* format, ...) __attribute__((format(printf, 5, 6))) = 0;
    virtual void LogError(const char* nameSpace, const char* className, const char* functionName,
                          const char* format, ...) __attribute__((format(printf, 5, 6))) = 0;
    // At LOG_ERROR: the exception's text, looked up through the process's driver when it has none yet.
    virtual void LogErrorException(const char* nameSpace, const char* className, const char* functionName,
                                   const ErrorException& exception) = 0;
    virtual void LogFatal(const char* nameSpace, const char* className, const char* functionName,
                          const char* format, ...) __attribute__((format(printf, 5, 6))) = 0;
    // At LOG_TRACE: "+++++ enter +++++".
    virtual void LogFunctionEntrance(const char* nameSpace, const char* className,
                                     const char* functionName) = 0;
    virtual void LogInfo(const char* nameSpace, const char* className, const char* functionName,
                         const char* format, ...) __attribute__((format(printf, 5, 6))) = 0;
    virtual void LogTrace(const char* nameSpace, const char* className, const char* functionName,
                          const char* format, ...) __attribute__((format(printf, 5, 6))) = 0;
    virtual void LogWarning(const char* nameSpace, const char* className, const char* functionName,
                            const char* format, ...) __attribute__((format(printf, 5, 6))) = 0;

    virtual void SetLocale(const std::string& locale) = 0;
    virtual void SetLogLevel(LogLevel level) = 0;
};

}  // namespace Orvex::Support
