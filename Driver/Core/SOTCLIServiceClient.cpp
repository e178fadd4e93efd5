#include "Driver/Core/SOTCLIServiceClient.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

#include <thrift/transport/TSSLSocket.h>
#include <thrift/transport/TTransportException.h>

#include "DSI/DSIResultSetColumns.h"
#include "DSI/OperationCanceledException.h"
#include "Driver/Core/CharacterEscaper.h"
#include "Driver/Core/QuarnUtils.h"
#include "Driver/Core/SOCallTimeout.h"
#include "Driver/Core/SOConnectionSettings.h"
#include "Driver/Core/SOHiveCxnPool.h"
#include "Driver/Core/SOHiveResultSetUtilities.h"
#include "Driver/Core/SORequestNotSentException.h"
#include "Driver/Core/SORowBlock.h"
#include "Driver/Core/SOSessionManager.h"
#include "Driver/Core/SOStatementDelivery.h"
#include "Driver/Core/SOTCLIQueryContext.h"
#include "Driver/Core/SOTCLIServiceUtils.h"
#include "Driver/Retrieval/SODataRetrieverFactory.h"
#include "Driver/Retrieval/SORetrievalUtilities.h"
#include "Driver/Retrieval/SOServerTypeMapping.h"
#include "Driver/ThriftExtension/SaslExceedRecBufSizeException.h"
#include "Driver/ThriftExtension/TEUtils.h"
#include "Support/AsciiCase.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/StringUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWType.h"

