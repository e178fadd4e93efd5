// Hs2Processor: the HiveServer2 processor of one connection. FetchResults replies are built in a
// block that lives as long as the connection, so that streaming a large result reuses its buffers
// instead of allocating every value of every block anew; every other call is the generated one.
#pragma once

#include <memory>
#include <string>

#include "TCLIService.h"

namespace Orvex::TestServer {

class Hs2Connection;

class Hs2Processor : public apache::hive::service::cli::thrift::TCLIServiceProcessor {
public:
    explicit Hs2Processor(std::shared_ptr<Hs2Connection> connection);

protected:
    bool dispatchCall(apache::thrift::protocol::TProtocol* in, apache::thrift::protocol::TProtocol* out,
                      const std::string& name, int32_t sequence, void* callContext) override;

private:
    std::shared_ptr<Hs2Connection> m_connection;
    apache::hive::service::cli::thrift::TCLIService_FetchResults_result m_fetch;
};

}  // namespace Orvex::TestServer
