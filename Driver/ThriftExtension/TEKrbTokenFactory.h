// TEKrbTokenFactory: the source of the Kerberos tokens that authorise HTTP requests, one per request.
#pragma once

#include <string>
#include <vector>

namespace Orvex::ThriftExtension {

class TEKrbTokenFactory {
public:
    virtual ~TEKrbTokenFactory() = default;

    // The next token for the service; failures are thrown as the factory's own errors.
    virtual std::vector<unsigned char> GetToken() = 0;

    // The next token in base64, for an "Authorization: Negotiate" line.
    void GetBase64Token(std::string& output);
};

}  // namespace Orvex::ThriftExtension
