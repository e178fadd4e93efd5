// ILogger: the driver log as the Support library writes to it.
#pragma once

namespace Orvex::Support {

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
// the level allows it and the namespace begins with the log's namespace filter.
class ILogger {
public:
    virtual ~ILogger() = default;

    virtual LogLevel GetLogLevel() const = 0;

    // At LOG_TRACE: "+++++ enter +++++".
    virtual void LogFunctionEntrance(const char* nameSpace, const char* className,
                                     const char* functionName) = 0;

    // printf-style; at LOG_ERROR, LOG_INFO, LOG_DEBUG and LOG_TRACE and above respectively.
    virtual void LogError(const char* nameSpace, const char* className, const char* functionName,
                          const char* format, ...) __attribute__((format(printf, 5, 6))) = 0;
    virtual void LogInfo(const char* nameSpace, const char* className, const char* functionName,
                         const char* format, ...) __attribute__((format(printf, 5, 6))) = 0;
    virtual void LogDebug(const char* nameSpace, const char* className, const char* functionName,
                          const char* format, ...) __attribute__((format(printf, 5, 6))) = 0;
    virtual void LogTrace(const char* nameSpace, const char* className, const char* functionName,
                          const char* format, ...) __attribute__((format(printf, 5, 6))) = 0;
};

}  // namespace Orvex::Support
