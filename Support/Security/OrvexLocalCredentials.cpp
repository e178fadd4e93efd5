#include "Support/Security/OrvexLocalCredentials.h"

#include <vector>

#include "Support/ILogger.h"
#include "Support/Security/ICredentialTask.h"
#include "Support/Security/OrvexSecurityContext.h"
#include "Support/Security/WindowsErrorFormatter.h"
#include "Support/SupportException.h"

namespace Orvex::Support {

namespace {

constexpr const char* kNamespace = "Orvex::Support";
constexpr const char* kClass = "OrvexLocalCredentials";

// Room for the user@REALM form; a longer name keeps the REALM\user form.
constexpr uint32_t kTranslatedNameCapacity = 256;

std::string Narrow(const orvex_wstring& text) {
    return text.GetAsEncodedString(orvex_wstring::GetAnsiEncoding());
}

// Frees the names buffer the package hands out, whatever happens after.
struct NamesBuffer {
    Platform::SecPkgCredentials_NamesW names{nullptr};
    ~NamesBuffer() { Platform::FreeContextBuffer(names.sUserName); }
};

}  // namespace

OrvexLocalCredentials::OrvexLocalCredentials(ILogger& log, const WindowsErrorFormatter& errorFormatter,
                                             bool isInbound)
    : SSPICredentials(log, errorFormatter), m_isInbound(isInbound) {
    m_log.LogFunctionEntrance(kNamespace, kClass, kClass);
}

OrvexLocalCredentials::~OrvexLocalCredentials() {
    if (m_credentialHandle != nullptr) {
        Platform::FreeCredentialsHandle(m_credentialHandle.get());
    }
}

AutoPtr<ISecurityContext> OrvexLocalCredentials::GetSecurityContext(const orvex_wstring& targetName) {
    m_log.LogFunctionEntrance(kNamespace, kClass, "GetSecurityContext");
    return AutoPtr<ISecurityContext>(new OrvexSecurityContext(m_log, m_errorFormatter, *this, targetName));
}

orvex_wstring OrvexLocalCredentials::GetName() {
    m_log.LogFunctionEntrance(kNamespace, kClass, "GetName");
    Platform::CredHandle* handle = GetCredentialHandle();
    NamesBuffer buffer;
    Platform::SECURITY_STATUS status =
        Platform::QueryCredentialsAttributesW(handle, Platform::SECPKG_CRED_ATTR_NAMES, &buffer.names);
    if (status < 0 || buffer.names.sUserName == nullptr) {
        const orvex_wstring text = m_errorFormatter.FormatWindowsError(status);
        m_log.LogError(kNamespace, kClass, "GetName", "Failed to get name: %s", Narrow(text).c_str());
        throw SupportException(SupportError(SE_FAILED_TO_GET_USERNAME), {text});
    }

    char16_t translated[kTranslatedNameCapacity];
    uint32_t size = kTranslatedNameCapacity;
    const orvex_wstring name = Platform::TranslateNameW(buffer.names.sUserName, Platform::NameSamCompatible,
                                                        Platform::NameUserPrincipal, translated, &size)
                                   ? orvex_wstring(translated)
                                   : orvex_wstring(buffer.names.sUserName);
    m_log.LogInfo(kNamespace, kClass, "GetName", "Successfully queried credentials to get username: %s",
                  Narrow(name).c_str());
    return name;
}

uintptr_t OrvexLocalCredentials::ExecuteAs(ICredentialTask& task) {
    m_log.LogFunctionEntrance(kNamespace, kClass, "ExecuteAs");
    return task.Execute();
}

Platform::CredHandle* OrvexLocalCredentials::GetCredentialHandle() {
    m_log.LogFunctionEntrance(kNamespace, kClass, "GetCredentialHandle");
    if (m_credentialHandle == nullptr) {
        DelayAcquireCredentials();
    }
    return m_credentialHandle.get();
}

void OrvexLocalCredentials::DelayAcquireCredentials() {
    m_log.LogFunctionEntrance(kNamespace, kClass, "DelayAcquireCredentials");
    auto handle = AutoPtr<Platform::CredHandle>(new Platform::CredHandle{});
    Platform::TimeStamp expiry = 0;
    Platform::SECURITY_STATUS status = Platform::AcquireCredentialsHandleA(
        nullptr, "Kerberos", m_isInbound ? Platform::SECPKG_CRED_INBOUND : Platform::SECPKG_CRED_OUTBOUND,
        handle.get(), &expiry);
    if (status != Platform::SEC_E_OK) {
        // No handle is kept, so the next use tries again (after a kinit, say) instead of failing on
        // an unfilled handle.
        const orvex_wstring text = m_errorFormatter.FormatWindowsError(status);
        m_log.LogError(kNamespace, kClass, "DelayAcquireCredentials", "Failed to acquire credentials: %s",
                       Narrow(text).c_str());
        throw SupportException(SupportError(SE_FAILED_TO_ACQUIRE_CREDENTIALS), {text});
    }
    m_credentialHandle = std::move(handle);
    m_log.LogInfo(kNamespace, kClass, "DelayAcquireCredentials",
                  "Successfully acquired credentials for current user.");
}

}  // namespace Orvex::Support