namespace Orvex::SparkODBC {

namespace hs2 = apache::hive::service::cli::thrift;
using apache::thrift::TException;
using apache::thrift::transport::TSSLException;
using apache::thrift::transport::TTransportException;

namespace {

constexpr const char* SOTCLI_SERVICE_CLIENT_NAMESPACE = "Orvex::SparkODBC";
constexpr const char* SOTCLI_SERVICE_CLIENT_CLASS_NAME = "SOTCLIServiceClient";
constexpr int32_t SOTCLI_SERVICE_CLIENT_DRIVER_COMPONENT_ID = 100;
constexpr int64_t TABLE_NAMES_PER_BLOCK = 100000;
constexpr int64_t COLUMNS_PER_BLOCK = 50000;

Support::orvex_wstring SOTCLIServiceClientUtf8(const std::string& text) {
    return Support::orvex_wstring(text.data(), static_cast<int32_t>(text.size()), Support::ENC_UTF8);
}

Support::ErrorException SOTCLIServiceClientDriverError(const char* key,
                                                       const std::vector<std::string>& params = {}) {
    std::vector<Support::orvex_wstring> wide;
    for (const std::string& param : params) {
        wide.push_back(SOTCLIServiceClientUtf8(param));
    }
    return Support::ErrorException(Support::DIAG_GENERAL_ERROR, SOTCLI_SERVICE_CLIENT_DRIVER_COMPONENT_ID,
                                   key, wide);
}

Support::ErrorException QueryTimeoutError() {
    return Support::ErrorException(Support::SQLState("HYT00"), SOTCLI_SERVICE_CLIENT_DRIVER_COMPONENT_ID,
                                   "QuarnQueryExecTimeoutError");
}

bool IsSuccess(const hs2::TStatus& status) {
    return status.statusCode == hs2::TStatusCode::SUCCESS_STATUS ||
           status.statusCode == hs2::TStatusCode::SUCCESS_WITH_INFO_STATUS;
}

// "42S02" reads as 42: only the digits before the first other character count.
bool IsSyntaxState(const std::string& sqlState) {
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(sqlState.data(), sqlState.data() + sqlState.size(), value);
    return error == std::errc() && end != sqlState.data() && value == 42000;
}

// The server blamed the statement text itself: translated text may then be replaced by the original.
bool IsSemanticError(const hs2::TStatus& status) {
    return (status.errorCode >= 10000 && status.errorCode <= 19999) || IsSyntaxState(status.sqlState);
}

// The server no longer knows the session or the operation: only then is a new session, or a second
// execution, harmless. Ordinary statement errors keep the session, whose settings and open results
// belong to every statement of the connection.
bool IsInvalidHandle(const hs2::TStatus& status) {
    if (status.statusCode == hs2::TStatusCode::INVALID_HANDLE_STATUS) {
        return true;
    }
    return status.statusCode == hs2::TStatusCode::ERROR_STATUS &&
           (status.errorMessage.rfind("Invalid SessionHandle", 0) == 0 ||
            status.errorMessage.rfind("Invalid OperationHandle", 0) == 0);
}

// The server no longer knows the operation of a statement it was sent, which may have run.
Support::ErrorException OperationLostError(const hs2::TStatus& status) {
    return SOStatementDelivery::MayHaveRunError(
        "The server no longer knows its operation" +
        (status.errorMessage.empty() ? std::string() : ": " + status.errorMessage));
}

const char* OperationStateName(hs2::TOperationState::type state) {
    // The protocol's own spelling, "UKNOWN" included.
    static constexpr const char* NAMES[] = {"INITIALIZED_STATE", "RUNNING_STATE", "FINISHED_STATE",
                                            "CANCELED_STATE",    "CLOSED_STATE",  "ERROR_STATE",
                                            "UKNOWN_STATE",      "PENDING_STATE"};
    const auto index = static_cast<size_t>(state);
    return index < sizeof NAMES / sizeof NAMES[0] ? NAMES[index] : "UKNOWN_STATE";
}

bool IsRunning(hs2::TOperationState::type state) {
    return state == hs2::TOperationState::INITIALIZED_STATE || state == hs2::TOperationState::RUNNING_STATE ||
           state == hs2::TOperationState::PENDING_STATE;
}

bool HasValue(const hs2::TColumnValue& value) {
    return value.__isset.boolVal || value.__isset.byteVal || value.__isset.i16Val || value.__isset.i32Val ||
           value.__isset.i64Val || value.__isset.doubleVal || value.__isset.stringVal;
}

// Closes a catalog call's operation once the call is done with it, its rows read or not: the server
// keeps an operation, and what it holds, until it is closed. A failed close loses nothing the caller
// needs, so it is not reported.
class OperationCloser {
public:
    OperationCloser(const hs2::TOperationHandle& operation, hs2::TCLIServiceIf& client)
        : m_operation(operation), m_client(client) {}
    ~OperationCloser() {
        try {
            SOTCLIServiceUtils::CloseOperation(m_operation, m_client);
        } catch (...) {
        }
    }
    OperationCloser(const OperationCloser&) = delete;
    OperationCloser& operator=(const OperationCloser&) = delete;

private:
    const hs2::TOperationHandle& m_operation;
    hs2::TCLIServiceIf& m_client;
};

// The row count of a block whose shape was checked.
int64_t CountRows(const hs2::TRowSet& rows, bool columnar) {
    return columnar ? GetTColumnSize(rows) : static_cast<int64_t>(rows.rows.size());
}

// Appends the text of each row's value in one column of a checked block.
void AppendStrings(const hs2::TRowSet& rows, bool columnar, size_t column, std::vector<std::string>& out) {
    if (columnar) {
        if (column < rows.columns.size()) {
            const auto& values = rows.columns[column].stringVal.values;
            out.insert(out.end(), values.begin(), values.end());
        }
        return;
    }
    for (const hs2::TRow& row : rows.rows) {
        out.push_back(column < row.colVals.size() ? row.colVals[column].stringVal.value : std::string());
    }
}

// The DATA_TYPE of a GetColumns row (column 4); 0 when the server sent no number.
int32_t JdbcTypeAt(const hs2::TRowSet& rows, bool columnar, size_t row) {
    constexpr size_t DATA_TYPE = 4;
    if (columnar) {
        if (DATA_TYPE < rows.columns.size() && row < rows.columns[DATA_TYPE].i32Val.values.size()) {
            return rows.columns[DATA_TYPE].i32Val.values[row];
        }
        return 0;
    }
    if (row < rows.rows.size() && DATA_TYPE < rows.rows[row].colVals.size()) {
        return rows.rows[row].colVals[DATA_TYPE].i32Val.value;
    }
    return 0;
}

// Names from the application go to the server as search patterns: its wildcards and the escape
// character itself must match only themselves.
void EscapePattern(std::string& name) {
    static const CharacterEscaper escaper = [] {
        CharacterEscaper made;
        made.SetReplacement('\\', "\\\\");
        made.SetReplacement('_', "\\_");
        made.SetReplacement('%', "\\%");
        return made;
    }();
    std::string escaped;
    escaper.Escape(name, escaped);
    name = std::move(escaped);
}

bool IsNullInColumn(const std::string& nulls, size_t row) {
    return row / 8 < nulls.size() && (static_cast<uint8_t>(nulls[row / 8]) >> (row % 8) & 1) != 0;
}

void SOTCLIServiceClientLogEntrance(Support::ILogger* log, const char* function) {
    log->LogFunctionEntrance(SOTCLI_SERVICE_CLIENT_NAMESPACE, SOTCLI_SERVICE_CLIENT_CLASS_NAME, function);
}

// Thrift failures keep their text; anything else that is not already a driver error gets the
// operation's own key.
[[noreturn]] void SOTCLIServiceClientRethrow(const char* key, const std::vector<std::string>& params = {}) {
    try {
        throw;
    } catch (const Support::ErrorException&) {
        throw;
    } catch (const TException& e) {
        throw SOTCLIServiceClientDriverError("QuarnHiveError", {e.what()});
    } catch (...) {
        throw SOTCLIServiceClientDriverError(key, params);
    }
}

constexpr int16_t SQL_VARCHAR_TYPE = 12;
constexpr int16_t SQL_WVARCHAR_TYPE = -9;

// A qualifier the server left out keeps the caller's fallback.
int32_t Qualifier(const hs2::TPrimitiveTypeEntry& entry, const char* name, int32_t fallback) {
    if (!entry.__isset.typeQualifiers) {
        return fallback;
    }
    const auto found = entry.typeQualifiers.qualifiers.find(name);
    if (found == entry.typeQualifiers.qualifiers.end() || !found->second.__isset.i32Value) {
        return fallback;
    }
    return found->second.i32Value;
}

}  // namespace

SOTCLIServiceClient::SOTCLIServiceClient(Support::ILogger* log, const SOConnectionSettings& settings,
                                         void* connection, Support::IWarningListener* warningListener,
                                         SOHiveCxnPool* pool, SOSessionManager* sessionManager)
    : SOHiveClient(log, settings, connection, warningListener, pool),
      m_sessionManager(sessionManager),
      m_protocolVersion(ProtocolVersionForHive(settings.m_hiveMajorVersion, settings.m_hiveMinorVersion)),
      m_columnar(m_protocolVersion >= hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V6) {
    SOTCLIServiceClientLogEntrance(m_log, "SOTCLIServiceClient");
}

SOTCLIServiceClient::~SOTCLIServiceClient() {
    try {
        m_backendCxn.reset();
    } catch (...) {
    }
}

hs2::TProtocolVersion::type SOTCLIServiceClient::ProtocolVersionForHive(uint16_t major, uint16_t minor) {
    if (major == 0) {
        if (minor <= 11) {
            return hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V1;
        }
        return minor == 12 ? hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V3
                           : hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V6;
    }
    return major == 1 && minor < 2 ? hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V6
                                   : hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V8;
}

std::string SOTCLIServiceClient::CheckRowSetShape(const hs2::TRowSet& rows, bool columnar) {
    if (!columnar) {
        if (rows.rows.empty()) {
            return {};
        }
        const size_t width = rows.rows[0].colVals.size();
        for (size_t r = 0; r < rows.rows.size(); ++r) {
            const auto& values = rows.rows[r].colVals;
            if (values.size() != width) {
                return "row " + std::to_string(r) + " has " + std::to_string(values.size()) +
                       " values, row 0 has " + std::to_string(width);
            }
            for (size_t c = 0; c < width; ++c) {
                if (!HasValue(values[c])) {
                    return "row " + std::to_string(r) + " column " + std::to_string(c) + " has no value";
                }
            }
        }
        return {};
    }
    size_t expected = 0;
    for (size_t c = 0; c < rows.columns.size(); ++c) {
        size_t count = 0;
        size_t nullBytes = 0;
        if (!SOVisitColumn(rows.columns[c], [&](const auto& typed) {
                count = typed.values.size();
                nullBytes = typed.nulls.size();
            })) {
            return "column " + std::to_string(c) + " has no values";
        }
        if (c == 0) {
            expected = count;
        } else if (count != expected) {
            return "column " + std::to_string(c) + " has " + std::to_string(count) +
                   " values, column 0 has " + std::to_string(expected);
        }
        // A bitmap may stop early (the rows after it are not null), but never past its last row.
        if (nullBytes > (count + 7) / 8 + 1) {
            return "column " + std::to_string(c) + " has a null bitmap longer than its values";
        }
    }
    return {};
}

std::string SOTCLIServiceClient::CheckStringColumns(const hs2::TRowSet& rows, bool columnar,
                                                    const std::vector<size_t>& columns) {
    if (CountRows(rows, columnar) == 0) {
        return {};
    }
    const size_t width = columnar ? rows.columns.size() : rows.rows[0].colVals.size();
    for (size_t column : columns) {
        if (column >= width) {
            return "the reply has " + std::to_string(width) + " columns, column " + std::to_string(column) +
                   " was asked for";
        }
        const bool text =
            columnar ? rows.columns[column].__isset.stringVal
                     : std::all_of(rows.rows.begin(), rows.rows.end(), [column](const hs2::TRow& row) {
                           return row.colVals[column].__isset.stringVal;
                       });
        if (!text) {
            return "column " + std::to_string(column) + " is not text";
        }
    }
    return {};
}

std::string SOTCLIServiceClient::CheckRowSetWidth(const hs2::TRowSet& rows, bool columnar, size_t described) {
    if (!columnar && rows.rows.empty()) {
        return {};
    }
    const size_t width = columnar ? rows.columns.size() : rows.rows[0].colVals.size();
    if (width == described) {
        return {};
    }
    return "the block has " + std::to_string(width) + " columns, the result " + std::to_string(described);
}

hs2::TCLIServiceIf& SOTCLIServiceClient::GetBackendCxn() {
    SOTCLIServiceClientLogEntrance(m_log, "GetBackendCxn");
    if (!m_backendCxn || !m_backendCxn->GetCxn()) {
        m_backendCxn = m_pool->GetHS2Cxn();
    }
    return *m_backendCxn->GetCxn();
}

hs2::TCLIServiceIf& SOTCLIServiceClient::GetCleanupCxn() {
    if (!m_backendCxn || !m_backendCxn->GetCxn()) {
        m_backendCxn = m_pool->GetHS2CxnWithoutDiscovery();
    }
    return *m_backendCxn->GetCxn();
}

hs2::TSessionHandle SOTCLIServiceClient::GetSession() {
    hs2::TSessionHandle session = m_sessionManager->GetSession(GetBackendCxn());
    // The version agreed for the session decides the form of its replies, whatever the Hive version
    // led the client to expect.
    m_protocolVersion = m_sessionManager->GetServerProtocolVersion();
    m_columnar = m_protocolVersion >= hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V6;
    return session;
}

void SOTCLIServiceClient::Reconnect(bool rediscover) {
    SOTCLIServiceClientLogEntrance(m_log, "Reconnect");
    try {
        m_backendCxn = m_pool->Reconnect(std::move(m_backendCxn), rediscover);
    } catch (const TTransportException& e) {
        m_backendCxn.reset();
        throw SOTCLIServiceClientDriverError("QuarnReconnectFailed", {e.what()});
    }
}

void SOTCLIServiceClient::DropBrokenConnection() {
    // Nothing is connected or looked up for a connection given up on: the next call that needs one
    // makes it, a server discovery included, under its own time-out.
    m_pool->Drop(std::move(m_backendCxn), true);
}

Support::AutoPtr<SOHiveQueryContext> SOTCLIServiceClient::CreateQueryContext(
    const std::string& statement, const std::atomic<bool>* cancelFlag, bool noResult, SOResultBuffer* holder,
    const std::string* untranslated) {
    return Support::AutoPtr<SOHiveQueryContext>(
        new SOTCLIQueryContext(statement, cancelFlag, noResult, holder, untranslated,
                               m_settings.m_rowsFetchedPerBlock, &m_backendCxn));
}

void SOTCLIServiceClient::Execute(SOHiveQueryContext& base) {
    SOTCLIServiceClientLogEntrance(m_log, "Execute");
    auto& context = static_cast<SOTCLIQueryContext&>(base);
    if (context.executed) {
        return;
    }
    if (context.executeRequest.statement.empty()) {
        throw SOTCLIServiceClientDriverError("QuarnExecuteNullQueryError");
    }
    try {
        ExecuteWithConnRetry(context);
    } catch (const Support::ErrorException&) {
        if (!context.internal) {
            throw;
        }
    }
    if (context.noResult) {
        return;
    }
    if (!context.internal) {
        DescribeExecutedResult(context);
    }
    PrepareCursor(context);
    if (context.retrievers.empty()) {
        CreateDataRetrievers(context);
    }
}

void SOTCLIServiceClient::CreateDataRetrievers(SOTCLIQueryContext& context) {
    SOTCLIServiceClientLogEntrance(m_log, "CreateDataRetrievers");
    SOResultCursor& cursor = *context.cursor;
    const std::vector<SOValueKind> kinds = ColumnKinds(context, cursor.columnCount);
    DSI::IColumns* columns = context.resultBuffer->columnsInUse;
    for (uint16_t i = 0; i < cursor.columnCount; ++i) {
        const Support::SqlTypeMetadata* type = columns->GetColumn(i)->GetMetadata();
        context.retrievers.push_back(
            m_columnar ? CreateColumnarDataRetriever(&cursor, kinds[i], type, m_warningListener, i)
                       : CreateRowBasedDataRetriever(&cursor, kinds[i], type, m_warningListener, i));
    }
}

std::vector<SOValueKind> SOTCLIServiceClient::ColumnKinds(SOTCLIQueryContext& context, uint16_t count) {
    // Internal contexts read every column as text and have no server schema of their own.
    const hs2::TGetResultSetMetadataResp* metadata =
        context.internal ? nullptr : GetHiveResultSetSchema(context);
    std::vector<SOValueKind> kinds;
    for (uint16_t i = 0; i < count; ++i) {
        kinds.push_back(metadata ? GetColumnValueType(*metadata, i) : SO_VK_STRING);
    }
    return kinds;
}

void SOTCLIServiceClient::PrepareColumnarBlock(SORowBlock& block, SOTCLIQueryContext& context) {
    const bool internal = context.internal;
    const uint16_t count = internal ? 2 : (context.cursor ? context.cursor->columnCount : 0);
    if (block.preparersOwner != &context || block.preparers.size() != count) {
        block.preparers.clear();
        block.preparersOwner = nullptr;
        const std::vector<SOValueKind> kinds = ColumnKinds(context, count);
        for (uint16_t i = 0; i < count; ++i) {
            const int32_t target = internal ? Support::TDW_SQL_VARCHAR : context.cursor->columnTypes[i];
            block.preparers.push_back(CreateColumnPreparer(kinds[i], target, &block, i));
        }
        block.preparersOwner = &context;
    }
    block.nullBitmapLengths.assign(count, 0);
    for (auto& preparer : block.preparers) {
        preparer->PrepareColumn();
    }
    block.nullByteIndex = 0;
    block.nullBitIndex = 0;
}

void SOTCLIServiceClient::ExecuteWithConnRetry(SOTCLIQueryContext& context) {
    SOTCLIServiceClientLogEntrance(m_log, "ExecuteWithConnRetry");
    context.deadline = m_queryTimeoutSeconds > 0
                           ? std::chrono::steady_clock::now() +
                                 std::chrono::seconds(std::min<uint64_t>(m_queryTimeoutSeconds, INT32_MAX))
                           : std::chrono::steady_clock::time_point::max();
    const auto send = [&] { ExecuteWithFallback(context); };
    const auto renew = [&](const SORequestNotSentException& e) {
        m_log->LogDebug(
            SOTCLI_SERVICE_CLIENT_NAMESPACE, SOTCLI_SERVICE_CLIENT_CLASS_NAME, "ExecuteWithConnRetry",
            "Connection lost before the statement was sent (%s); sending it on a new connection.", e.what());
        const SOCallTimeout bound(context.deadline, false);
        Reconnect(true);
        context.executeRequest.sessionHandle = GetSession();
    };
    const auto drop = [&](const TTransportException& e) {
        m_log->LogDebug(SOTCLI_SERVICE_CLIENT_NAMESPACE, SOTCLI_SERVICE_CLIENT_CLASS_NAME,
                        "ExecuteWithConnRetry", "Connection lost after the statement was sent: %s", e.what());
        DropBrokenConnection();
    };
    const SOStatementDelivery delivery(m_settings.m_socketTimeout);
    try {
        {
            // A new connection, a server discovery after the server died included, waits no longer than
            // the statement may.
            const SOCallTimeout bound(context.deadline, false);
            context.executeRequest.sessionHandle = GetSession();
        }
        delivery.Run(send, renew, drop);
        if (!IsSuccess(context.executeResponse.status) && IsInvalidHandle(context.executeResponse.status)) {
            m_log->LogDebug(SOTCLI_SERVICE_CLIENT_NAMESPACE, SOTCLI_SERVICE_CLIENT_CLASS_NAME,
                            "ExecuteWithConnRetry", "%s",
                            "The server rejected the session; executing in a new session.");
            m_sessionManager->OpenNewSession(context.executeRequest.sessionHandle, GetBackendCxn());
            delivery.Run(send, renew, drop);
        }
        SOTCLIServiceUtils::ThrowOnNotSuccess(context.executeResponse.status, "ExecuteStatement", *m_log);
        context.fetchRequest.operationHandle = context.executeResponse.operationHandle;
        context.metadataRequest.operationHandle = context.executeResponse.operationHandle;
        context.executed = true;
    } catch (const DSI::OperationCanceledException&) {
        throw;
    } catch (...) {
        SOTCLIServiceClientRethrow(
            "QuarnExecuteQueryError",
            {StatementForError(SOTCLI_SERVICE_CLIENT_NAMESPACE, SOTCLI_SERVICE_CLIENT_CLASS_NAME,
                               context.executeRequest.statement)});
    }
}

void SOTCLIServiceClient::ExecuteWithFallback(SOTCLIQueryContext& context) {
    SOTCLIServiceClientLogEntrance(m_log, "ExecuteWithFallback");
    ExecuteWithAsync(context);
    if (m_settings.m_disableTranslatedToOriginalQueryFallback || !context.untranslated ||
        !IsSemanticError(context.executeResponse.status)) {
        return;
    }
    LogFallback(SOTCLI_SERVICE_CLIENT_NAMESPACE, SOTCLI_SERVICE_CLIENT_CLASS_NAME,
                context.executeResponse.status.errorMessage, context.executeRequest.statement,
                *context.untranslated);
    hs2::TStatus translatedStatus = context.executeResponse.status;
    std::string translated = std::move(context.executeRequest.statement);
    context.executeRequest.statement = *context.untranslated;
    context.ranUntranslated = true;
    ExecuteWithAsync(context);
    if (IsSuccess(context.executeResponse.status)) {
        return;
    }
    // The application's own text failing too says nothing new: it holds escapes and forms the server
    // never reads ("unrecognized token {"), while the translated statement's error names the cause.
    m_log->LogDebug(SOTCLI_SERVICE_CLIENT_NAMESPACE, SOTCLI_SERVICE_CLIENT_CLASS_NAME, "ExecuteWithFallback",
                    "The fall back query failed too: %s",
                    context.executeResponse.status.errorMessage.c_str());
    context.executeResponse.status = std::move(translatedStatus);
    context.executeRequest.statement = std::move(translated);
}

void SOTCLIServiceClient::ExecuteWithAsync(SOTCLIQueryContext& context) {
    SOTCLIServiceClientLogEntrance(m_log, "ExecuteWithAsync");
    CheckCancel(context, nullptr);
    hs2::TCLIServiceIf& client = GetBackendCxn();
    if (m_settings.m_isAsyncExecEnabled) {
        context.executeRequest.__set_runAsync(true);
    }
    context.executeResponse = hs2::TExecuteStatementResp();
    const SOStatementDelivery delivery(m_settings.m_socketTimeout);
    try {
        const SOCallTimeout bound(context.deadline, false);
        client.ExecuteStatement(context.executeResponse, context.executeRequest);
    } catch (const TTransportException&) {
        // A reply held past the time-out leaves no operation to cancel.
        ThrowOnQueryTimeout(context, nullptr);
        throw;
    } catch (const TException&) {
        // The request left: a reply that cannot be read may stand for a statement that ran.
        delivery.ThrowMayHaveRun();
    }
    if (!context.executeRequest.runAsync || !IsSuccess(context.executeResponse.status)) {
        return;
    }
    try {
        PollOperation(context);
    } catch (const TException&) {
        // A poll's reply that could not be read; its guard closed the stream it spoiled.
        CloseUnusedOperation(context);
        delivery.ThrowMayHaveRun();
    } catch (...) {
        CloseUnusedOperation(context);
        throw;
    }
    if (!IsSuccess(context.executeResponse.status)) {
        CloseUnusedOperation(context);
    }
}

void SOTCLIServiceClient::CloseUnusedOperation(SOTCLIQueryContext& context) {
    try {
        SOTCLIServiceUtils::CloseOperation(context.executeResponse.operationHandle, GetCleanupCxn());
    } catch (...) {
        m_log->LogDebug(SOTCLI_SERVICE_CLIENT_NAMESPACE, SOTCLI_SERVICE_CLIENT_CLASS_NAME,
                        "CloseUnusedOperation", "%s", "The server did not close a failed operation.");
    }
}

void SOTCLIServiceClient::PollOperation(SOTCLIQueryContext& context) {
    hs2::TGetOperationStatusReq request;
    request.operationHandle = context.executeResponse.operationHandle;
    hs2::TGetOperationStatusResp response;
    response.operationState = hs2::TOperationState::INITIALIZED_STATE;
    response.__isset.operationState = true;
    const int64_t timeout = m_settings.m_connEstablishTimeoutOverride;
    const auto start = std::chrono::steady_clock::now();
    const SOStatementDelivery delivery(m_settings.m_socketTimeout);
    bool repolled = false;
    while (IsRunning(response.operationState) && IsSuccess(response.status)) {
        CheckCancel(context, &request.operationHandle);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        if (timeout > 0 && std::chrono::duration_cast<std::chrono::seconds>(elapsed).count() > timeout) {
            CancelOperation(request.operationHandle);
            throw SOTCLIServiceClientDriverError("QuarnQueryExecTimeoutError");
        }
        if (std::chrono::steady_clock::now() >= context.deadline) {
            CancelOperation(request.operationHandle);
            throw QueryTimeoutError();
        }
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
            std::chrono::milliseconds(m_settings.m_asyncExecPollIntervalMs),
            context.deadline - std::chrono::steady_clock::now()));
        try {
            const SOCallTimeout bound(context.deadline, false);
            GetBackendCxn().GetOperationStatus(response, request);
            repolled = false;
        } catch (const TTransportException&) {
            ThrowOnQueryTimeout(context, &request.operationHandle);
            // Asking again is harmless: the operation lives in the session, not on this connection.
            // Whether the poll's own request left or not, the statement's did.
            if (repolled) {
                DropBrokenConnection();
                delivery.ThrowMayHaveRun();
            }
            repolled = true;
            // The poll's new connection, a discovery included, waits no longer than the statement may.
            const SOCallTimeout reconnectBound(context.deadline, false);
            ReconnectForPoll(delivery);
        } catch (const Support::ErrorException& e) {
            // The poll's request was to go on a connection opened anew, which failed (a TLS refusal).
            LogPollConnectFailure(e);
            DropBrokenConnection();
            delivery.ThrowMayHaveRun();
        }
    }
    if (IsInvalidHandle(response.status)) {
        // The server no longer knows the operation, which ran or not: a new session would run the
        // statement a second time.
        throw OperationLostError(response.status);
    }
    hs2::TStatus& status = context.executeResponse.status;
    status = response.status;
    if (response.operationState != hs2::TOperationState::FINISHED_STATE) {
        // The server's own reason, state and code stay; the state name stands in only when it gave
        // no message.
        status.statusCode = hs2::TStatusCode::ERROR_STATUS;
        if (response.__isset.errorMessage && !response.errorMessage.empty()) {
            status.__set_errorMessage(response.errorMessage);
        } else if (status.errorMessage.empty()) {
            status.__set_errorMessage(std::string("ExecuteStatement finished with operation state: ") +
                                      OperationStateName(response.operationState));
        }
        if (response.__isset.sqlState && !response.sqlState.empty()) {
            status.__set_sqlState(response.sqlState);
        }
        if (response.__isset.errorCode && response.errorCode != 0) {
            status.__set_errorCode(response.errorCode);
        }
    }
}

