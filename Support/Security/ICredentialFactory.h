// ICredentialFactory: makes the process user's credentials, and a client's from the tokens it sends.
#pragma once

#include <cstdint>

#include "Support/AutoArrayPtr.h"
#include "Support/AutoPtr.h"

namespace Orvex::Support {

class ICredentials;

class ICredentialFactory {
public:
    virtual ~ICredentialFactory() = default;

    // For initiating exchanges as the user the process runs as.
    virtual AutoPtr<ICredentials> GetLocalCredentials() = 0;

    // One step of accepting a client. Consumes the client's token; outToken receives what must go
    // back to the client (possibly empty, and also when credentials come back). Returns null while the
    // exchange needs another client token, the client's credentials once it is authenticated.
    virtual AutoPtr<ICredentials> GetAuthenticatedCredentials(AutoArrayPtr<uint8_t> clientToken,
                                                              AutoArrayPtr<uint8_t>& outToken) = 0;
};

}  // namespace Orvex::Support
