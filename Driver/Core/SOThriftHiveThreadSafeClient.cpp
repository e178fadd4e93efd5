#include "Driver/Core/SOThriftHiveThreadSafeClient.h"

#include <string>
#include <utility>

#include <thrift/transport/TSocket.h>

#include "Driver/Core/SOCallTimeout.h"
#include "Driver/Core/SOProfileScope.h"
#include "Driver/Core/SORequestNotSentException.h"
#include "Driver/DataEngine/SODataEngine.h"
#include "Driver/ThriftExtension/TEUtils.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ILogger.h"

namespace Orvex::SparkODBC {

namespace hive = Apache::Hadoop::Hive;

namespace {

constexpr const char* SO_THRIFT_HIVE_THREAD_SAFE_CLIENT_NAMESPACE = "Orvex::SparkODBC";
constexpr const char* SO_THRIFT_HIVE_THREAD_SAFE_CLIENT_CLASS_NAME = "SOThriftHiveThreadSafeClient";

bool SOThriftHiveThreadSafeClientDebugOn(Support::ILogger& log) {
    return log.GetLogLevel() > Support::LOG_INFO;
}

}  // namespace

SOThriftHiveThreadSafeClient::SOThriftHiveThreadSafeClient(
    std::shared_ptr<apache::thrift::protocol::TProtocol> in_protocol, Support::ILogger* log,
    std::shared_ptr<apache::thrift::transport::TSocket> socket, int socketTimeoutMilliseconds)
    : hive::ThriftHiveClient(std::move(in_protocol)),
      m_log(log),
      m_socket(std::move(socket)),
      m_socketTimeoutMilliseconds(socketTimeoutMilliseconds),
      m_stream(m_socket, getInputProtocol()) {
    m_log->LogFunctionEntrance(SO_THRIFT_HIVE_THREAD_SAFE_CLIENT_NAMESPACE,
                               SO_THRIFT_HIVE_THREAD_SAFE_CLIENT_CLASS_NAME, "SOThriftHiveThreadSafeClient");
}

SOThriftHiveThreadSafeClient::~SOThriftHiveThreadSafeClient() {
    m_log->LogFunctionEntrance(SO_THRIFT_HIVE_THREAD_SAFE_CLIENT_NAMESPACE,
                               SO_THRIFT_HIVE_THREAD_SAFE_CLIENT_CLASS_NAME, "~SOThriftHiveThreadSafeClient");
}

bool SOThriftHiveThreadSafeClient::PeerClosed() const {
    return m_socket != nullptr && ThriftExtension::TEUtils::PeerClosed(*m_socket);
}

template <class Call>
void SOThriftHiveThreadSafeClient::Locked(const char* in_function, Call&& in_call, bool shortCall) {
    Support::CriticalSectionLock lock(m_lock);
    SOCallTimeout::PrepareCall(m_socket.get(), m_socketTimeoutMilliseconds, shortCall);
    SOProfileScope profile(*m_log, SO_THRIFT_HIVE_THREAD_SAFE_CLIENT_CLASS_NAME, in_function);
    m_stream.Run<SORequestNotSentException>(in_call);
}

void SOThriftHiveThreadSafeClient::execute(const std::string& in_query) {
    if (SOThriftHiveThreadSafeClientDebugOn(*m_log)) {
        m_log->LogDebug(SO_THRIFT_HIVE_THREAD_SAFE_CLIENT_NAMESPACE,
                        SO_THRIFT_HIVE_THREAD_SAFE_CLIENT_CLASS_NAME, "execute", "\n    query = %s",
                        SODataEngine::TextForLog(*m_log, in_query, SODataEngine::SqlDialect::HiveQL).c_str());
    }
    Locked("execute", [&] { hive::ThriftHiveClient::execute(in_query); });
}

void SOThriftHiveThreadSafeClient::fetchOne(std::string& out_row) {
    Locked("fetchOne", [&] { hive::ThriftHiveClient::fetchOne(out_row); });
}

void SOThriftHiveThreadSafeClient::fetchN(std::vector<std::string>& out_rows, int32_t in_numRows) {
    if (SOThriftHiveThreadSafeClientDebugOn(*m_log)) {
        m_log->LogDebug(SO_THRIFT_HIVE_THREAD_SAFE_CLIENT_NAMESPACE,
                        SO_THRIFT_HIVE_THREAD_SAFE_CLIENT_CLASS_NAME, "fetchN", "\n    numRows = %s",
                        std::to_string(in_numRows).c_str());
    }
    Locked("fetchN", [&] { hive::ThriftHiveClient::fetchN(out_rows, in_numRows); });
}

void SOThriftHiveThreadSafeClient::fetchAll(std::vector<std::string>& out_rows) {
    Locked("fetchAll", [&] { hive::ThriftHiveClient::fetchAll(out_rows); });
}

void SOThriftHiveThreadSafeClient::getSchema(hive::Schema& out_schema) {
    Locked("getSchema", [&] { hive::ThriftHiveClient::getSchema(out_schema); });
}

void SOThriftHiveThreadSafeClient::clean() {
    Locked(
        "clean", [&] { hive::ThriftHiveClient::clean(); }, SOCallTimeout::SHORT_CALL);
}

void SOThriftHiveThreadSafeClient::get_all_databases(std::vector<std::string>& out_names) {
    Locked("get_all_databases", [&] { hive::ThriftHiveClient::get_all_databases(out_names); });
}

void SOThriftHiveThreadSafeClient::get_all_tables(std::vector<std::string>& out_names,
                                                  const std::string& in_dbName) {
    if (SOThriftHiveThreadSafeClientDebugOn(*m_log)) {
        m_log->LogDebug(SO_THRIFT_HIVE_THREAD_SAFE_CLIENT_NAMESPACE,
                        SO_THRIFT_HIVE_THREAD_SAFE_CLIENT_CLASS_NAME, "get_all_tables", "\n    db_name = %s",
                        in_dbName.c_str());
    }
    Locked("get_all_tables", [&] { hive::ThriftHiveClient::get_all_tables(out_names, in_dbName); });
}

void SOThriftHiveThreadSafeClient::get_schema(std::vector<hive::FieldSchema>& out_fields,
                                              const std::string& in_dbName, const std::string& in_tableName) {
    if (SOThriftHiveThreadSafeClientDebugOn(*m_log)) {
        m_log->LogDebug(SO_THRIFT_HIVE_THREAD_SAFE_CLIENT_NAMESPACE,
                        SO_THRIFT_HIVE_THREAD_SAFE_CLIENT_CLASS_NAME, "get_schema",
                        "\n    db_name = %s\n    table_name = %s", in_dbName.c_str(), in_tableName.c_str());
    }
    Locked("get_schema", [&] { hive::ThriftHiveClient::get_schema(out_fields, in_dbName, in_tableName); });
}

}  // namespace Orvex::SparkODBC
