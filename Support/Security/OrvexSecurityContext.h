// OrvexSecurityContext: the initiating side of one Kerberos exchange with a service principal.
#pragma once

#include "Platform/SSPI.h"
#include "Support/AutoPtr.h"
#include "Support/Security/ISecurityContext.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {

class ILogger;
class OrvexLocalCredentials;
class WindowsErrorFormatter;

// Log, formatter and credentials are borrowed and must outlive the context.
class OrvexSecurityContext : public ISecurityContext {
public:
    OrvexSecurityContext(ILogger& log, const WindowsErrorFormatter& errorFormatter,
                         OrvexLocalCredentials& credentials, const orvex_wstring& targetName);
    ~OrvexSecurityContext() override;

    AutoArrayPtr<uint8_t> GetToken() override;

    // Throws SupportException "IntegratedSecurityAuthFailed" when the package rejects the exchange,
    // and also when mutual authentication was requested but the service has not proved itself by
    // the time the package calls the context complete.
    AutoArrayPtr<uint8_t> UpdateToken(AutoArrayPtr<uint8_t> serviceToken) override;

    // Both setters throw SupportException "SecurityContextInProgress" once the exchange has started.
    void SetRequestMutualAuthentication(bool request) override;
    bool GetRequestMutualAuthentication() const override;
    void SetRequestDelegation(bool request) override;
    bool GetRequestDelegation() const override;

private:
    // Logs the failure and throws "IntegratedSecurityAuthFailed" with the text.
    [[noreturn]] void Fail(const orvex_wstring& text, bool duringCompletion = false);

    ILogger& m_log;
    const WindowsErrorFormatter& m_errorFormatter;
    OrvexLocalCredentials& m_credentials;
    orvex_wstring m_targetName;
    AutoPtr<Orvex::Platform::CtxtHandle> m_contextHandle;
    bool m_requestMutualAuthentication = false;
    bool m_requestDelegation = false;
};

}  // namespace Orvex::Support
