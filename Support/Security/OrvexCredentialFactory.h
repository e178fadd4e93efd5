// OrvexCredentialFactory: Kerberos credentials over the security package, for both sides of an exchange.
#pragma once

#include "Platform/SSPI.h"
#include "Support/AutoPtr.h"
#include "Support/Security/ICredentialFactory.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {

class ILogger;
class OrvexLocalCredentials;
class WindowsErrorFormatter;

// Log and formatter are borrowed and must outlive the factory and all it makes. One exchange with a
// client runs at a time; after it completes (or fails) the next client token starts a new one.
class OrvexCredentialFactory : public ICredentialFactory {
public:
    OrvexCredentialFactory(ILogger& log, const WindowsErrorFormatter& errorFormatter);
    ~OrvexCredentialFactory() override;

    AutoPtr<ICredentials> GetLocalCredentials() override;

    // Throws SupportException "IntegratedSecurityAuthFailed" when the client's token is rejected, and
    // "FailedToAcquireCredentials" when the service's own keys cannot be had.
    AutoPtr<ICredentials> GetAuthenticatedCredentials(AutoArrayPtr<uint8_t> clientToken,
                                                      AutoArrayPtr<uint8_t>& outToken) override;

private:
    [[noreturn]] void Fail(const orvex_wstring& text, bool duringCompletion);
    void DropContextInProgress();

    ILogger& m_log;
    const WindowsErrorFormatter& m_errorFormatter;
    AutoPtr<OrvexLocalCredentials> m_acceptingCredentials;
    AutoPtr<Orvex::Platform::CtxtHandle> m_contextInProgress;
};

}  // namespace Orvex::Support
