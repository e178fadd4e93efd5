#include "Driver/Core/SOConnSettingReader.h"

#include <algorithm>
#include <array>
#include <climits>

#include "DSI/DSIConnection.h"
#include "Driver/Core/QuarnUtils.h"
#include "Driver/ThriftExtension/Base64.h"
#include "DriverSupport/DSConnectionUtils.h"
#include "ODBC/ReadOdbcIniSection.h"
#include "Support/AsciiCase.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/NumberConversionException.h"
#include "Support/SettingValueText.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::SparkODBC {

namespace {

constexpr const char* SO_CONN_SETTING_READER_NAMESPACE = "Orvex::SparkODBC";
constexpr const char* SO_CONN_SETTING_READER_CLASS_NAME = "SOConnSettingReader";
constexpr int32_t SO_CONN_SETTING_READER_DRIVER_COMPONENT_ID = 100;

constexpr const char* SSP_PREFIX = "SSP_";
constexpr const char* HTTP_HEADER_PREFIX = "http.header.";

// Defaults that a bad value falls back to.
constexpr int32_t DEFAULT_BINARY_COLUMN_LENGTH = 32767;
constexpr int32_t DEFAULT_ROWS_FETCHED_PER_BLOCK = 10000;
constexpr int16_t DEFAULT_DECIMAL_COLUMN_SCALE = 10;
constexpr int16_t MAX_DECIMAL_COLUMN_SCALE = 38;
constexpr uint16_t DEFAULT_MAX_NUM_IDLE_CXNS = 5;
constexpr int32_t DEFAULT_SOCKET_TIMEOUT = 30;
constexpr int32_t DEFAULT_ZK_SESSION_TIMEOUT_MS = 30000;
// Time-outs in seconds are turned into milliseconds in 32 bits further on.
constexpr int32_t MAX_TIMEOUT_SECONDS = INT32_MAX / 1000;

// A login that names only a user still has to send some password over SASL PLAIN; it protects
// nothing, and a server that wants another can be given it through the setting.
constexpr const char* GUEST_PASSWORD_KEY = "GuestPassword";
constexpr const char* DEFAULT_GUEST_PASSWORD = "guestpass";

struct SettingAlias {
    const char* key;
    const char* aliases[2];
};
// Tried in this order after the key itself.
constexpr SettingAlias SETTING_ALIASES[] = {
    {"AuthMech", {"HS2AuthMech", nullptr}}, {"KrbServiceName", {"HS2KrbServiceName", nullptr}},
    {"KrbRealm", {"HS2KrbRealm", nullptr}}, {"KrbHostFQDN", {"HS2HostFQDN", nullptr}},
    {"UID", {"User ID", "UserName"}},       {"PWD", {"Password", nullptr}},
};
static_assert(sizeof(SETTING_ALIASES) / sizeof(SETTING_ALIASES[0]) == 6);

const SettingAlias* FindAliases(const std::string& key) {
    for (const SettingAlias& entry : SETTING_ALIASES) {
        if (key == entry.key) {
            return &entry;
        }
    }
    return nullptr;
}

Support::orvex_wstring SOConnSettingReaderWide(const std::string& text) {
    return Support::orvex_wstring(text.data(), static_cast<int32_t>(text.size()), Support::ENC_UTF8);
}

// A value that is no value (an installer's template "SSL =", a braced blank) must not hide the other
// source's value or the default.
bool LookUp(const Support::DSIConnSettingRequestMap& source, const char* key, std::string& out) {
    auto found = source.find(SOConnSettingReaderWide(key));
    if (found == source.end()) {
        return false;
    }
    std::string value = found->second.GetStringValue();
    if (!Support::SettingValueText::HasValue(value)) {
        return false;
    }
    out.swap(value);
    return true;
}

bool IsPresent(const Support::DSIConnSettingRequestMap& source, const char* key) {
    return source.find(SOConnSettingReaderWide(key)) != source.end();
}

template <typename T>
T ConvertStrict(const std::string& text);
template <>
uint16_t ConvertStrict<uint16_t>(const std::string& text) {
    return Support::NumberConverter::ConvertStringToUInt16(text, true);
}
template <>
int32_t ConvertStrict<int32_t>(const std::string& text) {
    return Support::NumberConverter::ConvertStringToInt32(text, true);
}
template <>
uint32_t ConvertStrict<uint32_t>(const std::string& text) {
    return Support::NumberConverter::ConvertStringToUInt32(text, true);
}
template <>
uint64_t ConvertStrict<uint64_t>(const std::string& text) {
    return Support::NumberConverter::ConvertStringToUInt64(text, true);
}

std::string SOConnSettingReaderUtf8(const Support::orvex_wstring& text) {
    return text.GetAsEncodedString(Support::ENC_UTF8);
}

}  // namespace

SOConnSettingReader::SOConnSettingReader(const Support::DSIConnSettingRequestMap& request,
                                         Support::ILogger* log)
    : SOConnSettingReader(request, QuarnUtils::GetDriverRegistrySettings(), log) {
    // The request holds the data source's values already, except where the connection string gave the
    // key: when that text is one the key cannot take, the data source's own value is the next source.
    const auto dsn = request.find(SOConnSettingReaderWide("DSN"));
    if (dsn != request.end()) {
        ODBC::ReadOdbcIniSection(true, dsn->second.GetWStringValue(), m_dataSource);
    }
}

