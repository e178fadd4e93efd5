// SOTCLIQueryContext: the query context of HiveServer2 statements: the requests and replies of its
// execution, result schema and fetches.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

#include "Driver/Core/SOHS2BackendCxn.h"
#include "Driver/Core/SOHiveQueryContext.h"
#include "Support/AutoPtr.h"
#include "TCLIService.h"

namespace Orvex::SparkODBC {

class SOTCLIQueryContext : public SOHiveQueryContext {
public:
    // The connection slot is the owning client's; the context closes its operation through whatever
    // connection the client holds when the context is deleted.
    SOTCLIQueryContext(const std::string& statement, const std::atomic<bool>* cancelFlag, bool noResult,
                       SOResultBuffer* holder, const std::string* untranslated, int32_t rowsPerBlock,
                       Support::AutoPtr<SOHS2BackendCxn>* connection);
    // Closes the server operation of an executed context; every failure is ignored.
    ~SOTCLIQueryContext() override;

    const std::string& GetQuery() const override { return executeRequest.statement; }

    // The statement, an empty configuration overlay that is always sent, and runAsync false (sent).
    apache::hive::service::cli::thrift::TExecuteStatementReq executeRequest;
    apache::hive::service::cli::thrift::TExecuteStatementResp executeResponse;
    apache::hive::service::cli::thrift::TGetResultSetMetadataReq metadataRequest;
    // Fetched once after execution and kept.
    Support::AutoPtr<apache::hive::service::cli::thrift::TGetResultSetMetadataResp> metadataResponse;
    // FETCH_NEXT of the rows per block; its operation handle is the execution's.
    apache::hive::service::cli::thrift::TFetchResultsReq fetchRequest;
    Support::AutoPtr<SOHS2BackendCxn>* connectionSlot;
    // While the statement executes, the end of its query time-out; time_point::max() without one.
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
};

}  // namespace Orvex::SparkODBC
