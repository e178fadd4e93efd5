// ReplyFaultWriter: sends a call's reply as a reply fault has it: spoiled, or as it was made.
#pragma once

#include <cstdint>
#include <string>

#include "TestServer/Fault.h"

namespace apache::thrift::protocol {
class TProtocol;
}
namespace apache::thrift::transport {
class TMemoryBuffer;
}

namespace Orvex::TestServer {

class ReplyFaultWriter {
public:
    // `reply` holds the reply the call made; unless the fault spoils it, it leaves as it is.
    static void Write(const Fault& fault, const std::string& call, int32_t sequence,
                      apache::thrift::transport::TMemoryBuffer& reply,
                      apache::thrift::protocol::TProtocol& out);
};

}  // namespace Orvex::TestServer