SOConnSettingReader::SOConnSettingReader(const Support::DSIConnSettingRequestMap& request,
                                         const Support::DSIConnSettingRequestMap& driverSettings,
                                         Support::ILogger* log)
    : m_request(request), m_driverSettings(driverSettings), m_log(log) {}

SOConnSettingReader::SOConnSettingReader(const Support::DSIConnSettingRequestMap& request,
                                         const Support::DSIConnSettingRequestMap& dataSource,
                                         const Support::DSIConnSettingRequestMap& driverSettings,
                                         Support::ILogger* log)
    : m_request(request), m_dataSource(dataSource), m_driverSettings(driverSettings), m_log(log) {}

std::array<const Support::DSIConnSettingRequestMap*, 3> SOConnSettingReader::Sources() const {
    if (m_driverFirst) {
        return {&m_driverSettings, &m_request, &m_dataSource};
    }
    return {&m_request, &m_dataSource, &m_driverSettings};
}

bool SOConnSettingReader::FindSetting(const std::string& key, const Support::DSIConnSettingRequestMap& source,
                                      std::string& out) {
    if (LookUp(source, key.c_str(), out)) {
        return true;
    }
    if (const SettingAlias* entry = FindAliases(key)) {
        for (const char* alias : entry->aliases) {
            if (alias != nullptr && LookUp(source, alias, out)) {
                return true;
            }
        }
    }
    return false;
}

bool SOConnSettingReader::ReadConnSetting(const std::string& key,
                                          const Support::DSIConnSettingRequestMap& request,
                                          std::string& out) {
    return FindSetting(key, request, out);
}

bool SOConnSettingReader::ReadDriverSetting(const std::string& key, std::string& out) {
    return FindSetting(key, QuarnUtils::GetDriverRegistrySettings(), out);
}

bool SOConnSettingReader::IsFound(const std::string& key) const {
    std::string ignored;
    for (const Support::DSIConnSettingRequestMap* source : Sources()) {
        if (FindSetting(key, *source, ignored)) {
            return true;
        }
    }
    return false;
}

bool SOConnSettingReader::IsGiven(const std::string& key) const {
    for (const Support::DSIConnSettingRequestMap* source : Sources()) {
        if (IsPresent(*source, key.c_str())) {
            return true;
        }
        if (const SettingAlias* entry = FindAliases(key)) {
            for (const char* alias : entry->aliases) {
                if (alias != nullptr && IsPresent(*source, alias)) {
                    return true;
                }
            }
        }
    }
    return false;
}

template <typename T, typename Parse>
bool SOConnSettingReader::ReadFirstReadable(const std::string& key, T& out, Parse parse) const {
    // A value the key cannot take is no value either: the next source decides, as for an empty one.
    for (const Support::DSIConnSettingRequestMap* source : Sources()) {
        std::string text;
        T value{};
        if (FindSetting(key, *source, text) && parse(text, value)) {
            out = std::move(value);
            return true;
        }
    }
    return false;
}

bool SOConnSettingReader::ReadStringSetting(const std::string& key, std::string& out) const {
    return ReadFirstReadable(key, out, [](std::string& text, std::string& value) {
        value.swap(text);
        return true;
    });
}

void SOConnSettingReader::ReadRequiredStringSetting(const std::string& key, std::string& out) const {
    if (!ReadStringSetting(key, out)) {
        DSI::DSIConnection::ThrowRequiredSettingNotFound(SOConnSettingReaderWide(key));
    }
}

template <typename T>
bool SOConnSettingReader::ReadNumber(const std::string& key, T& out, T min, T max) const {
    return ReadFirstReadable(key, out, [min, max](const std::string& text, T& value) {
        try {
            value = ConvertStrict<T>(Support::SettingValueText::TrimBlanks(text));
        } catch (const Support::NumberConversionException&) {
            return false;
        }
        return value >= min && value <= max;
    });
}

bool SOConnSettingReader::ReadUInt16Setting(const std::string& key, uint16_t& out) const {
    return ReadNumber<uint16_t>(key, out, 0, UINT16_MAX);
}

bool SOConnSettingReader::ReadInt32Setting(const std::string& key, int32_t& out) const {
    return ReadNumber<int32_t>(key, out, INT32_MIN, INT32_MAX);
}

bool SOConnSettingReader::ReadUInt32Setting(const std::string& key, uint32_t& out) const {
    return ReadNumber<uint32_t>(key, out, 0, UINT32_MAX);
}

bool SOConnSettingReader::ReadUInt32Setting(const std::string& key, uint32_t& out, uint32_t min,
                                            uint32_t max) const {
    return ReadNumber(key, out, min, max);
}

bool SOConnSettingReader::ReadUInt64Setting(const std::string& key, uint64_t& out) const {
    return ReadNumber<uint64_t>(key, out, 0, UINT64_MAX);
}

bool SOConnSettingReader::ReadBoolSetting(const std::string& key, bool& out) const {
    return ReadFirstReadable(key, out, [](const std::string& text, bool& value) {
        return Support::SettingValueText::ReadFlag(text, value);
    });
}

void SOConnSettingReader::ReadPositiveInt32Setting(const char* key, int32_t& out, int32_t fallback) const {
    int32_t number = 0;
    if (!ReadInt32Setting(key, number)) {
        return;
    }
    if (number > 0) {
        out = number;
        return;
    }
    out = fallback;
    if (m_log != nullptr) {
        m_log->LogWarning(SO_CONN_SETTING_READER_NAMESPACE, SO_CONN_SETTING_READER_CLASS_NAME,
                          "ReadForConnect", "%s %d is not above 0. Using %d instead.", key, number, fallback);
    }
}

