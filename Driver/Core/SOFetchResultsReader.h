// SOFetchResultsReader: the decoder of a FetchResults reply from a HiveServer2 server, which refills the
// value lists of a response that held an earlier block instead of allocating them again.
#pragma once

#include "TCLIService_types.h"

namespace apache::thrift::protocol {
class TProtocol;
}  // namespace apache::thrift::protocol

namespace Orvex::SparkODBC {

class SOFetchResultsReader {
public:
    // Reads the reply message of a FetchResults call. The response ends up as a fresh decode would
    // leave it; its column lists only lend their storage. Throws the server's TApplicationException,
    // TApplicationException for a reply that is not FetchResults' or carries no result, and the
    // protocol's and transport's exceptions; the response is then unusable until refilled.
    static void ReadReply(apache::thrift::protocol::TProtocol& in_protocol,
                          apache::hive::service::cli::thrift::TFetchResultsResp& io_response);

    // The response structure alone, as ReadReply reads it.
    static void ReadResponse(apache::thrift::protocol::TProtocol& in_protocol,
                             apache::hive::service::cli::thrift::TFetchResultsResp& io_response);
};

}  // namespace Orvex::SparkODBC
