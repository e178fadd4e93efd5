#include "DSI/DSILoggerBase.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "DSI/DSIDriverSingleton.h"
#include "DSI/DSISettings.h"
#include "DSI/IDriver.h"
#include "Support/AsciiCase.h"
#include "Support/ErrorException.h"
#include "Support/OrvexSettingReader.h"
#include "Support/Thread.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::DSI {

using Support::LogLevel;

namespace {

constexpr const char* kLevelNames[] = {"OFF  ", "FATAL", "ERROR", "WARN ", "INFO ", "DEBUG", "TRACE"};
static_assert(sizeof(kLevelNames) / sizeof(kLevelNames[0]) == Support::LOG_TRACE + 1);

struct LevelWord {
    const char* word;
    LogLevel level;
};
constexpr LevelWord kLevelWords[] = {
    {"OFF", Support::LOG_OFF},         {"FATAL", Support::LOG_FATAL}, {"ERROR", Support::LOG_ERROR},
    {"WARNING", Support::LOG_WARNING}, {"INFO", Support::LOG_INFO},   {"DEBUG", Support::LOG_DEBUG},
    {"TRACE", Support::LOG_TRACE},
};
static_assert(sizeof(kLevelWords) / sizeof(kLevelWords[0]) == Support::LOG_TRACE + 1);

// ASCII-only folding: the application's locale must not change what a setting means.
bool EqualsIgnoringCase(const std::string& text, size_t from, const char* word) {
    const size_t length = std::strlen(word);
    if (text.size() - from != length) {
        return false;
    }
    for (size_t i = 0; i < length; ++i) {
        if (Support::ToUpperAscii(text[from + i]) != word[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

DSILoggerBase::DSILoggerBase()
    : DSILoggerBase(ParseLogLevel(ReadDSISetting(&Support::OrvexSettingReader::GetLogLevel)),
                    ReadDSISetting(&Support::OrvexSettingReader::GetLogNamespace)) {}

DSILoggerBase::DSILoggerBase(LogLevel level, const std::string& namespaceFilter)
    : DSILoggerBase(level, namespaceFilter, GetDriverLocaleSetting()) {}

DSILoggerBase::DSILoggerBase(LogLevel level, const std::string& namespaceFilter, const std::string& locale)
    : m_level(level), m_namespaceFilter(namespaceFilter), m_locale(locale) {}

DSILoggerBase::~DSILoggerBase() = default;

void DSILoggerBase::SetLogLevel(LogLevel level) {
    m_level.store(level, std::memory_order_relaxed);
}

bool DSILoggerBase::Passes(LogLevel level, const char* nameSpace) const {
    const LogLevel current = m_level.load(std::memory_order_relaxed);
    if (current == Support::LOG_OFF || current < level) {
        return false;
    }
    return m_namespaceFilter.empty() ||
           (nameSpace != nullptr &&
            std::strncmp(nameSpace, m_namespaceFilter.c_str(), m_namespaceFilter.size()) == 0);
}

#define ORVEX_DSI_LOG_AT(level)                                              \
    if (!Passes(level, nameSpace)) {                                         \
        return;                                                              \
    }                                                                        \
    va_list arguments;                                                       \
    va_start(arguments, format);                                             \
    WriteLine(level, nameSpace, className, functionName, format, arguments); \
    va_end(arguments)

void DSILoggerBase::LogDebug(const char* nameSpace, const char* className, const char* functionName,
                             const char* format, ...) {
    ORVEX_DSI_LOG_AT(Support::LOG_DEBUG);
}

void DSILoggerBase::LogError(const char* nameSpace, const char* className, const char* functionName,
                             const char* format, ...) {
    ORVEX_DSI_LOG_AT(Support::LOG_ERROR);
}

void DSILoggerBase::LogFatal(const char* nameSpace, const char* className, const char* functionName,
                             const char* format, ...) {
    ORVEX_DSI_LOG_AT(Support::LOG_FATAL);
}

void DSILoggerBase::LogInfo(const char* nameSpace, const char* className, const char* functionName,
                            const char* format, ...) {
    ORVEX_DSI_LOG_AT(Support::LOG_INFO);
}

void DSILoggerBase::LogTrace(const char* nameSpace, const char* className, const char* functionName,
                             const char* format, ...) {
    ORVEX_DSI_LOG_AT(Support::LOG_TRACE);
}

void DSILoggerBase::LogWarning(const char* nameSpace, const char* className, const char* functionName,
                               const char* format, ...) {
    ORVEX_DSI_LOG_AT(Support::LOG_WARNING);
}

#undef ORVEX_DSI_LOG_AT

void DSILoggerBase::LogFunctionEntrance(const char* nameSpace, const char* className,
                                        const char* functionName) {
    LogTrace(nameSpace, className, functionName, "+++++ enter +++++");
}

void DSILoggerBase::LogErrorException(const char* nameSpace, const char* className, const char* functionName,
                                      const Support::ErrorException& exception) {
    if (!Passes(Support::LOG_ERROR, nameSpace)) {
        return;
    }
    // A copy, so that the caller's exception keeps its key for its own diagnostic.
    Support::ErrorException copy(exception);
    IDriver* driver = GetDSIDriver();
    Support::IMessageSource* source = driver != nullptr ? driver->GetMessageSource() : nullptr;
    // Without a driver there are no message files to ask: the key is the most useful text left.
    const Support::orvex_wstring text =
        source != nullptr ? copy.GetLogMessageText(source, m_locale) : copy.GetMessageKeyOrText();
    LogError(nameSpace, className, functionName, "%s", text.GetAsEncodedString(Support::ENC_UTF8).c_str());
}

LogLevel DSILoggerBase::ParseLogLevel(const std::string& text) {
    if (text.empty()) {
        return Support::LOG_OFF;
    }
    const size_t from = (text.size() > 4 && EqualsIgnoringCase(text.substr(0, 4), 0, "LOG_")) ? 4 : 0;
    for (const LevelWord& entry : kLevelWords) {
        if (EqualsIgnoringCase(text, from, entry.word) ||
            (text.size() - from == 1 && text[from] == static_cast<char>('0' + entry.level))) {
            return entry.level;
        }
    }
    try {
        const int32_t number = Support::NumberConverter::ConvertStringToInt32(text, true);
        if (number < 0) {
            return Support::LOG_OFF;
        }
        return number > Support::LOG_TRACE ? Support::LOG_TRACE : static_cast<LogLevel>(number);
    } catch (const Support::ErrorException&) {
        return Support::LOG_OFF;
    }
}

const char* DSILoggerBase::GetLogLevelName(LogLevel level) {
    const unsigned value = static_cast<unsigned>(level);
    return value <= Support::LOG_TRACE ? kLevelNames[value] : "UNKWN";
}

std::string DSILoggerBase::LogLevelToString(LogLevel level) {
    return GetLogLevelName(level);
}

std::string DSILoggerBase::FormatTimeStamp(bool withMilliseconds) {
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    char text[32];
    const int month = (local.tm_mon >= 0 && local.tm_mon < 12) ? local.tm_mon : 0;
    if (withMilliseconds) {
        std::snprintf(text, sizeof(text), "%s %02d %02d:%02d:%02d.%03ld", kMonths[month], local.tm_mday,
                      local.tm_hour, local.tm_min, local.tm_sec, static_cast<long>(now.tv_nsec / 1000000));
    } else {
        std::snprintf(text, sizeof(text), "%s %02d %02d:%02d:%02d", kMonths[month], local.tm_mday,
                      local.tm_hour, local.tm_min, local.tm_sec);
    }
    return text;
}

void DSILoggerBase::AppendLinePrefix(std::string& line, bool withMilliseconds, LogLevel level,
                                     const char* className, const char* functionName) {
    line += FormatTimeStamp(withMilliseconds);
    line += ' ';
    line += GetLogLevelName(level);
    line += ' ';
    line += std::to_string(Support::Thread::GetCurrentThreadId());
    line += ' ';
    line += className != nullptr ? className : "";
    line += "::";
    line += functionName != nullptr ? functionName : "";
    line += ": ";
}

std::string DSILoggerBase::FormatMessage(const char* format, va_list arguments) {
    va_list measuring;
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (length <= 0) {
        return std::string();
    }
    std::string message(static_cast<size_t>(length), '\0');
    std::vsnprintf(message.data(), message.size() + 1, format, arguments);
    return message;
}

}  // namespace Orvex::DSI