void SOConnSettingReader::ReadRequiredUInt16Setting(const std::string& key, uint16_t& out) const {
    if (!ReadUInt16Setting(key, out)) {
        DSI::DSIConnection::ThrowRequiredSettingNotFound(SOConnSettingReaderWide(key));
    }
}

bool SOConnSettingReader::ReadAuthMech(SOAuthMech& authMech, bool withLogging) const {
    uint32_t value = 0;
    if (!ReadUInt32Setting("AuthMech", value, AUTH_NONE, AUTH_HTTPS)) {
        if (withLogging && m_log != nullptr) {
            m_log->LogDebug(
                SO_CONN_SETTING_READER_NAMESPACE, SO_CONN_SETTING_READER_CLASS_NAME, "ReadAuthMech",
                "%s connection attribute not specified or not a mechanism. Using default auth mech.",
                "AuthMech");
        }
        return false;
    }
    authMech = static_cast<SOAuthMech>(value);
    return true;
}

bool SOConnSettingReader::ReadThriftTransport(SOThriftTransport& transport) const {
    uint32_t value = TRANSPORT_SASL;
    if (!ReadUInt32Setting("ThriftTransport", value, TRANSPORT_BINARY, TRANSPORT_HTTP)) {
        return false;
    }
    transport = static_cast<SOThriftTransport>(value);
    return true;
}

SOConnectTimeouts SOConnSettingReader::ReadForConnect(SOConnectionSettings& settings,
                                                      bool hasKerberosCredentials) {
    SOConnectTimeouts timeouts;
    ReadGeneralSettings(settings, timeouts);
    ExtractServerSideProperties(settings);
    if (QuarnUtils::IsTempTableFeatureEnabled()) {
        ReadBoolSetting("EnableTempTable", settings.m_isTempTableEnabled);
    }

    uint32_t serverType = settings.m_serverType;
    if (ReadUInt32Setting("SparkServerType", serverType, SHARK_SERVER, SPARK_THRIFT_SERVER)) {
        settings.m_serverType = static_cast<SOServerType>(serverType);
    }
    if (settings.m_serverType == SPARK_THRIFT_SERVER) {
        settings.m_serverType = SHARK_SERVER2;
    }

    if (settings.m_serverType == SHARK_SERVER) {
        settings.m_authMech = AUTH_NONE;
        settings.m_serviceDiscoveryMode = DISCOVERY_NONE;
        settings.m_thriftTransport = TRANSPORT_BINARY;
        settings.m_useSSL = false;
        ReadRequiredStringSetting("Host", settings.m_host);
        ReadRequiredUInt16Setting("Port", settings.m_port);
        return timeouts;
    }

    ReadServerLocation(settings);
    ReadBoolSetting("SSL", settings.m_useSSL);
    ReadThriftTransport(settings.m_thriftTransport);
    // The HTTP path is built from the prefix anew on every connect, so nothing of an earlier one stays.
    settings.m_httpPath.clear();
    ReadStringSetting("HttpPathPrefix", settings.m_httpPath);

    settings.m_authMech = QuarnUtils::GetDsnAuthMech();
    if (m_log != nullptr) {
        m_log->LogDebug(SO_CONN_SETTING_READER_NAMESPACE, SO_CONN_SETTING_READER_CLASS_NAME, "ReadForConnect",
                        "Default branding specific auth mech: %d", static_cast<int32_t>(settings.m_authMech));
    }
    ReadAuthMech(settings.m_authMech, true);
    QuarnUtils::NormalizeAuthSettings(settings.m_authMech, settings.m_thriftTransport, settings.m_useSSL);

    if (settings.m_useSSL) {
        ReadTlsSettings(settings);
    }
    ReadAuthSettings(settings, timeouts);
    ReadStringSetting("DelegationUID", settings.m_delegationUID);

    if (settings.m_thriftTransport == TRANSPORT_SASL) {
        if (settings.m_authMech == AUTH_KERBEROS) {
            settings.m_saslAuthMech = ThriftExtension::SASL_KERBEROS;
        } else if (settings.m_authMech == AUTH_USER_NAME || settings.m_authMech == AUTH_USER_NAME_PASSWORD) {
            settings.m_saslAuthMech = ThriftExtension::SASL_PLAIN;
        }
        ReadBoolSetting("UseOnlySSPI", settings.m_isUseOnlySSPI);
    } else if (settings.m_thriftTransport == TRANSPORT_HTTP) {
        ReadHttpSettings(settings, hasKerberosCredentials);
    }
    WarnOfClearTextLogin(settings);
    return timeouts;
}

