// DSILog: a log appended to one file (owner-only, never through a symbolic link), or to standard
// error when the file cannot be opened.
#pragma once

#include <cstdio>
#include <string>

#include "DSI/DSILoggerBase.h"
#include "Support/CriticalSection.h"
#include "Support/orvex_wstring.h"

namespace Orvex::DSI {

class DSILog : public DSILoggerBase {
public:
    // fileName is placed in the LogPath directory; level, namespace filter and locale come from the
    // settings. The file is opened now unless the level is LOG_OFF.
    explicit DSILog(const Support::orvex_wstring& fileName);
    // fileName is used as it stands.
    DSILog(const std::string& fileName, Support::LogLevel level, const std::string& namespaceFilter);
    ~DSILog() override;

    // LOG_OFF closes the file; any other level opens it if it is not open.
    void SetLogLevel(Support::LogLevel level) override;
    // Closes the current file and, unless the level is LOG_OFF, opens the new one.
    void SetLogFileName(const Support::orvex_wstring& fileName);

    static Support::LogLevel ParseLogLevel(const std::string& text) {
        return DSILoggerBase::ParseLogLevel(text);
    }
    static Support::LogLevel ParseLogLevel(const Support::orvex_wstring& text);

protected:
    // The start of each line, up to the message; the tree logs replace it.
    virtual void FormatLinePrefix(Support::LogLevel level, const char* nameSpace, const char* className,
                                  const char* functionName, std::string& out);

    void WriteLine(Support::LogLevel level, const char* nameSpace, const char* className,
                   const char* functionName, const char* format, va_list arguments) override
        __attribute__((format(printf, 6, 0)));

private:
    // The caller holds the lock.
    void OpenFile();
    void CloseFile();

    FILE* m_stream = nullptr;
    bool m_ownsStream = false;
    Support::orvex_wstring m_fileName;
    Support::CriticalSection m_lock;
};

}  // namespace Orvex::DSI
