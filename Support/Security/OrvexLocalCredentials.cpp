#include "Support/Security/OrvexLocalCredentials.h"

#include <vector>

#include "Support/ILogger.h"
#include "Support/Security/ICredentialTask.h"
#include "Support/Security/OrvexSecurityContext.h"
#include "Support/Security/WindowsErrorFormatter.h"
#include "Support/SupportException.h"

namespace Orvex::Support {

namespace {

constexpr const char* kOrvexLocalCredentialsNamespace = "Orvex::Support";
constexpr const char* kOrvexLocalCredentialsClass = "OrvexLocalCredentials";

// Room for the user@REALM form; a longer name keeps the REALM\user form.
constexpr uint32_t kOrvexLocalCredentialsTranslatedNameCapacity = 256;

std::string OrvexLocalCredentialsNarrow(const orvex_wstring& text) {
    return text.GetAsEncodedString(orvex_wstring::GetAnsiEncoding());
}

// Frees the names buffer the package hands out, whatever happens after.
struct OrvexLocalCredentialsNamesBuffer {
    Orvex::Platform::SecPkgCredentials_NamesW names{nullptr};
    ~OrvexLocalCredentialsNamesBuffer() { Orvex::Platform::FreeContextBuffer(names.sUserName); }
};

}  // namespace

OrvexLocalCredentials::OrvexLocalCredentials(ILogger& log, const WindowsErrorFormatter& errorFormatter,
                                             bool isInbound)
    : SSPICredentials(log, errorFormatter), m_isInbound(isInbound) {
    m_log.LogFunctionEntrance(kOrvexLocalCredentialsNamespace, kOrvexLocalCredentialsClass,
                              kOrvexLocalCredentialsClass);
}

OrvexLocalCredentials::~OrvexLocalCredentials() {
    if (m_credentialHandle != nullptr) {
        Orvex::Platform::FreeCredentialsHandle(m_credentialHandle.get());
    }
}

AutoPtr<ISecurityContext> OrvexLocalCredentials::GetSecurityContext(const orvex_wstring& targetName) {
    m_log.LogFunctionEntrance(kOrvexLocalCredentialsNamespace, kOrvexLocalCredentialsClass,
                              "GetSecurityContext");
    return AutoPtr<ISecurityContext>(new OrvexSecurityContext(m_log, m_errorFormatter, *this, targetName));
}

orvex_wstring OrvexLocalCredentials::GetName() {
    m_log.LogFunctionEntrance(kOrvexLocalCredentialsNamespace, kOrvexLocalCredentialsClass, "GetName");
    Orvex::Platform::CredHandle* handle = GetCredentialHandle();
    OrvexLocalCredentialsNamesBuffer buffer;
    Orvex::Platform::SECURITY_STATUS status = Orvex::Platform::QueryCredentialsAttributesW(
        handle, Orvex::Platform::SECPKG_CRED_ATTR_NAMES, &buffer.names);
    if (status < 0 || buffer.names.sUserName == nullptr) {
        const orvex_wstring text = m_errorFormatter.FormatWindowsError(status);
        m_log.LogError(kOrvexLocalCredentialsNamespace, kOrvexLocalCredentialsClass, "GetName",
                       "Failed to get name: %s", OrvexLocalCredentialsNarrow(text).c_str());
        throw SupportException(SupportError(SE_FAILED_TO_GET_USERNAME), {text});
    }

    char16_t translated[kOrvexLocalCredentialsTranslatedNameCapacity];
    uint32_t size = kOrvexLocalCredentialsTranslatedNameCapacity;
    const orvex_wstring name =
        Orvex::Platform::TranslateNameW(buffer.names.sUserName, Orvex::Platform::NameSamCompatible,
                                        Orvex::Platform::NameUserPrincipal, translated, &size)
            ? orvex_wstring(translated)
            : orvex_wstring(buffer.names.sUserName);
    m_log.LogInfo(kOrvexLocalCredentialsNamespace, kOrvexLocalCredentialsClass, "GetName",
                  "Successfully queried credentials to get username: %s",
                  OrvexLocalCredentialsNarrow(name).c_str());
    return name;
}

uintptr_t OrvexLocalCredentials::ExecuteAs(ICredentialTask& task) {
    m_log.LogFunctionEntrance(kOrvexLocalCredentialsNamespace, kOrvexLocalCredentialsClass, "ExecuteAs");
    return task.Execute();
}

Orvex::Platform::CredHandle* OrvexLocalCredentials::GetCredentialHandle() {
    m_log.LogFunctionEntrance(kOrvexLocalCredentialsNamespace, kOrvexLocalCredentialsClass,
                              "GetCredentialHandle");
    if (m_credentialHandle == nullptr) {
        DelayAcquireCredentials();
    }
    return m_credentialHandle.get();
}

void OrvexLocalCredentials::DelayAcquireCredentials() {
    m_log.LogFunctionEntrance(kOrvexLocalCredentialsNamespace, kOrvexLocalCredentialsClass,
                              "DelayAcquireCredentials");
    auto handle = AutoPtr<Orvex::Platform::CredHandle>(new Orvex::Platform::CredHandle{});
    Orvex::Platform::TimeStamp expiry = 0;
    Orvex::Platform::SECURITY_STATUS status = Orvex::Platform::AcquireCredentialsHandleA(
        nullptr, "Kerberos",
        m_isInbound ? Orvex::Platform::SECPKG_CRED_INBOUND : Orvex::Platform::SECPKG_CRED_OUTBOUND,
        handle.get(), &expiry);
    if (status != Orvex::Platform::SEC_E_OK) {
        // No handle is kept, so the next use tries again (after a kinit, say) instead of failing on
        // an unfilled handle.
        const orvex_wstring text = m_errorFormatter.FormatWindowsError(status);
        m_log.LogError(kOrvexLocalCredentialsNamespace, kOrvexLocalCredentialsClass,
                       "DelayAcquireCredentials", "Failed to acquire credentials: %s",
                       OrvexLocalCredentialsNarrow(text).c_str());
        throw SupportException(SupportError(SE_FAILED_TO_ACQUIRE_CREDENTIALS), {text});
    }
    m_credentialHandle = std::move(handle);
    m_log.LogInfo(kOrvexLocalCredentialsNamespace, kOrvexLocalCredentialsClass, "DelayAcquireCredentials",
                  "Successfully acquired credentials for current user.");
}

}  // namespace Orvex::Support