void SOConnSettingReader::ReadGeneralSettings(SOConnectionSettings& settings, SOConnectTimeouts& timeouts) {
    // The precedence key itself always comes from the connection first.
    m_driverFirst = false;
    ReadBoolSetting("DriverConfigTakePrecedence", settings.m_driverConfigTakePrecedence);
    m_driverFirst = settings.m_driverConfigTakePrecedence;

    if (ReadStringSetting("Schema", settings.m_schema)) {
        // ASCII only: a Turkish locale would turn "I" into a dotless "ı" and name another database;
        // the server folds the rest of a name itself.
        Support::ToLowerAsciiInPlace(settings.m_schema);
    }

    // Zero or less would make every string column empty.
    const int32_t productStringLength = QuarnUtils::GetDefaultStringColumnLength();
    settings.m_defaultStringColumnLength = productStringLength;
    ReadPositiveInt32Setting("DefaultStringColumnLength", settings.m_defaultStringColumnLength,
                             productStringLength);
    int32_t number = 0;
    // A negative scale would make every decimal column invalid.
    if (ReadInt32Setting("DecimalColumnScale", number)) {
        if (number >= 0 && number <= INT16_MAX) {
            settings.m_decimalColumnScale =
                static_cast<int16_t>(std::min<int32_t>(number, MAX_DECIMAL_COLUMN_SCALE));
        } else {
            settings.m_decimalColumnScale = DEFAULT_DECIMAL_COLUMN_SCALE;
            if (m_log != nullptr) {
                m_log->LogWarning(SO_CONN_SETTING_READER_NAMESPACE, SO_CONN_SETTING_READER_CLASS_NAME,
                                  "ReadForConnect",
                                  "DecimalColumnScale %d is out of range. Using %d instead.", number,
                                  DEFAULT_DECIMAL_COLUMN_SCALE);
            }
        }
    }
    ReadPositiveInt32Setting("BinaryColumnLength", settings.m_binaryColumnLength,
                             DEFAULT_BINARY_COLUMN_LENGTH);
    ReadBoolSetting("FastSQLPrepare", settings.m_fastSQLPrepare);
    ReadBoolSetting("UseNativeQuery", settings.m_useNativeQuery);
    ReadBoolSetting("DisableLimitZero", settings.m_disableLimitZero);
    if (ReadUInt16Setting("MaxNumIdleCxns", settings.m_maxNumIdleCxns) && settings.m_maxNumIdleCxns == 0) {
        settings.m_maxNumIdleCxns = DEFAULT_MAX_NUM_IDLE_CXNS;
    }
    // Zero or less rows per block would make every result look empty.
    ReadPositiveInt32Setting("RowsFetchedPerBlock", settings.m_rowsFetchedPerBlock,
                             DEFAULT_ROWS_FETCHED_PER_BLOCK);
    ReadBoolSetting("FixUnquotedDefaultSchemaNameInQuery", settings.m_fixUnquotedDefaultSchemaNameInQuery);

    int32_t connectionTestTimeout = 0;
    ReadInt32Setting("ConnectionTestTimeout", connectionTestTimeout);
    if (connectionTestTimeout <= 0) {
        if (m_log != nullptr) {
            m_log->LogDebug(
                SO_CONN_SETTING_READER_NAMESPACE, SO_CONN_SETTING_READER_CLASS_NAME, "ReadForConnect",
                "Invalid connection establishment timeout specified %d. Using no timeout instead.",
                connectionTestTimeout);
        }
        connectionTestTimeout = 0;
    } else if (connectionTestTimeout > MAX_TIMEOUT_SECONDS) {
        if (m_log != nullptr) {
            m_log->LogWarning(
                SO_CONN_SETTING_READER_NAMESPACE, SO_CONN_SETTING_READER_CLASS_NAME, "ReadForConnect",
                "ConnectionTestTimeout %d is too large. Using no timeout instead.", connectionTestTimeout);
        }
        connectionTestTimeout = 0;
    }
    timeouts.m_connectionTestTimeout = connectionTestTimeout;

    int32_t socketTimeout = DEFAULT_SOCKET_TIMEOUT;
    timeouts.m_socketTimeoutGiven = ReadInt32Setting("SocketTimeout", socketTimeout);
    if (timeouts.m_socketTimeoutGiven) {
        if (socketTimeout < 0) {
            if (m_log != nullptr) {
                m_log->LogDebug(
                    SO_CONN_SETTING_READER_NAMESPACE, SO_CONN_SETTING_READER_CLASS_NAME, "ReadForConnect",
                    "Invalid socket timeout specified %d. Using no socket timeout instead.", socketTimeout);
            }
            socketTimeout = 0;
        } else if (socketTimeout > MAX_TIMEOUT_SECONDS) {
            if (m_log != nullptr) {
                m_log->LogWarning(SO_CONN_SETTING_READER_NAMESPACE, SO_CONN_SETTING_READER_CLASS_NAME,
                                  "ReadForConnect", "SocketTimeout %d is too large. Using %d instead.",
                                  socketTimeout, DEFAULT_SOCKET_TIMEOUT);
            }
            socketTimeout = DEFAULT_SOCKET_TIMEOUT;
        }
    }
    timeouts.m_requestedSocketTimeout = socketTimeout;
    if (socketTimeout > 0) {
        settings.m_socketTimeout = socketTimeout;
    }

    ReadUInt32Setting("TSaslTransportBufSize", settings.m_saslReadBufferSize);
    ReadUInt32Setting("SysTblRowLimit", settings.m_sysTblRowLimit);
    ReadBoolSetting("ApplySSPWithQueries", settings.m_applySSPWithQueries);
    ReadBoolSetting("LCaseSspKeyName", settings.m_lCaseSspKeyName);
    ReadBoolSetting("DisableTranslatedToOriginalQueryFallback",
                    settings.m_disableTranslatedToOriginalQueryFallback);
    ReadBoolSetting("DisableHS1QueryCleanup", settings.m_disableHS1QueryCleanup);
    ReadBoolSetting("EnableTEDebugLogging", settings.m_isEnableDebugLogging);
    settings.m_getTablesWithQuery = QuarnUtils::GetProductBoolSetting("get-tbls-with-query", false);
    ReadBoolSetting("GetTablesWithQuery", settings.m_getTablesWithQuery);
    ReadBoolSetting("UseUnicodeSqlCharacterTypes", settings.m_useUnicodeSqlCharacterTypes);
    ReadBoolSetting("ShowSystemTable", settings.m_showSystemTable);
}

