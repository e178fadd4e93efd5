#include "TestServer/Hs2Processor.h"

#include <thrift/TApplicationException.h>

#include "TestServer/Hs2Connection.h"

namespace Orvex::TestServer {

namespace {

namespace hs2 = apache::hive::service::cli::thrift;
namespace protocol = apache::thrift::protocol;

// Clears what a reply says while the block keeps its buffers.
void Reset(hs2::TFetchResultsResp& resp) {
    resp.status = hs2::TStatus();
    resp.hasMoreRows = false;
    resp.__isset = hs2::_TFetchResultsResp__isset();
    resp.results.startRowOffset = 0;
    resp.results.rows.clear();
    resp.results.__isset.columns = false;
}

}  // namespace

Hs2Processor::Hs2Processor(std::shared_ptr<Hs2Connection> connection)
    : TCLIServiceProcessor(connection), m_connection(std::move(connection)) {}

bool Hs2Processor::dispatchCall(protocol::TProtocol* in, protocol::TProtocol* out, const std::string& name,
                                int32_t sequence, void* callContext) {
    if (name != "FetchResults") {
        return TCLIServiceProcessor::dispatchCall(in, out, name, sequence, callContext);
    }
    hs2::TCLIService_FetchResults_args args;
    args.read(in);
    in->readMessageEnd();
    in->getTransport()->readEnd();
    Reset(m_fetch.success);
    try {
        m_connection->FetchResults(m_fetch.success, args.req);
    } catch (const std::exception& error) {
        apache::thrift::TApplicationException exception(error.what());
        out->writeMessageBegin("FetchResults", protocol::T_EXCEPTION, sequence);
        exception.write(out);
        out->writeMessageEnd();
        out->getTransport()->writeEnd();
        out->getTransport()->flush();
        return true;
    }
    m_fetch.__isset.success = true;
    out->writeMessageBegin("FetchResults", protocol::T_REPLY, sequence);
    m_fetch.write(out);
    out->writeMessageEnd();
    out->getTransport()->writeEnd();
    out->getTransport()->flush();
    if (m_fetch.success.status.statusCode == hs2::TStatusCode::SUCCESS_STATUS &&
        m_fetch.success.hasMoreRows) {
        m_connection->ReadAhead(args.req);
    }
    return true;
}

}  // namespace Orvex::TestServer
