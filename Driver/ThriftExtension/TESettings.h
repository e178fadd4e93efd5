// TESettings: the part of a connection's settings that the transports read (TLS, SASL, HTTP,
// Kerberos), and the HTTP session cookie they write back.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace Orvex::Support {
class ILogger;
}  // namespace Orvex::Support

namespace Orvex::ThriftExtension {

enum TESaslAuthMech : int32_t { SASL_KERBEROS = 0, SASL_PLAIN = 1, SASL_UNKNOWN = 2 };
enum TEHttpAuthType : int32_t { HTTP_NO_AUTHORIZATION = 0, HTTP_BASIC = 1, HTTP_NEGOTIATE = 2 };
enum TEADUserNameCase : int32_t { AD_LOWER_CASE = 0, AD_UPPER_CASE = 1, AD_UNCHANGED = 2 };

struct TESettings {
    TESettings() = default;
    // The transports keep a pointer to the record; it is never copied.
    TESettings(const TESettings&) = delete;
    TESettings& operator=(const TESettings&) = delete;

    // Ordered by byte comparison of the names, which is the order they are sent in.
    std::map<std::string, std::string> m_httpHeaders;
    std::string m_krbServiceName;
    std::string m_krbHostFQDN;
    std::string m_krbRealm;
    std::string m_userName;
    std::string m_password;
    // Base64 of "user:password", made only for Basic authorisation.
    std::string m_httpBasicCredentials;
    std::string m_httpPath;
    std::string m_httpUserAgent;
    // Empty: the system's trust store.
    std::string m_trustedCertsPath;
    std::string m_clientCert;
    std::string m_clientPrivateKeyFile;
    std::string m_clientPrivateKeyPassword;
    uint64_t m_tcpKeepAliveTimeMs = 10000;
    uint64_t m_tcpKeepAliveIntervalMs = 3000;
    uint32_t m_saslReadBufferSize = 2048;
    TESaslAuthMech m_saslAuthMech = SASL_UNKNOWN;
    TEHttpAuthType m_httpAuthType = HTTP_NO_AUTHORIZATION;
    TEADUserNameCase m_krbADUserNameCase = AD_UNCHANGED;
    bool m_isTcpKeepAlive = false;
    bool m_isTlsCloseWaitsForPeer = true;
    bool m_isEnableDebugLogging = false;
    bool m_isAllowSelfSignedCerts = false;
    bool m_isAllowCommonNameMismatch = false;
    bool m_useTwoWaySSL = false;
    bool m_isUseOnlySSPI = false;

    // The words logs use: KERBEROS, PLAIN, UNKNOWN; NO_AUTHORIZATION, BASIC, NEGOTIATE; LOWER_CASE,
    // UPPER_CASE, UNCHANGED. An unknown value gives "UNKNOWN".
    static const char* GetSaslAuthMechName(TESaslAuthMech mechanism);
    static const char* GetHttpAuthTypeName(TEHttpAuthType type);
    static const char* GetADUserNameCaseName(TEADUserNameCase userNameCase);

    // The transport settings at debug level and the custom HTTP headers at info level; no password,
    // credential or cookie, and header values only through the log redaction.
    void LogSettings(Support::ILogger& log) const;

    // The session cookie belongs to the server that set it: asked for another host or port, there is
    // none. Several backend connections of one connection use it at once, hence the lock.
    std::string GetSessionCookie(const std::string& host, const std::string& port) const;
    void SetSessionCookie(const std::string& host, const std::string& port, const std::string& cookie);

private:
    mutable std::mutex m_cookieLock;
    std::string m_sessionCookie;
    std::string m_cookieOrigin;
};

}  // namespace Orvex::ThriftExtension