void SOConnSettingReader::ReadServerLocation(SOConnectionSettings& settings) const {
    uint32_t mode = DISCOVERY_NONE;
    ReadUInt32Setting("ServiceDiscoveryMode", mode, DISCOVERY_NONE, DISCOVERY_ZOOKEEPER);
    settings.m_serviceDiscoveryMode = static_cast<SOServiceDiscoveryMode>(mode);
    QuarnUtils::ApplyServiceDiscoverySuppression(settings.m_serviceDiscoveryMode);

    if (settings.m_serviceDiscoveryMode == DISCOVERY_NONE) {
        ReadRequiredStringSetting("Host", settings.m_host);
        ReadRequiredUInt16Setting("Port", settings.m_port);
        return;
    }
    ReadRequiredStringSetting("Host", settings.m_zkEnsemble);
    // Discovery names the server; a host from an earlier connect must not stand in for it.
    settings.m_host.clear();
    ReadRequiredStringSetting("ZKNamespace", settings.m_zkNamespace);
    if (settings.m_zkNamespace.empty() || settings.m_zkNamespace.front() != '/') {
        if (m_log != nullptr) {
            m_log->LogDebug(SO_CONN_SETTING_READER_NAMESPACE, SO_CONN_SETTING_READER_CLASS_NAME,
                            "ReadForConnect", "Adding \"/\" before ZooKeeper namespace %s",
                            settings.m_zkNamespace.c_str());
        }
        settings.m_zkNamespace.insert(0, "/");
    }
    int32_t seconds = 0;
    if (ReadInt32Setting("ZKSessionTimeout", seconds)) {
        if (seconds > 0 && seconds <= MAX_TIMEOUT_SECONDS) {
            settings.m_zkSessionTimeoutMs = seconds * 1000;
        } else {
            settings.m_zkSessionTimeoutMs = DEFAULT_ZK_SESSION_TIMEOUT_MS;
            if (m_log != nullptr) {
                m_log->LogWarning(SO_CONN_SETTING_READER_NAMESPACE, SO_CONN_SETTING_READER_CLASS_NAME,
                                  "ReadForConnect",
                                  "ZKSessionTimeout %d is out of range. Using %d seconds instead.", seconds,
                                  DEFAULT_ZK_SESSION_TIMEOUT_MS / 1000);
            }
        }
    }
    ReadStringSetting("ZKUriLookupKey", settings.m_zkUriLookupKey);
    ReadStringSetting("ZKAuthScheme", settings.m_zkAuthScheme);
    ReadStringSetting("ZKAuthCert", settings.m_zkAuthCert);
}

void SOConnSettingReader::ReadTlsSettings(SOConnectionSettings& settings) const {
    ReadStringSetting("TrustedCerts", settings.m_trustedCertsPath);
    if (settings.m_trustedCertsPath.empty()) {
        // Without a bundle of its own beside the driver, the system's trust store serves.
        settings.m_trustedCertsPath = QuarnUtils::GetBundledTrustedCertsPath();
    }
    ReadBoolSetting("CAIssuedCertNamesMismatch", settings.m_isAllowCommonNameMismatch);
    ReadBoolSetting("AllowSelfSignedServerCert", settings.m_isAllowSelfSignedCerts);
    ReadBoolSetting("TwoWaySSL", settings.m_useTwoWaySSL);
    if (!settings.m_useTwoWaySSL) {
        return;
    }
    ReadRequiredStringSetting("ClientCert", settings.m_clientCert);
    ReadRequiredStringSetting("ClientPrivateKey", settings.m_clientPrivateKeyFile);
    ReadPassword("EncryptedClientPrivateKeyPWD", "ClientPrivateKeyPassword",
                 settings.m_clientPrivateKeyPassword, false);
}

void SOConnSettingReader::ReadPassword(const std::string& encryptedKey, const std::string& plainKey,
                                       std::string& password, bool required) const {
    std::string stored;
    const bool haveStored = ReadStringSetting(encryptedKey, stored);
    if (haveStored) {
        // A value that does not decode is never sent as typed: that would hand the cipher text to
        // the server as the password.
        if (!QuarnUtils::DecryptPassword(stored)) {
            throw Support::ErrorException(
                Support::DIAG_GENERAL_ERROR, SO_CONN_SETTING_READER_DRIVER_COMPONENT_ID,
                "QuarnStoredPasswordDecodeError", {SOConnSettingReaderWide(encryptedKey)});
        }
        password.swap(stored);
    }
    if (ReadStringSetting(plainKey, password) || haveStored || !required) {
        return;
    }
    // Given empty where no source holds one, the password is the empty one an account may have.
    if (!IsGiven(plainKey)) {
        DSI::DSIConnection::ThrowRequiredSettingNotFound(SOConnSettingReaderWide(plainKey));
    }
    password.clear();
}

