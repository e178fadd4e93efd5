// SOHS2HttpCxn: a HiveServer2 connection over HTTP that opens its real connection at the first call
// and, on HDInsight, replaces it before the service's per-connection request limit is reached.
#pragma once

#include <cstdint>

#include "Driver/Core/SOHiveCxnFactory.h"
#include "Support/AutoPtr.h"
#include "TCLIService.h"

namespace Orvex::SparkODBC {

class SOTCLIServiceThreadSafeClient;
struct SOConnectionSettings;

class SOHS2HttpCxn : public apache::hive::service::cli::thrift::TCLIServiceIf {
public:
    // Sends nothing yet. The settings and the factory are borrowed and must outlive the connection.
    SOHS2HttpCxn(const SOConnectionSettings& settings, SOHiveCxnFactory& factory,
                 const SOHiveCxnFactory::Endpoint& endpoint);
    ~SOHS2HttpCxn() override;
    SOHS2HttpCxn(const SOHS2HttpCxn&) = delete;
    SOHS2HttpCxn& operator=(const SOHS2HttpCxn&) = delete;

    // Each call goes to the inner connection, opened first when there is none; errors pass through, but
    // for a transport failure of that opening, which is a SORequestNotSentException.
    void OpenSession(apache::hive::service::cli::thrift::TOpenSessionResp& reply,
                     const apache::hive::service::cli::thrift::TOpenSessionReq& request) override;
    void CloseSession(apache::hive::service::cli::thrift::TCloseSessionResp& reply,
                      const apache::hive::service::cli::thrift::TCloseSessionReq& request) override;
    void GetInfo(apache::hive::service::cli::thrift::TGetInfoResp& reply,
                 const apache::hive::service::cli::thrift::TGetInfoReq& request) override;
    void Compile(apache::hive::service::cli::thrift::TCompileResp& reply,
                 const apache::hive::service::cli::thrift::TCompileReq& request) override;
    void ExecuteStatement(apache::hive::service::cli::thrift::TExecuteStatementResp& reply,
                          const apache::hive::service::cli::thrift::TExecuteStatementReq& request) override;
    void GetTypeInfo(apache::hive::service::cli::thrift::TGetTypeInfoResp& reply,
                     const apache::hive::service::cli::thrift::TGetTypeInfoReq& request) override;
    void GetCatalogs(apache::hive::service::cli::thrift::TGetCatalogsResp& reply,
                     const apache::hive::service::cli::thrift::TGetCatalogsReq& request) override;
    void GetSchemas(apache::hive::service::cli::thrift::TGetSchemasResp& reply,
                    const apache::hive::service::cli::thrift::TGetSchemasReq& request) override;
    void GetTables(apache::hive::service::cli::thrift::TGetTablesResp& reply,
                   const apache::hive::service::cli::thrift::TGetTablesReq& request) override;
    void GetTableTypes(apache::hive::service::cli::thrift::TGetTableTypesResp& reply,
                       const apache::hive::service::cli::thrift::TGetTableTypesReq& request) override;
    void GetColumns(apache::hive::service::cli::thrift::TGetColumnsResp& reply,
                    const apache::hive::service::cli::thrift::TGetColumnsReq& request) override;
    void GetFunctions(apache::hive::service::cli::thrift::TGetFunctionsResp& reply,
                      const apache::hive::service::cli::thrift::TGetFunctionsReq& request) override;
    void GetOperationStatus(
        apache::hive::service::cli::thrift::TGetOperationStatusResp& reply,
        const apache::hive::service::cli::thrift::TGetOperationStatusReq& request) override;
    void CancelOperation(apache::hive::service::cli::thrift::TCancelOperationResp& reply,
                         const apache::hive::service::cli::thrift::TCancelOperationReq& request) override;
    void CloseOperation(apache::hive::service::cli::thrift::TCloseOperationResp& reply,
                        const apache::hive::service::cli::thrift::TCloseOperationReq& request) override;
    void GetResultSetMetadata(
        apache::hive::service::cli::thrift::TGetResultSetMetadataResp& reply,
        const apache::hive::service::cli::thrift::TGetResultSetMetadataReq& request) override;
    void FetchResults(apache::hive::service::cli::thrift::TFetchResultsResp& reply,
                      const apache::hive::service::cli::thrift::TFetchResultsReq& request) override;
    void GetDelegationToken(
        apache::hive::service::cli::thrift::TGetDelegationTokenResp& reply,
        const apache::hive::service::cli::thrift::TGetDelegationTokenReq& request) override;
    void CancelDelegationToken(
        apache::hive::service::cli::thrift::TCancelDelegationTokenResp& reply,
        const apache::hive::service::cli::thrift::TCancelDelegationTokenReq& request) override;
    void RenewDelegationToken(
        apache::hive::service::cli::thrift::TRenewDelegationTokenResp& reply,
        const apache::hive::service::cli::thrift::TRenewDelegationTokenReq& request) override;

    // Opens the inner connection now, as the first call would; a transport failure of the opening is a
    // SORequestNotSentException.
    void Open();

    // Whether the inner connection was closed, by the server or after a failed call; false before it
    // opened. Only for a connection that no one uses meanwhile (one in the pool).
    bool PeerClosed() const;

private:
    SOTCLIServiceThreadSafeClient& GetInnerCxn();

    const SOConnectionSettings& m_settings;
    SOHiveCxnFactory& m_factory;
    SOHiveCxnFactory::Endpoint m_endpoint;
    Support::AutoPtr<SOTCLIServiceThreadSafeClient> m_innerCxn;
    // Advanced by the HTTP transport for every request it sends over the inner connection.
    uint16_t m_requestCounter = 0;
};

}  // namespace Orvex::SparkODBC
