#include "Support/Security/OrvexSecurityContext.h"

#include <string>

#include "Support/ILogger.h"
#include "Support/Security/OrvexLocalCredentials.h"
#include "Support/Security/SecurityTokenBuffers.h"
#include "Support/Security/WindowsErrorFormatter.h"
#include "Support/SupportException.h"

namespace Orvex::Support {

namespace {

constexpr const char* kOrvexSecurityContextNamespace = "Orvex::Support";
constexpr const char* kOrvexSecurityContextClass = "OrvexSecurityContext";

std::string OrvexSecurityContextNarrow(const orvex_wstring& text) {
    return text.GetAsEncodedString(orvex_wstring::GetAnsiEncoding());
}

}  // namespace

OrvexSecurityContext::OrvexSecurityContext(ILogger& log, const WindowsErrorFormatter& errorFormatter,
                                           OrvexLocalCredentials& credentials,
                                           const orvex_wstring& targetName)
    : m_log(log), m_errorFormatter(errorFormatter), m_credentials(credentials), m_targetName(targetName) {
    m_log.LogFunctionEntrance(kOrvexSecurityContextNamespace, kOrvexSecurityContextClass,
                              kOrvexSecurityContextClass);
}

OrvexSecurityContext::~OrvexSecurityContext() {
    if (m_contextHandle != nullptr) {
        Orvex::Platform::DeleteSecurityContext(m_contextHandle.get());
    }
}

AutoArrayPtr<uint8_t> OrvexSecurityContext::GetToken() {
    m_log.LogFunctionEntrance(kOrvexSecurityContextNamespace, kOrvexSecurityContextClass, "GetToken");
    return UpdateToken(AutoArrayPtr<uint8_t>());
}

AutoArrayPtr<uint8_t> OrvexSecurityContext::UpdateToken(AutoArrayPtr<uint8_t> serviceToken) {
    m_log.LogFunctionEntrance(kOrvexSecurityContextNamespace, kOrvexSecurityContextClass, "UpdateToken");
    // First, so that credentials that cannot be had leave the exchange as it was.
    Orvex::Platform::CredHandle* credential = m_credentials.GetCredentialHandle();
    const bool starting = serviceToken.IsNull() || serviceToken.GetLength() == 0;
    if (starting) {
        // A new exchange: the context of an earlier one would otherwise stay alive in the package.
        if (m_contextHandle != nullptr) {
            Orvex::Platform::DeleteSecurityContext(m_contextHandle.get());
        }
        m_contextHandle.reset(new Orvex::Platform::CtxtHandle{});
    } else if (m_contextHandle == nullptr) {
        // An answer before any token was sent: the package rejects the zeroed handle below.
        m_contextHandle.reset(new Orvex::Platform::CtxtHandle{});
    }

    uint32_t requirements = Orvex::Platform::ISC_REQ_ALLOCATE_MEMORY;
    if (m_requestMutualAuthentication) {
        requirements |= Orvex::Platform::ISC_REQ_MUTUAL_AUTH;
    }
    if (m_requestDelegation) {
        requirements |= Orvex::Platform::ISC_REQ_DELEGATE;
    }
    const std::u16string target = m_targetName.GetAsWString();
    SecurityTokenBuffers buffers(serviceToken);
    uint32_t attributes = 0;
    Orvex::Platform::TimeStamp expiry = 0;
    Orvex::Platform::SECURITY_STATUS status = Orvex::Platform::InitializeSecurityContextW(
        credential, starting ? nullptr : m_contextHandle.get(), target.c_str(), requirements, buffers.Input(),
        m_contextHandle.get(), buffers.Output(), &attributes, &expiry);
    if (status < 0) {
        Fail(m_errorFormatter.FormatWindowsError(status));
    }
    if (status == Orvex::Platform::SEC_I_COMPLETE_NEEDED ||
        status == Orvex::Platform::SEC_I_COMPLETE_AND_CONTINUE) {
        Orvex::Platform::SECURITY_STATUS completion =
            Orvex::Platform::CompleteAuthToken(m_contextHandle.get(), buffers.Output());
        if (completion < 0) {
            Fail(m_errorFormatter.FormatWindowsError(completion), true);
        }
    }

    const bool complete =
        status == Orvex::Platform::SEC_E_OK || status == Orvex::Platform::SEC_I_COMPLETE_NEEDED;
    // Asking for mutual authentication means nothing unless its absence stops the exchange: the
    // service must have proved itself by the time the package calls the context complete.
    if (complete && m_requestMutualAuthentication &&
        (attributes & Orvex::Platform::ISC_RET_MUTUAL_AUTH) == 0) {
        Fail(orvex_wstring(
                 "Mutual authentication was requested but the service did not prove its identity as ") +
             m_targetName);
    }

    AutoArrayPtr<uint8_t> next;
    buffers.CopyOutputTo(next);
    if (!next.IsNull()) {
        m_log.LogDebug(kOrvexSecurityContextNamespace, kOrvexSecurityContextClass, "UpdateToken",
                       "Output token size: %llu", static_cast<unsigned long long>(next.GetLength()));
        return next;
    }
    // An empty result tells the caller the context is established, so it must really be complete.
    if (!complete) {
        Fail(orvex_wstring("The security context is not complete but there is no token to send"));
    }
    m_log.LogInfo(kOrvexSecurityContextNamespace, kOrvexSecurityContextClass, "UpdateToken",
                  "Security context has been established.");
    return next;
}

void OrvexSecurityContext::SetRequestMutualAuthentication(bool request) {
    m_log.LogFunctionEntrance(kOrvexSecurityContextNamespace, kOrvexSecurityContextClass,
                              "SetRequestMutualAuthentication");
    if (m_contextHandle != nullptr) {
        throw SupportException(SupportError(SE_SECURITY_CONTEXT_IN_PROGRESS));
    }
    m_requestMutualAuthentication = request;
}

bool OrvexSecurityContext::GetRequestMutualAuthentication() const {
    m_log.LogFunctionEntrance(kOrvexSecurityContextNamespace, kOrvexSecurityContextClass,
                              "GetRequestMutualAuthentication");
    return m_requestMutualAuthentication;
}

void OrvexSecurityContext::SetRequestDelegation(bool request) {
    m_log.LogFunctionEntrance(kOrvexSecurityContextNamespace, kOrvexSecurityContextClass,
                              "SetRequestDelegation");
    if (m_contextHandle != nullptr) {
        throw SupportException(SupportError(SE_SECURITY_CONTEXT_IN_PROGRESS));
    }
    m_requestDelegation = request;
}

bool OrvexSecurityContext::GetRequestDelegation() const {
    m_log.LogFunctionEntrance(kOrvexSecurityContextNamespace, kOrvexSecurityContextClass,
                              "GetRequestDelegation");
    return m_requestDelegation;
}

void OrvexSecurityContext::Fail(const orvex_wstring& text, bool duringCompletion) {
    if (duringCompletion) {
        m_log.LogError(kOrvexSecurityContextNamespace, kOrvexSecurityContextClass, "UpdateToken",
                       "Failed completion while accepting security token: %s",
                       OrvexSecurityContextNarrow(text).c_str());
    } else {
        m_log.LogError(kOrvexSecurityContextNamespace, kOrvexSecurityContextClass, "UpdateToken",
                       "Failed accepting security token: %s", OrvexSecurityContextNarrow(text).c_str());
    }
    throw SupportException(SupportError(SE_INTEGRATED_SECURITY_AUTH_FAILED), {text});
}

}  // namespace Orvex::Support