void SOTCLIServiceClient::ReconnectForPoll(const SOStatementDelivery& delivery) {
    try {
        Reconnect(true);
    } catch (const Support::ErrorException& e) {
        LogPollConnectFailure(e);
        delivery.ThrowMayHaveRun();
    }
}

void SOTCLIServiceClient::LogPollConnectFailure(const Support::ErrorException& e) {
    // No sign that the server is gone or speaks no TLS: the statement's own request went over a
    // connection to it. So the reason goes to the log only.
    const auto& params = e.GetMessageParams();
    m_log->LogDebug(SOTCLI_SERVICE_CLIENT_NAMESPACE, SOTCLI_SERVICE_CLIENT_CLASS_NAME, "PollOperation",
                    "The connection could not be made again for the status poll: %s %s",
                    e.GetMessageKeyOrText().GetAsEncodedString(Support::ENC_UTF8).c_str(),
                    params.empty() ? "" : params[0].GetAsEncodedString(Support::ENC_UTF8).c_str());
}

void SOTCLIServiceClient::ThrowOnQueryTimeout(const SOTCLIQueryContext& context,
                                              const hs2::TOperationHandle* operation) {
    if (std::chrono::steady_clock::now() < context.deadline) {
        return;
    }
    DropBrokenConnection();
    if (operation != nullptr) {
        CancelOperation(*operation);
    }
    throw QueryTimeoutError();
}

