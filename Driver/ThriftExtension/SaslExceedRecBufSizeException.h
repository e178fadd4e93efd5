// SaslExceedRecBufSizeException: the peer announced an encoded frame larger than the security layer
// accepts; nothing was read or allocated for it.
#pragma once

#include "Driver/ThriftExtension/SaslException.h"

namespace Orvex::ThriftExtension::sasl {

class SaslExceedRecBufSizeException : public SaslException {
public:
    explicit SaslExceedRecBufSizeException(const std::string& message) : SaslException(message) {}
};

}  // namespace Orvex::ThriftExtension::sasl
