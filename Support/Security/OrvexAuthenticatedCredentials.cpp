#include "Support/Security/OrvexAuthenticatedCredentials.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "Support/ILogger.h"
#include "Support/InvalidOperationException.h"
#include "Support/Security/ICredentialTask.h"
#include "Support/Security/ISecurityContext.h"
#include "Support/Security/WindowsErrorFormatter.h"
#include "Support/SupportException.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::Support {

namespace {

constexpr const char* kOrvexAuthenticatedCredentialsNamespace = "Orvex::Support";
constexpr const char* kOrvexAuthenticatedCredentialsClass = "OrvexAuthenticatedCredentials";
constexpr const char* kSourceFile = "Security\\OrvexAuthenticatedCredentials_Windows";

constexpr uint32_t kOrvexAuthenticatedCredentialsTranslatedNameCapacity = 256;

std::string OrvexAuthenticatedCredentialsNarrow(const orvex_wstring& text) {
    return text.GetAsEncodedString(orvex_wstring::GetAnsiEncoding());
}

[[noreturn]] void ThrowNotSupported(const char* operation, uint32_t line) {
    throw InvalidOperationException(SupportError(SE_INVALID_OPERATION),
                                    {orvex_wstring(operation), orvex_wstring(kSourceFile),
                                     NumberConverter::ConvertUInt32ToWString(line)});
}

struct OrvexAuthenticatedCredentialsNamesBuffer {
    Orvex::Platform::SecPkgContext_NamesW names{nullptr};
    ~OrvexAuthenticatedCredentialsNamesBuffer() { Orvex::Platform::FreeContextBuffer(names.sUserName); }
};

}  // namespace

OrvexAuthenticatedCredentials::OrvexAuthenticatedCredentials(
    ILogger& log, const WindowsErrorFormatter& errorFormatter,
    AutoPtr<Orvex::Platform::CtxtHandle> contextHandle)
    : SSPICredentials(log, errorFormatter), m_contextHandle(std::move(contextHandle)) {
    m_log.LogFunctionEntrance(kOrvexAuthenticatedCredentialsNamespace, kOrvexAuthenticatedCredentialsClass,
                              kOrvexAuthenticatedCredentialsClass);
}

OrvexAuthenticatedCredentials::~OrvexAuthenticatedCredentials() {
    if (m_contextHandle != nullptr) {
        Orvex::Platform::DeleteSecurityContext(m_contextHandle.get());
    }
}

AutoPtr<ISecurityContext> OrvexAuthenticatedCredentials::GetSecurityContext(const orvex_wstring&) {
    m_log.LogFunctionEntrance(kOrvexAuthenticatedCredentialsNamespace, kOrvexAuthenticatedCredentialsClass,
                              "GetSecurityContext");
    ThrowNotSupported("OrvexAuthenticatedCredentials::GetSecurityContext", __LINE__);
}

orvex_wstring OrvexAuthenticatedCredentials::GetName() {
    m_log.LogFunctionEntrance(kOrvexAuthenticatedCredentialsNamespace, kOrvexAuthenticatedCredentialsClass,
                              "GetName");
    OrvexAuthenticatedCredentialsNamesBuffer buffer;
    Orvex::Platform::SECURITY_STATUS status = Orvex::Platform::QueryContextAttributesW(
        m_contextHandle.get(), Orvex::Platform::SECPKG_ATTR_NAMES, &buffer.names);
    if (status < 0 || buffer.names.sUserName == nullptr) {
        const orvex_wstring text = m_errorFormatter.FormatWindowsError(status);
        m_log.LogError(kOrvexAuthenticatedCredentialsNamespace, kOrvexAuthenticatedCredentialsClass,
                       "GetName", "Failed to query context for name: %s",
                       OrvexAuthenticatedCredentialsNarrow(text).c_str());
        throw SupportException(SupportError(SE_FAILED_TO_GET_USERNAME), {text});
    }
    char16_t translated[kOrvexAuthenticatedCredentialsTranslatedNameCapacity];
    uint32_t size = kOrvexAuthenticatedCredentialsTranslatedNameCapacity;
    if (Orvex::Platform::TranslateNameW(buffer.names.sUserName, Orvex::Platform::NameSamCompatible,
                                        Orvex::Platform::NameUserPrincipal, translated, &size)) {
        return orvex_wstring(translated);
    }
    return orvex_wstring(buffer.names.sUserName);
}

uintptr_t OrvexAuthenticatedCredentials::ExecuteAs(ICredentialTask& task) {
    m_log.LogFunctionEntrance(kOrvexAuthenticatedCredentialsNamespace, kOrvexAuthenticatedCredentialsClass,
                              "ExecuteAs");
    Orvex::Platform::SECURITY_STATUS status =
        Orvex::Platform::ImpersonateSecurityContext(m_contextHandle.get());
    if (status < 0) {
        const orvex_wstring text = m_errorFormatter.FormatWindowsError(status);
        m_log.LogError(kOrvexAuthenticatedCredentialsNamespace, kOrvexAuthenticatedCredentialsClass,
                       "ExecuteAs", "Failed to apply credential impersonation: %s",
                       OrvexAuthenticatedCredentialsNarrow(text).c_str());
        throw SupportException(SupportError(SE_THREAD_IMPERSONATION_FAILED), {text});
    }

    // A thread that cannot shed the client's identity must not run another line as that client:
    // neither returning nor throwing would stop the caller from doing so.
    struct Revert {
        ILogger& log;
        const WindowsErrorFormatter& formatter;
        Orvex::Platform::CtxtHandle* context;
        ~Revert() {
            Orvex::Platform::SECURITY_STATUS reverted = Orvex::Platform::RevertSecurityContext(context);
            if (reverted < 0) {
                log.LogError(
                    kOrvexAuthenticatedCredentialsNamespace, kOrvexAuthenticatedCredentialsClass, "ExecuteAs",
                    "Failed to revert credential impersonation: %s",
                    OrvexAuthenticatedCredentialsNarrow(formatter.FormatWindowsError(reverted)).c_str());
                std::abort();
            }
        }
    } revert{m_log, m_errorFormatter, m_contextHandle.get()};
    return task.Execute();
}

Orvex::Platform::CredHandle* OrvexAuthenticatedCredentials::GetCredentialHandle() {
    m_log.LogFunctionEntrance(kOrvexAuthenticatedCredentialsNamespace, kOrvexAuthenticatedCredentialsClass,
                              "GetCredentialHandle");
    ThrowNotSupported("OrvexAuthenticatedCredentials::GetCredentialHandle", __LINE__);
}

}  // namespace Orvex::Support
