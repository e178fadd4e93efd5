#include "Support/OrvexSettingReader.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Support/AsciiCase.h"
#include "Support/CriticalSection.h"
#include "Support/CriticalSectionLock.h"
#include "Support/DSIConnSettingRequestMap.h"
#include "Support/EncodingInfo.h"
#include "Support/ErrorException.h"
#include "Support/InvalidOperationException.h"
#include "Support/RegistryReader.h"
#include "Support/StartupInitException.h"
#include "Support/StartupTrace.h"
#include "Support/SupportError.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::Support {
namespace {

// Never destroyed: the driver object may destroy the reader during unload, after this file's
// statics are gone.
CriticalSection& ReaderLock() {
    static CriticalSection* lock = new CriticalSection();
    return *lock;
}

OrvexSettingReader* s_reader = nullptr;

[[noreturn]] void ThrowNotInitialized(const char* operation, int line) {
    std::vector<orvex_wstring> parameters{orvex_wstring(operation), orvex_wstring("OrvexSettingReader"),
                                          NumberConverter::ConvertInt64ToWString(line)};
    throw InvalidOperationException(SupportError(SE_INVALID_OPERATION), parameters);
}

[[noreturn]] void FailStartup(const char* message) {
    TraceToStdErr(message);
    throw StartupInitException(orvex_wstring(message));
}

// Start-up must go on with defaults when the store cannot be read, so these readers see it as unset.
std::string ReadSettingOrEmpty(const std::string& name) {
    try {
        return OrvexSettingReader::ReadSetting(name);
    } catch (const ErrorException&) {
        return std::string();
    }
}

const char* GetVariable(const char* name) {
    const char* value = secure_getenv(name);
    return (value != nullptr && value[0] != '\0') ? value : nullptr;
}

std::string DefaultLogDirectory() {
    if (const char* state = GetVariable("XDG_STATE_HOME"); state != nullptr && state[0] == '/') {
        return std::string(state) + "/orvex/";
    }
    if (const char* home = GetVariable("HOME"); home != nullptr && home[0] == '/') {
        return std::string(home) + "/.local/state/orvex/";
    }
    return "./";
}

}  // namespace

bool OrvexSettingReader::NameLess::operator()(const std::string& left, const std::string& right) const {
    return std::lexicographical_compare(
        left.begin(), left.end(), right.begin(), right.end(), [](char a, char b) {
            return ToLowerAscii(static_cast<unsigned char>(a)) < ToLowerAscii(static_cast<unsigned char>(b));
        });
}

OrvexSettingReader::OrvexSettingReader(const orvex_wstring& vendorKey, const orvex_wstring& component)
    : m_vendorKey(vendorKey), m_component(component) {}

void OrvexSettingReader::Initialize(const orvex_wstring& vendorKey, const orvex_wstring& component) {
    CriticalSectionLock lock(ReaderLock());
    if (s_reader == nullptr) {
        s_reader = new OrvexSettingReader(vendorKey, component);
    }
}

void OrvexSettingReader::Destroy() {
    CriticalSectionLock lock(ReaderLock());
    delete s_reader;
    s_reader = nullptr;
}

void OrvexSettingReader::SetVendorKey(const orvex_wstring& vendorKey) {
    CriticalSectionLock lock(ReaderLock());
    if (s_reader == nullptr) {
        ThrowNotInitialized("SetVendorKey", __LINE__);
    }
    if (s_reader->m_vendorKey == vendorKey) {
        return;
    }
    s_reader->m_vendorKey = vendorKey;
    s_reader->m_cache.clear();
}

std::string OrvexSettingReader::ReadSetting(const std::string& name) {
    CriticalSectionLock lock(ReaderLock());
    if (s_reader == nullptr) {
        ThrowNotInitialized("ReadSetting", __LINE__);
    }
    return s_reader->LookupSetting(name);
}

void OrvexSettingReader::SetSetting(const std::string& name, const std::string& value) {
    CriticalSectionLock lock(ReaderLock());
    if (s_reader == nullptr) {
        ThrowNotInitialized("SetSetting", __LINE__);
    }
    s_reader->m_cache[name] = value;
}

std::string OrvexSettingReader::LookupSetting(const std::string& name) {
    if (auto found = m_cache.find(name); found != m_cache.end()) {
        return found->second;
    }
    DSIConnSettingRequestMap values;
    RegistryReader(0).ReadValues(values, orvex_wstring(u""), orvex_wstring(u"SOFTWARE\\") + m_vendorKey,
                                 m_component, false);
    // Nothing found: cache nothing, so that a store written later in the process is still seen.
    if (values.empty()) {
        return std::string();
    }
    const EncodingType ansi = orvex_wstring::GetAnsiEncoding();
    for (const auto& [valueName, value] : values) {
        m_cache[valueName.GetAsEncodedString(ansi)] = value.GetStringValue();
    }
    // The key was read: a name it lacks stays unset without reading the store again.
    return m_cache[name];
}

