#include "Driver/ThriftExtension/TEReplyCheckingProtocol.h"

#include <thrift/TApplicationException.h>
#include <thrift/protocol/TProtocolException.h>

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
                                                         const int32_t /*sequence*/) {
    // The generated client numbers every call 0, so that a reply sent twice would pass for the answer
    // to the next call of the same name: each call gets a number of its own, which the server returns.
    m_sent = name;
    m_sequence = m_sequence == INT32_MAX ? 1 : m_sequence + 1;
    m_replyBegun = false;
    return protocol::TBinaryProtocol::writeMessageBegin_virt(name, type, m_sequence);
}

uint32_t TEReplyCheckingProtocol::readMessageBegin_virt(std::string& name, protocol::TMessageType& type,
                                                        int32_t& sequence) {
    m_replyBegun = true;
    uint32_t size = ReadHeader(name, type, sequence);
    // Numbers count up from 1, so a number below the call's belongs to an earlier call: a late copy of
    // its reply, whose own reply was read already. The call's reply follows it.
    while (sequence > 0 && sequence < m_sequence) {
        protocol::skip(*this, protocol::T_STRUCT);
        readMessageEnd();
        getTransport()->readEnd();
        size = ReadHeader(name, type, sequence);
    }
    if (type != protocol::T_REPLY && type != protocol::T_EXCEPTION) {
        throw TApplicationException(
            TApplicationException::INVALID_MESSAGE_TYPE,
            "The server sent a message of type " + std::to_string(type) + " in answer to " + m_sent);
    }
    if (type == protocol::T_REPLY && name != m_sent) {
        throw TApplicationException(TApplicationException::WRONG_METHOD_NAME,
                                    "The server answered " + m_sent + " with a reply to " + name);
    }
    if (sequence != m_sequence) {
        throw TApplicationException(TApplicationException::BAD_SEQUENCE_ID,
                                    "The server answered " + m_sent + " (call " + std::to_string(m_sequence) +
                                        ") with a reply numbered " + std::to_string(sequence));
    }
    return size;
}

uint32_t TEReplyCheckingProtocol::ReadHeader(std::string& name, protocol::TMessageType& type,
                                             int32_t& sequence) {
    try {
        return protocol::TBinaryProtocol::readMessageBegin_virt(name, type, sequence);
    } catch (const protocol::TProtocolException& e) {
        // The binary protocol's own words ("Bad version identifier") say nothing to whoever reads the
        // failure; what it means for the call is that no reply came.
        throw protocol::TProtocolException(
            e.getType(),
            "The server answered " + m_sent + " with bytes that are not a Thrift reply (" + e.what() + ")");
    }
}

}  // namespace Orvex::ThriftExtension
