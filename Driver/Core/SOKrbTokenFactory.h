// SOKrbTokenFactory: the Kerberos tokens that authorise a connection's HTTP requests, each from a
// fresh security context for the server's service principal that asks the server to prove itself.
#pragma once

#include <map>
#include <string>
#include <thread>
#include <vector>

#include "Driver/ThriftExtension/TEKrbTokenFactory.h"
#include "Support/AutoPtr.h"
#include "Support/CriticalSection.h"

namespace Orvex::Support {
class ICredentials;
class ILogger;
class ISecurityContext;
}  // namespace Orvex::Support

namespace Orvex::SparkODBC {

struct SOConnectionSettings;

class SOKrbTokenFactory : public ThriftExtension::TEKrbTokenFactory {
public:
    // host is the server the connection goes to, for "_HOST" in the principal. Everything is
    // borrowed; credentials may be null, which makes every token request fail.
    SOKrbTokenFactory(const SOConnectionSettings& settings, const std::string& host,
                      Support::ICredentials* credentials, Support::ILogger* log);

    // The principal is made at the first token and kept.
    std::vector<unsigned char> GetToken() override;
    bool CheckServiceToken(const std::vector<unsigned char>& serviceToken) override;

private:
    std::string m_principal;
    // The context of each thread's last token, until the service's answer completes it. A thread
    // whose request failed replaces its own with its next token, so there are never more than threads.
    std::map<std::thread::id, Support::AutoPtr<Support::ISecurityContext>> m_pending;
    std::string m_host;
    Support::CriticalSection m_lock;
    const SOConnectionSettings& m_settings;
    Support::ICredentials* m_credentials;
    Support::ILogger* m_log;
};

}  // namespace Orvex::SparkODBC
