// SOTCLIServiceThreadSafeClient: one HiveServer2 connection; every RPC runs under the connection's
// lock, with profile lines at trace level and the main request fields at debug level.
#pragma once

#include <functional>
#include <memory>

#include "Driver/ThriftExtension/TEStreamGuard.h"
#include "Support/AutoPtr.h"
#include "Support/CriticalSection.h"
#include "TCLIService.h"

namespace apache::thrift::transport {
class TSocket;
}

namespace Orvex::Support {
class ILogger;
}  // namespace Orvex::Support

namespace Orvex::SparkODBC {

class SOTCLIServiceThreadSafeClient : public virtual apache::hive::service::cli::thrift::TCLIServiceIf {
public:
    // What one opening of the connection makes: the client over its open transport, and the socket that
    // transport talks over (null where unknown).
    struct Link {
        Support::AutoPtr<apache::hive::service::cli::thrift::TCLIServiceIf> client;
        std::shared_ptr<apache::thrift::transport::TSocket> socket;
    };
    using Opener = std::function<Link()>;

    // Opens the connection through `open`, and again whenever a request could not leave over the
    // connection it had; the logger is borrowed and must outlive this object. Errors of opening
    // propagate. socketTimeoutMilliseconds (0: for ever) is the connection's own time-out, which each
    // call gets as SOCallTimeout cuts it.
    SOTCLIServiceThreadSafeClient(Opener open, Support::ILogger* log, int socketTimeoutMilliseconds = 0);
    // Over the given client, which is never opened anew, and whose socket is unknown: its calls go
    // over it unchecked and with the socket's own time-out.
    SOTCLIServiceThreadSafeClient(Support::AutoPtr<apache::hive::service::cli::thrift::TCLIServiceIf> client,
                                  Support::ILogger* log);
    ~SOTCLIServiceThreadSafeClient() override;

    SOTCLIServiceThreadSafeClient(const SOTCLIServiceThreadSafeClient&) = delete;
    SOTCLIServiceThreadSafeClient& operator=(const SOTCLIServiceThreadSafeClient&) = delete;

    // Exceptions of the wrapped client reach the caller unchanged, after the lock was left. A request
    // that never left (the connection was closed, the server closed it or sent bytes no call asked
    // for, or the transport failed while the request was written) goes once more over a connection
    // opened anew; when that fails too, the failure is a SORequestNotSentException, so that a caller
    // knows the request may be sent again. A TLS refusal, met on any opening or first use, is the
    // ErrorException naming it. The closes and the cancel are short calls (SOCallTimeout).
    void OpenSession(apache::hive::service::cli::thrift::TOpenSessionResp& out_resp,
                     const apache::hive::service::cli::thrift::TOpenSessionReq& in_req) override;
    void CloseSession(apache::hive::service::cli::thrift::TCloseSessionResp& out_resp,
                      const apache::hive::service::cli::thrift::TCloseSessionReq& in_req) override;
    void GetInfo(apache::hive::service::cli::thrift::TGetInfoResp& out_resp,
                 const apache::hive::service::cli::thrift::TGetInfoReq& in_req) override;
    void Compile(apache::hive::service::cli::thrift::TCompileResp& out_resp,
                 const apache::hive::service::cli::thrift::TCompileReq& in_req) override;
    void ExecuteStatement(apache::hive::service::cli::thrift::TExecuteStatementResp& out_resp,
                          const apache::hive::service::cli::thrift::TExecuteStatementReq& in_req) override;
    void GetTypeInfo(apache::hive::service::cli::thrift::TGetTypeInfoResp& out_resp,
                     const apache::hive::service::cli::thrift::TGetTypeInfoReq& in_req) override;
    void GetCatalogs(apache::hive::service::cli::thrift::TGetCatalogsResp& out_resp,
                     const apache::hive::service::cli::thrift::TGetCatalogsReq& in_req) override;
    void GetSchemas(apache::hive::service::cli::thrift::TGetSchemasResp& out_resp,
                    const apache::hive::service::cli::thrift::TGetSchemasReq& in_req) override;
    void GetTables(apache::hive::service::cli::thrift::TGetTablesResp& out_resp,
                   const apache::hive::service::cli::thrift::TGetTablesReq& in_req) override;
    void GetTableTypes(apache::hive::service::cli::thrift::TGetTableTypesResp& out_resp,
                       const apache::hive::service::cli::thrift::TGetTableTypesReq& in_req) override;
    void GetColumns(apache::hive::service::cli::thrift::TGetColumnsResp& out_resp,
                    const apache::hive::service::cli::thrift::TGetColumnsReq& in_req) override;
    void GetFunctions(apache::hive::service::cli::thrift::TGetFunctionsResp& out_resp,
                      const apache::hive::service::cli::thrift::TGetFunctionsReq& in_req) override;
    void GetOperationStatus(
        apache::hive::service::cli::thrift::TGetOperationStatusResp& out_resp,
        const apache::hive::service::cli::thrift::TGetOperationStatusReq& in_req) override;
    void CancelOperation(apache::hive::service::cli::thrift::TCancelOperationResp& out_resp,
                         const apache::hive::service::cli::thrift::TCancelOperationReq& in_req) override;
    void CloseOperation(apache::hive::service::cli::thrift::TCloseOperationResp& out_resp,
                        const apache::hive::service::cli::thrift::TCloseOperationReq& in_req) override;
    void GetResultSetMetadata(
        apache::hive::service::cli::thrift::TGetResultSetMetadataResp& out_resp,
        const apache::hive::service::cli::thrift::TGetResultSetMetadataReq& in_req) override;
    void FetchResults(apache::hive::service::cli::thrift::TFetchResultsResp& out_resp,
                      const apache::hive::service::cli::thrift::TFetchResultsReq& in_req) override;
    void GetDelegationToken(
        apache::hive::service::cli::thrift::TGetDelegationTokenResp& out_resp,
        const apache::hive::service::cli::thrift::TGetDelegationTokenReq& in_req) override;
    void CancelDelegationToken(
        apache::hive::service::cli::thrift::TCancelDelegationTokenResp& out_resp,
        const apache::hive::service::cli::thrift::TCancelDelegationTokenReq& in_req) override;
    void RenewDelegationToken(
        apache::hive::service::cli::thrift::TRenewDelegationTokenResp& out_resp,
        const apache::hive::service::cli::thrift::TRenewDelegationTokenReq& in_req) override;

    // Whether the server closed the connection while it was idle; false without a known socket. Only
    // for a connection that no one uses meanwhile (one in the pool).
    bool PeerClosed() const;

private:
    // Runs one call of the wrapped client under the lock, with the socket time-out SOCallTimeout gives
    // it, between the two profile lines, then brings the reply's enumeration fields into range.
    template <class Resp, class Call>
    void Locked(const char* in_function, Resp& out_resp, Call&& in_call, bool shortCall = false);
    // Makes the link the one calls go over.
    void Use(Link link);

    // Empty for a client that is never opened anew.
    Opener m_open;
    Support::AutoPtr<apache::hive::service::cli::thrift::TCLIServiceIf> m_client;
    // The wrapped client when it is the generated one, whose sending and receiving halves can be told
    // apart; borrowed from m_client.
    apache::hive::service::cli::thrift::TCLIServiceClient* m_generated = nullptr;
    Support::CriticalSection m_lock;
    Support::ILogger* m_log;
    std::shared_ptr<apache::thrift::transport::TSocket> m_socket;
    int m_socketTimeoutMilliseconds;
    ThriftExtension::TEStreamGuard m_stream;
};

}  // namespace Orvex::SparkODBC
