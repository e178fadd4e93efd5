#include "DSI/DSILog.h"

#include <fcntl.h>
#include <unistd.h>

#include "DSI/DSISettings.h"
#include "Support/CriticalSectionLock.h"
#include "Support/OrvexSettingReader.h"
#include "Support/PathUtils.h"

namespace Orvex::DSI {

using Support::CriticalSectionLock;
using Support::LogLevel;
using Support::orvex_wstring;

DSILog::DSILog(const orvex_wstring& fileName) : m_fileName(GetLogDirectorySetting() + fileName) {
    if (GetLogLevel() != Support::LOG_OFF) {
        CriticalSectionLock lock(m_lock);
        OpenFile();
    }
}

DSILog::DSILog(const std::string& fileName, LogLevel level, const std::string& namespaceFilter)
    : DSILoggerBase(level, namespaceFilter), m_fileName(fileName) {
    if (level != Support::LOG_OFF) {
        CriticalSectionLock lock(m_lock);
        OpenFile();
    }
}

DSILog::~DSILog() {
    CloseFile();
}

LogLevel DSILog::ParseLogLevel(const orvex_wstring& text) {
    return DSILoggerBase::ParseLogLevel(text.GetAsEncodedString(Support::ENC_UTF8));
}

void DSILog::SetLogLevel(LogLevel level) {
    CriticalSectionLock lock(m_lock);
    DSILoggerBase::SetLogLevel(level);
    if (level != Support::LOG_OFF) {
        OpenFile();
    } else {
        CloseFile();
    }
}

void DSILog::SetLogFileName(const orvex_wstring& fileName) {
    CriticalSectionLock lock(m_lock);
    const bool on = GetLogLevel() != Support::LOG_OFF;
    if (on) {
        CloseFile();
    }
    m_fileName = fileName;
    if (on) {
        OpenFile();
    }
}

void DSILog::OpenFile() {
    if (m_stream != nullptr) {
        return;
    }
    const std::string path = m_fileName.GetAsEncodedString(Support::ENC_UTF8);
    if (!path.empty()) {
        orvex_wstring directory;
        orvex_wstring name;
        Support::PathUtils::SplitDirectory(m_fileName, directory, name);
        if (!name.IsNull() && directory.GetLength() > 0) {
            Support::PathUtils::CreateDirectories(directory);
        }
        // Logs hold SQL text and catalog arguments: readable by the owner only, and a link planted
        // at the name is refused rather than followed.
        const int descriptor =
            ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (descriptor >= 0) {
            m_stream = ::fdopen(descriptor, "a");
            if (m_stream != nullptr) {
                m_ownsStream = true;
                return;
            }
            ::close(descriptor);
        }
    }
    m_stream = stderr;
    m_ownsStream = false;
}

void DSILog::CloseFile() {
    if (m_stream != nullptr) {
        std::fflush(m_stream);
        if (m_ownsStream) {
            std::fclose(m_stream);
        }
    }
    m_stream = nullptr;
    m_ownsStream = false;
}

void DSILog::FormatLinePrefix(LogLevel level, const char*, const char* className, const char* functionName,
                              std::string& out) {
    AppendLinePrefix(out, false, level, className, functionName);
}

void DSILog::WriteLine(LogLevel level, const char* nameSpace, const char* className, const char* functionName,
                       const char* format, va_list arguments) {
    std::string line;
    line.reserve(256);
    FormatLinePrefix(level, nameSpace, className, functionName, line);
    line += FormatMessage(format, arguments);
    line += '\n';
    CriticalSectionLock lock(m_lock);
    if (m_stream != nullptr) {
        std::fwrite(line.data(), 1, line.size(), m_stream);
        std::fflush(m_stream);
    }
}

}  // namespace Orvex::DSI
