#include "Support/Security/OrvexCredentialFactory.h"

#include <string>

#include "Support/ILogger.h"
#include "Support/Security/OrvexAuthenticatedCredentials.h"
#include "Support/Security/OrvexLocalCredentials.h"
#include "Support/Security/SecurityTokenBuffers.h"
#include "Support/Security/WindowsErrorFormatter.h"
#include "Support/SupportException.h"

namespace Orvex::Support {

namespace {

constexpr const char* kOrvexCredentialFactoryNamespace = "Orvex::Support";
constexpr const char* kOrvexCredentialFactoryClass = "OrvexCredentialFactory";
constexpr const char* kAccept = "GetAuthenticatedCredentials";

std::string OrvexCredentialFactoryNarrow(const orvex_wstring& text) {
    return text.GetAsEncodedString(orvex_wstring::GetAnsiEncoding());
}

}  // namespace

OrvexCredentialFactory::OrvexCredentialFactory(ILogger& log, const WindowsErrorFormatter& errorFormatter)
    : m_log(log), m_errorFormatter(errorFormatter) {
    m_log.LogFunctionEntrance(kOrvexCredentialFactoryNamespace, kOrvexCredentialFactoryClass,
                              kOrvexCredentialFactoryClass);
}

OrvexCredentialFactory::~OrvexCredentialFactory() {
    DropContextInProgress();
}

AutoPtr<ICredentials> OrvexCredentialFactory::GetLocalCredentials() {
    m_log.LogFunctionEntrance(kOrvexCredentialFactoryNamespace, kOrvexCredentialFactoryClass,
                              "GetLocalCredentials");
    return AutoPtr<ICredentials>(new OrvexLocalCredentials(m_log, m_errorFormatter, false));
}

AutoPtr<ICredentials> OrvexCredentialFactory::GetAuthenticatedCredentials(AutoArrayPtr<uint8_t> clientToken,
                                                                          AutoArrayPtr<uint8_t>& outToken) {
    m_log.LogFunctionEntrance(kOrvexCredentialFactoryNamespace, kOrvexCredentialFactoryClass, kAccept);
    m_log.LogDebug(kOrvexCredentialFactoryNamespace, kOrvexCredentialFactoryClass, kAccept,
                   "The size of received security token from client is : %llu bytes",
                   static_cast<unsigned long long>(clientToken.GetLength()));

    if (m_acceptingCredentials == nullptr) {
        m_acceptingCredentials.reset(new OrvexLocalCredentials(m_log, m_errorFormatter, true));
    }
    // Deciding by the context rather than by the credentials lets a second client start afresh once
    // the first one's context has been handed over.
    const bool starting = m_contextInProgress == nullptr;
    if (starting) {
        m_contextInProgress.reset(new Orvex::Platform::CtxtHandle{});
    }

    SecurityTokenBuffers buffers(clientToken);
    uint32_t attributes = 0;
    Orvex::Platform::TimeStamp expiry = 0;
    Orvex::Platform::SECURITY_STATUS status = Orvex::Platform::AcceptSecurityContext(
        m_acceptingCredentials->GetCredentialHandle(), starting ? nullptr : m_contextInProgress.get(),
        buffers.Input(),
        Orvex::Platform::ASC_REQ_DELEGATE | Orvex::Platform::ASC_REQ_MUTUAL_AUTH |
            Orvex::Platform::ASC_REQ_ALLOCATE_MEMORY,
        m_contextInProgress.get(), buffers.Output(), &attributes, &expiry);
    if (status < 0) {
        Fail(m_errorFormatter.FormatWindowsError(status), false);
    }
    if (status == Orvex::Platform::SEC_I_COMPLETE_NEEDED ||
        status == Orvex::Platform::SEC_I_COMPLETE_AND_CONTINUE) {
        Orvex::Platform::SECURITY_STATUS completion =
            Orvex::Platform::CompleteAuthToken(m_contextInProgress.get(), buffers.Output());
        if (completion < 0) {
            Fail(m_errorFormatter.FormatWindowsError(completion), true);
        }
    }
    const bool needsMore = status == Orvex::Platform::SEC_I_CONTINUE_NEEDED ||
                           status == Orvex::Platform::SEC_I_COMPLETE_AND_CONTINUE;
    if (!needsMore) {
        m_log.LogInfo(kOrvexCredentialFactoryNamespace, kOrvexCredentialFactoryClass, kAccept,
                      "Security context has been established.");
    }
    if (buffers.GetOutputLength() > 0) {
        m_log.LogDebug(kOrvexCredentialFactoryNamespace, kOrvexCredentialFactoryClass, kAccept,
                       "The generated security token to be sent is %llu bytes.",
                       static_cast<unsigned long long>(buffers.GetOutputLength()));
    }
    buffers.CopyOutputTo(outToken);

    if (needsMore) {
        return nullptr;
    }
    return AutoPtr<ICredentials>(
        new OrvexAuthenticatedCredentials(m_log, m_errorFormatter, std::move(m_contextInProgress)));
}

void OrvexCredentialFactory::Fail(const orvex_wstring& text, bool duringCompletion) {
    if (duringCompletion) {
        m_log.LogError(kOrvexCredentialFactoryNamespace, kOrvexCredentialFactoryClass, kAccept,
                       "Failed completion while accepting security token: %s",
                       OrvexCredentialFactoryNarrow(text).c_str());
    } else {
        m_log.LogError(kOrvexCredentialFactoryNamespace, kOrvexCredentialFactoryClass, kAccept,
                       "Failed accepting security token: %s", OrvexCredentialFactoryNarrow(text).c_str());
    }
    // A failed exchange cannot go on; keeping its context would make every later client fail too.
    // Nor are the service's credentials kept: the failure may be theirs (a keytab without the
    // service's key), and the next client must see a keytab that was mended meanwhile.
    DropContextInProgress();
    m_acceptingCredentials.reset();
    throw SupportException(SupportError(SE_INTEGRATED_SECURITY_AUTH_FAILED), {text});
}

void OrvexCredentialFactory::DropContextInProgress() {
    if (m_contextInProgress != nullptr) {
        Orvex::Platform::DeleteSecurityContext(m_contextInProgress.get());
        m_contextInProgress.reset();
    }
}

}  // namespace Orvex::Support
