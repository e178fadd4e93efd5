#include "DSI/DSIFileLogger.h"

#include <cstdio>

#include "DSI/DSISettings.h"
#include "Support/OrvexSettingReader.h"

namespace Orvex::DSI {

using Support::LogLevel;
using Support::orvex_wstring;

namespace {

constexpr uint32_t kDefaultFileCount = 50;
constexpr uint64_t kDefaultFileSize = 20971520;

// FileHandler takes its text through a va_list; this gives it the finished line as one argument.
void WriteFinishedLine(Support::FileHandler& handler, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
void WriteFinishedLine(Support::FileHandler& handler, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    try {
        handler.Write(format, arguments);
    } catch (...) {
        va_end(arguments);
        throw;
    }
    va_end(arguments);
}

}  // namespace

DSIFileLogger::DSIFileLogger(const orvex_wstring& fileName)
    : m_fileHandler(new Support::FileHandler(GetLogDirectorySetting() + fileName, GetLogFileSize(),
                                             GetLogFileCount())) {}

DSIFileLogger::DSIFileLogger(const orvex_wstring& fileName, LogLevel level,
                             const std::string& namespaceFilter)
    : DSIFileLogger(fileName, level, namespaceFilter, GetLogFileSize(), GetLogFileCount()) {}

DSIFileLogger::DSIFileLogger(const orvex_wstring& fileName, LogLevel level,
                             const std::string& namespaceFilter, uint64_t maximumSize, uint32_t fileCount)
    : DSILoggerBase(level, namespaceFilter),
      m_fileHandler(new Support::FileHandler(fileName, maximumSize, fileCount)) {}

DSIFileLogger::~DSIFileLogger() = default;

void DSIFileLogger::SetLogFileName(const orvex_wstring& fileName) {
    m_fileHandler->SetFileName(fileName);
}

uint32_t DSIFileLogger::GetLogFileCount() {
    return Support::FileHandler::ParseFileCount(ReadDSISetting(&Support::OrvexSettingReader::GetLogFileCount),
                                                kDefaultFileCount);
}

uint64_t DSIFileLogger::GetLogFileSize() {
    return Support::FileHandler::ParseFileSize(ReadDSISetting(&Support::OrvexSettingReader::GetLogFileSize),
                                               kDefaultFileSize);
}

void DSIFileLogger::WriteLine(LogLevel level, const char*, const char* className, const char* functionName,
                              const char* format, va_list arguments) {
    std::string line;
    line.reserve(256);
    AppendLinePrefix(line, true, level, className, functionName);
    // Formatted once: the file and the standard-error fallback both take the finished text.
    line += FormatMessage(format, arguments);
    try {
        if (m_fileHandler->IsOpen()) {
            WriteFinishedLine(*m_fileHandler, "%s", line.c_str());
            return;
        }
    } catch (...) {
        // The line is not lost: it goes to standard error below.
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

}  // namespace Orvex::DSI