EncodingType OrvexSettingReader::GetDriverManagerEncoding() {
    TraceToStdErr("OrvexSettingReader::GetDriverManagerEncoding()");
    const std::string value = ReadSettingOrEmpty("DRIVERMANAGERENCODING");
    if (value.empty()) {
        TraceToStdErr("DriverManagerEncoding setting not loaded, using default: UTF-16_LE.");
        return ENC_UTF16_LE;
    }
    if (value == "UTF-8") {
        return ENC_UTF8;
    }
    if (value == "UTF-16") {
        return ENC_UTF16_LE;
    }
    if (value == "UTF-32") {
        return ENC_UTF32_LE;
    }
    FailStartup("DriverManagerEncoding setting is not a legal encoding.");
}

EncodingType OrvexSettingReader::GetAppCharEncoding() {
    TraceToStdErr("OrvexSettingReader::GetAppCharEncoding()");
    const char* fromEnvironment = std::getenv("ORVEX_APP_ANSI_ENCODING");
    const std::string value =
        fromEnvironment != nullptr ? fromEnvironment : ReadSettingOrEmpty("ANSIENCODING");
    if (value.empty()) {
        return ENC_DETECT;
    }
    EncodingType encoding = ENC_DETECT;
    if (value == "UTF-16") {
        encoding = ENC_UTF16_LE;
    } else if (value == "UTF-32") {
        encoding = ENC_UTF32_LE;
    } else {
        try {
            encoding = GetEncodingFromName(value);
        } catch (const ErrorException&) {
            FailStartup("ANSIEncoding setting is not a legal encoding.");
        }
    }
    // Every narrow literal, message key and number text is decoded in this encoding; one in which
    // ASCII does not read as itself would garble them all. The same test as InitializeAnsiEncoding's.
    if (!EncodingInfo::ReadsAsciiUnchanged(encoding)) {
        FailStartup("ANSIEncoding setting is not a legal encoding.");
    }
    return encoding;
}

std::string OrvexSettingReader::GetErrorMessagesPath() {
    return ReadSetting("ERRORMESSAGESPATH") + "/";
}

std::string OrvexSettingReader::GetConfigErrorMessagesPath() {
    return ReadSetting("CONFIGERRORMESSAGESPATH") + "/";
}

std::string OrvexSettingReader::GetLogPath() {
    const std::string value = ReadSetting("LogPath");
    return value.empty() ? DefaultLogDirectory() : value + "/";
}

std::string OrvexSettingReader::GetDefaultLogPath() {
    return DefaultLogDirectory();
}

std::string OrvexSettingReader::GetSwapFilePath() {
    const std::string value = ReadSetting("SWAPFILEPATH");
    if (!value.empty()) {
        return value + "/";
    }
    const char* temporary = GetVariable("TMPDIR");
    return (temporary != nullptr && temporary[0] == '/') ? temporary : "/tmp";
}

std::string OrvexSettingReader::GetDriverLocale() {
    const std::string value = ReadSettingOrEmpty("DriverLocale");
    return value.empty() ? "en-US" : value;
}

std::string OrvexSettingReader::GetODBCInstLib() {
    const std::string value = ReadSetting("ODBCInstLib");
    if (!value.empty() && value[0] != '/') {
        FailStartup("ODBCInstLib setting is not an absolute path.");
    }
    return value;
}

bool OrvexSettingReader::GetTraceToStdErr() {
    return ReadSetting("TRACETOSTDERR") == "1";
}

std::string OrvexSettingReader::GetLogLevel() {
    return ReadSetting("LogLevel");
}

std::string OrvexSettingReader::GetLogNamespace() {
    return ReadSetting("LogNamespace");
}

std::string OrvexSettingReader::GetLogFileSize() {
    return ReadSetting("LogFileSize");
}

std::string OrvexSettingReader::GetLogFileCount() {
    return ReadSetting("LogFileCount");
}

std::string OrvexSettingReader::GetMemoryManagerStrategy() {
    return ReadSetting("MemoryManagerStrategy");
}

std::string OrvexSettingReader::GetMemoryManagerMemoryLimit() {
    return ReadSetting("MemoryManagerMemoryLimit");
}

std::string OrvexSettingReader::GetMemoryManagerThresholdPercent() {
    return ReadSetting("MemoryManagerThresholdPercent");
}

void OrvexSettingReader::SetErrorMessagesPath(const std::string& value) {
    SetSetting("ERRORMESSAGESPATH", value);
}

void OrvexSettingReader::SetDriverLocale(const std::string& value) {
    SetSetting("DriverLocale", value);
}

void OrvexSettingReader::SetLogLevel(const std::string& value) {
    SetSetting("LogLevel", value);
}

void OrvexSettingReader::SetLogNamespace(const std::string& value) {
    SetSetting("LogNamespace", value);
}

void OrvexSettingReader::SetLogPath(const std::string& value) {
    SetSetting("LogPath", value);
}

void OrvexSettingReader::SetLogFileSize(const std::string& value) {
    SetSetting("LogFileSize", value);
}

void OrvexSettingReader::SetLogFileCount(const std::string& value) {
    SetSetting("LogFileCount", value);
}

void OrvexSettingReader::SetSwapFilePath(const std::string& value) {
    SetSetting("SWAPFILEPATH", value);
}

void OrvexSettingReader::SetODBCInstLib(const std::string& value) {
    SetSetting("ODBCInstLib", value);
}

}  // namespace Orvex::Support
