// CredentialFactoryProvider: the process-wide source of credential factories bound to a log.
#pragma once

#include "Support/AutoPtr.h"

namespace Orvex::Support {

class ICredentialFactory;
class ILogger;
class WindowsErrorFormatter;

// The provider lends its error formatter to every factory, so it must outlive them.
class CredentialFactoryProvider {
public:
    CredentialFactoryProvider();
    ~CredentialFactoryProvider();

    CredentialFactoryProvider(const CredentialFactoryProvider&) = delete;
    CredentialFactoryProvider& operator=(const CredentialFactoryProvider&) = delete;

    // The log is borrowed by the factory and must outlive it.
    AutoPtr<ICredentialFactory> CreateCredentialFactory(ILogger& log);

private:
    AutoPtr<WindowsErrorFormatter> m_errorFormatter;
};

}  // namespace Orvex::Support
