// ICredentialTask: work that ICredentials::ExecuteAs runs under the credentials' identity.
#pragma once

#include <cstdint>

namespace Orvex::Support {

class ICredentialTask {
public:
    virtual ~ICredentialTask() = default;

    virtual uintptr_t Execute() = 0;
};

}  // namespace Orvex::Support
