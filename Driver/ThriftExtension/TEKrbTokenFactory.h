// TEKrbTokenFactory: the source of the Kerberos tokens that authorise HTTP requests, one per request.
#pragma once

#include <string>
#include <vector>

namespace Orvex::ThriftExtension {

class TEKrbTokenFactory {
public:
    virtual ~TEKrbTokenFactory() = default;

    // The next token for the service, asking it to prove its identity in return; failures are thrown
    // as the factory's own errors.
    virtual std::vector<unsigned char> GetToken() = 0;

    // Completes the exchange that this thread's last token began with the service's answer; true
    // when the service proved its identity. A thread has one request in flight at a time.
    virtual bool CheckServiceToken(const std::vector<unsigned char>& serviceToken) = 0;

    // The next token in base64, for an "Authorization: Negotiate" line.
    void GetBase64Token(std::string& output);
};

}  // namespace Orvex::ThriftExtension
