// UnknownProtocolWriter: an output protocol that writes every agreed protocol version as one no
// client knows. The version is an enum in the generated code, which cannot hold such a value, so the
// fault is made on the wire.
#pragma once

#include <cstdint>
#include <memory>

#include <thrift/protocol/TProtocolDecorator.h>

namespace Orvex::TestServer {

class UnknownProtocolWriter : public apache::thrift::protocol::TProtocolDecorator {
public:
    static constexpr int32_t kUnknownVersion = 99;

    explicit UnknownProtocolWriter(std::shared_ptr<apache::thrift::protocol::TProtocol> protocol);

    uint32_t writeFieldBegin_virt(const char* name, const apache::thrift::protocol::TType fieldType,
                                  const int16_t fieldId) override;
    uint32_t writeI32_virt(const int32_t i32) override;

private:
    bool m_versionNext = false;
};

}  // namespace Orvex::TestServer
