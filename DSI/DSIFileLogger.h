// DSIFileLogger: a log that rolls over into numbered files by size, and writes to standard error
// while its file cannot be written.
#pragma once

#include <cstdint>
#include <string>

#include "DSI/DSILoggerBase.h"
#include "Support/AutoPtr.h"
#include "Support/FileHandler.h"
#include "Support/orvex_wstring.h"

namespace Orvex::DSI {

class DSIFileLogger : public DSILoggerBase {
public:
    // fileName is placed in the LogPath directory; everything else comes from the settings.
    explicit DSIFileLogger(const Support::orvex_wstring& fileName);
    // fileName as it stands; size and count from the settings.
    DSIFileLogger(const Support::orvex_wstring& fileName, Support::LogLevel level,
                  const std::string& namespaceFilter);
    // maximumSize 0 never rolls over; fileCount counts the current file.
    DSIFileLogger(const Support::orvex_wstring& fileName, Support::LogLevel level,
                  const std::string& namespaceFilter, uint64_t maximumSize, uint32_t fileCount);
    ~DSIFileLogger() override;

    // The next line opens the new file.
    void SetLogFileName(const Support::orvex_wstring& fileName);

    // LogFileCount: 50 when empty, 0 or not a number.
    static uint32_t GetLogFileCount();
    // LogFileSize in bytes ("5M", "1.5 KB"): 20971520 when empty or not a size.
    static uint64_t GetLogFileSize();

protected:
    void WriteLine(Support::LogLevel level, const char* nameSpace, const char* className,
                   const char* functionName, const char* format, va_list arguments) override
        __attribute__((format(printf, 6, 0)));

private:
    Support::AutoPtr<Support::FileHandler> m_fileHandler;
};

}  // namespace Orvex::DSI
