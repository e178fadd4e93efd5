#include "Driver/Core/SOThriftHiveClient.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <utility>

#include <thrift/TApplicationException.h>
#include <thrift/protocol/TProtocolException.h>
#include <thrift/transport/TTransportException.h>

#include "DSI/DSIResultSetColumns.h"
#include "DSI/IColumn.h"
#include "Driver/Core/QuarnUtils.h"
#include "Driver/Core/SOConnectionSettings.h"
#include "Driver/Core/SOHiveCxnPool.h"
#include "Driver/Core/SOHiveResultSetUtilities.h"
#include "Driver/Core/SORequestNotSentException.h"
#include "Driver/Core/SORowBlock.h"
#include "Driver/Core/SOStatementDelivery.h"
#include "Driver/Core/SOStringCellDataRetriever.h"
#include "Driver/Core/SOThriftHiveQueryContext.h"
#include "Driver/DataEngine/SODataEngine.h"
#include "Driver/Retrieval/SORetrievalUtilities.h"
#include "Support/AsciiCase.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"

namespace Orvex::SparkODBC {

namespace hive = Apache::Hadoop::Hive;
using apache::thrift::TException;
using apache::thrift::transport::TTransportException;

namespace {

constexpr const char* SO_THRIFT_HIVE_CLIENT_NAMESPACE = "Orvex::SparkODBC";
constexpr const char* SO_THRIFT_HIVE_CLIENT_CLASS_NAME = "SOThriftHiveClient";
constexpr int32_t SO_THRIFT_HIVE_CLIENT_DRIVER_COMPONENT_ID = 100;
const std::string SYSTEM_TABLE = "spark_system";

Support::ErrorException SOThriftHiveClientDriverError(const char* key,
                                                      const std::vector<std::string>& params = {}) {
    std::vector<Support::orvex_wstring> wide;
    for (const std::string& param : params) {
        wide.emplace_back(param.data(), static_cast<int32_t>(param.size()), Support::ENC_UTF8);
    }
    return Support::ErrorException(Support::DIAG_GENERAL_ERROR, SO_THRIFT_HIVE_CLIENT_DRIVER_COMPONENT_ID,
                                   key, wide);
}

void SOThriftHiveClientLogEntrance(Support::ILogger* log, const char* function) {
    log->LogFunctionEntrance(SO_THRIFT_HIVE_CLIENT_NAMESPACE, SO_THRIFT_HIVE_CLIENT_CLASS_NAME, function);
}

// Server exceptions carry their text in a message field; other Thrift failures in what().
std::string ServerText(const TException& e) {
    if (const auto* server = dynamic_cast<const hive::HiveServerException*>(&e)) {
        return server->message;
    }
    if (const auto* table = dynamic_cast<const hive::UnknownTableException*>(&e)) {
        return table->message;
    }
    if (const auto* meta = dynamic_cast<const hive::MetaException*>(&e)) {
        return meta->message;
    }
    if (const auto* db = dynamic_cast<const hive::UnknownDBException*>(&e)) {
        return db->message;
    }
    return e.what();
}

// The Thrift library's own exceptions say that the call failed (the connection, or a reply that could
// not be read), as on HiveServer2; the service's exceptions are the server's answer.
bool IsCallFailure(const TException& e) {
    return dynamic_cast<const TTransportException*>(&e) != nullptr ||
           dynamic_cast<const apache::thrift::protocol::TProtocolException*>(&e) != nullptr ||
           dynamic_cast<const apache::thrift::TApplicationException*>(&e) != nullptr;
}

[[noreturn]] void SOThriftHiveClientRethrow(const char* key, const std::vector<std::string>& params = {}) {
    try {
        throw;
    } catch (const Support::ErrorException&) {
        throw;
    } catch (const TException& e) {
        if (IsCallFailure(e)) {
            throw SOThriftHiveClientDriverError("QuarnHiveError", {e.what()});
        }
        // The log shows the server's text, which may quote the statement's literals, masked.
        const std::string text = ServerText(e);
        Support::ErrorException error = SOThriftHiveClientDriverError("QuarnThriftHiveClientError", {text});
        const std::string masked = SODataEngine::MaskLiterals(text, SODataEngine::SqlDialect::HiveQL);
        error.SetLogMessageParams(
            {Support::orvex_wstring(masked.data(), static_cast<int32_t>(masked.size()), Support::ENC_UTF8)});
        throw error;
    } catch (...) {
        throw SOThriftHiveClientDriverError(key, params);
    }
}

// "42S02" reads as 42: only the digits before the first other character count.
bool IsSemanticError(const hive::HiveServerException& e) {
    uint64_t state = 0;
    std::from_chars(e.SQLState.data(), e.SQLState.data() + e.SQLState.size(), state);
    return (e.errorCode >= 10000 && e.errorCode <= 19999) || state == 42000;
}

// A table or database the server does not have is refused as HiveServer2 refuses its description, so
// that the catalog functions find no table on either protocol rather than failing on one.
Support::ErrorException MissingTableError(const std::string& serverText) {
    return SOThriftHiveClientDriverError("QuarnHQLSyntaxOrSemanticError", {serverText});
}

std::string Quoted(std::string name) {
    QuarnUtils::BacktickQuote(name);
    return name;
}

}  // namespace

SOThriftHiveClient::SOThriftHiveClient(Support::ILogger* log, const SOConnectionSettings& settings,
                                       void* connection, Support::IWarningListener* warningListener,
                                       SOHiveCxnPool* pool)
    : SOHiveClient(log, settings, connection, warningListener, pool) {
    SOThriftHiveClientLogEntrance(m_log, "SOThriftHiveClient");
}

SOThriftHiveClient::~SOThriftHiveClient() {
    SOThriftHiveClientLogEntrance(m_log, "~SOThriftHiveClient");
    try {
        m_backendCxn.reset();
    } catch (...) {
    }
}

hive::ThriftHiveIf& SOThriftHiveClient::GetBackendCxn() {
    SOThriftHiveClientLogEntrance(m_log, "GetBackendCxn");
    if (!m_backendCxn || !m_backendCxn->GetCxn()) {
        m_backendCxn = m_pool->GetHS1Cxn();
    }
    return *m_backendCxn->GetCxn();
}

void SOThriftHiveClient::Reconnect(bool) {
    SOThriftHiveClientLogEntrance(m_log, "Reconnect");
    try {
        m_backendCxn = m_pool->Reconnect(std::move(m_backendCxn));
    } catch (const TTransportException& e) {
        m_backendCxn.reset();
        throw SOThriftHiveClientDriverError("QuarnReconnectFailed", {e.what()});
    }
}

void SOThriftHiveClient::DropBrokenConnection() {
    try {
        Reconnect(false);
    } catch (...) {
        // The next call takes a new connection from the pool.
        m_backendCxn.reset();
    }
}

void SOThriftHiveClient::TestConnection() {
    SOThriftHiveClientLogEntrance(m_log, "TestConnection");
    try {
        GetBackendCxn();
    } catch (...) {
        SOThriftHiveClientRethrow("QuarnTestConnectionUnknownError");
    }
}

Support::AutoPtr<SOHiveQueryContext> SOThriftHiveClient::CreateQueryContext(
    const std::string& statement, const std::atomic<bool>* cancelFlag, bool noResult, SOResultBuffer* holder,
    const std::string* untranslated) {
    return Support::AutoPtr<SOHiveQueryContext>(new SOThriftHiveQueryContext(
        statement, cancelFlag, noResult, holder, untranslated, &m_backendCxn, m_settings));
}

void SOThriftHiveClient::ExecuteWithFallback(SOThriftHiveQueryContext& context) {
    SOThriftHiveClientLogEntrance(m_log, "ExecuteWithFallback");
    try {
        GetBackendCxn().execute(context.statement);
    } catch (const hive::HiveServerException& e) {
        if (m_settings.m_disableTranslatedToOriginalQueryFallback || !context.untranslated ||
            !IsSemanticError(e)) {
            throw;
        }
        LogFallback(SO_THRIFT_HIVE_CLIENT_NAMESPACE, SO_THRIFT_HIVE_CLIENT_CLASS_NAME, e.message,
                    context.statement, *context.untranslated);
        try {
            context.ranUntranslated = true;
            GetBackendCxn().execute(*context.untranslated);
        } catch (const hive::HiveServerException& fallbackError) {
            // The translated statement's error names the cause; the application's own text holds
            // escapes and forms the server never reads.
            m_log->LogDebug(
                SO_THRIFT_HIVE_CLIENT_NAMESPACE, SO_THRIFT_HIVE_CLIENT_CLASS_NAME, "ExecuteWithFallback",
                "The fall back query failed too: %s",
                SODataEngine::TextForLog(*m_log, fallbackError.message, SODataEngine::SqlDialect::HiveQL)
                    .c_str());
            throw e;
        }
    }
}

void SOThriftHiveClient::ExecuteWithConnRetry(SOThriftHiveQueryContext& context) {
    SOThriftHiveClientLogEntrance(m_log, "ExecuteWithConnRetry");
    const SOStatementDelivery delivery(m_settings.m_socketTimeout);
    try {
        delivery.Run(
            [&] {
                try {
                    ExecuteWithFallback(context);
                } catch (const TTransportException&) {
                    throw;
                } catch (const hive::HiveServerException&) {
                    throw;
                } catch (const TException&) {
                    // The request left: a reply that cannot be read may stand for a statement that ran.
                    delivery.ThrowMayHaveRun();
                }
            },
            [&](const SORequestNotSentException& e) {
                if (m_log->GetLogLevel() > Support::LOG_INFO) {
                    m_log->LogDebug(SO_THRIFT_HIVE_CLIENT_NAMESPACE, SO_THRIFT_HIVE_CLIENT_CLASS_NAME,
                                    "ExecuteWithConnRetry", "TTransportException: %s", e.what());
                }
                Reconnect(false);
            },
            [&](const TTransportException& e) {
                m_log->LogDebug(SO_THRIFT_HIVE_CLIENT_NAMESPACE, SO_THRIFT_HIVE_CLIENT_CLASS_NAME,
                                "ExecuteWithConnRetry", "Connection lost after the statement was sent: %s",
                                e.what());
                DropBrokenConnection();
            });
        context.executed = true;
    } catch (...) {
        SOThriftHiveClientRethrow("QuarnExecuteQueryError",
                                  {StatementForError(SO_THRIFT_HIVE_CLIENT_NAMESPACE,
                                                     SO_THRIFT_HIVE_CLIENT_CLASS_NAME, context.statement)});
    }
}

void SOThriftHiveClient::Execute(SOHiveQueryContext& base) {
    SOThriftHiveClientLogEntrance(m_log, "Execute");
    auto& context = static_cast<SOThriftHiveQueryContext&>(base);
    if (context.executed) {
        return;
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
    CreateDataRetrievers(context);
}

void SOThriftHiveClient::CreateDataRetrievers(SOThriftHiveQueryContext& context) {
    SOThriftHiveClientLogEntrance(m_log, "CreateDataRetrievers");
    if (!context.retrievers.empty()) {
        return;
    }
    SOResultCursor& cursor = *context.cursor;
    DSI::IColumns* columns = context.resultBuffer->columnsInUse;
    for (uint16_t i = 0; i < cursor.columnCount; ++i) {
        context.retrievers.push_back(SOStringCellDataRetriever::Create(columns->GetColumn(i)->GetMetadata(),
                                                                       m_warningListener, &cursor, i));
    }
}

void SOThriftHiveClient::FetchNext(SORowBlock& block, SOHiveQueryContext& base) {
    SOThriftHiveClientLogEntrance(m_log, "FetchNRows");
    auto& context = static_cast<SOThriftHiveQueryContext&>(base);
    block.Reset();
    if (!context.executed) {
        return;
    }
    try {
        GetBackendCxn().fetchN(block.textRows, m_settings.m_rowsFetchedPerBlock);
    } catch (const TException& e) {
        // The result lived on the lost connection, and the statement reached the server: the failure
        // is reported rather than the statement run again.
        if (dynamic_cast<const TTransportException*>(&e)) {
            DropBrokenConnection();
        }
        block.Reset();
        block.errorText = ServerText(e);
        block.fetchFailedWithText = true;
        return;
    } catch (...) {
        block.Reset();
        block.genericFetchError = true;
        return;
    }
    block.rowCount = static_cast<int64_t>(block.textRows.size());
    block.hasRows = block.rowCount > 0;
    if (block.hasRows) {
        context.firstFetchDone = true;
    }
}

void SOThriftHiveClient::ThrowOnFetchFailure(SORowBlock& block) {
    SOThriftHiveClientLogEntrance(m_log, "ThrowOnFetchFailure");
    if (block.genericFetchError) {
        throw SOThriftHiveClientDriverError("QuarnGenericRSFetchError");
    }
    if (block.fetchFailedWithText) {
        throw SOThriftHiveClientDriverError("QuarnThriftHiveClientError", {block.errorText});
    }
}

void SOThriftHiveClient::ParseCurrentRow(SOHiveQueryContext& base) {
    auto& context = static_cast<SOThriftHiveQueryContext&>(base);
    SOResultCursor& cursor = *context.cursor;
    cursor.rowPieces.assign(cursor.columnCount, SOResultCursor::RowPiece{});
    const SORowBlock* block = cursor.currentBlock;
    if (!block || cursor.currentRow < 0 || static_cast<size_t>(cursor.currentRow) >= block->textRows.size()) {
        SOThrowRowSetShapeError(0);
    }
    const std::string& line = block->textRows[static_cast<size_t>(cursor.currentRow)];
    if (cursor.columnCount == 0 && !context.internal) {
        // A row of a result without columns: its description was lost, and the row cannot be read.
        SOThrowRowSetShapeError(0);
    }
    const char separator = context.internal ? '=' : '\t';
    if (!context.internal) {
        // The server writes a tab inside a value as it is: a row whose fields are not the result's
        // columns cannot be split into its values, and reading it anyway would shift them or read
        // missing cells as NULL. The server's result may have more columns than are read (the keys of
        // a generated ORDER BY).
        const size_t fields = 1 + static_cast<size_t>(std::count(line.begin(), line.end(), separator));
        const size_t columns =
            context.resultSchema ? context.resultSchema->fieldSchemas.size() : cursor.columnCount;
        if (fields != columns) {
            throw SOThriftHiveClientDriverError("QuarnTextRowFieldCountError",
                                                {std::to_string(fields), std::to_string(columns)});
        }
    }
    size_t start = 0;
    for (uint16_t piece = 0; piece < cursor.columnCount; ++piece) {
        if (start > line.size()) {
            // An environment line without "=" is a key without a value.
            cursor.rowPieces[piece] = {"NULL", 4};
            continue;
        }
        // An environment value may itself hold "=", so the last column keeps the rest of the line.
        const bool rest = context.internal && piece + 1 == cursor.columnCount;
        size_t end = rest ? std::string::npos : line.find(separator, start);
        if (end == std::string::npos) {
            end = line.size();
        }
        cursor.rowPieces[piece] = {line.data() + start, end - start};
        start = end + 1;
    }
}

void SOThriftHiveClient::AddSysEnvTableRowTorBuffer(const std::string& key, const std::string& value,
                                                    SORowBlock& block) {
    block.textRows.push_back(key + "=" + value);
}

void SOThriftHiveClient::PrepareSysEnvResultBufferForDataRetrieval(SORowBlock&, SOHiveQueryContext&) {
    SOThriftHiveClientLogEntrance(m_log, "PrepareSysEnvResultBufferForDataRetrieval");
}

void SOThriftHiveClient::PrefetchTablesMetadata() {
    SOThriftHiveClientLogEntrance(m_log, "PrefetchTablesMetadata");
}

std::string SOThriftHiveClient::GetServerName() {
    SOThriftHiveClientLogEntrance(m_log, "GetServerName");
    return std::string();
}

std::string SOThriftHiveClient::GetServerVersion() {
    SOThriftHiveClientLogEntrance(m_log, "GetServerVersion");
    return std::string();
}

void SOThriftHiveClient::GetHiveResultSetSchema(SOThriftHiveQueryContext& context) {
    SOThriftHiveClientLogEntrance(m_log, "GetHiveResultSetSchema");
    if (!context.executed || context.resultSchema) {
        return;
    }
    Support::AutoPtr<hive::Schema> schema(new hive::Schema());
    try {
        GetBackendCxn().getSchema(*schema);
    } catch (const hive::HiveServerException&) {
        throw;
    } catch (const TTransportException&) {
        // The result lived on the lost connection; the statement ran and is not run a second time.
        DropBrokenConnection();
        SOStatementDelivery(m_settings.m_socketTimeout).ThrowMayHaveRun();
    } catch (const TException&) {
        SOStatementDelivery(m_settings.m_socketTimeout).ThrowMayHaveRun();
    }
    context.resultSchema = std::move(schema);
}

void SOThriftHiveClient::GetResultSetSchemaInternal(SOHiveQueryContext& base) {
    auto& context = static_cast<SOThriftHiveQueryContext&>(base);
    SOThriftHiveClientLogEntrance(m_log, "GetResultSetSchemaInternal");
    SOResultBuffer& holder = *context.resultBuffer;
    if (holder.builtColumns) {
        return;
    }
    try {
        // Built aside: columns left behind by a failure would read as a result without columns.
        Support::AutoPtr<DSI::DSIResultSetColumns> built(new DSI::DSIResultSetColumns());
        GetHiveResultSetSchema(context);
        const auto& fields = context.resultSchema->fieldSchemas;
        std::vector<std::string> serverNames;
        for (const auto& field : fields) {
            serverNames.push_back(field.name);
        }
        // The reply says nothing of a result of its own.
        CheckResultHasColumns(context, fields.size(), false);
        CheckResultShape(context, serverNames);
        std::string name;
        for (size_t i = 0; i < fields.size() && ResultColumnName(context, i, fields[i].name, name); ++i) {
            built->AddColumn(SOHiveResultSetUtilities::CreateSelectColumn(
                "SPARK", "ResultSetSchema", "ResultSetTable", name, fields[i].type, m_log, m_settings));
        }
        holder.builtColumns = std::move(built);
        holder.columnsInUse = holder.builtColumns.get();
    } catch (...) {
        SOThriftHiveClientRethrow("QuarnGetRSSchemaError");
    }
}

bool SOThriftHiveClient::GetResultSetSchemaWithLimitZeroQuery(SOHiveQueryContext& context,
                                                              const SOConnectionSettings&) {
    SOThriftHiveClientLogEntrance(m_log, "GetResultSetSchemaWithLimitZeroQuery");
    // The client's own settings decide, whatever the caller passes.
    return RunLimitZeroProbe(context, m_settings);
}

bool SOThriftHiveClient::UsesCatalogQueries() const {
    return m_settings.m_hiveMajorVersion == 0 && m_settings.m_hiveMinorVersion >= 9 &&
           m_settings.m_hiveMinorVersion <= 11;
}

template <class Call>
void SOThriftHiveClient::CallWithRetry(const char* operationName, Call&& call) {
    try {
        call(GetBackendCxn());
    } catch (const TTransportException& e) {
        if (m_log->GetLogLevel() > Support::LOG_INFO) {
            m_log->LogDebug(SO_THRIFT_HIVE_CLIENT_NAMESPACE, SO_THRIFT_HIVE_CLIENT_CLASS_NAME, operationName,
                            "TTransportException: %s", e.what());
        }
        Reconnect(false);
        call(GetBackendCxn());
    }
}

void SOThriftHiveClient::ExecuteQueryAndFetchAllRows(const std::string& statement,
                                                     std::vector<std::string>& out_rows) {
    SOThriftHiveClientLogEntrance(m_log, "ExecuteQueryAndFetchAllRows");
    SOThriftHiveQueryContext context(statement, nullptr, false, nullptr, nullptr, &m_backendCxn, m_settings);
    ExecuteWithConnRetry(context);
    GetBackendCxn().fetchAll(out_rows);
}

void SOThriftHiveClient::GetSchemaNames(std::vector<std::string>& out_names) {
    SOThriftHiveClientLogEntrance(m_log, "GetSchemaNames");
    out_names.clear();
    try {
        if (UsesCatalogQueries()) {
            SOThriftHiveClientLogEntrance(m_log, "GetSchemasWithQuery");
            ExecuteQueryAndFetchAllRows("SHOW DATABASES", out_names);
        } else {
            CallWithRetry("GetSchemaNames",
                          [&](hive::ThriftHiveIf& cxn) { cxn.get_all_databases(out_names); });
        }
    } catch (...) {
        SOThriftHiveClientRethrow("QuarnGetSchemaNamesError");
    }
}

void SOThriftHiveClient::GetTableNames(std::vector<std::string>& out_names, const std::string& schema) {
    SOThriftHiveClientLogEntrance(m_log, "GetTableNames");
    out_names.clear();
    try {
        if (UsesCatalogQueries()) {
            SOThriftHiveClientLogEntrance(m_log, "GetTablesWithQuery");
            ExecuteQueryAndFetchAllRows("SHOW TABLES FROM " + Quoted(schema), out_names);
        } else {
            CallWithRetry("GetTableNames",
                          [&](hive::ThriftHiveIf& cxn) { cxn.get_all_tables(out_names, schema); });
        }
    } catch (...) {
        SOThriftHiveClientRethrow("QuarnGetTableNamesError", {schema});
    }
}

void SOThriftHiveClient::GetTableSchemaWithQuery(DSI::DSIResultSetColumns& out_columns, const std::string&,
                                                 const std::string& schema, const std::string& table) {
    SOThriftHiveClientLogEntrance(m_log, "GetTableSchemaWithQuery");
    SOThriftHiveQueryContext context("SELECT * FROM " + Quoted(schema) + "." + Quoted(table), nullptr, false,
                                     nullptr, nullptr, &m_backendCxn, m_settings);
    Execute(context);
    MoveColumns(*context.resultBuffer->builtColumns, out_columns);
}

void SOThriftHiveClient::GetTableSchema(DSI::DSIResultSetColumns& out_columns, const std::string& catalog,
                                        const std::string& schema, const std::string& table) {
    SOThriftHiveClientLogEntrance(m_log, "GetTableSchema");
    try {
        std::vector<hive::FieldSchema> fields;
        if (Support::EqualsIgnoreAsciiCase(schema, SYSTEM_TABLE) &&
            Support::EqualsIgnoreAsciiCase(table, SYSTEM_TABLE)) {
            fields.resize(2);
            fields[0].name = "envkey";
            fields[1].name = "envvalue";
            fields[0].type = fields[1].type = "STRING";
        } else if (UsesCatalogQueries()) {
            GetTableSchemaWithQuery(out_columns, catalog, schema, table);
            return;
        } else {
            try {
                CallWithRetry("GetTableSchema",
                              [&](hive::ThriftHiveIf& cxn) { cxn.get_schema(fields, schema, table); });
            } catch (const hive::UnknownTableException& e) {
                throw MissingTableError(e.message);
            } catch (const hive::UnknownDBException& e) {
                throw MissingTableError(e.message);
            }
        }
        for (const hive::FieldSchema& field : fields) {
            out_columns.AddColumn(SOHiveResultSetUtilities::CreateSelectColumn(
                catalog, schema, table, field.name, field.type, m_log, m_settings));
        }
    } catch (...) {
        SOThriftHiveClientRethrow("QuarnGetTableSchemaError", {schema, table});
    }
}

const std::vector<std::string>& SOThriftHiveClient::GetFunctions() {
    SOThriftHiveClientLogEntrance(m_log, "GetFunctions");
    if (m_functionsFetched) {
        return m_functionNames;
    }
    try {
        std::vector<std::string> names;
        ExecuteQueryAndFetchAllRows("SHOW FUNCTIONS", names);
        std::sort(names.begin(), names.end());
        m_functionNames = std::move(names);
        m_functionsFetched = true;
    } catch (...) {
        SOThriftHiveClientRethrow("QuarnGetFunctionNamesError");
    }
    return m_functionNames;
}

}  // namespace Orvex::SparkODBC
