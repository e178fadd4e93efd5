// SaslException: a failure of the SASL library (client creation, encoding, decoding). A transport
// failure to Thrift callers.
#pragma once

#include <string>

#include <thrift/transport/TTransportException.h>

namespace Orvex::ThriftExtension::sasl {

class SaslException : public apache::thrift::transport::TTransportException {
public:
    explicit SaslException(const std::string& message) : TTransportException(message) {}
};

}  // namespace Orvex::ThriftExtension::sasl
