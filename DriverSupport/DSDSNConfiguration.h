// DSDSNConfiguration: the setup's logging values (LogLevel, LogNamespace, LogPath), kept in the
// driver-wide settings, so that every data source of the driver shows and changes the same three.
#pragma once

#include <map>
#include <string>

#include "Platform/Registry.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {
class ILogger;
}  // namespace Orvex::Support

namespace Orvex::DriverSupport {

// The values live under DSProductHelper::GetDriverRegistryPath in the store the driver reads them from:
// the user's once it holds that key, else the machine-wide one. Single-threaded: one setup or settings
// program uses it at a time, while other processes may write the same store.
class DSDSNConfiguration {
public:
    // The log is borrowed and must outlive the object.
    explicit DSDSNConfiguration(Support::ILogger& log);
    virtual ~DSDSNConfiguration();

    // Empty when never set or loaded.
    Support::orvex_wstring GetLogLevel() const;
    Support::orvex_wstring GetLogNamespace() const;
    Support::orvex_wstring GetLogPath() const;
    void SetLogLevel(const Support::orvex_wstring& level);
    void SetLogNamespace(const Support::orvex_wstring& logNamespace);
    void SetLogPath(const Support::orvex_wstring& path);
    // Where the setup traces what it does with these values.
    Support::ILogger& GetLog() { return m_log; }
    // For the settings program, which edits the machine-wide store alone.
    void UseMachineWideStoreOnly() { m_machineWideOnly = true; }

    // LogLevel becomes the decimal text of its level, 0 to 6 ("LOG_DEBUG" => "5", "9" => "6", text
    // that names no level => "0"); a missing key or value gives "0" and empty texts. A store that cannot
    // be read (the user's too, unless the machine-wide one alone is used) throws ProductException
    // "RegKeyNotFound" with its file, line and reason.
    void LoadLoggingProperties();

    // LogLevel, LogNamespace, LogPath in this order, each only when it differs from what the last
    // load gave (from empty texts without one): the others stay as the store has them, also when
    // another program changed them meanwhile. A failure throws at that value and leaves the ones
    // before it written.
    void SaveLoggingProperties();

    // Creates the driver key when missing, then sets the value: two updates of the store, each
    // locked against other writers. A failure goes through CheckRegistryResult.
    void SetDriverRegistryValue(const std::string& name, const Support::orvex_wstring& value);

    // The driver key's value, its name matched ignoring case; the default when the store, the key or
    // the value is missing. A store that cannot be read throws as LoadLoggingProperties does.
    Support::orvex_wstring ReadDriverRegistryValue(const std::string& name,
                                                   const Support::orvex_wstring& defaultValue);

    // Nothing for 0. Otherwise, when the log level is WARNING or above, a warning naming the value,
    // its data (hidden when the name looks secret) and FormatSystemError's text, then
    // DSSetupException DRIVER_KEY_WRITE_FAILED.
    static void CheckRegistryResult(int result, const std::string& name, const Support::orvex_wstring& value,
                                    Support::ILogger& log);

private:
    using Values = std::map<Support::orvex_wstring, Support::orvex_wstring,
                            Support::orvex_wstring::CaseInsensitiveComparator>;

    static Support::orvex_wstring Get(const Values& values, const char16_t* key);
    Platform::RegistryHive GetLoggingHive() const;

    Values m_settings;
    // As the last load gave them.
    Values m_loaded;
    Support::ILogger& m_log;
    bool m_machineWideOnly = false;
};

}  // namespace Orvex::DriverSupport