bool SOTCLIServiceClient::IsNullCellInfosRequired() {
    return m_columnar;
}

void SOTCLIServiceClient::FetchNext(SORowBlock& block, SOHiveQueryContext& base) {
    SOTCLIServiceClientLogEntrance(m_log, "FetchNext");
    auto& context = static_cast<SOTCLIQueryContext&>(base);
    block.Reset();
    if (!context.executed || context.IsCancelRequested()) {
        return;
    }
    FetchNRowsWithConnRetry(block, context);
    // A block without the result's columns is no end of data, however few rows it then seems to hold.
    const bool fetched = IsSuccess(block.fetchResponse.status) && block.malformedRowSet.empty() &&
                         !block.fetchFailedWithText && !block.fetchSizeTooBig && !block.genericFetchError;
    if (!context.internal && context.metadataResponse && fetched) {
        std::string fault = CheckRowSetWidth(block.fetchResponse.results, m_columnar,
                                             context.metadataResponse->schema.columns.size());
        if (!fault.empty()) {
            block.Reset();
            block.malformedRowSet = std::move(fault);
            return;
        }
    }
    if (!block.hasRows) {
        return;
    }
    if (context.internal) {
        PrepareInternalBlock(block);
    }
    if (m_columnar) {
        try {
            PrepareColumnarBlock(block, context);
        } catch (const Support::ErrorException&) {
            // A block that lacks a result column is never read.
            block.Reset();
            throw;
        }
    }
}

