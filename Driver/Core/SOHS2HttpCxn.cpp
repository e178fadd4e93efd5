#include "Driver/Core/SOHS2HttpCxn.h"

#include "Driver/Core/SOConnectionSettings.h"
#include "Driver/Core/SORequestNotSentException.h"
#include "Driver/Core/SOTCLIServiceThreadSafeClient.h"

namespace Orvex::SparkODBC {

namespace hs2 = apache::hive::service::cli::thrift;

namespace {

// HDInsight's gateway serves a limited number of requests per HTTP connection.
constexpr uint16_t HDINSIGHT_MAX_REQUESTS = 446;

}  // namespace

SOHS2HttpCxn::SOHS2HttpCxn(const SOConnectionSettings& settings, SOHiveCxnFactory& factory,
                           const SOHiveCxnFactory::Endpoint& endpoint)
    : m_settings(settings), m_factory(factory), m_endpoint(endpoint) {}

SOHS2HttpCxn::~SOHS2HttpCxn() = default;

bool SOHS2HttpCxn::PeerClosed() const {
    return m_innerCxn != nullptr && m_innerCxn->PeerClosed();
}

void SOHS2HttpCxn::Open() {
    GetInnerCxn();
}

SOTCLIServiceThreadSafeClient& SOHS2HttpCxn::GetInnerCxn() {
    if (m_settings.m_isHDInsight && m_requestCounter >= HDINSIGHT_MAX_REQUESTS) {
        // The new connection counts its requests from 0.
        m_innerCxn.reset();
    }
    if (m_innerCxn == nullptr) {
        try {
            m_innerCxn = m_factory.CreateHS2HttpCxn(m_endpoint, &m_requestCounter);
        } catch (const apache::thrift::transport::TTransportException& failed) {
            // Nothing was sent: the caller may send the request elsewhere (where a server discovery
            // finds, when this server is gone).
            throw SORequestNotSentException(failed);
        }
    }
    return *m_innerCxn;
}

void SOHS2HttpCxn::OpenSession(hs2::TOpenSessionResp& reply, const hs2::TOpenSessionReq& request) {
    GetInnerCxn().OpenSession(reply, request);
}

void SOHS2HttpCxn::CloseSession(hs2::TCloseSessionResp& reply, const hs2::TCloseSessionReq& request) {
    GetInnerCxn().CloseSession(reply, request);
}

void SOHS2HttpCxn::GetInfo(hs2::TGetInfoResp& reply, const hs2::TGetInfoReq& request) {
    GetInnerCxn().GetInfo(reply, request);
}

void SOHS2HttpCxn::Compile(hs2::TCompileResp& reply, const hs2::TCompileReq& request) {
    GetInnerCxn().Compile(reply, request);
}

void SOHS2HttpCxn::ExecuteStatement(hs2::TExecuteStatementResp& reply,
                                    const hs2::TExecuteStatementReq& request) {
    GetInnerCxn().ExecuteStatement(reply, request);
}

void SOHS2HttpCxn::GetTypeInfo(hs2::TGetTypeInfoResp& reply, const hs2::TGetTypeInfoReq& request) {
    GetInnerCxn().GetTypeInfo(reply, request);
}

void SOHS2HttpCxn::GetCatalogs(hs2::TGetCatalogsResp& reply, const hs2::TGetCatalogsReq& request) {
    GetInnerCxn().GetCatalogs(reply, request);
}

void SOHS2HttpCxn::GetSchemas(hs2::TGetSchemasResp& reply, const hs2::TGetSchemasReq& request) {
    GetInnerCxn().GetSchemas(reply, request);
}

void SOHS2HttpCxn::GetTables(hs2::TGetTablesResp& reply, const hs2::TGetTablesReq& request) {
    GetInnerCxn().GetTables(reply, request);
}

void SOHS2HttpCxn::GetTableTypes(hs2::TGetTableTypesResp& reply, const hs2::TGetTableTypesReq& request) {
    GetInnerCxn().GetTableTypes(reply, request);
}

void SOHS2HttpCxn::GetColumns(hs2::TGetColumnsResp& reply, const hs2::TGetColumnsReq& request) {
    GetInnerCxn().GetColumns(reply, request);
}

void SOHS2HttpCxn::GetFunctions(hs2::TGetFunctionsResp& reply, const hs2::TGetFunctionsReq& request) {
    GetInnerCxn().GetFunctions(reply, request);
}

void SOHS2HttpCxn::GetOperationStatus(hs2::TGetOperationStatusResp& reply,
                                      const hs2::TGetOperationStatusReq& request) {
    GetInnerCxn().GetOperationStatus(reply, request);
}

void SOHS2HttpCxn::CancelOperation(hs2::TCancelOperationResp& reply,
                                   const hs2::TCancelOperationReq& request) {
    GetInnerCxn().CancelOperation(reply, request);
}

void SOHS2HttpCxn::CloseOperation(hs2::TCloseOperationResp& reply, const hs2::TCloseOperationReq& request) {
    GetInnerCxn().CloseOperation(reply, request);
}

void SOHS2HttpCxn::GetResultSetMetadata(hs2::TGetResultSetMetadataResp& reply,
                                        const hs2::TGetResultSetMetadataReq& request) {
    GetInnerCxn().GetResultSetMetadata(reply, request);
}

void SOHS2HttpCxn::FetchResults(hs2::TFetchResultsResp& reply, const hs2::TFetchResultsReq& request) {
    GetInnerCxn().FetchResults(reply, request);
}

void SOHS2HttpCxn::GetDelegationToken(hs2::TGetDelegationTokenResp& reply,
                                      const hs2::TGetDelegationTokenReq& request) {
    GetInnerCxn().GetDelegationToken(reply, request);
}

void SOHS2HttpCxn::CancelDelegationToken(hs2::TCancelDelegationTokenResp& reply,
                                         const hs2::TCancelDelegationTokenReq& request) {
    GetInnerCxn().CancelDelegationToken(reply, request);
}

void SOHS2HttpCxn::RenewDelegationToken(hs2::TRenewDelegationTokenResp& reply,
                                        const hs2::TRenewDelegationTokenReq& request) {
    GetInnerCxn().RenewDelegationToken(reply, request);
}

}  // namespace Orvex::SparkODBC
