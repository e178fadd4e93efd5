// SOKrbTokenFactory: the Kerberos tokens that authorise a connection's HTTP requests, each from a
// fresh security context for the server's service principal.
#pragma once

#include <string>
#include <vector>

#include "Driver/ThriftExtension/TEKrbTokenFactory.h"
#include "Support/CriticalSection.h"

namespace Orvex::Support {
class ICredentials;
class ILogger;
}  // namespace Orvex::Support

namespace Orvex::SparkODBC {

struct SOConnectionSettings;

class SOKrbTokenFactory : public ThriftExtension::TEKrbTokenFactory {
public:
    // host is the server the connection goes to, for "_HOST" in the principal. Everything is
    // borrowed; credentials may be null, which makes every token request fail.
    SOKrbTokenFactory(const SOConnectionSettings& settings, const std::string& host,
                      Support::ICredentials* credentials, Support::ILogger* log);

    // One at a time per connection. The principal is made at the first token and kept.
    std::vector<unsigned char> GetToken() override;

private:
    std::string m_principal;
    std::string m_host;
    Support::CriticalSection m_lock;
    const SOConnectionSettings& m_settings;
    Support::ICredentials* m_credentials;
    Support::ILogger* m_log;
};

}  // namespace Orvex::SparkODBC
