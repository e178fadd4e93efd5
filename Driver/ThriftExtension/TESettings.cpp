#include "Driver/ThriftExtension/TESettings.h"

#include "DriverSupport/DSConnectionUtils.h"
#include "Support/ILogger.h"

namespace Orvex::ThriftExtension {

namespace {

std::string Origin(const std::string& host, const std::string& port) {
    return host + '\n' + port;
}

constexpr const char* NAMESPACE = "Orvex::ThriftExtension";
constexpr const char* CLASS_NAME = "TESettings";

// Paths of certificates and keys are no secrets, but they go through the one redaction rule as
// every logged setting does.
std::string Shown(const char* name, const std::string& value) {
    return DriverSupport::DSConnectionUtils::RedactForLog(name, value);
}

const char* YesNo(bool value) {
    return value ? "true" : "false";
}

}  // namespace

const char* TESettings::GetSaslAuthMechName(TESaslAuthMech mechanism) {
    switch (mechanism) {
    case SASL_KERBEROS:
        return "KERBEROS";
    case SASL_PLAIN:
        return "PLAIN";
    default:
        return "UNKNOWN";
    }
}

const char* TESettings::GetHttpAuthTypeName(TEHttpAuthType type) {
    switch (type) {
    case HTTP_NO_AUTHORIZATION:
        return "NO_AUTHORIZATION";
    case HTTP_BASIC:
        return "BASIC";
    case HTTP_NEGOTIATE:
        return "NEGOTIATE";
    default:
        return "UNKNOWN";
    }
}

const char* TESettings::GetADUserNameCaseName(TEADUserNameCase userNameCase) {
    switch (userNameCase) {
    case AD_LOWER_CASE:
        return "LOWER_CASE";
    case AD_UPPER_CASE:
        return "UPPER_CASE";
    case AD_UNCHANGED:
        return "UNCHANGED";
    default:
        return "UNKNOWN";
    }
}

void TESettings::LogSettings(Support::ILogger& log) const {
    log.LogFunctionEntrance(NAMESPACE, CLASS_NAME, "LogSettings");
    const char* function = "LogSettings";
    log.LogDebug(NAMESPACE, CLASS_NAME, function, "m_krbServiceName: %s", m_krbServiceName.c_str());
    log.LogDebug(NAMESPACE, CLASS_NAME, function, "m_krbHostFQDN: %s", m_krbHostFQDN.c_str());
    log.LogDebug(NAMESPACE, CLASS_NAME, function, "m_httpPath: %s", m_httpPath.c_str());
    log.LogDebug(NAMESPACE, CLASS_NAME, function, "m_httpUserAgent: %s", m_httpUserAgent.c_str());
    log.LogDebug(NAMESPACE, CLASS_NAME, function, "m_trustedCertsPath: %s",
                 Shown("m_trustedCertsPath", m_trustedCertsPath).c_str());
    log.LogDebug(NAMESPACE, CLASS_NAME, function, "m_saslAuthMech: %s", GetSaslAuthMechName(m_saslAuthMech));
    log.LogDebug(NAMESPACE, CLASS_NAME, function, "m_httpAuthType: %s", GetHttpAuthTypeName(m_httpAuthType));
    log.LogDebug(NAMESPACE, CLASS_NAME, function, "m_krbADUserNameCase: %s",
                 GetADUserNameCaseName(m_krbADUserNameCase));
    log.LogDebug(NAMESPACE, CLASS_NAME, function, "m_isAllowSelfSignedCerts: %s",
                 YesNo(m_isAllowSelfSignedCerts));
    log.LogDebug(NAMESPACE, CLASS_NAME, function, "m_isAllowCommonNameMismatch: %s",
                 YesNo(m_isAllowCommonNameMismatch));
    log.LogDebug(NAMESPACE, CLASS_NAME, function, "m_isEnableDebugLogging: %s",
                 YesNo(m_isEnableDebugLogging));
    log.LogDebug(NAMESPACE, CLASS_NAME, function, "m_useTwoWaySSL: %s", YesNo(m_useTwoWaySSL));
    log.LogDebug(NAMESPACE, CLASS_NAME, function, "m_isUseOnlySSPI: %s", YesNo(m_isUseOnlySSPI));
    log.LogDebug(NAMESPACE, CLASS_NAME, function, "m_clientCert: %s",
                 Shown("m_clientCert", m_clientCert).c_str());
    log.LogDebug(NAMESPACE, CLASS_NAME, function, "m_clientPrivateKeyFile: %s",
                 Shown("m_clientPrivateKeyFile", m_clientPrivateKeyFile).c_str());
    log.LogInfo(NAMESPACE, CLASS_NAME, function, "Custom HTTP headers:");
    // Headers often carry credentials under names no word list foresees: no value is shown.
    for (const auto& header : m_httpHeaders) {
        log.LogInfo(NAMESPACE, CLASS_NAME, function, "   %s=%s", header.first.c_str(),
                    DriverSupport::DSConnectionUtils::REDACTED);
    }
}

std::string TESettings::GetSessionCookie(const std::string& host, const std::string& port) const {
    std::lock_guard<std::mutex> lock(m_cookieLock);
    return m_cookieOrigin == Origin(host, port) ? m_sessionCookie : std::string();
}

void TESettings::SetSessionCookie(const std::string& host, const std::string& port,
                                  const std::string& cookie) {
    std::lock_guard<std::mutex> lock(m_cookieLock);
    m_sessionCookie = cookie;
    m_cookieOrigin = Origin(host, port);
}

}  // namespace Orvex::ThriftExtension
