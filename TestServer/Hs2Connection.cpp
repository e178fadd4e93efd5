#include "TestServer/Hs2Connection.h"

#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include <thrift/transport/TSocket.h>

#include "TestServer/MemoryResultSet.h"
#include "TestServer/ServerError.h"

namespace Orvex::TestServer {

namespace {

hs2::TStatus Success() {
    hs2::TStatus status;
    status.statusCode = hs2::TStatusCode::SUCCESS_STATUS;
    return status;
}

hs2::TStatus Failure(const std::string& sqlState, int errorCode, const std::string& message) {
    hs2::TStatus status;
    status.statusCode = hs2::TStatusCode::ERROR_STATUS;
    status.__set_sqlState(sqlState);
    status.__set_errorCode(errorCode);
    status.__set_errorMessage(message);
    return status;
}

hs2::TStatus InvalidHandle(const std::string& what) {
    hs2::TStatus status;
    status.statusCode = hs2::TStatusCode::INVALID_HANDLE_STATUS;
    status.__set_errorMessage("Invalid " + what);
    return status;
}

// The number a client sent in an enum field. Newer clients send values that these definitions do not
// name (protocol versions above V8, info types), so the field is read as the number it holds rather
// than loaded as the enum.
template <class Enum>
int32_t WireValue(const Enum& field) {
    static_assert(sizeof(Enum) == sizeof(int32_t));
    int32_t value = 0;
    std::memcpy(&value, &field, sizeof value);
    return value;
}

// Runs a call body; whatever it throws becomes an error status, never a dropped connection.
template <class Body>
void Guard(hs2::TStatus& status, Body body) {
    try {
        body();
    } catch (const ServerError& error) {
        status = Failure(error.SqlState(), error.ErrorCode(), error.what());
    } catch (const std::exception& error) {
        status = Failure("HY000", 0, error.what());
    }
}

// Gives every row of the block (or the block's column list) `width` columns.
template <class Cells>
void Resize(Cells& cells, size_t width) {
    while (!cells.empty() && cells.size() < width) {
        cells.push_back(cells.back());
    }
    cells.resize(std::min(cells.size(), width));
}

void Reshape(hs2::TRowSet& block, size_t width) {
    Resize(block.columns, width);
    for (hs2::TRow& row : block.rows) {
        Resize(row.colVals, width);
    }
}

}  // namespace

Hs2Connection::Hs2Connection(Hs2Backend& backend,
                             std::shared_ptr<apache::thrift::transport::TTransport> client,
                             std::shared_ptr<ReplyFaults> faults)
    : m_backend(backend), m_client(std::move(client)), m_faults(std::move(faults)) {}

void Hs2Connection::Drop() {
    if (auto* socket = dynamic_cast<apache::thrift::transport::TSocket*>(m_client.get())) {
        ::shutdown(socket->getSocketFD(), SHUT_RDWR);
    }
}

void Hs2Connection::OpenSession(hs2::TOpenSessionResp& resp, const hs2::TOpenSessionReq& req) {
    Guard(resp.status, [&] {
        const int32_t requested = WireValue(req.client_protocol);
        if (requested < hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V1) {
            throw ServerError("08S01", 0, "Unsupported client protocol version " + std::to_string(requested));
        }
        const auto agreed = static_cast<hs2::TProtocolVersion::type>(
            std::min(m_backend.Options().protocolVersion - 1, requested));
        auto session = m_backend.OpenSession(agreed, req.username);
        if (req.__isset.configuration) {
            for (const auto& [key, value] : req.configuration) {
                if (key == "use:database") {
                    if (!m_backend.Runner().HasDatabase(value)) {
                        throw ServerError("42000", 10072, "Database does not exist: " + value);
                    }
                    session->context.database = value;
                } else if (key.rfind("set:", 0) == 0) {
                    const size_t colon = key.find(':', 4);
                    session->context
                        .settings[colon == std::string::npos ? key.substr(4) : key.substr(colon + 1)] = value;
                }
            }
        }
        resp.status = Success();
        resp.serverProtocolVersion = agreed;
        hs2::TSessionHandle handle;
        handle.sessionId.guid = session->guid;
        handle.sessionId.secret = session->secret;
        resp.__set_sessionHandle(handle);
        resp.__set_configuration({});
    });
}

void Hs2Connection::CloseSession(hs2::TCloseSessionResp& resp, const hs2::TCloseSessionReq& req) {
    resp.status = m_backend.CloseSession(req.sessionHandle) ? Success() : InvalidHandle("SessionHandle");
}

void Hs2Connection::GetInfo(hs2::TGetInfoResp& resp, const hs2::TGetInfoReq& req) {
    if (m_backend.FindSession(req.sessionHandle) == nullptr) {
        resp.status = InvalidHandle("SessionHandle");
        return;
    }
    const int32_t infoType = WireValue(req.infoType);
    switch (infoType) {
    case hs2::TGetInfoType::CLI_SERVER_NAME:
    case hs2::TGetInfoType::CLI_DBMS_NAME:
        // What a Spark Thrift server answers, so that drivers accept the test server as one.
        resp.infoValue.__set_stringValue("Spark SQL");
        break;
    case hs2::TGetInfoType::CLI_DBMS_VER:
        resp.infoValue.__set_stringValue(m_backend.Options().dbmsVersion);
        break;
    case hs2::TGetInfoType::CLI_MAX_IDENTIFIER_LEN:
    case hs2::TGetInfoType::CLI_MAX_COLUMN_NAME_LEN:
    case hs2::TGetInfoType::CLI_MAX_TABLE_NAME_LEN:
    case hs2::TGetInfoType::CLI_MAX_SCHEMA_NAME_LEN:
        resp.infoValue.__set_lenValue(128);
        break;
    default:
        resp.status = Failure("HY096", 0, "Unrecognized GetInfoType value: " + std::to_string(infoType));
        resp.infoValue.__set_stringValue("");
        return;
    }
    resp.status = Success();
}

void Hs2Connection::Execute(hs2::TStatus& status, hs2::TOperationHandle& handle, bool& handleSet,
                            const hs2::TSessionHandle& sessionHandle, std::string statement,
                            const std::map<std::string, std::string>& overlay, bool async) {
    std::shared_ptr<Session> session = m_backend.FindSession(sessionHandle);
    if (session == nullptr) {
        status = InvalidHandle("SessionHandle");
        return;
    }
    Guard(status, [&] {
        const Fault fault = m_backend.FaultFor(statement);
        if (fault.IsReplyFault()) {
            m_faults->Arm(fault);
        }
        switch (fault.kind) {
        case Fault::Kind::Error:
            throw ServerError(fault.sqlState, fault.errorCode, "Injected error");
        case Fault::Kind::InvalidHandle:
            status = InvalidHandle("SessionHandle");
            return;
        default:
            break;
        }
        auto operation = m_backend.NewOperation(*session, hs2::TOperationType::EXECUTE_STATEMENT);
        const bool asyncAllowed =
            async && session->protocol >= hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V2;
        StatementRunner& runner = m_backend.Runner();
        operation->Start(
            [session, &runner, statement, overlay] {
                std::lock_guard<std::mutex> lock(session->mutex);
                SessionContext context = session->context;
                for (const auto& [key, value] : overlay) {
                    context.settings[key] = value;
                }
                auto results = runner.Run(statement, context);
                // The overlay holds for this statement only; what the statement itself set stays.
                for (const auto& entry : overlay) {
                    auto before = session->context.settings.find(entry.first);
                    if (before != session->context.settings.end()) {
                        context.settings[entry.first] = before->second;
                    } else {
                        context.settings.erase(entry.first);
                    }
                }
                session->context = context;
                return results;
            },
            asyncAllowed, fault.kind == Fault::Kind::Slow ? fault.amount : 0);
        if (!asyncAllowed) {
            const Operation::Status state = operation->GetStatus();
            if (state.state == hs2::TOperationState::ERROR_STATE) {
                m_backend.CloseOperation(operation->Handle());
                throw ServerError(state.sqlState, state.errorCode, state.errorMessage);
            }
            if (state.state != hs2::TOperationState::FINISHED_STATE) {
                // Cancelled, or its session closed, while the client waited on this very call.
                m_backend.CloseOperation(operation->Handle());
                throw ServerError("HY008", 0, "The operation was cancelled");
            }
        }
        if (fault.kind == Fault::Kind::DropMidFetch) {
            m_dropOperation = operation->Handle().operationId.guid;
            m_dropAfterRows = fault.amount;
        }
        if (fault.kind == Fault::Kind::BlockColumns) {
            m_widthOperation = operation->Handle().operationId.guid;
            m_widthAfterRows = fault.amount;
            m_width = fault.width;
        }
        if (fault.kind == Fault::Kind::SlowFetch) {
            m_slowFetchOperation = operation->Handle().operationId.guid;
            m_slowFetchMilliseconds = fault.amount;
        }
        if (fault.kind == Fault::Kind::NoColumns) {
            m_noColumnsOperation = operation->Handle().operationId.guid;
        }
        status = Success();
        handle = operation->Handle();
        handleSet = true;
        if (fault.kind == Fault::Kind::DropBeforeReply) {
            Drop();
        }
    });
}

void Hs2Connection::ExecuteStatement(hs2::TExecuteStatementResp& resp, const hs2::TExecuteStatementReq& req) {
    bool handleSet = false;
    Execute(resp.status, resp.operationHandle, handleSet, req.sessionHandle, req.statement, req.confOverlay,
            req.runAsync);
    resp.__isset.operationHandle = handleSet;
}

void Hs2Connection::Compile(hs2::TCompileResp& resp, const hs2::TCompileReq& req) {
    bool handleSet = false;
    Execute(resp.status, resp.operationHandle, handleSet, req.sessionHandle, req.statement, req.confOverlay,
            false);
    resp.__isset.operationHandle = handleSet;
}

template <class Resp>
void Hs2Connection::StartCatalog(Resp& resp, const hs2::TSessionHandle& sessionHandle,
                                 hs2::TOperationType::type type, Operation::Work work) {
    std::shared_ptr<Session> session = m_backend.FindSession(sessionHandle);
    if (session == nullptr) {
        resp.status = InvalidHandle("SessionHandle");
        return;
    }
    Guard(resp.status, [&] {
        const Fault fault = m_backend.CatalogFault();
        if (fault.kind == Fault::Kind::CatalogColumns) {
            work = [all = std::move(work), count = static_cast<size_t>(fault.amount)] {
                std::unique_ptr<ResultSet> results = all();
                if (auto* memory = dynamic_cast<MemoryResultSet*>(results.get())) {
                    memory->KeepColumns(count);
                }
                return results;
            };
        }
        auto operation = m_backend.NewOperation(*session, type);
        operation->Start(std::move(work), false, 0);
        const Operation::Status state = operation->GetStatus();
        if (state.state == hs2::TOperationState::ERROR_STATE) {
            m_backend.CloseOperation(operation->Handle());
            throw ServerError(state.sqlState, state.errorCode, state.errorMessage);
        }
        resp.status = Success();
        resp.__set_operationHandle(operation->Handle());
    });
}

void Hs2Connection::GetTypeInfo(hs2::TGetTypeInfoResp& resp, const hs2::TGetTypeInfoReq& req) {
    Catalog& catalog = m_backend.GetCatalog();
    StartCatalog(resp, req.sessionHandle, hs2::TOperationType::GET_TYPE_INFO,
                 [&catalog] { return catalog.TypeInfo(); });
}

void Hs2Connection::GetCatalogs(hs2::TGetCatalogsResp& resp, const hs2::TGetCatalogsReq& req) {
    Catalog& catalog = m_backend.GetCatalog();
    StartCatalog(resp, req.sessionHandle, hs2::TOperationType::GET_CATALOGS,
                 [&catalog] { return catalog.Catalogs(); });
}

void Hs2Connection::GetSchemas(hs2::TGetSchemasResp& resp, const hs2::TGetSchemasReq& req) {
    Catalog& catalog = m_backend.GetCatalog();
    StartCatalog(resp, req.sessionHandle, hs2::TOperationType::GET_SCHEMAS,
                 [&catalog, schema = req.schemaName] { return catalog.Schemas(schema); });
}

void Hs2Connection::GetTables(hs2::TGetTablesResp& resp, const hs2::TGetTablesReq& req) {
    Catalog& catalog = m_backend.GetCatalog();
    StartCatalog(resp, req.sessionHandle, hs2::TOperationType::GET_TABLES,
                 [&catalog, schema = req.schemaName, table = req.tableName, types = req.tableTypes] {
                     return catalog.Tables(schema, table, types);
                 });
}

void Hs2Connection::GetTableTypes(hs2::TGetTableTypesResp& resp, const hs2::TGetTableTypesReq& req) {
    Catalog& catalog = m_backend.GetCatalog();
    StartCatalog(resp, req.sessionHandle, hs2::TOperationType::GET_TABLE_TYPES,
                 [&catalog] { return catalog.TableTypes(); });
}

void Hs2Connection::GetColumns(hs2::TGetColumnsResp& resp, const hs2::TGetColumnsReq& req) {
    Catalog& catalog = m_backend.GetCatalog();
    StartCatalog(resp, req.sessionHandle, hs2::TOperationType::GET_COLUMNS,
                 [&catalog, schema = req.schemaName, table = req.tableName, column = req.columnName] {
                     return catalog.Columns(schema, table, column);
                 });
}

void Hs2Connection::GetFunctions(hs2::TGetFunctionsResp& resp, const hs2::TGetFunctionsReq& req) {
    Catalog& catalog = m_backend.GetCatalog();
    StartCatalog(resp, req.sessionHandle, hs2::TOperationType::GET_FUNCTIONS,
                 [&catalog, schema = req.schemaName, function = req.functionName] {
                     return catalog.Functions(schema, function);
                 });
}

void Hs2Connection::GetOperationStatus(hs2::TGetOperationStatusResp& resp,
                                       const hs2::TGetOperationStatusReq& req) {
    std::shared_ptr<Operation> operation = m_backend.FindOperation(req.operationHandle);
    if (operation == nullptr) {
        resp.status = InvalidHandle("OperationHandle");
        return;
    }
    const Operation::Status state = operation->GetStatus();
    resp.status = Success();
    resp.__set_operationState(state.state);
    if (state.state == hs2::TOperationState::ERROR_STATE) {
        resp.__set_sqlState(state.sqlState);
        resp.__set_errorCode(state.errorCode);
        resp.__set_errorMessage(state.errorMessage);
    }
}

void Hs2Connection::CancelOperation(hs2::TCancelOperationResp& resp, const hs2::TCancelOperationReq& req) {
    std::shared_ptr<Operation> operation = m_backend.FindOperation(req.operationHandle);
    resp.status = operation != nullptr && operation->Cancel() ? Success() : InvalidHandle("OperationHandle");
}

void Hs2Connection::CloseOperation(hs2::TCloseOperationResp& resp, const hs2::TCloseOperationReq& req) {
    resp.status =
        m_backend.CloseOperation(req.operationHandle) ? Success() : InvalidHandle("OperationHandle");
}

void Hs2Connection::GetResultSetMetadata(hs2::TGetResultSetMetadataResp& resp,
                                         const hs2::TGetResultSetMetadataReq& req) {
    std::shared_ptr<Operation> operation = m_backend.FindOperation(req.operationHandle);
    if (operation == nullptr) {
        resp.status = InvalidHandle("OperationHandle");
        return;
    }
    Guard(resp.status, [&] {
        hs2::TTableSchema schema;
        int position = 0;
        const bool described = m_noColumnsOperation != req.operationHandle.operationId.guid;
        for (const ResultColumn& column : described ? operation->Columns() : std::vector<ResultColumn>()) {
            hs2::TColumnDesc desc;
            desc.columnName = column.name;
            desc.typeDesc = column.type.ForProtocol(operation->Protocol()).ToTypeDesc();
            desc.position = ++position;
            desc.__set_comment("");
            schema.columns.push_back(std::move(desc));
        }
        resp.status = Success();
        resp.__set_schema(std::move(schema));
    });
}

void Hs2Connection::FetchResults(hs2::TFetchResultsResp& resp, const hs2::TFetchResultsReq& req) {
    std::shared_ptr<Operation> operation = m_backend.FindOperation(req.operationHandle);
    if (operation == nullptr) {
        resp.status = InvalidHandle("OperationHandle");
        return;
    }
    if (!m_dropOperation.empty() && m_dropOperation == req.operationHandle.operationId.guid &&
        operation->RowsFetched() >= m_dropAfterRows) {
        m_dropOperation.clear();
        Drop();
        return;
    }
    if (!m_slowFetchOperation.empty() && m_slowFetchOperation == req.operationHandle.operationId.guid) {
        std::this_thread::sleep_for(std::chrono::milliseconds(m_slowFetchMilliseconds));
    }
    Guard(resp.status, [&] {
        const bool columnar = operation->Protocol() >= hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V6;
        if (req.fetchType == 1) {
            // The server keeps no operation log: the log is empty.
            resp.results.startRowOffset = 0;
            resp.results.rows.clear();
            resp.results.__isset.columns = false;
            resp.status = Success();
            resp.__set_hasMoreRows(false);
            resp.__isset.results = true;
            return;
        }
        std::vector<HiveType> wireTypes;
        for (const ResultColumn& column : operation->Columns()) {
            wireTypes.push_back(column.type.ForProtocol(operation->Protocol()));
        }
        const bool reshape = !m_widthOperation.empty() &&
                             m_widthOperation == req.operationHandle.operationId.guid &&
                             operation->RowsFetched() >= m_widthAfterRows;
        // The block is filled in place: a connection's reply keeps its buffers from fetch to fetch.
        const bool more =
            operation->Fetch(WireValue(req.orientation), req.maxRows, wireTypes, columnar, resp.results);
        if (reshape) {
            Reshape(resp.results, static_cast<size_t>(m_width));
        }
        resp.status = Success();
        resp.__set_hasMoreRows(more);
        resp.__isset.results = true;
    });
}

void Hs2Connection::ReadAhead(const hs2::TFetchResultsReq& req) {
    if (std::shared_ptr<Operation> operation = m_backend.FindOperation(req.operationHandle)) {
        operation->ReadAhead(req.maxRows);
    }
}

void Hs2Connection::GetDelegationToken(hs2::TGetDelegationTokenResp& resp,
                                       const hs2::TGetDelegationTokenReq&) {
    resp.status = Failure("HY000", 0, "Delegation tokens are not supported by this server");
}

void Hs2Connection::CancelDelegationToken(hs2::TCancelDelegationTokenResp& resp,
                                          const hs2::TCancelDelegationTokenReq&) {
    resp.status = Failure("HY000", 0, "Delegation tokens are not supported by this server");
}

void Hs2Connection::RenewDelegationToken(hs2::TRenewDelegationTokenResp& resp,
                                         const hs2::TRenewDelegationTokenReq&) {
    resp.status = Failure("HY000", 0, "Delegation tokens are not supported by this server");
}

}  // namespace Orvex::TestServer
