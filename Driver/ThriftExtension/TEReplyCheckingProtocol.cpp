#include "Driver/ThriftExtension/TEReplyCheckingProtocol.h"

#include <thrift/TApplicationException.h>

namespace Orvex::ThriftExtension {

using apache::thrift::TApplicationException;
namespace protocol = apache::thrift::protocol;

TEReplyCheckingProtocol::TEReplyCheckingProtocol(
    std::shared_ptr<apache::thrift::transport::TTransport> transport, int32_t maxStringBytes,
    int32_t maxElements)
    : protocol::TBinaryProtocol(std::move(transport), maxStringBytes, maxElements, /*strict_read=*/false,
                                /*strict_write=*/true) {}

uint32_t TEReplyCheckingProtocol::writeMessageBegin_virt(const std::string& name,
                                                         const protocol::TMessageType type,
                                                         const int32_t sequence) {
    m_sent = name;
    return protocol::TBinaryProtocol::writeMessageBegin_virt(name, type, sequence);
}

uint32_t TEReplyCheckingProtocol::readMessageBegin_virt(std::string& name, protocol::TMessageType& type,
                                                        int32_t& sequence) {
    const uint32_t size = protocol::TBinaryProtocol::readMessageBegin_virt(name, type, sequence);
    if (type == protocol::T_EXCEPTION) {
        return size;
    }
    if (type != protocol::T_REPLY) {
        throw TApplicationException(
            TApplicationException::INVALID_MESSAGE_TYPE,
            "The server sent a message of type " + std::to_string(type) + " in answer to " + m_sent);
    }
    if (name != m_sent) {
        throw TApplicationException(TApplicationException::WRONG_METHOD_NAME,
                                    "The server answered " + m_sent + " with a reply to " + name);
    }
    return size;
}

}  // namespace Orvex::ThriftExtension
