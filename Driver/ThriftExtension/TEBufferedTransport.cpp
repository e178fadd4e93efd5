#include "Driver/ThriftExtension/TEBufferedTransport.h"

namespace Orvex::ThriftExtension {

TEBufferedTransport::TEBufferedTransport(std::shared_ptr<apache::thrift::transport::TTransport> transport,
                                         uint32_t bufferBytes,
                                         std::shared_ptr<apache::thrift::TConfiguration> configuration)
    : TBufferedTransport(std::move(transport), bufferBytes, bufferBytes, std::move(configuration)) {}

uint32_t TEBufferedTransport::readEnd() {
    resetConsumedMessageSize();
    // Bytes read ahead into the buffer belong to the reply just ended: a client never has a second
    // reply in flight, so the transport below may start afresh too.
    getUnderlyingTransport()->readEnd();
    return 0;
}

}  // namespace Orvex::ThriftExtension
