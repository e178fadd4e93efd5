// TEBufferedTransport: the buffered transport every binary, SASL and TLS connection reads its replies
// through. Thrift counts the bytes a message consumes against the largest message a transport takes;
// the library's buffered transport never starts that count again, so a connection would fail once the
// replies of its whole life reach the limit. Here each message's end starts a fresh count, in this
// transport and in the one below it.
#pragma once

#include <cstdint>
#include <memory>

#include <thrift/transport/TBufferTransports.h>

namespace Orvex::ThriftExtension {

class TEBufferedTransport : public apache::thrift::transport::TBufferedTransport {
public:
    TEBufferedTransport(std::shared_ptr<apache::thrift::transport::TTransport> transport,
                        uint32_t bufferBytes, std::shared_ptr<apache::thrift::TConfiguration> configuration);

    uint32_t readEnd() override;
    // The bytes that arrived and no reply read yet: a server sends nothing unasked, so after a reply
    // they mean the stream is out of step.
    uint32_t UnreadBytes() const { return static_cast<uint32_t>(rBound_ - rBase_); }
};

}  // namespace Orvex::ThriftExtension
