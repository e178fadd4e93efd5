#include "Support/Security/CredentialFactoryProvider.h"

#include "Support/Security/OrvexCredentialFactory.h"
#include "Support/Security/WindowsErrorFormatter.h"

namespace Orvex::Support {

CredentialFactoryProvider::CredentialFactoryProvider() : m_errorFormatter(new WindowsErrorFormatter()) {}

CredentialFactoryProvider::~CredentialFactoryProvider() = default;

AutoPtr<ICredentialFactory> CredentialFactoryProvider::CreateCredentialFactory(ILogger& log) {
    return AutoPtr<ICredentialFactory>(new OrvexCredentialFactory(log, *m_errorFormatter));
}

}  // namespace Orvex::Support
