#include "TestServer/UnknownProtocolWriter.h"

#include <cstring>

namespace Orvex::TestServer {

UnknownProtocolWriter::UnknownProtocolWriter(std::shared_ptr<apache::thrift::protocol::TProtocol> protocol)
    : TProtocolDecorator(std::move(protocol)) {}

uint32_t UnknownProtocolWriter::writeFieldBegin_virt(const char* name,
                                                     const apache::thrift::protocol::TType fieldType,
                                                     const int16_t fieldId) {
    // Generated writers name their fields; only TOpenSessionResp has this one.
    m_versionNext =
        fieldType == apache::thrift::protocol::T_I32 && std::strcmp(name, "serverProtocolVersion") == 0;
    return TProtocolDecorator::writeFieldBegin_virt(name, fieldType, fieldId);
}

uint32_t UnknownProtocolWriter::writeI32_virt(const int32_t i32) {
    const bool replace = m_versionNext;
    m_versionNext = false;
    return TProtocolDecorator::writeI32_virt(replace ? kUnknownVersion : i32);
}

}  // namespace Orvex::TestServer
