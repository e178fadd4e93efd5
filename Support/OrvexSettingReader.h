// OrvexSettingReader: the process's one reader of the driver-wide settings, cached after the first read.
#pragma once

#include <map>
#include <string>

#include "Support/EncodingType.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {

// The settings live in the store key "SOFTWARE\<vendor key>\<component>", looked for among the
// user's settings first and the system's second. The key is read as a whole on the first request
// that the cache cannot answer; once it has been found, a name it lacks is remembered as empty.
// Every operation is safe to call from any thread: one lock guards the reader and its cache.
//
// Each call before Initialize or after Destroy throws InvalidOperationException. Reads let a
// ProductException "RegKeyNotFound" (a store that cannot be read) reach the caller, except where noted.
class OrvexSettingReader {
public:
    // Only the first call counts, whatever later calls pass, until Destroy.
    static void Initialize(const orvex_wstring& vendorKey, const orvex_wstring& component);
    static void Destroy();
    // Lets a data store that knows its own key move the reader there after the ODBC layer has set it
    // up. Another key drops every value read or set so far, because they belong to the old key; the
    // same key keeps them.
    static void SetVendorKey(const orvex_wstring& vendorKey);

    // Names are matched ignoring the case of ASCII letters. Empty when the setting has no value.
    static std::string ReadSetting(const std::string& name);
    // Replaces what was read, until a later read of the store replaces it in turn.
    static void SetSetting(const std::string& name, const std::string& value);

    // "UTF-8", "UTF-16" or "UTF-32", exactly; UTF-16LE when unset or unreadable. Any other value
    // throws StartupInitException.
    static EncodingType GetDriverManagerEncoding();
    // ORVEX_APP_ANSI_ENCODING from the environment, else the ANSIENCODING setting; ENC_DETECT when
    // unset or unreadable. A name that is no encoding, or one in which ASCII text does not read as
    // itself (UTF-16, UTF-32, EBCDIC), throws StartupInitException.
    static EncodingType GetAppCharEncoding();

    // Directories come back with a trailing "/".
    static std::string GetErrorMessagesPath();
    static std::string GetConfigErrorMessagesPath();
    // When unset: $XDG_STATE_HOME/orvex/, else ~/.local/state/orvex/; the working directory ("./")
    // only when there is no home.
    static std::string GetLogPath();
    // The directory GetLogPath gives when LogPath is unset; needs no Initialize and never throws.
    static std::string GetDefaultLogPath();
    // When unset: $TMPDIR, else /tmp, without the trailing "/".
    static std::string GetSwapFilePath();
    // "en-US" when unset, and when the store cannot be read.
    static std::string GetDriverLocale();
    // The library is loaded as code, so a relative path, which would follow the working directory,
    // throws StartupInitException.
    static std::string GetODBCInstLib();
    // True only for exactly "1".
    static bool GetTraceToStdErr();

    // The text as stored.
    static std::string GetLogLevel();
    static std::string GetLogNamespace();
    static std::string GetLogFileSize();
    static std::string GetLogFileCount();
    static std::string GetMemoryManagerStrategy();
    static std::string GetMemoryManagerMemoryLimit();
    static std::string GetMemoryManagerThresholdPercent();

    static void SetErrorMessagesPath(const std::string& value);
    static void SetDriverLocale(const std::string& value);
    static void SetLogLevel(const std::string& value);
    static void SetLogNamespace(const std::string& value);
    static void SetLogPath(const std::string& value);
    static void SetLogFileSize(const std::string& value);
    static void SetLogFileCount(const std::string& value);
    static void SetSwapFilePath(const std::string& value);
    static void SetODBCInstLib(const std::string& value);

private:
    struct NameLess {
        bool operator()(const std::string& left, const std::string& right) const;
    };

    OrvexSettingReader(const orvex_wstring& vendorKey, const orvex_wstring& component);

    // The caller holds the lock.
    std::string LookupSetting(const std::string& name);

    std::map<std::string, std::string, NameLess> m_cache;
    orvex_wstring m_vendorKey;
    orvex_wstring m_component;
};

}  // namespace Orvex::Support