void SOConnSettingReader::ReadAuthSettings(SOConnectionSettings& settings,
                                           SOConnectTimeouts& timeouts) const {
    const SOAuthMech authMech = settings.m_authMech;
    if (authMech == AUTH_KERBEROS) {
        ReadRequiredStringSetting("KrbHostFQDN", settings.m_krbHostFQDN);
        ReadRequiredStringSetting("KrbServiceName", settings.m_krbServiceName);
        ReadStringSetting("KrbRealm", settings.m_krbRealm);
        std::string userNameCase;
        if (ReadStringSetting("ADUserNameCase", userNameCase)) {
            Support::orvex_wstring folded = SOConnSettingReaderWide(userNameCase);
            settings.m_krbADUserNameCase = ThriftExtension::AD_UNCHANGED;
            if (folded.GetLength() == 5) {
                if (folded.IsEqual(Support::orvex_wstring(u"Upper"), false)) {
                    settings.m_krbADUserNameCase = ThriftExtension::AD_UPPER_CASE;
                } else if (folded.IsEqual(Support::orvex_wstring(u"Lower"), false)) {
                    settings.m_krbADUserNameCase = ThriftExtension::AD_LOWER_CASE;
                }
            }
            if (m_log != nullptr) {
                m_log->LogInfo(SO_CONN_SETTING_READER_NAMESPACE, SO_CONN_SETTING_READER_CLASS_NAME,
                               "ReadForConnect", "ADUserNameCase: %s", userNameCase.c_str());
                m_log->LogInfo(
                    SO_CONN_SETTING_READER_NAMESPACE, SO_CONN_SETTING_READER_CLASS_NAME, "ReadForConnect",
                    "m_krbADUserNameCase: %s",
                    ThriftExtension::TESettings::GetADUserNameCaseName(settings.m_krbADUserNameCase));
            }
        }
    } else if (authMech == AUTH_USER_NAME) {
        ReadStringSetting("UID", settings.m_userName);
        if (settings.m_userName.empty()) {
            settings.m_userName = "anonymous";
        }
        settings.m_password = DEFAULT_GUEST_PASSWORD;
        ReadStringSetting(GUEST_PASSWORD_KEY, settings.m_password);
    } else if (authMech == AUTH_USER_NAME_PASSWORD || authMech == AUTH_HDINSIGHT_EMULATOR ||
               authMech == AUTH_HDINSIGHT_SERVICE) {
        ReadRequiredStringSetting("UID", settings.m_userName);
        ReadPassword("EncryptedPWD", "PWD", settings.m_password, true);
    }

    if (authMech == AUTH_HDINSIGHT_SERVICE) {
        settings.m_isTcpKeepAlive = true;
        settings.m_isTlsCloseWaitsForPeer = false;
        ReadUInt64Setting("TcpKeepaliveTime", settings.m_tcpKeepAliveTimeMs);
        ReadUInt64Setting("TcpKeepaliveInterval", settings.m_tcpKeepAliveIntervalMs);
        int32_t timeout = 0;
        if (ReadInt32Setting("WdSocketTimeout", timeout)) {
            if (timeout < 0 || timeout > MAX_TIMEOUT_SECONDS) {
                if (m_log != nullptr) {
                    m_log->LogDebug(
                        SO_CONN_SETTING_READER_NAMESPACE, SO_CONN_SETTING_READER_CLASS_NAME, "ReadForConnect",
                        "Invalid WdSocketTimeout value specified %d. Using timeout value %d instead.",
                        timeout, timeouts.m_connectionTestTimeout);
                }
            } else {
                if (m_log != nullptr) {
                    m_log->LogDebug(
                        SO_CONN_SETTING_READER_NAMESPACE, SO_CONN_SETTING_READER_CLASS_NAME, "ReadForConnect",
                        "Overriding connection establishment timeout to %d that was passed in via "
                        "WdSocketTimeout. Previous value was %d.",
                        timeout, timeouts.m_connectionTestTimeout);
                }
                timeouts.m_connectionTestTimeout = timeout;
            }
            settings.m_connEstablishTimeoutOverride = timeouts.m_connectionTestTimeout;
        }
        ReadStringSetting("WdHttpUserAgent", settings.m_httpUserAgent);
        settings.m_isTempTableEnabled = false;
        if (settings.m_httpPath.empty()) {
            settings.m_httpPath = "/sparkhive2";
        }
        settings.m_isAllowSelfSignedCerts = false;
        settings.m_isAllowCommonNameMismatch = false;
    }
    settings.m_isHDInsight = authMech == AUTH_HDINSIGHT_EMULATOR || authMech == AUTH_HDINSIGHT_SERVICE;
    QuarnUtils::MapHDInsightAuthMech(settings.m_authMech);
}

void SOConnSettingReader::ReadHttpSettings(SOConnectionSettings& settings,
                                           bool hasKerberosCredentials) const {
    if (settings.m_authMech == AUTH_USER_NAME_PASSWORD) {
        settings.m_httpAuthType = ThriftExtension::HTTP_BASIC;
        std::string credentials = settings.m_userName + ":" + settings.m_password;
        ThriftExtension::Base64EncodeInPlace(credentials);
        settings.m_httpBasicCredentials.swap(credentials);
    } else if (settings.m_authMech == AUTH_KERBEROS) {
        if (!hasKerberosCredentials) {
            throw Support::ErrorException(Support::DIAG_GENERAL_ERROR,
                                          SO_CONN_SETTING_READER_DRIVER_COMPONENT_ID,
                                          "QuarnNoKerberosCredentials");
        }
        settings.m_httpAuthType = ThriftExtension::HTTP_NEGOTIATE;
    } else {
        settings.m_httpAuthType = ThriftExtension::HTTP_NO_AUTHORIZATION;
    }
    if (settings.m_httpPath.empty()) {
        settings.m_httpPath = "/";
    }
    std::string path;
    if (ReadStringSetting("HTTPPath", path)) {
        // One slash between prefix and path, whichever of them brings it: servers route "//cliservice"
        // nowhere.
        const bool prefixSlash = settings.m_httpPath.back() == '/';
        const bool pathSlash = path.front() == '/';
        if (prefixSlash && pathSlash) {
            settings.m_httpPath.pop_back();
        } else if (!prefixSlash && !pathSlash) {
            settings.m_httpPath += '/';
        }
        settings.m_httpPath += path;
    }
    ExtractCustHTTPHeaders(settings);
}

