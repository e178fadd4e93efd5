// SaslClientImplException: the SASL mechanism refused to start or to take a step of the login.
#pragma once

#include "Driver/ThriftExtension/SaslException.h"

namespace Orvex::ThriftExtension::sasl {

class SaslClientImplException : public SaslException {
public:
    explicit SaslClientImplException(const std::string& message) : SaslException(message) {}
};

}  // namespace Orvex::ThriftExtension::sasl
