// SSPICredentials: what both kinds of credentials over the security package share.
#pragma once

#include "Platform/SSPI.h"
#include "Support/Security/ICredentials.h"

namespace Orvex::Support {

class ILogger;
class WindowsErrorFormatter;

// The log and the formatter are borrowed and must outlive the credentials.
class SSPICredentials : public ICredentials {
public:
    SSPICredentials(ILogger& log, const WindowsErrorFormatter& errorFormatter)
        : m_log(log), m_errorFormatter(errorFormatter) {}

    // Owned by the credentials; valid while they live.
    virtual Orvex::Platform::CredHandle* GetCredentialHandle() = 0;

protected:
    ILogger& m_log;
    const WindowsErrorFormatter& m_errorFormatter;
};

}  // namespace Orvex::Support