void SOConnSettingReader::WarnOfClearTextLogin(const SOConnectionSettings& settings) const {
    if (m_log == nullptr || settings.m_useSSL || settings.m_authMech != AUTH_USER_NAME_PASSWORD) {
        return;
    }
    m_log->LogWarning(SO_CONN_SETTING_READER_NAMESPACE, SO_CONN_SETTING_READER_CLASS_NAME, "ReadForConnect",
                      "The password of user %s is sent to the server without TLS; set SSL=1 to protect it.",
                      settings.m_userName.c_str());
}

void SOConnSettingReader::ExtractCustProperty(const std::string& prefix, const Support::orvex_wstring& key,
                                              const Support::orvex_wstring& value,
                                              std::map<std::string, std::string>& out, bool lowerCase) {
    std::string name = SOConnSettingReaderUtf8(key);
    const size_t start = name.find_first_not_of(" \t");
    name.erase(0, start == std::string::npos ? name.size() : start);
    if (name.size() <= prefix.size()) {
        return;
    }
    std::string head = name.substr(0, prefix.size());
    std::string upperPrefix = prefix;
    Support::ToUpperAsciiInPlace(head);
    Support::ToUpperAsciiInPlace(upperPrefix);
    if (head != upperPrefix) {
        return;
    }
    if (lowerCase) {
        // Property names are ASCII; a locale's own rules would change an "I" into another letter.
        Support::ToLowerAsciiInPlace(name);
    }
    out[name.substr(prefix.size())] = SOConnSettingReaderUtf8(value);
}

void SOConnSettingReader::ExtractCustProps(const std::string& prefix, std::map<std::string, std::string>& out,
                                           bool lowerCase) const {
    // The later source overwrites: the connection's unless the driver-wide settings take precedence.
    const Support::DSIConnSettingRequestMap& first = m_driverFirst ? m_request : m_driverSettings;
    const Support::DSIConnSettingRequestMap& second = m_driverFirst ? m_driverSettings : m_request;
    for (const auto* source : {&first, &second}) {
        for (const auto& [key, value] : *source) {
            const Support::orvex_wstring text = value.GetWStringValue();
            if (Support::SettingValueText::HasValue(text)) {
                ExtractCustProperty(prefix, key, text, out, lowerCase);
            }
        }
    }
}

void SOConnSettingReader::ExtractServerSideProperties(SOConnectionSettings& settings) const {
    ExtractCustProps(SSP_PREFIX, settings.m_serverSideProperties, settings.m_lCaseSspKeyName);
}

void SOConnSettingReader::ExtractCustHTTPHeaders(SOConnectionSettings& settings) const {
    ExtractCustProps(HTTP_HEADER_PREFIX, settings.m_httpHeaders, false);
}

void SOConnSettingReader::VerifyOptionalSetting(const std::string& key,
                                                DSI::DSIConnSettingResponseMap& response) const {
    DSI::DSIConnection::VerifyOptionalSetting(SOConnSettingReaderWide(key), m_request, response);
}

void SOConnSettingReader::VerifyRequiredSettingInternal(const std::string& key,
                                                        DSI::DSIConnSettingResponseMap& response) const {
    if (IsFound(key)) {
        DSI::DSIConnection::VerifyOptionalSetting(SOConnSettingReaderWide(key), m_request, response);
    } else {
        DSI::DSIConnection::VerifyRequiredSetting(SOConnSettingReaderWide(key), m_request, response);
    }
}

void SOConnSettingReader::UpdateConnectionSettings(DSI::DSIConnSettingResponseMap& response) {
    ListNeededSettings(response);
    LogConnectionSettingMaps(response);
}

void SOConnSettingReader::LogConnectionSettingMaps(const DSI::DSIConnSettingResponseMap& response) const {
    if (m_log == nullptr || m_log->GetLogLevel() < Support::LOG_DEBUG) {
        return;
    }
    m_log->LogDebug(SO_CONN_SETTING_READER_NAMESPACE, SO_CONN_SETTING_READER_CLASS_NAME,
                    "LogConnectionSettingMaps", "DSIConnSettingRequestMap: ");
    DriverSupport::DSConnectionUtils::LogConnectionSettings(*m_log, m_request);
    m_log->LogDebug(SO_CONN_SETTING_READER_NAMESPACE, SO_CONN_SETTING_READER_CLASS_NAME,
                    "LogConnectionSettingMaps", "End of DSIConnSettingRequestMap.");
    m_log->LogDebug(SO_CONN_SETTING_READER_NAMESPACE, SO_CONN_SETTING_READER_CLASS_NAME,
                    "LogConnectionSettingMaps", "DSIConnSettingResponseMap: ");
    for (const auto& [key, setting] : response) {
        const std::string name = SOConnSettingReaderUtf8(key);
        const std::vector<Support::Variant>& values = setting->GetValues();
        const std::string shown = DriverSupport::DSConnectionUtils::RedactForLog(
            name, values.empty() ? "" : values.front().GetStringValue());
        m_log->LogDebug(SO_CONN_SETTING_READER_NAMESPACE, SO_CONN_SETTING_READER_CLASS_NAME,
                        "LogConnectionSettingMaps", "%s setting: %s=%s",
                        setting->IsRequired() ? "Required" : "Optional", name.c_str(), shown.c_str());
    }
    m_log->LogDebug(SO_CONN_SETTING_READER_NAMESPACE, SO_CONN_SETTING_READER_CLASS_NAME,
                    "LogConnectionSettingMaps", "End of DSIConnSettingResponseMap.");
}

