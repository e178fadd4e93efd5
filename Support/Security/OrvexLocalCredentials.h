// OrvexLocalCredentials: the Kerberos credentials of the user the process runs as.
#pragma once

#include "Support/AutoPtr.h"
#include "Support/Security/SSPICredentials.h"

namespace Orvex::Support {

// Acquired from the system on first use: the credential cache for initiating, the keytab for
// accepting (inbound).
class OrvexLocalCredentials : public SSPICredentials {
public:
    OrvexLocalCredentials(ILogger& log, const WindowsErrorFormatter& errorFormatter, bool isInbound);
    ~OrvexLocalCredentials() override;

    AutoPtr<ISecurityContext> GetSecurityContext(const orvex_wstring& targetName) override;

    // Throws SupportException "FailedToAcquireCredentials" or "FailedToGetUsername".
    orvex_wstring GetName() override;

    // Runs the task directly: the process already is this user.
    uintptr_t ExecuteAs(ICredentialTask& task) override;

    // Throws SupportException "FailedToAcquireCredentials"; a later call tries again.
    Orvex::Platform::CredHandle* GetCredentialHandle() override;

private:
    void DelayAcquireCredentials();

    bool m_isInbound;
    AutoPtr<Orvex::Platform::CredHandle> m_credentialHandle;
};

}  // namespace Orvex::Support
