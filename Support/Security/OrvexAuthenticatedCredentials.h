// OrvexAuthenticatedCredentials: a client authenticated by the accepting side of an exchange.
#pragma once

#include "Support/AutoPtr.h"
#include "Support/Security/SSPICredentials.h"

namespace Orvex::Support {

class OrvexAuthenticatedCredentials : public SSPICredentials {
public:
    // Takes over the established context of the client.
    OrvexAuthenticatedCredentials(ILogger& log, const WindowsErrorFormatter& errorFormatter,
                                  AutoPtr<Orvex::Platform::CtxtHandle> contextHandle);
    ~OrvexAuthenticatedCredentials() override;

    // Not supported: throws InvalidOperationException "InvalidOperation".
    AutoPtr<ISecurityContext> GetSecurityContext(const orvex_wstring& targetName) override;

    // Throws SupportException "FailedToGetUsername".
    orvex_wstring GetName() override;

    // Runs the task while the thread impersonates the client. Where the platform cannot
    // impersonate, throws SupportException "ThreadImpersonationFailed" without running it.
    uintptr_t ExecuteAs(ICredentialTask& task) override;

    // Not supported: throws InvalidOperationException "InvalidOperation".
    Orvex::Platform::CredHandle* GetCredentialHandle() override;

private:
    AutoPtr<Orvex::Platform::CtxtHandle> m_contextHandle;
};

}  // namespace Orvex::Support