void SOTCLIServiceClient::FetchNRowsWithConnRetry(SORowBlock& block, SOTCLIQueryContext& context) {
    SOTCLIServiceClientLogEntrance(m_log, "FetchNRowsWithConnRetry");
    if (!context.executed) {
        return;
    }
    try {
        try {
            FetchNRowsInternal(block, context.fetchRequest);
        } catch (const TTransportException&) {
            if (context.firstFetchDone) {
                // FETCH_NEXT moved on the server; asking again would skip rows without a word.
                DropBrokenConnection();
                throw;
            }
            Reconnect(true);
            // Nothing was handed out yet, so start the result over rather than trust its position.
            hs2::TFetchResultsReq first = context.fetchRequest;
            first.orientation = hs2::TFetchOrientation::FETCH_FIRST;
            block.Reset();
            FetchNRowsInternal(block, first);
        }
        if (!context.firstFetchDone && !IsSuccess(block.fetchResponse.status) &&
            IsInvalidHandle(block.fetchResponse.status)) {
            if (!context.internal) {
                // The statement ran, and running it again would repeat what it did.
                block.operationLost = true;
            } else {
                // The driver's own catalog reads change nothing: they start over in a new session.
                context.executed = false;
                context.firstFetchDone = false;
                ExecuteWithConnRetry(context);
                block.Reset();
                FetchNRowsInternal(block, context.fetchRequest);
            }
        }
        context.firstFetchDone = true;
    } catch (const ThriftExtension::sasl::SaslExceedRecBufSizeException&) {
        context.firstFetchDone = true;
        block.Reset();
        block.fetchSizeTooBig = true;
    } catch (const TException& e) {
        // The call failed, a lost connection or a reply no reader takes: the server reported nothing.
        context.firstFetchDone = true;
        block.Reset();
        block.errorText = e.what();
        block.fetchFailedWithText = true;
    } catch (...) {
        context.firstFetchDone = true;
        block.Reset();
        block.genericFetchError = true;
    }
}

bool SOTCLIServiceClient::FetchNRowsInternal(SORowBlock& block, const hs2::TFetchResultsReq& request) {
    SOTCLIServiceClientLogEntrance(m_log, "FetchNRowsInternal");
    hs2::TRowSet& reply = block.fetchResponse.results;
    reply.columns.swap(block.recycledColumns);
    GetBackendCxn().FetchResults(block.fetchResponse, request);
    // A decoder that does not refill lent columns leaves them behind when the reply carries none.
    if (!reply.__isset.columns) {
        reply.columns.clear();
    }
    if (!IsSuccess(block.fetchResponse.status)) {
        return false;
    }
    const hs2::TRowSet& rows = block.fetchResponse.results;
    const std::string fault = CheckRowSetShape(rows, m_columnar);
    if (!fault.empty()) {
        block.Reset();
        block.malformedRowSet = fault;
        return false;
    }
    block.rowCount = CountRows(rows, m_columnar);
    block.hasRows = block.rowCount > 0;
    return block.hasRows;
}

void SOTCLIServiceClient::ThrowOnFetchFailure(SORowBlock& block) {
    SOTCLIServiceClientLogEntrance(m_log, "ThrowOnFetchFailure");
    if (block.operationLost) {
        throw OperationLostError(block.fetchResponse.status);
    }
    if (block.fetchSizeTooBig) {
        throw SOTCLIServiceClientDriverError("QuarnFetchSizeTooBig");
    }
    if (block.genericFetchError) {
        throw SOTCLIServiceClientDriverError("QuarnGenericRSFetchError");
    }
    if (!block.malformedRowSet.empty()) {
        throw SOTCLIServiceClientDriverError("QuarnMalformedRowSetError", {block.malformedRowSet});
    }
    if (block.fetchFailedWithText) {
        throw SOTCLIServiceClientDriverError("QuarnHiveError", {block.errorText});
    }
    SOTCLIServiceUtils::ThrowOnNotSuccess(block.fetchResponse.status, "FetchResults", *m_log);
}

void SOTCLIServiceClient::InitializeFetchResultsReq(const hs2::TOperationHandle& operation,
                                                    hs2::TFetchResultsReq& out_request) const {
    out_request.operationHandle = operation;
    out_request.orientation = hs2::TFetchOrientation::FETCH_NEXT;
    out_request.maxRows = m_settings.m_rowsFetchedPerBlock;
}

const hs2::TGetResultSetMetadataResp* SOTCLIServiceClient::GetHiveResultSetSchema(
    SOTCLIQueryContext& context) {
    SOTCLIServiceClientLogEntrance(m_log, "GetHiveResultSetSchema");
    if (context.internal) {
        return nullptr;
    }
    if (!context.executed) {
        throw SOTCLIServiceClientDriverError("QuarnQueryNotExecutedError", {"GetHiveResultSetSchema"});
    }
    if (!context.metadataResponse) {
        Support::AutoPtr<hs2::TGetResultSetMetadataResp> response(new hs2::TGetResultSetMetadataResp());
        try {
            const SOCallTimeout bound(context.deadline, false);
            try {
                GetBackendCxn().GetResultSetMetadata(*response, context.metadataRequest);
            } catch (const TTransportException&) {
                // Reading metadata changes nothing on the server.
                Reconnect(true);
                GetBackendCxn().GetResultSetMetadata(*response, context.metadataRequest);
            }
        } catch (const TException&) {
            // The statement ran: whatever became of its description, the failure must not read as if
            // it had not.
            SOStatementDelivery(m_settings.m_socketTimeout).ThrowMayHaveRun();
        } catch (const Support::ErrorException&) {
            // The connection could not be made again.
            SOStatementDelivery(m_settings.m_socketTimeout).ThrowMayHaveRun();
        }
        if (!context.firstFetchDone && !IsSuccess(response->status) && IsInvalidHandle(response->status)) {
            // The statement ran, and running it again would repeat what it did.
            throw OperationLostError(response->status);
        }
        SOTCLIServiceUtils::ThrowOnNotSuccess(response->status, "GetResultSetMetadata", *m_log);
        context.metadataResponse = std::move(response);
    }
    return context.metadataResponse.get();
}

void SOTCLIServiceClient::CheckCancel(SOHiveQueryContext& context, const hs2::TOperationHandle* operation) {
    if (!context.IsCancelRequested()) {
        return;
    }
    if (operation) {
        CancelOperation(*operation);
    }
    throw DSI::OperationCanceledException(SOTCLI_SERVICE_CLIENT_DRIVER_COMPONENT_ID, "QuarnQueryCancelled");
}

void SOTCLIServiceClient::CancelOperation(const hs2::TOperationHandle& operation) {
    SOTCLIServiceClientLogEntrance(m_log, "CancelOperation");
    try {
        hs2::TCancelOperationReq request;
        request.operationHandle = operation;
        hs2::TCancelOperationResp response;
        GetCleanupCxn().CancelOperation(response, request);
    } catch (...) {
    }
}

std::string SOTCLIServiceClient::GetInfo(hs2::TGetInfoType::type infoType) {
    SOTCLIServiceClientLogEntrance(m_log, "GetInfo");
    hs2::TGetInfoResp response;
    try {
        hs2::TGetInfoReq request;
        request.sessionHandle = GetSession();
        request.infoType = infoType;
        try {
            GetBackendCxn().GetInfo(response, request);
        } catch (const TTransportException&) {
            DropBrokenConnection();
            return {};
        }
    } catch (...) {
        // A reply no reader takes is named as every other call's is.
        SOTCLIServiceClientRethrow("QuarnHiveError", {"GetInfo"});
    }
    return IsSuccess(response.status) ? response.infoValue.stringValue : std::string();
}

std::string SOTCLIServiceClient::GetServerName() {
    return GetInfo(hs2::TGetInfoType::CLI_SERVER_NAME);
}

std::string SOTCLIServiceClient::GetServerVersion() {
    return GetInfo(hs2::TGetInfoType::CLI_DBMS_VER);
}

