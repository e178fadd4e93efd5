#include "Driver/ThriftExtension/TEBufferedTransport.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <thrift/TConfiguration.h>
#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TBufferTransports.h>
#include <thrift/transport/TTransportException.h>
#include <thrift/transport/TVirtualTransport.h>

namespace Orvex::ThriftExtension {
namespace {

using apache::thrift::TConfiguration;
using apache::thrift::protocol::TBinaryProtocol;
using apache::thrift::transport::TMemoryBuffer;
using apache::thrift::transport::TTransport;
using apache::thrift::transport::TTransportException;

constexpr int kBufferedTransportLimit = 4096;
constexpr uint32_t kBufferedTransportBufferBytes = 1024;

// Counts what it reads against the limit and starts afresh at a message's end, as the SASL layer
// below a buffered connection does.
class BufferedTransportCountingLayer
    : public apache::thrift::transport::TVirtualTransport<BufferedTransportCountingLayer> {
public:
    BufferedTransportCountingLayer(std::shared_ptr<TTransport> below, std::shared_ptr<TConfiguration> config)
        : TVirtualTransport(std::move(config)), m_below(std::move(below)) {}
    bool isOpen() const override { return true; }
    uint32_t read(uint8_t* buffer, uint32_t length) {
        const uint32_t got = m_below->read(buffer, length);
        countConsumedMessageBytes(got);
        return got;
    }
    uint32_t readEnd() override {
        resetConsumedMessageSize();
        return 0;
    }

private:
    std::shared_ptr<TTransport> m_below;
};

// The bytes of `count` replies, each `strings` strings of `size` bytes; strings that fit the buffer are
// the ones Thrift borrows, and so counts.
std::shared_ptr<TMemoryBuffer> BufferedTransportReplies(int count, int strings, size_t size,
                                                        std::shared_ptr<TConfiguration> config) {
    auto out = std::make_shared<TMemoryBuffer>();
    TBinaryProtocol writer(out);
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < strings; ++j) {
            writer.writeString(std::string(size, static_cast<char>('a' + i % 26)));
        }
    }
    auto in = std::make_shared<TMemoryBuffer>(config);
    in->write(reinterpret_cast<const uint8_t*>(out->getBufferAsString().data()),
              static_cast<uint32_t>(out->available_read()));
    return in;
}

std::shared_ptr<TTransport> BufferedTransportBelow(bool countingLayer, std::shared_ptr<TMemoryBuffer> bytes,
                                                   std::shared_ptr<TConfiguration> config) {
    if (!countingLayer) {
        return bytes;
    }
    return std::make_shared<BufferedTransportCountingLayer>(std::move(bytes), std::move(config));
}

class TEBufferedTransportTest : public ::testing::TestWithParam<bool> {};

// A long-lived connection reads many times the per-message limit, one reply at a time.
TEST_P(TEBufferedTransportTest, CountsEachReplyOnItsOwn) {
    auto config = std::make_shared<TConfiguration>(kBufferedTransportLimit);
    constexpr int replies = 200;
    constexpr int strings = 4;
    constexpr size_t size = 700;
    auto transport = std::make_shared<TEBufferedTransport>(
        BufferedTransportBelow(GetParam(), BufferedTransportReplies(replies, strings, size, config), config),
        kBufferedTransportBufferBytes, config);
    TBinaryProtocol reader(transport);
    for (int i = 0; i < replies; ++i) {
        for (int j = 0; j < strings; ++j) {
            std::string value;
            ASSERT_NO_THROW(reader.readString(value)) << "reply " << i;
            ASSERT_EQ(value, std::string(size, static_cast<char>('a' + i % 26)));
        }
        transport->readEnd();
    }
}

// The limit still holds for one message.
TEST_P(TEBufferedTransportTest, RefusesOneReplyAboveTheLimit) {
    auto config = std::make_shared<TConfiguration>(kBufferedTransportLimit);
    auto transport = std::make_shared<TEBufferedTransport>(
        BufferedTransportBelow(GetParam(), BufferedTransportReplies(1, 100, 100, config), config),
        kBufferedTransportBufferBytes, config);
    TBinaryProtocol reader(transport);
    std::string value;
    EXPECT_THROW(
        {
            for (int i = 0; i < 100; ++i) {
                reader.readString(value);
            }
        },
        TTransportException);
}

INSTANTIATE_TEST_SUITE_P(Below, TEBufferedTransportTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("CountingLayer") : std::string("Plain");
                         });

}  // namespace
}  // namespace Orvex::ThriftExtension
