// TEReplyCheckingProtocol: the binary protocol of a client connection, which refuses a reply that names
// another call than the one just sent. The generated client passes such a reply over and then reads a
// second message for the real one, which never comes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <thrift/protocol/TBinaryProtocol.h>

namespace Orvex::ThriftExtension {

class TEReplyCheckingProtocol : public apache::thrift::protocol::TBinaryProtocol {
public:
    // The limits are those of the binary protocol: the longest string and the most elements a container
    // may announce.
    TEReplyCheckingProtocol(std::shared_ptr<apache::thrift::transport::TTransport> transport,
                            int32_t maxStringBytes, int32_t maxElements);

    uint32_t writeMessageBegin_virt(const std::string& name,
                                    const apache::thrift::protocol::TMessageType type,
                                    const int32_t sequence) override;
    // Throws TApplicationException (WRONG_METHOD_NAME, INVALID_MESSAGE_TYPE) for a reply that is not the
    // answer to the call sent last; an exception the server raised may carry any name.
    uint32_t readMessageBegin_virt(std::string& name, apache::thrift::protocol::TMessageType& type,
                                   int32_t& sequence) override;

private:
    std::string m_sent;
};

}  // namespace Orvex::ThriftExtension
