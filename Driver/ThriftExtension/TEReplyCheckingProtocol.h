// TEReplyCheckingProtocol: the binary protocol of a client connection, which reads only the answer to
// the call just sent: a late copy of an earlier call's reply is passed over, and a reply that names
// another call, or carries a number no earlier call had, is refused. The generated client passes a
// reply of another name over and then reads a second message for the real one, which never comes; it
// neither numbers its calls nor looks at a reply's number, so a stale reply would pass for the call's
// own.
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

    // Sends the call under a number of its own, whatever number the caller gave.
    uint32_t writeMessageBegin_virt(const std::string& name,
                                    const apache::thrift::protocol::TMessageType type,
                                    const int32_t sequence) override;
    // Passes over whole messages numbered as an earlier call, then throws TApplicationException
    // (WRONG_METHOD_NAME, INVALID_MESSAGE_TYPE, BAD_SEQUENCE_ID) for a message that is not the answer
    // to the call sent last; an exception the server raised may carry any name, but must carry the
    // call's number. Bytes that do not begin a message throw TProtocolException naming the call.
    uint32_t readMessageBegin_virt(std::string& name, apache::thrift::protocol::TMessageType& type,
                                   int32_t& sequence) override;

    // The call sent last; empty before the first.
    const std::string& LastCall() const { return m_sent; }
    // Whether reading the answer to the call sent last has begun: until then, a failure of the
    // transport happened while the request was written, so the server cannot have acted on it.
    bool ReplyBegun() const { return m_replyBegun; }

private:
    uint32_t ReadHeader(std::string& name, apache::thrift::protocol::TMessageType& type, int32_t& sequence);

    std::string m_sent;
    int32_t m_sequence = 0;
    bool m_replyBegun = false;
};

}  // namespace Orvex::ThriftExtension
