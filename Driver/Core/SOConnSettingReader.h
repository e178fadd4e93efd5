// SOConnSettingReader: reads a connection's keys, by name or alias, from the connection settings and
// the driver-wide settings in the order DriverConfigTakePrecedence sets, into SOConnectionSettings.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "DSI/DSIConnSettingResponseMap.h"
#include "Driver/Core/SOConnectionSettings.h"
#include "Support/DSIConnSettingRequestMap.h"

namespace Orvex::Support {
class ILogger;
}  // namespace Orvex::Support

namespace Orvex::SparkODBC {

// What Connect needs besides the record: the two time-outs it applies only later.
struct SOConnectTimeouts {
    // Seconds; 0 means the establishment runs on the calling thread without a time-out.
    int32_t m_connectionTestTimeout = 0;
    // Seconds; 0 means none. The calls after the connect keep it only where the connection named it.
    int32_t m_requestedSocketTimeout = 30;
    // Whether the connection named SocketTimeout itself, rather than leaving it at the default.
    bool m_socketTimeoutGiven = false;
};

// Keys are matched without regard to case. "Found" means the key or an alias holds a value: an empty
// one or a braced blank counts as absent in either source, and so does a value the key cannot take (a
// numeric key's text that is not strictly a number of its type in its range, a flag other than 1/0,
// true/false, yes/no, on/off), so the other source or, without one, the current value applies. A value
// that would break the connection (no rows per block, a negative scale, a time-out that overflows in
// milliseconds) gives the default and a logged warning instead.
class SOConnSettingReader {
public:
    // Everything is borrowed for the reader's life but the data source's settings, which are copied; log
    // may be null. The first form reads the process's driver-wide settings and, when the request names a
    // data source (DSN), its odbc.ini section; the others take the given ones.
    SOConnSettingReader(const Support::DSIConnSettingRequestMap& request, Support::ILogger* log);
    SOConnSettingReader(const Support::DSIConnSettingRequestMap& request,
                        const Support::DSIConnSettingRequestMap& driverSettings, Support::ILogger* log);
    SOConnSettingReader(const Support::DSIConnSettingRequestMap& request,
                        const Support::DSIConnSettingRequestMap& dataSource,
                        const Support::DSIConnSettingRequestMap& driverSettings, Support::ILogger* log);

    // Connection settings first, then the data source's own, then the driver-wide ones; unless set,
    // which puts the driver-wide ones first.
    void SetDriverConfigTakePrecedence(bool driverFirst) { m_driverFirst = driverFirst; }

    // The key, then its aliases, in one source; out is untouched when none has a value.
    static bool ReadConnSetting(const std::string& key, const Support::DSIConnSettingRequestMap& request,
                                std::string& out);
    static bool ReadDriverSetting(const std::string& key, std::string& out);

    bool IsFound(const std::string& key) const;
    // The key or an alias is in either source, with a value or without.
    bool IsGiven(const std::string& key) const;
    // Every source in precedence order; out is untouched when none has a value.
    bool ReadStringSetting(const std::string& key, std::string& out) const;
    // DSIException "DSIReqSettingNotFound" naming the key when neither source has a value for it.
    void ReadRequiredStringSetting(const std::string& key, std::string& out) const;
    bool ReadUInt16Setting(const std::string& key, uint16_t& out) const;
    bool ReadInt32Setting(const std::string& key, int32_t& out) const;
    bool ReadUInt32Setting(const std::string& key, uint32_t& out) const;
    // Only min to max taken.
    bool ReadUInt32Setting(const std::string& key, uint32_t& out, uint32_t min, uint32_t max) const;
    bool ReadUInt64Setting(const std::string& key, uint64_t& out) const;
    bool ReadBoolSetting(const std::string& key, bool& out) const;
    // 0 to 8 taken; with logging, a bad or absent key says the current mechanism stays.
    bool ReadAuthMech(SOAuthMech& authMech, bool withLogging) const;
    // 0 to 2 taken.
    bool ReadThriftTransport(SOThriftTransport& transport) const;

    // Every key a connect reads, in the connect's order, over what the record already holds. Throws
    // "DSIReqSettingNotFound" for a missing required key and "QuarnNoKerberosCredentials" for
    // Kerberos over HTTP without credentials; a stored password that does not decode is an error too.
    // The record keeps what was read before a failure. A password sent without TLS is logged as a
    // warning.
    SOConnectTimeouts ReadForConnect(SOConnectionSettings& settings, bool hasKerberosCredentials);

    // Browse-connect: lists in response the keys still needed, required or optional, then logs both
    // maps at debug level.
    void UpdateConnectionSettings(DSI::DSIConnSettingResponseMap& response);
    void LogConnectionSettingMaps(const DSI::DSIConnSettingResponseMap& response) const;

    // Every "SSP_" key with a value into the server-side properties; lower-cased names when
    // LCaseSspKeyName is set.
    void ExtractServerSideProperties(SOConnectionSettings& settings) const;
    // Every "http.header." key with a value into the custom HTTP headers, names as written.
    void ExtractCustHTTPHeaders(SOConnectionSettings& settings) const;

    // Sets out[name] for a key that, after leading blanks and ignoring case, begins with prefix and
    // is longer than it; other keys are ignored.
    static void ExtractCustProperty(const std::string& prefix, const Support::orvex_wstring& key,
                                    const Support::orvex_wstring& value,
                                    std::map<std::string, std::string>& out, bool lowerCase);

private:
    static bool FindSetting(const std::string& key, const Support::DSIConnSettingRequestMap& source,
                            std::string& out);
    // The first source in precedence order whose value parse (text, value) accepts.
    template <typename T, typename Parse>
    bool ReadFirstReadable(const std::string& key, T& out, Parse parse) const;
    template <typename T>
    bool ReadNumber(const std::string& key, T& out, T min, T max) const;
    void ReadRequiredUInt16Setting(const std::string& key, uint16_t& out) const;
    // Zero or less keeps the fallback and logs a warning.
    void ReadPositiveInt32Setting(const char* key, int32_t& out, int32_t fallback) const;
    void ExtractCustProps(const std::string& prefix, std::map<std::string, std::string>& out,
                          bool lowerCase) const;
    void VerifyRequiredSettingInternal(const std::string& key,
                                       DSI::DSIConnSettingResponseMap& response) const;
    void VerifyOptionalSetting(const std::string& key, DSI::DSIConnSettingResponseMap& response) const;
    void ListNeededSettings(DSI::DSIConnSettingResponseMap& response);
    void ReadGeneralSettings(SOConnectionSettings& settings, SOConnectTimeouts& timeouts);
    void ReadServerLocation(SOConnectionSettings& settings) const;
    void ReadTlsSettings(SOConnectionSettings& settings) const;
    void ReadAuthSettings(SOConnectionSettings& settings, SOConnectTimeouts& timeouts) const;
    // A required password given only empty is the empty password; not given at all, it is missing.
    void ReadPassword(const std::string& encryptedKey, const std::string& plainKey, std::string& password,
                      bool required) const;
    void ReadHttpSettings(SOConnectionSettings& settings, bool hasKerberosCredentials) const;
    void WarnOfClearTextLogin(const SOConnectionSettings& settings) const;

    // In precedence order.
    std::array<const Support::DSIConnSettingRequestMap*, 3> Sources() const;

    const Support::DSIConnSettingRequestMap& m_request;
    Support::DSIConnSettingRequestMap m_dataSource;
    const Support::DSIConnSettingRequestMap& m_driverSettings;
    Support::ILogger* m_log;
    bool m_driverFirst = false;
};

}  // namespace Orvex::SparkODBC