void SOTCLIServiceClient::TestConnection() {
    SOTCLIServiceClientLogEntrance(m_log, "TestConnection");
    try {
        GetSession();
    } catch (const Support::ErrorException&) {
        throw;
    } catch (const TSSLException& e) {
        ThriftExtension::TEUtils::CheckSSLException(e, m_settings.m_thriftTransport == TRANSPORT_SASL);
        throw SOTCLIServiceClientDriverError("QuarnHiveError", {e.what()});
    } catch (const TTransportException& e) {
        ThriftExtension::TEUtils::CheckTransportException(e, m_settings.m_thriftTransport == TRANSPORT_SASL,
                                                          m_settings.m_useSSL);
        throw SOTCLIServiceClientDriverError("QuarnHiveError", {e.what()});
    } catch (const TException& e) {
        throw SOTCLIServiceClientDriverError("QuarnHiveError", {e.what()});
    } catch (...) {
        throw SOTCLIServiceClientDriverError("QuarnTestConnectionUnknownError");
    }
}

Support::AutoPtr<DSI::DSIResultSetColumn> SOTCLIServiceClient::MakeResultColumn(
    const std::string& catalog, const std::string& schema, const std::string& table, const std::string& name,
    const hs2::TColumnDesc& column) {
    const hs2::TTypeDesc& type = column.typeDesc;
    if (type.types.empty() || !type.types[0].__isset.primitiveEntry) {
        // Maps, arrays, structs and unions arrive as text.
        return SOHiveResultSetUtilities::CreateColumn(
            catalog, schema, table, name,
            m_settings.m_useUnicodeSqlCharacterTypes ? SQL_WVARCHAR_TYPE : SQL_VARCHAR_TYPE, m_settings);
    }
    const hs2::TPrimitiveTypeEntry& entry = type.types[0].primitiveEntry;
    const int16_t sqlType = GetSqlTypeForServerType(entry.type, m_settings);
    switch (entry.type) {
    case hs2::TTypeId::VARCHAR_TYPE:
        return SOHiveResultSetUtilities::CreateVarcharColumn(
            catalog, schema, table, name, m_settings,
            Qualifier(entry, "characterMaximumLength", m_settings.m_defaultStringColumnLength));
    case hs2::TTypeId::CHAR_TYPE:
        return SOHiveResultSetUtilities::CreateCharColumn(catalog, schema, table, name, m_settings,
                                                          Qualifier(entry, "characterMaximumLength", 255));
    case hs2::TTypeId::DECIMAL_TYPE:
        if (m_settings.IsCapabilityLevelAbove(3)) {
            return SOHiveResultSetUtilities::CreateDecimalColumn(
                catalog, schema, table, name, m_settings,
                static_cast<int16_t>(Qualifier(entry, "precision", 38)),
                static_cast<int16_t>(Qualifier(entry, "scale", m_settings.m_decimalColumnScale)));
        }
        break;
    case hs2::TTypeId::INTERVAL_YEAR_MONTH_TYPE:
    case hs2::TTypeId::INTERVAL_DAY_TIME_TYPE:
        return SOHiveResultSetUtilities::CreateIntervalColumn(catalog, schema, table, name, sqlType);
    default:
        break;
    }
    return SOHiveResultSetUtilities::CreateColumn(catalog, schema, table, name, sqlType, m_settings);
}

void SOTCLIServiceClient::GetResultSetSchemaInternal(SOHiveQueryContext& base) {
    auto& context = static_cast<SOTCLIQueryContext&>(base);
    SOTCLIServiceClientLogEntrance(m_log, "GetResultSetSchemaInternal");
    SOResultBuffer& holder = *context.resultBuffer;
    if (holder.builtColumns) {
        return;
    }
    try {
        const hs2::TGetResultSetMetadataResp* metadata = GetHiveResultSetSchema(context);
        // Built aside: columns left behind by a failure would read as a result without columns.
        Support::AutoPtr<DSI::DSIResultSetColumns> built(new DSI::DSIResultSetColumns());
        if (metadata) {
            const auto& columns = metadata->schema.columns;
            std::vector<std::string> serverNames;
            for (const hs2::TColumnDesc& column : columns) {
                serverNames.push_back(column.columnName);
            }
            CheckResultHasColumns(context, columns.size(),
                                  context.executeResponse.operationHandle.hasResultSet);
            CheckResultShape(context, serverNames);
            std::string name;
            for (size_t i = 0;
                 i < columns.size() && ResultColumnName(context, i, columns[i].columnName, name); ++i) {
                built->AddColumn(
                    MakeResultColumn("SPARK", "ResultSetSchema", "ResultSetTable", name, columns[i]));
            }
        }
        holder.builtColumns = std::move(built);
        holder.columnsInUse = holder.builtColumns.get();
    } catch (...) {
        SOTCLIServiceClientRethrow("QuarnGetRSSchemaError");
    }
}

bool SOTCLIServiceClient::GetResultSetSchemaWithLimitZeroQuery(SOHiveQueryContext& context,
                                                               const SOConnectionSettings& settings) {
    SOTCLIServiceClientLogEntrance(m_log, "GetResultSetSchemaWithLimitZeroQuery");
    return RunLimitZeroProbe(context, settings);
}

void SOTCLIServiceClient::AddSysEnvTableRowTorBuffer(const std::string& key, const std::string& value,
                                                     SORowBlock& block) {
    SOTCLIServiceClientLogEntrance(m_log, "AddSysEnvTableRowTorBuffer");
    hs2::TRowSet& rows = block.fetchResponse.results;
    if (m_columnar) {
        auto addStringColumn = [&rows] {
            hs2::TColumn column;
            column.__isset.stringVal = true;
            rows.columns.push_back(std::move(column));
        };
        if (rows.columns.empty()) {
            addStringColumn();
        }
        if (m_settings.m_splitEnvRows) {
            rows.columns[0].stringVal.values.push_back(key + "=" + value);
            return;
        }
        rows.columns[0].stringVal.values.push_back(key);
        if (rows.columns.size() == 1) {
            addStringColumn();
        }
        rows.columns[1].stringVal.values.push_back(value);
        return;
    }
    hs2::TRow row;
    auto addText = [&row](const std::string& text) {
        hs2::TColumnValue cell;
        cell.__isset.stringVal = true;
        cell.stringVal.__set_value(text);
        row.colVals.push_back(std::move(cell));
    };
    if (m_settings.m_splitEnvRows) {
        addText(key + "=" + value);
    } else {
        addText(key);
        addText(value);
    }
    rows.rows.push_back(std::move(row));
}

void SOTCLIServiceClient::PrepareSysEnvResultBufferForDataRetrieval(SORowBlock& block,
                                                                    SOHiveQueryContext& base) {
    SOTCLIServiceClientLogEntrance(m_log, "PrepareSysEnvResultBufferForDataRetrieval");
    auto& context = static_cast<SOTCLIQueryContext&>(base);
    PrepareInternalBlock(block);
    if (m_columnar) {
        PrepareColumnarBlock(block, context);
    }
}

void SOTCLIServiceClient::PrepareInternalBlock(SORowBlock& block) {
    hs2::TRowSet& rows = block.fetchResponse.results;
    if (!m_columnar) {
        for (hs2::TRow& row : rows.rows) {
            if (row.colVals.size() == 1) {
                hs2::TColumnValue unset;
                unset.__isset.stringVal = true;
                row.colVals.push_back(std::move(unset));
            }
        }
        return;
    }
    if (rows.columns.size() == 1) {
        hs2::TColumn second;
        second.__isset.stringVal = true;
        second.stringVal.values.resize(rows.columns[0].stringVal.values.size());
        rows.columns.push_back(std::move(second));
    }
}

void SOTCLIServiceClient::ParseCurrentRow(SOHiveQueryContext& base) {
    auto& context = static_cast<SOTCLIQueryContext&>(base);
    if (!context.internal || !context.cursor || !context.cursor->currentBlock) {
        return;
    }
    SOResultCursor& cursor = *context.cursor;
    SORowBlock& block = *cursor.currentBlock;
    hs2::TRowSet& rows = block.fetchResponse.results;
    const auto row = static_cast<size_t>(cursor.currentRow);
    std::string* text = nullptr;
    if (m_columnar) {
        if (rows.columns.size() < 2 || row >= rows.columns[0].stringVal.values.size() ||
            row >= rows.columns[1].stringVal.values.size() ||
            IsNullInColumn(rows.columns[0].stringVal.nulls, row)) {
            return;
        }
        text = &rows.columns[0].stringVal.values[row];
    } else {
        if (row >= rows.rows.size() || rows.rows[row].colVals.size() < 2) {
            return;
        }
        text = &rows.rows[row].colVals[0].stringVal.value;
    }
    // key=value, where the value keeps every further "="; a missing value reads "NULL".
    const size_t first = text->find('=');
    const std::string key = text->substr(0, first);
    const std::string value = first == std::string::npos ? std::string("NULL") : text->substr(first + 1);
    if (m_columnar) {
        if (value != "NULL") {
            rows.columns[1].stringVal.values[row] = value;
        }
        *text = key;
        return;
    }
    hs2::TRow& cells = rows.rows[row];
    if (value != "NULL") {
        cells.colVals[1].stringVal.__set_value(value);
    }
    if (key == "NULL") {
        cells.colVals[0].stringVal.__isset.value = false;
    } else {
        *text = key;
    }
}

