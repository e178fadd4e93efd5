#include "TestServer/ReplyFaultWriter.h"

#include <thrift/protocol/TProtocol.h>
#include <thrift/transport/TBufferTransports.h>

namespace Orvex::TestServer {

namespace {

namespace protocol = apache::thrift::protocol;

// No Thrift type has this code, so a reader can neither read nor skip the field and stops part-way.
constexpr int8_t kNoSuchType = 20;

// The result wrapper of every reply holds the call's response (or value) as field 0.
void WriteMalformed(Fault::Kind kind, const std::string& call, int32_t sequence, protocol::TProtocol& out) {
    out.writeMessageBegin(kind == Fault::Kind::WrongName ? call + "Reply" : call, protocol::T_REPLY,
                          sequence);
    out.writeStructBegin("result");
    if (kind == Fault::Kind::MissingField) {
        out.writeFieldBegin("success", protocol::T_STRUCT, 0);
        out.writeStructBegin("response");
        out.writeFieldStop();
        out.writeStructEnd();
        out.writeFieldEnd();
    } else if (kind == Fault::Kind::WrongType) {
        out.writeByte(kNoSuchType);
        out.writeI16(0);
        out.writeI32(0);
    }
    out.writeFieldStop();
    out.writeStructEnd();
    out.writeMessageEnd();
}

// The reply as made, but numbered as no call was: the strict header holds the version word, the
// name's length and the name before the sequence number.
void WriteRenumbered(const std::string& call, int32_t sequence, const uint8_t* bytes, uint32_t size,
                     protocol::TProtocol& out) {
    std::string copy(reinterpret_cast<const char*>(bytes), size);
    const size_t at = 8 + call.size();
    const uint32_t other = static_cast<uint32_t>(sequence) + 1;
    for (size_t i = 0; i < 4 && at + i < copy.size(); ++i) {
        copy[at + i] = static_cast<char>(other >> (24 - 8 * i));
    }
    out.getTransport()->write(reinterpret_cast<const uint8_t*>(copy.data()), size);
}

}  // namespace

void ReplyFaultWriter::Write(const Fault& fault, const std::string& call, int32_t sequence,
                             apache::thrift::transport::TMemoryBuffer& reply, protocol::TProtocol& out) {
    switch (fault.kind) {
    case Fault::Kind::MissingField:
    case Fault::Kind::WrongType:
    case Fault::Kind::WrongName:
        WriteMalformed(fault.kind, call, sequence, out);
        break;
    default: {
        uint8_t* bytes = nullptr;
        uint32_t size = 0;
        reply.getBuffer(&bytes, &size);
        if (fault.kind == Fault::Kind::WrongSequence) {
            WriteRenumbered(call, sequence, bytes, size, out);
            break;
        }
        out.getTransport()->write(bytes, size);
        // A copy without delay leaves with the reply, so that it arrives as the reply's trailing bytes.
        if (fault.kind == Fault::Kind::DuplicateReply && fault.amount == 0) {
            out.getTransport()->write(bytes, size);
        }
        break;
    }
    }
    out.getTransport()->writeEnd();
    out.getTransport()->flush();
}

}  // namespace Orvex::TestServer
