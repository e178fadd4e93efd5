// SORequestNotSentException: a transport failure while a request was still being written, or a
// connection found unusable before it was, so the server cannot have acted on the request and it may be
// sent again on a new connection.
#pragma once

#include <string>

#include <thrift/transport/TTransportException.h>

namespace Orvex::SparkODBC {

class SORequestNotSentException : public apache::thrift::transport::TTransportException {
public:
    explicit SORequestNotSentException(const apache::thrift::transport::TTransportException& cause)
        : TTransportException(cause.getType(), std::string(cause.what())) {}
};

}  // namespace Orvex::SparkODBC
