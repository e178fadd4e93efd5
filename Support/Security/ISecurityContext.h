// ISecurityContext: the initiating side of one Kerberos exchange with a service.
#pragma once

#include <cstdint>

#include "Support/AutoArrayPtr.h"

namespace Orvex::Support {

class ISecurityContext {
public:
    virtual ~ISecurityContext() = default;

    // Starts the exchange (again, if one ran before) and returns the first token to send.
    virtual AutoArrayPtr<uint8_t> GetToken() = 0;

    // Consumes the service's answer and returns the next token to send; empty once the context is
    // established. With mutual authentication requested, the service has proved itself only once an
    // update returns empty.
    virtual AutoArrayPtr<uint8_t> UpdateToken(AutoArrayPtr<uint8_t> serviceToken) = 0;

    // The request flags can only change before the first token.
    virtual void SetRequestMutualAuthentication(bool request) = 0;
    virtual bool GetRequestMutualAuthentication() const = 0;
    virtual void SetRequestDelegation(bool request) = 0;
    virtual bool GetRequestDelegation() const = 0;
};

}  // namespace Orvex::Support