void SOConnSettingReader::ListNeededSettings(DSI::DSIConnSettingResponseMap& response) {
    m_driverFirst = false;
    VerifyOptionalSetting("DriverConfigTakePrecedence", response);
    bool driverFirst = false;
    ReadBoolSetting("DriverConfigTakePrecedence", driverFirst);
    m_driverFirst = driverFirst;
    VerifyRequiredSettingInternal("Host", response);

    bool tempTables = false;
    if (QuarnUtils::IsTempTableFeatureEnabled()) {
        VerifyOptionalSetting("EnableTempTable", response);
        ReadBoolSetting("EnableTempTable", tempTables);
    }
    for (const char* key :
         {"Schema", "FastSQLPrepare", "UseNativeQuery", "BinaryColumnLength", "DefaultStringColumnLength",
          "RowsFetchedPerBlock", "SparkServerType", "AuthMech", "DecimalColumnScale", "ConnectionTestTimeout",
          "ApplySSPWithQueries", "LCaseSspKeyName", "SysTblRowLimit", "UseUnicodeSqlCharacterTypes",
          "ShowSystemTable", "SocketTimeout"}) {
        VerifyOptionalSetting(key, response);
    }

    uint32_t serverType = SPARK_THRIFT_SERVER;
    ReadUInt32Setting("SparkServerType", serverType, SHARK_SERVER, SPARK_THRIFT_SERVER);
    if (serverType == SHARK_SERVER) {
        VerifyRequiredSettingInternal("Port", response);
        return;
    }

    VerifyOptionalSetting("ServiceDiscoveryMode", response);
    uint32_t mode = DISCOVERY_NONE;
    ReadUInt32Setting("ServiceDiscoveryMode", mode, DISCOVERY_NONE, DISCOVERY_ZOOKEEPER);
    SOServiceDiscoveryMode discovery = static_cast<SOServiceDiscoveryMode>(mode);
    QuarnUtils::ApplyServiceDiscoverySuppression(discovery);
    VerifyRequiredSettingInternal(discovery == DISCOVERY_NONE ? "Port" : "ZKNamespace", response);

    VerifyOptionalSetting("ThriftTransport", response);
    SOThriftTransport transport = TRANSPORT_SASL;
    ReadThriftTransport(transport);
    VerifyOptionalSetting("SSL", response);
    bool useSSL = false;
    ReadBoolSetting("SSL", useSSL);
    SOAuthMech authMech = QuarnUtils::GetDsnAuthMech();
    ReadAuthMech(authMech, false);
    QuarnUtils::NormalizeAuthSettings(authMech, transport, useSSL);

    const bool withPassword = authMech == AUTH_USER_NAME_PASSWORD || authMech == AUTH_HDINSIGHT_EMULATOR ||
                              authMech == AUTH_HDINSIGHT_SERVICE;
    if (authMech == AUTH_KERBEROS) {
        VerifyRequiredSettingInternal("KrbHostFQDN", response);
        VerifyRequiredSettingInternal("KrbServiceName", response);
        VerifyOptionalSetting("KrbRealm", response);
    } else if (authMech == AUTH_USER_NAME) {
        VerifyOptionalSetting("UID", response);
    } else if (withPassword) {
        VerifyRequiredSettingInternal("UID", response);
    }
    if (withPassword) {
        // A password given empty is asked for where a dialog can ask; the ODBC layer takes it as the
        // empty password where none can.
        if (IsFound("EncryptedPWD") || IsFound("PWD")) {
            VerifyOptionalSetting("PWD", response);
        } else {
            VerifyRequiredSettingInternal("PWD", response);
        }
    }
    if (authMech == AUTH_HDINSIGHT_SERVICE) {
        VerifyOptionalSetting("TcpKeepaliveTime", response);
        VerifyOptionalSetting("TcpKeepaliveInterval", response);
        tempTables = false;
    }
    if (transport == TRANSPORT_SASL) {
        VerifyOptionalSetting("UseOnlySSPI", response);
    } else if (transport == TRANSPORT_HTTP) {
        VerifyOptionalSetting("HTTPPath", response);
    }
    if (useSSL) {
        for (const char* key :
             {"TrustedCerts", "CAIssuedCertNamesMismatch", "AllowSelfSignedServerCert", "TwoWaySSL"}) {
            VerifyOptionalSetting(key, response);
        }
        bool twoWay = false;
        if (ReadBoolSetting("TwoWaySSL", twoWay) && twoWay) {
            VerifyRequiredSettingInternal("ClientCert", response);
            VerifyRequiredSettingInternal("ClientPrivateKey", response);
            VerifyOptionalSetting("ClientPrivateKeyPassword", response);
        }
    }
    for (const char* key :
         {"AsyncExecPollInterval", "ForceSynchronousExec", "DelegationUID", "GetTablesWithQuery"}) {
        VerifyOptionalSetting(key, response);
    }
    if (tempTables) {
        for (const char* key :
             {"WebHDFSHost", "WebHDFSPort", "TempTableTTL", "HDFSUser", "HDFSTempTableDir"}) {
            VerifyOptionalSetting(key, response);
        }
    }
}

}  // namespace Orvex::SparkODBC