template <class Request, class Response, class Call>
void SOTCLIServiceClient::SendMetadataRequest(Request& request, Response& response, const char* operationName,
                                              Call&& call) {
    request.sessionHandle = GetSession();
    try {
        call(GetBackendCxn(), response, request);
    } catch (const TTransportException&) {
        // Catalog calls only read, so sending them again is harmless.
        Reconnect(true);
        request.sessionHandle = GetSession();
        response = Response();
        call(GetBackendCxn(), response, request);
    }
    if (!IsSuccess(response.status) && IsInvalidHandle(response.status)) {
        m_sessionManager->OpenNewSession(request.sessionHandle, GetBackendCxn());
        response = Response();
        call(GetBackendCxn(), response, request);
    }
    SOTCLIServiceUtils::ThrowOnNotSuccess(response.status, operationName, *m_log);
}

void SOTCLIServiceClient::ThrowOnMalformedRowSet(const hs2::TRowSet& rows,
                                                 const std::vector<size_t>& textColumns) {
    std::string fault = CheckRowSetShape(rows, m_columnar);
    if (fault.empty()) {
        fault = CheckStringColumns(rows, m_columnar, textColumns);
    }
    if (!fault.empty()) {
        throw SOTCLIServiceClientDriverError("QuarnMalformedRowSetError", {fault});
    }
}

void SOTCLIServiceClient::FetchEntireStringColumns(const hs2::TOperationHandle& operation,
                                                   const std::vector<size_t>& columns, int64_t blockSize,
                                                   std::vector<std::vector<std::string>*>& out_lists) {
    SOTCLIServiceClientLogEntrance(m_log, "FetchEntireStringColumns");
    hs2::TFetchResultsReq request;
    InitializeFetchResultsReq(operation, request);
    request.maxRows = blockSize;
    while (true) {
        hs2::TFetchResultsResp response;
        GetBackendCxn().FetchResults(response, request);
        SOTCLIServiceUtils::ThrowOnNotSuccess(response.status, "FetchResults", *m_log);
        ThrowOnMalformedRowSet(response.results, columns);
        if (CountRows(response.results, m_columnar) == 0) {
            return;
        }
        for (size_t i = 0; i < columns.size(); ++i) {
            AppendStrings(response.results, m_columnar, columns[i], *out_lists[i]);
        }
    }
}

void SOTCLIServiceClient::FetchEntireStringColumn(const hs2::TOperationHandle& operation, size_t column,
                                                  int64_t blockSize, std::vector<std::string>& out_list) {
    std::vector<std::vector<std::string>*> lists{&out_list};
    FetchEntireStringColumns(operation, {column}, blockSize, lists);
}

Support::AutoPtr<SOTCLIQueryContext> SOTCLIServiceClient::RunInternalStatement(const std::string& statement) {
    Support::AutoPtr<SOHiveQueryContext> made =
        CreateQueryContext(statement, nullptr, false, nullptr, nullptr);
    Support::AutoPtr<SOTCLIQueryContext> context(static_cast<SOTCLIQueryContext*>(made.release()));
    ExecuteWithConnRetry(*context);
    return context;
}

void SOTCLIServiceClient::GetSchemaNamesInternal(std::vector<std::string>& out_names) {
    hs2::TGetSchemasReq request;
    hs2::TGetSchemasResp response;
    SendMetadataRequest(request, response, "GetSchemas",
                        [](hs2::TCLIServiceIf& client, hs2::TGetSchemasResp& out,
                           const hs2::TGetSchemasReq& in) { client.GetSchemas(out, in); });
    const OperationCloser closer(response.operationHandle, GetBackendCxn());
    FetchEntireStringColumn(response.operationHandle, 0, m_settings.m_rowsFetchedPerBlock, out_names);
}

void SOTCLIServiceClient::GetSchemaNames(std::vector<std::string>& out_names) {
    SOTCLIServiceClientLogEntrance(m_log, "GetSchemaNames");
    if (m_schemaNames) {
        out_names = std::move(*m_schemaNames);
        m_schemaNames.reset();
        return;
    }
    try {
        GetSchemaNamesInternal(out_names);
    } catch (...) {
        SOTCLIServiceClientRethrow("QuarnGetSchemaNamesError");
    }
}

void SOTCLIServiceClient::GetTableNamesInternal(std::vector<std::string>& out_names,
                                                const std::string& schema) {
    if (m_settings.m_getTablesWithQuery) {
        std::string quoted = schema;
        QuarnUtils::BacktickQuote(quoted);
        Support::AutoPtr<SOTCLIQueryContext> context = RunInternalStatement("SHOW TABLES IN " + quoted);
        FetchEntireStringColumn(context->executeResponse.operationHandle, 0, TABLE_NAMES_PER_BLOCK,
                                out_names);
        return;
    }
    // The server matches the schema as a pattern: its wildcards are escaped, and the rows are still
    // kept only when their schema is exactly the one asked for.
    hs2::TGetTablesReq request;
    std::string pattern = schema;
    EscapePattern(pattern);
    request.__set_schemaName(pattern);
    hs2::TGetTablesResp response;
    SendMetadataRequest(request, response, "GetTables",
                        [](hs2::TCLIServiceIf& client, hs2::TGetTablesResp& out,
                           const hs2::TGetTablesReq& in) { client.GetTables(out, in); });
    const OperationCloser closer(response.operationHandle, GetBackendCxn());
    std::vector<std::string> schemas;
    std::vector<std::string> tables;
    std::vector<std::vector<std::string>*> lists{&schemas, &tables};
    FetchEntireStringColumns(response.operationHandle, {1, 2}, TABLE_NAMES_PER_BLOCK, lists);
    for (size_t i = 0; i < tables.size() && i < schemas.size(); ++i) {
        if (Support::EqualsIgnoreAsciiCase(schemas[i], schema)) {
            out_names.push_back(std::move(tables[i]));
        }
    }
}

void SOTCLIServiceClient::GetTableNames(std::vector<std::string>& out_names, const std::string& schema) {
    SOTCLIServiceClientLogEntrance(m_log, "GetTableNames");
    const auto cached = m_tableNameCache.find(schema);
    if (cached != m_tableNameCache.end()) {
        out_names = std::move(cached->second);
        m_tableNameCache.erase(cached);
        return;
    }
    try {
        GetTableNamesInternal(out_names, schema);
    } catch (...) {
        SOTCLIServiceClientRethrow("QuarnGetTableNamesError", {schema});
    }
}

void SOTCLIServiceClient::PrefetchTablesMetadata() {
    SOTCLIServiceClientLogEntrance(m_log, "PrefetchTablesMetadata");
    if (m_settings.m_getTablesWithQuery) {
        return;
    }
    try {
        hs2::TGetTablesReq request;
        request.__set_schemaName("%");
        hs2::TGetTablesResp response;
        SendMetadataRequest(request, response, "GetTables(\"%\")",
                            [](hs2::TCLIServiceIf& client, hs2::TGetTablesResp& out,
                               const hs2::TGetTablesReq& in) { client.GetTables(out, in); });
        const OperationCloser closer(response.operationHandle, GetBackendCxn());
        std::vector<std::string> schemas;
        std::vector<std::string> tables;
        std::vector<std::vector<std::string>*> lists{&schemas, &tables};
        FetchEntireStringColumns(response.operationHandle, {1, 2}, m_settings.m_rowsFetchedPerBlock, lists);
        for (size_t i = 0; i < tables.size() && i < schemas.size(); ++i) {
            m_tableNameCache[schemas[i]].push_back(std::move(tables[i]));
        }
        if (!m_schemaNames) {
            Support::AutoPtr<std::vector<std::string>> names(new std::vector<std::string>());
            GetSchemaNamesInternal(*names);
            m_schemaNames = std::move(names);
        }
        // An empty schema is answered from the cache too.
        for (const std::string& name : *m_schemaNames) {
            m_tableNameCache.try_emplace(name);
        }
    } catch (...) {
        SOTCLIServiceClientRethrow("QuarnGetTableNamesError", {"%"});
    }
}

