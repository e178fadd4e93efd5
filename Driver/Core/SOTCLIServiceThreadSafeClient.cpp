#include "Driver/Core/SOTCLIServiceThreadSafeClient.h"

#include <string>
#include <utility>

#include <thrift/transport/TSocket.h>

#include "Driver/Core/QuarnUtils.h"
#include "Driver/Core/SOCallTimeout.h"
#include "Driver/Core/SOFetchResultsReader.h"
#include "Driver/Core/SOProfileScope.h"
#include "Driver/Core/SOReplyEnumerationCheck.h"
#include "Driver/Core/SORequestNotSentException.h"
#include "Driver/DataEngine/SODataEngine.h"
#include "Driver/ThriftExtension/TEUtils.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ILogger.h"

namespace Orvex::SparkODBC {

namespace hs2 = apache::hive::service::cli::thrift;

namespace {

constexpr const char* SOTCLI_SERVICE_THREAD_SAFE_CLIENT_NAMESPACE = "Orvex::SparkODBC";
constexpr const char* SOTCLI_SERVICE_THREAD_SAFE_CLIENT_CLASS_NAME = "SOTCLIServiceThreadSafeClient";

bool SOTCLIServiceThreadSafeClientDebugOn(Support::ILogger& log) {
    return log.GetLogLevel() > Support::LOG_INFO;
}

std::string Hex(const std::string& guid) {
    std::string text;
    QuarnUtils::BinaryToHex(guid, text);
    return text;
}

// Enumeration value 0 is V1.
std::string ProtocolName(const hs2::TProtocolVersion::type& version) {
    return "HIVE_CLI_SERVICE_PROTOCOL_V" + std::to_string(SOReplyEnumerationCheck::WireValue(version) + 1);
}

void LogOperationHandle(Support::ILogger& log, const char* function, const char* request,
                        const hs2::TOperationHandle& handle) {
    if (SOTCLIServiceThreadSafeClientDebugOn(log)) {
        log.LogDebug(SOTCLI_SERVICE_THREAD_SAFE_CLIENT_NAMESPACE,
                     SOTCLI_SERVICE_THREAD_SAFE_CLIENT_CLASS_NAME, function,
                     "%s\n    operationHandle.operationId.guid = %s", request,
                     Hex(handle.operationId.guid).c_str());
    }
}

}  // namespace

SOTCLIServiceThreadSafeClient::SOTCLIServiceThreadSafeClient(Opener open, Support::ILogger* log,
                                                             int socketTimeoutMilliseconds)
    : m_open(std::move(open)),
      m_log(log),
      m_socketTimeoutMilliseconds(socketTimeoutMilliseconds),
      m_stream(nullptr, nullptr) {
    m_log->LogFunctionEntrance(SOTCLI_SERVICE_THREAD_SAFE_CLIENT_NAMESPACE,
                               SOTCLI_SERVICE_THREAD_SAFE_CLIENT_CLASS_NAME, "SOTCLIServiceThreadSafeClient");
    Use(ThriftExtension::TEUtils::NamingTlsRefusal(nullptr, m_open));
}

SOTCLIServiceThreadSafeClient::SOTCLIServiceThreadSafeClient(Support::AutoPtr<hs2::TCLIServiceIf> client,
                                                             Support::ILogger* log)
    : m_log(log), m_socketTimeoutMilliseconds(0), m_stream(nullptr, nullptr) {
    m_log->LogFunctionEntrance(SOTCLI_SERVICE_THREAD_SAFE_CLIENT_NAMESPACE,
                               SOTCLI_SERVICE_THREAD_SAFE_CLIENT_CLASS_NAME, "SOTCLIServiceThreadSafeClient");
    Use(Link{std::move(client), nullptr});
}

void SOTCLIServiceThreadSafeClient::Use(Link link) {
    m_client = std::move(link.client);
    m_generated = dynamic_cast<hs2::TCLIServiceClient*>(m_client.get());
    m_socket = std::move(link.socket);
    m_stream = ThriftExtension::TEStreamGuard(
        m_socket, m_generated != nullptr ? m_generated->getInputProtocol() : nullptr);
}

SOTCLIServiceThreadSafeClient::~SOTCLIServiceThreadSafeClient() {
    m_log->LogFunctionEntrance(SOTCLI_SERVICE_THREAD_SAFE_CLIENT_NAMESPACE,
                               SOTCLI_SERVICE_THREAD_SAFE_CLIENT_CLASS_NAME,
                               "~SOTCLIServiceThreadSafeClient");
}

template <class Resp, class Call>
void SOTCLIServiceThreadSafeClient::Locked(const char* in_function, Resp& out_resp, Call&& in_call,
                                           bool shortCall) {
    {
        Support::CriticalSectionLock lock(m_lock);
        SOProfileScope profile(*m_log, SOTCLI_SERVICE_THREAD_SAFE_CLIENT_CLASS_NAME, in_function);
        // A request sent again goes over a new socket, which gets the call's time-out too.
        const auto attempt = [&] {
            SOCallTimeout::PrepareCall(m_socket.get(), m_socketTimeoutMilliseconds, shortCall);
            ThriftExtension::TEUtils::NamingTlsRefusal(m_socket.get(), [&] {
                m_stream.Run<SORequestNotSentException>([&] { in_call(*m_client); });
            });
        };
        try {
            attempt();
        } catch (const SORequestNotSentException& e) {
            if (!m_open) {
                throw;
            }
            // The server never saw the request, so sending it again cannot act on it twice.
            m_log->LogDebug(SOTCLI_SERVICE_THREAD_SAFE_CLIENT_NAMESPACE,
                            SOTCLI_SERVICE_THREAD_SAFE_CLIENT_CLASS_NAME, in_function,
                            "The request was not sent (%s); sending it on a new connection.", e.what());
            try {
                Use(ThriftExtension::TEUtils::NamingTlsRefusal(m_socket.get(), m_open));
            } catch (const apache::thrift::transport::TTransportException& failed) {
                // Still nothing was sent: the caller may try elsewhere (a server discovery finds).
                throw SORequestNotSentException(failed);
            }
            attempt();
        }
    }
    SOReplyEnumerationCheck::Check(out_resp);
}

void SOTCLIServiceThreadSafeClient::OpenSession(hs2::TOpenSessionResp& out_resp,
                                                const hs2::TOpenSessionReq& in_req) {
    // The request's user name, password and configuration are never logged: they may hold secrets.
    if (SOTCLIServiceThreadSafeClientDebugOn(*m_log)) {
        m_log->LogDebug(SOTCLI_SERVICE_THREAD_SAFE_CLIENT_NAMESPACE,
                        SOTCLI_SERVICE_THREAD_SAFE_CLIENT_CLASS_NAME, "OpenSession",
                        "TOpenSessionReq\n    client_protocol = %s",
                        ProtocolName(in_req.client_protocol).c_str());
    }
    Locked("OpenSession", out_resp,
           [&](hs2::TCLIServiceIf& client) { client.OpenSession(out_resp, in_req); });
    if (SOTCLIServiceThreadSafeClientDebugOn(*m_log)) {
        m_log->LogDebug(
            SOTCLI_SERVICE_THREAD_SAFE_CLIENT_NAMESPACE, SOTCLI_SERVICE_THREAD_SAFE_CLIENT_CLASS_NAME,
            "OpenSession",
            "TOpenSessionResp\n    serverProtocolVersion = %s\n    sessionHandle.sessionId.guid = %s",
            ProtocolName(out_resp.serverProtocolVersion).c_str(),
            Hex(out_resp.sessionHandle.sessionId.guid).c_str());
    }
}

bool SOTCLIServiceThreadSafeClient::PeerClosed() const {
    return m_socket != nullptr && ThriftExtension::TEUtils::PeerClosed(*m_socket);
}

void SOTCLIServiceThreadSafeClient::CloseSession(hs2::TCloseSessionResp& out_resp,
                                                 const hs2::TCloseSessionReq& in_req) {
    if (SOTCLIServiceThreadSafeClientDebugOn(*m_log)) {
        m_log->LogDebug(SOTCLI_SERVICE_THREAD_SAFE_CLIENT_NAMESPACE,
                        SOTCLI_SERVICE_THREAD_SAFE_CLIENT_CLASS_NAME, "CloseSession",
                        "TCloseSessionReq\n    sessionHandle.sessionId.guid = %s",
                        Hex(in_req.sessionHandle.sessionId.guid).c_str());
    }
    Locked(
        "CloseSession", out_resp, [&](hs2::TCLIServiceIf& client) { client.CloseSession(out_resp, in_req); },
        SOCallTimeout::SHORT_CALL);
}

void SOTCLIServiceThreadSafeClient::GetInfo(hs2::TGetInfoResp& out_resp, const hs2::TGetInfoReq& in_req) {
    Locked("GetInfo", out_resp, [&](hs2::TCLIServiceIf& client) { client.GetInfo(out_resp, in_req); });
}

void SOTCLIServiceThreadSafeClient::Compile(hs2::TCompileResp& out_resp, const hs2::TCompileReq& in_req) {
    Locked("Compile", out_resp, [&](hs2::TCLIServiceIf& client) { client.Compile(out_resp, in_req); });
}

void SOTCLIServiceThreadSafeClient::ExecuteStatement(hs2::TExecuteStatementResp& out_resp,
                                                     const hs2::TExecuteStatementReq& in_req) {
    if (SOTCLIServiceThreadSafeClientDebugOn(*m_log)) {
        m_log->LogDebug(
            SOTCLI_SERVICE_THREAD_SAFE_CLIENT_NAMESPACE, SOTCLI_SERVICE_THREAD_SAFE_CLIENT_CLASS_NAME,
            "ExecuteStatement",
            "TExecuteStatementReq\n    sessionHandle.sessionId.guid = %s\n    statement = %s\n    "
            "runAsync = %s",
            Hex(in_req.sessionHandle.sessionId.guid).c_str(),
            SODataEngine::TextForLog(*m_log, in_req.statement, SODataEngine::SqlDialect::HiveQL).c_str(),
            in_req.runAsync ? "true" : "false");
    }
    Locked("ExecuteStatement", out_resp,
           [&](hs2::TCLIServiceIf& client) { client.ExecuteStatement(out_resp, in_req); });
}

void SOTCLIServiceThreadSafeClient::GetTypeInfo(hs2::TGetTypeInfoResp& out_resp,
                                                const hs2::TGetTypeInfoReq& in_req) {
    Locked("GetTypeInfo", out_resp,
           [&](hs2::TCLIServiceIf& client) { client.GetTypeInfo(out_resp, in_req); });
}

void SOTCLIServiceThreadSafeClient::GetCatalogs(hs2::TGetCatalogsResp& out_resp,
                                                const hs2::TGetCatalogsReq& in_req) {
    Locked("GetCatalogs", out_resp,
           [&](hs2::TCLIServiceIf& client) { client.GetCatalogs(out_resp, in_req); });
}

void SOTCLIServiceThreadSafeClient::GetSchemas(hs2::TGetSchemasResp& out_resp,
                                               const hs2::TGetSchemasReq& in_req) {
    if (SOTCLIServiceThreadSafeClientDebugOn(*m_log)) {
        m_log->LogDebug(SOTCLI_SERVICE_THREAD_SAFE_CLIENT_NAMESPACE,
                        SOTCLI_SERVICE_THREAD_SAFE_CLIENT_CLASS_NAME, "GetSchemas",
                        "TGetSchemasReq\n    sessionHandle.sessionId.guid = %s\n    catalogName = %s\n    "
                        "schemaName = %s",
                        Hex(in_req.sessionHandle.sessionId.guid).c_str(), in_req.catalogName.c_str(),
                        in_req.schemaName.c_str());
    }
    Locked("GetSchemas", out_resp, [&](hs2::TCLIServiceIf& client) { client.GetSchemas(out_resp, in_req); });
}

void SOTCLIServiceThreadSafeClient::GetTables(hs2::TGetTablesResp& out_resp,
                                              const hs2::TGetTablesReq& in_req) {
    if (SOTCLIServiceThreadSafeClientDebugOn(*m_log)) {
        m_log->LogDebug(SOTCLI_SERVICE_THREAD_SAFE_CLIENT_NAMESPACE,
                        SOTCLI_SERVICE_THREAD_SAFE_CLIENT_CLASS_NAME, "GetTables",
                        "TGetTablesReq\n    sessionHandle.sessionId.guid = %s\n    catalogName = %s\n    "
                        "schemaName = %s\n    tableName = %s",
                        Hex(in_req.sessionHandle.sessionId.guid).c_str(), in_req.catalogName.c_str(),
                        in_req.schemaName.c_str(), in_req.tableName.c_str());
    }
    Locked("GetTables", out_resp, [&](hs2::TCLIServiceIf& client) { client.GetTables(out_resp, in_req); });
}

void SOTCLIServiceThreadSafeClient::GetTableTypes(hs2::TGetTableTypesResp& out_resp,
                                                  const hs2::TGetTableTypesReq& in_req) {
    Locked("GetTableTypes", out_resp,
           [&](hs2::TCLIServiceIf& client) { client.GetTableTypes(out_resp, in_req); });
}

void SOTCLIServiceThreadSafeClient::GetColumns(hs2::TGetColumnsResp& out_resp,
                                               const hs2::TGetColumnsReq& in_req) {
    if (SOTCLIServiceThreadSafeClientDebugOn(*m_log)) {
        m_log->LogDebug(SOTCLI_SERVICE_THREAD_SAFE_CLIENT_NAMESPACE,
                        SOTCLI_SERVICE_THREAD_SAFE_CLIENT_CLASS_NAME, "GetColumns",
                        "TGetColumnsReq\n    sessionHandle.sessionId.guid = %s\n    catalogName = %s\n    "
                        "schemaName = %s\n    tableName = %s\n    columnName = %s",
                        Hex(in_req.sessionHandle.sessionId.guid).c_str(), in_req.catalogName.c_str(),
                        in_req.schemaName.c_str(), in_req.tableName.c_str(), in_req.columnName.c_str());
    }
    Locked("GetColumns", out_resp, [&](hs2::TCLIServiceIf& client) { client.GetColumns(out_resp, in_req); });
}

void SOTCLIServiceThreadSafeClient::GetFunctions(hs2::TGetFunctionsResp& out_resp,
                                                 const hs2::TGetFunctionsReq& in_req) {
    Locked("GetFunctions", out_resp,
           [&](hs2::TCLIServiceIf& client) { client.GetFunctions(out_resp, in_req); });
}

void SOTCLIServiceThreadSafeClient::GetOperationStatus(hs2::TGetOperationStatusResp& out_resp,
                                                       const hs2::TGetOperationStatusReq& in_req) {
    LogOperationHandle(*m_log, "GetOperationStatus", "TGetOperationStatusReq", in_req.operationHandle);
    // The server answers a poll at once, however long the statement runs.
    Locked(
        "GetOperationStatus", out_resp,
        [&](hs2::TCLIServiceIf& client) { client.GetOperationStatus(out_resp, in_req); },
        SOCallTimeout::SHORT_CALL);
}

void SOTCLIServiceThreadSafeClient::CancelOperation(hs2::TCancelOperationResp& out_resp,
                                                    const hs2::TCancelOperationReq& in_req) {
    LogOperationHandle(*m_log, "CancelOperation", "TCancelOperationReq", in_req.operationHandle);
    Locked(
        "CancelOperation", out_resp,
        [&](hs2::TCLIServiceIf& client) { client.CancelOperation(out_resp, in_req); },
        SOCallTimeout::SHORT_CALL);
}

void SOTCLIServiceThreadSafeClient::CloseOperation(hs2::TCloseOperationResp& out_resp,
                                                   const hs2::TCloseOperationReq& in_req) {
    LogOperationHandle(*m_log, "CloseOperation", "TCloseOperationReq", in_req.operationHandle);
    Locked(
        "CloseOperation", out_resp,
        [&](hs2::TCLIServiceIf& client) { client.CloseOperation(out_resp, in_req); },
        SOCallTimeout::SHORT_CALL);
}

void SOTCLIServiceThreadSafeClient::GetResultSetMetadata(hs2::TGetResultSetMetadataResp& out_resp,
                                                         const hs2::TGetResultSetMetadataReq& in_req) {
    Locked("GetResultSetMetadata", out_resp,
           [&](hs2::TCLIServiceIf& client) { client.GetResultSetMetadata(out_resp, in_req); });
}

void SOTCLIServiceThreadSafeClient::FetchResults(hs2::TFetchResultsResp& out_resp,
                                                 const hs2::TFetchResultsReq& in_req) {
    Locked("FetchResults", out_resp, [&](hs2::TCLIServiceIf& client) {
        if (m_generated == nullptr) {
            client.FetchResults(out_resp, in_req);
            return;
        }
        // The driver's own decoder refills the value lists of the block the response held before.
        m_generated->send_FetchResults(in_req);
        SOFetchResultsReader::ReadReply(*m_generated->getInputProtocol(), out_resp);
    });
}

void SOTCLIServiceThreadSafeClient::GetDelegationToken(hs2::TGetDelegationTokenResp& out_resp,
                                                       const hs2::TGetDelegationTokenReq& in_req) {
    Locked("GetDelegationToken", out_resp,
           [&](hs2::TCLIServiceIf& client) { client.GetDelegationToken(out_resp, in_req); });
}

void SOTCLIServiceThreadSafeClient::CancelDelegationToken(hs2::TCancelDelegationTokenResp& out_resp,
                                                          const hs2::TCancelDelegationTokenReq& in_req) {
    Locked("CancelDelegationToken", out_resp,
           [&](hs2::TCLIServiceIf& client) { client.CancelDelegationToken(out_resp, in_req); });
}

void SOTCLIServiceThreadSafeClient::RenewDelegationToken(hs2::TRenewDelegationTokenResp& out_resp,
                                                         const hs2::TRenewDelegationTokenReq& in_req) {
    Locked("RenewDelegationToken", out_resp,
           [&](hs2::TCLIServiceIf& client) { client.RenewDelegationToken(out_resp, in_req); });
}

}  // namespace Orvex::SparkODBC
