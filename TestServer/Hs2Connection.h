// Hs2Connection: the HiveServer2 calls of one client connection, over the shared backend.
#pragma once

#include <memory>

#include "TCLIService.h"
#include "TestServer/Hs2Backend.h"
#include "TestServer/ReplyFaults.h"

namespace apache::thrift::transport {
class TTransport;
}

namespace Orvex::TestServer {

class Hs2Connection : public hs2::TCLIServiceIf {
public:
    // `client` is the connection's socket, which a fault may close under the reply; a statement's
    // reply fault is armed in `faults`.
    Hs2Connection(Hs2Backend& backend, std::shared_ptr<apache::thrift::transport::TTransport> client,
                  std::shared_ptr<ReplyFaults> faults);

    void OpenSession(hs2::TOpenSessionResp& resp, const hs2::TOpenSessionReq& req) override;
    void CloseSession(hs2::TCloseSessionResp& resp, const hs2::TCloseSessionReq& req) override;
    void GetInfo(hs2::TGetInfoResp& resp, const hs2::TGetInfoReq& req) override;
    void Compile(hs2::TCompileResp& resp, const hs2::TCompileReq& req) override;
    void ExecuteStatement(hs2::TExecuteStatementResp& resp, const hs2::TExecuteStatementReq& req) override;
    void GetTypeInfo(hs2::TGetTypeInfoResp& resp, const hs2::TGetTypeInfoReq& req) override;
    void GetCatalogs(hs2::TGetCatalogsResp& resp, const hs2::TGetCatalogsReq& req) override;
    void GetSchemas(hs2::TGetSchemasResp& resp, const hs2::TGetSchemasReq& req) override;
    void GetTables(hs2::TGetTablesResp& resp, const hs2::TGetTablesReq& req) override;
    void GetTableTypes(hs2::TGetTableTypesResp& resp, const hs2::TGetTableTypesReq& req) override;
    void GetColumns(hs2::TGetColumnsResp& resp, const hs2::TGetColumnsReq& req) override;
    void GetFunctions(hs2::TGetFunctionsResp& resp, const hs2::TGetFunctionsReq& req) override;
    void GetOperationStatus(hs2::TGetOperationStatusResp& resp,
                            const hs2::TGetOperationStatusReq& req) override;
    void CancelOperation(hs2::TCancelOperationResp& resp, const hs2::TCancelOperationReq& req) override;
    void CloseOperation(hs2::TCloseOperationResp& resp, const hs2::TCloseOperationReq& req) override;
    void GetResultSetMetadata(hs2::TGetResultSetMetadataResp& resp,
                              const hs2::TGetResultSetMetadataReq& req) override;
    void FetchResults(hs2::TFetchResultsResp& resp, const hs2::TFetchResultsReq& req) override;
    void GetDelegationToken(hs2::TGetDelegationTokenResp& resp,
                            const hs2::TGetDelegationTokenReq& req) override;
    void CancelDelegationToken(hs2::TCancelDelegationTokenResp& resp,
                               const hs2::TCancelDelegationTokenReq& req) override;
    void RenewDelegationToken(hs2::TRenewDelegationTokenResp& resp,
                              const hs2::TRenewDelegationTokenReq& req) override;

    // Called after a block was sent: produces the next block's rows while the client reads this one.
    void ReadAhead(const hs2::TFetchResultsReq& req);

private:
    // Runs a statement as ExecuteStatement and Compile do; fills the status and the handle.
    void Execute(hs2::TStatus& status, hs2::TOperationHandle& handle, bool& handleSet,
                 const hs2::TSessionHandle& sessionHandle, std::string statement,
                 const std::map<std::string, std::string>& overlay, bool async);
    // Starts a catalog operation whose rows `work` makes.
    template <class Resp>
    void StartCatalog(Resp& resp, const hs2::TSessionHandle& sessionHandle, hs2::TOperationType::type type,
                      Operation::Work work);
    // Closes the socket so that the reply to the current call never arrives.
    void Drop();

    Hs2Backend& m_backend;
    std::shared_ptr<apache::thrift::transport::TTransport> m_client;
    std::shared_ptr<ReplyFaults> m_faults;
    // The drop-mid-fetch fault, armed by a statement: the operation and the rows to deliver first.
    std::string m_dropOperation;
    int64_t m_dropAfterRows = 0;
    // The block-columns fault: the operation, the rows to deliver whole first, the columns after them.
    std::string m_widthOperation;
    int64_t m_widthAfterRows = 0;
    int64_t m_width = 0;
    // The slow-fetch fault: the operation whose fetches wait, and for how long.
    std::string m_slowFetchOperation;
    int64_t m_slowFetchMilliseconds = 0;
    // The no-columns fault: the operation described without its columns.
    std::string m_noColumnsOperation;
};

}  // namespace Orvex::TestServer