void SOTCLIServiceClient::GetTableSchema(DSI::DSIResultSetColumns& out_columns, const std::string& catalog,
                                         const std::string& schema, const std::string& table) {
    SOTCLIServiceClientLogEntrance(m_log, "GetTableSchema");
    if (strcasecmp(schema.c_str(), "spark_system") == 0 && strcasecmp(table.c_str(), "spark_system") == 0) {
        const int16_t type = m_settings.m_useUnicodeSqlCharacterTypes ? SQL_WVARCHAR_TYPE : SQL_VARCHAR_TYPE;
        for (const char* name : {"envkey", "envvalue"}) {
            out_columns.AddColumn(
                SOHiveResultSetUtilities::CreateColumn(catalog, schema, table, name, type, m_settings));
        }
        return;
    }
    try {
        if (m_settings.IsHiveVersionAtLeast013()) {
            GetTableSchemaWithDescQuery(out_columns, catalog, schema, table);
        } else {
            GetTableSchemaWithGetColumnsAPICall(out_columns, catalog, schema, table);
        }
    } catch (...) {
        SOTCLIServiceClientRethrow("QuarnGetTableSchemaError", {schema, table});
    }
}

namespace {

// A heading of DESC's output ("# Partition Information", "# Detailed Table Information", "# col_name"),
// whose type cell is empty or the heading word, unlike a column whose name begins with "#".
bool IsDescSectionHeading(const std::string& name, std::string type) {
    Support::TrimLeftInPlace(type);
    Support::TrimRightInPlace(type);
    return name[0] == '#' && (type.empty() || type == "data_type");
}

std::string QualifiedName(const std::string& schema, const std::string& table) {
    std::string quotedSchema = schema;
    std::string quotedTable = table;
    QuarnUtils::BacktickQuote(quotedSchema);
    QuarnUtils::BacktickQuote(quotedTable);
    return quotedSchema + "." + quotedTable;
}

}  // namespace

void SOTCLIServiceClient::GetTableSchemaWithDescQuery(DSI::DSIResultSetColumns& out_columns,
                                                      const std::string& catalog, const std::string& schema,
                                                      const std::string& table) {
    Support::AutoPtr<SOTCLIQueryContext> context =
        RunInternalStatement("DESC " + QualifiedName(schema, table));
    std::vector<std::string> names;
    std::vector<std::string> types;
    std::vector<std::vector<std::string>*> lists{&names, &types};
    FetchEntireStringColumns(context->executeResponse.operationHandle, {0, 1},
                             m_settings.m_rowsFetchedPerBlock, lists);
    // The table's columns end where the next section begins: at an empty row (Hive), or at a section's
    // heading itself (Spark, which has no empty row before "# Partition Information").
    for (size_t i = 0; i < names.size() && i < types.size() && !names[i].empty() &&
                       !IsDescSectionHeading(names[i], types[i]);
         ++i) {
        out_columns.AddColumn(SOHiveResultSetUtilities::CreateSelectColumn(catalog, schema, table, names[i],
                                                                           types[i], m_log, m_settings));
    }
}

void SOTCLIServiceClient::GetTableSchemaWithGetColumnsAPICall(DSI::DSIResultSetColumns& out_columns,
                                                              const std::string& catalog,
                                                              const std::string& schema,
                                                              const std::string& table) {
    hs2::TGetColumnsReq request;
    std::string schemaPattern = schema;
    std::string tablePattern = table;
    EscapePattern(schemaPattern);
    EscapePattern(tablePattern);
    request.__set_schemaName(schemaPattern);
    request.__set_tableName(tablePattern);
    hs2::TGetColumnsResp response;
    SendMetadataRequest(request, response, "GetColumns",
                        [](hs2::TCLIServiceIf& client, hs2::TGetColumnsResp& out,
                           const hs2::TGetColumnsReq& in) { client.GetColumns(out, in); });
    const OperationCloser closer(response.operationHandle, GetBackendCxn());
    hs2::TFetchResultsReq fetch;
    InitializeFetchResultsReq(response.operationHandle, fetch);
    fetch.maxRows = COLUMNS_PER_BLOCK;
    // The qualifiers of CHAR, VARCHAR and DECIMAL columns come from the table's own result schema.
    Support::AutoPtr<hs2::TGetResultSetMetadataResp> tableSchema;
    size_t index = 0;
    while (true) {
        hs2::TFetchResultsResp rows;
        GetBackendCxn().FetchResults(rows, fetch);
        SOTCLIServiceUtils::ThrowOnNotSuccess(rows.status, "FetchResults", *m_log);
        // Schema, table, column and type names are read as text; the type number may be missing.
        ThrowOnMalformedRowSet(rows.results, {1, 2, 3, 5});
        const int64_t count = CountRows(rows.results, m_columnar);
        if (count == 0) {
            return;
        }
        std::vector<std::string> schemas, tables, names, typeNames;
        AppendStrings(rows.results, m_columnar, 1, schemas);
        AppendStrings(rows.results, m_columnar, 2, tables);
        AppendStrings(rows.results, m_columnar, 3, names);
        AppendStrings(rows.results, m_columnar, 5, typeNames);
        for (int64_t r = 0; r < count; ++r) {
            const auto i = static_cast<size_t>(r);
            // The server matched patterns; only the table asked for counts.
            if (!Support::EqualsIgnoreAsciiCase(schemas[i], schema) ||
                !Support::EqualsIgnoreAsciiCase(tables[i], table)) {
                continue;
            }
            const std::string& typeName = typeNames[i];
            const bool qualified = typeName == "VARCHAR" || typeName == "CHAR" ||
                                   (typeName == "DECIMAL" && m_settings.IsCapabilityLevelAbove(3));
            if (qualified) {
                if (!tableSchema) {
                    Support::AutoPtr<SOTCLIQueryContext> context =
                        RunInternalStatement("SELECT * FROM " + QualifiedName(schema, table) + " LIMIT 0");
                    tableSchema.reset(new hs2::TGetResultSetMetadataResp(*GetHiveResultSetSchema(*context)));
                }
                const auto& described = tableSchema->schema.columns;
                if (index < described.size()) {
                    out_columns.AddColumn(
                        MakeResultColumn(catalog, schema, table, names[i], described[index]));
                    ++index;
                    continue;
                }
            }
            const int16_t sqlType =
                GetSqlTypeForJdbcType(JdbcTypeAt(rows.results, m_columnar, i), m_settings);
            out_columns.AddColumn(SOHiveResultSetUtilities::CreateColumn(catalog, schema, table, names[i],
                                                                         sqlType, m_settings));
            ++index;
        }
    }
}

const std::vector<std::string>& SOTCLIServiceClient::GetFunctions() {
    SOTCLIServiceClientLogEntrance(m_log, "GetFunctions");
    if (m_functionsFetched) {
        return m_functionNames;
    }
    try {
        Support::AutoPtr<SOTCLIQueryContext> context = RunInternalStatement("SHOW FUNCTIONS");
        std::vector<std::string> names;
        FetchEntireStringColumn(context->executeResponse.operationHandle, 0, m_settings.m_rowsFetchedPerBlock,
                                names);
        std::sort(names.begin(), names.end());
        m_functionNames = std::move(names);
        m_functionsFetched = true;
    } catch (...) {
        SOTCLIServiceClientRethrow("QuarnGetFunctionNamesError");
    }
    return m_functionNames;
}

}  // namespace Orvex::SparkODBC
