// What the client's protocol reads as the answer to the call it sent: the call's own reply, past late
// copies of earlier replies; never a reply of another number, nor bytes that are no reply.
#include "Driver/ThriftExtension/TEReplyCheckingProtocol.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <thrift/TApplicationException.h>
#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/protocol/TProtocolException.h>
#include <thrift/transport/TBufferTransports.h>

namespace Orvex::ThriftExtension {
namespace {

namespace protocol = apache::thrift::protocol;
using apache::thrift::TApplicationException;
using apache::thrift::transport::TMemoryBuffer;

struct Message {
    std::string name;
    protocol::TMessageType type;
    int32_t sequence;
};

// A reply as a server writes it: the header, then a result holding one string field.
void WriteMessage(TMemoryBuffer& into, const Message& message, const std::string& value) {
    protocol::TBinaryProtocol out(std::shared_ptr<TMemoryBuffer>(&into, [](TMemoryBuffer*) {}));
    out.writeMessageBegin(message.name, message.type, message.sequence);
    out.writeStructBegin("result");
    out.writeFieldBegin("success", protocol::T_STRING, 0);
    out.writeString(value);
    out.writeFieldEnd();
    out.writeFieldStop();
    out.writeStructEnd();
    out.writeMessageEnd();
}

// The client, after it sent `calls` calls to "Fetch", reads one reply and its value from what the
// server sent; the value, or what the read threw.
std::string ReadAnswer(const std::vector<std::pair<Message, std::string>>& sent, int calls) {
    auto buffer = std::make_shared<TMemoryBuffer>();
    TEReplyCheckingProtocol checking(buffer, 1 << 20, 1 << 20);
    // As the generated client calls it: through the base, whose calls are virtual.
    protocol::TProtocol& client = checking;
    for (int i = 0; i < calls; ++i) {
        client.writeMessageBegin("Fetch", protocol::T_CALL, 0);
        client.writeMessageEnd();
    }
    buffer->resetBuffer();
    for (const auto& [message, value] : sent) {
        WriteMessage(*buffer, message, value);
    }
    try {
        std::string name;
        protocol::TMessageType type;
        int32_t sequence = 0;
        client.readMessageBegin(name, type, sequence);
        std::string fieldName;
        protocol::TType fieldType;
        int16_t field = 0;
        std::string value;
        client.readStructBegin(fieldName);
        client.readFieldBegin(fieldName, fieldType, field);
        client.readString(value);
        return value;
    } catch (const TApplicationException& e) {
        return std::string("application: ") + e.what();
    } catch (const protocol::TProtocolException& e) {
        return std::string("protocol: ") + e.what();
    }
}

TEST(TEReplyCheckingProtocol, ReadsTheCallsOwnReplyPastLateCopiesOfEarlierOnes) {
    const Message own{"Fetch", protocol::T_REPLY, 3};
    const struct Case {
        const char* name;
        std::vector<std::pair<Message, std::string>> sent;
        std::string expected;
    } cases[] = {
        {"Own", {{own, "three"}}, "three"},
        {"CopyOfTheLastReply", {{{"Fetch", protocol::T_REPLY, 2}, "two"}, {own, "three"}}, "three"},
        {"CopiesOfAnotherCallsReplies",
         {{{"Close", protocol::T_REPLY, 1}, "one"},
          {{"Close", protocol::T_EXCEPTION, 2}, "two"},
          {own, "three"}},
         "three"},
        {"NumberOfNoCallYet",
         {{{"Fetch", protocol::T_REPLY, 4}, "four"}},
         "application: The server answered Fetch (call 3) with a reply numbered 4"},
        {"NumberOfNoCall",
         {{{"Fetch", protocol::T_REPLY, 0}, "zero"}},
         "application: The server answered Fetch (call 3) with a reply numbered 0"},
        {"OwnNumberOtherName",
         {{{"Close", protocol::T_REPLY, 3}, "three"}},
         "application: The server answered Fetch with a reply to Close"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadAnswer(c.sent, 3), c.expected);
    }
}

TEST(TEReplyCheckingProtocol, BytesThatAreNoReplyFailTheCallSayingSo) {
    for (const std::string& bytes :
         {std::string("\x80\x02\x00\x02", 4), std::string("HTTP/1.1 400 Bad Request\r\n")}) {
        SCOPED_TRACE(bytes);
        auto buffer = std::make_shared<TMemoryBuffer>();
        TEReplyCheckingProtocol checking(buffer, 1 << 20, 1 << 20);
        protocol::TProtocol& client = checking;
        client.writeMessageBegin("Fetch", protocol::T_CALL, 0);
        buffer->resetBuffer();
        buffer->write(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
        std::string name;
        protocol::TMessageType type;
        int32_t sequence = 0;
        try {
            client.readMessageBegin(name, type, sequence);
            ADD_FAILURE() << "read as a reply";
        } catch (const protocol::TProtocolException& e) {
            EXPECT_EQ(std::string(e.what()).rfind(
                          "The server answered Fetch with bytes that are not a Thrift reply", 0),
                      0u)
                << e.what();
        }
    }
}

}  // namespace
}  // namespace Orvex::ThriftExtension
