#include "TestServer/Hs1Connection.h"

#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include <thrift/transport/TSocket.h>

#include "TestServer/Database.h"
#include "TestServer/LikePattern.h"
#include "TestServer/RowSetBuilder.h"
#include "TestServer/ServerError.h"
#include "TestServer/ServerOptions.h"
#include "TestServer/StatementRunner.h"

namespace Orvex::TestServer {

namespace {

hs1::HiveServerException Exception(const std::string& sqlState, int errorCode, const std::string& message) {
    hs1::HiveServerException exception;
    exception.message = message;
    exception.errorCode = errorCode;
    exception.SQLState = sqlState;
    return exception;
}

// Thrift DDL names of the values as HiveServer1 serializes them.
std::string ThriftTypeName(hs2::TTypeId::type id) {
    switch (id) {
    case hs2::TTypeId::BOOLEAN_TYPE:
        return "bool";
    case hs2::TTypeId::TINYINT_TYPE:
        return "byte";
    case hs2::TTypeId::SMALLINT_TYPE:
        return "i16";
    case hs2::TTypeId::INT_TYPE:
        return "i32";
    case hs2::TTypeId::BIGINT_TYPE:
        return "i64";
    case hs2::TTypeId::FLOAT_TYPE:
    case hs2::TTypeId::DOUBLE_TYPE:
        return "double";
    default:
        return "string";
    }
}

// A row count of the client's is not trusted to size an allocation.
constexpr int64_t kHs1ConnectionReserveLimit = 65536;

}  // namespace

Hs1Connection::Hs1Connection(Database& database, StatementRunner& runner, const ServerOptions& options,
                             int64_t startTime, std::shared_ptr<apache::thrift::transport::TTransport> client,
                             std::shared_ptr<ReplyFaults> faults)
    : m_database(database),
      m_runner(runner),
      m_options(options),
      m_startTime(startTime),
      m_client(std::move(client)),
      m_faults(std::move(faults)) {}

void Hs1Connection::Drop() {
    if (auto* socket = dynamic_cast<apache::thrift::transport::TSocket*>(m_client.get())) {
        ::shutdown(socket->getSocketFD(), SHUT_RDWR);
    }
}

void Hs1Connection::execute(const std::string& query) {
    m_results.reset();
    m_dropAfterRows = -1;
    m_rowsFetched = 0;
    m_slowFetchMilliseconds = 0;
    m_describedWithoutColumns = false;
    std::string statement = query;
    Fault fault;
    try {
        fault = Fault::TakeFromStatement(statement);
    } catch (const std::exception& error) {
        throw Exception("42000", 40000, error.what());
    }
    if (fault.IsReplyFault()) {
        m_faults->Arm(fault);
    }
    switch (fault.kind) {
    case Fault::Kind::Error:
        throw Exception(fault.sqlState, fault.errorCode, "Injected error");
    case Fault::Kind::InvalidHandle:
        throw Exception("HY000", 0, "Invalid SessionHandle");
    case Fault::Kind::Slow:
        std::this_thread::sleep_for(std::chrono::milliseconds(fault.amount));
        break;
    default:
        break;
    }
    try {
        m_results = m_runner.Run(statement, m_context);
    } catch (const ServerError& error) {
        throw Exception(error.SqlState(), error.ErrorCode(), error.what());
    } catch (const std::exception& error) {
        throw Exception("HY000", 0, error.what());
    }
    if (fault.kind == Fault::Kind::DropMidFetch) {
        m_dropAfterRows = fault.amount;
    }
    if (fault.kind == Fault::Kind::SlowFetch) {
        m_slowFetchMilliseconds = fault.amount;
    }
    m_describedWithoutColumns = fault.kind == Fault::Kind::NoColumns;
    if (fault.kind == Fault::Kind::DropBeforeReply) {
        Drop();
    }
}

void Hs1Connection::FetchRows(std::vector<std::string>& rows, int64_t count) {
    if (m_results == nullptr) {
        return;
    }
    if (m_dropAfterRows >= 0 && m_rowsFetched >= m_dropAfterRows) {
        m_dropAfterRows = -1;
        Drop();
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(m_slowFetchMilliseconds));
    rows.reserve(static_cast<size_t>(std::clamp<int64_t>(count, 0, kHs1ConnectionReserveLimit)));
    try {
        for (int64_t i = 0; i < count && m_results->HasRow(); ++i, m_results->Advance()) {
            rows.push_back(RowSetBuilder::TextRow(*m_results));
            ++m_rowsFetched;
        }
    } catch (const ServerError& error) {
        throw Exception(error.SqlState(), error.ErrorCode(), error.what());
    }
}

void Hs1Connection::fetchOne(std::string& _return) {
    std::vector<std::string> rows;
    FetchRows(rows, 1);
    _return = rows.empty() ? std::string() : rows.front();
}

void Hs1Connection::fetchN(std::vector<std::string>& _return, int32_t numRows) {
    FetchRows(_return, numRows);
}

void Hs1Connection::fetchAll(std::vector<std::string>& _return) {
    FetchRows(_return, INT64_MAX);
}

void Hs1Connection::DescribeResult(hs1::Schema& schema, bool thriftNames) const {
    if (m_results == nullptr || m_describedWithoutColumns) {
        return;
    }
    for (const ResultColumn& column : m_results->Columns()) {
        hs1::FieldSchema field;
        field.name = column.name;
        field.type = thriftNames ? ThriftTypeName(column.type.Id()) : column.type.Name();
        schema.fieldSchemas.push_back(field);
    }
}

void Hs1Connection::getSchema(hs1::Schema& _return) {
    DescribeResult(_return, false);
}

void Hs1Connection::getThriftSchema(hs1::Schema& _return) {
    DescribeResult(_return, true);
}

void Hs1Connection::getClusterStatus(hs1::HiveClusterStatus& _return) {
    _return.taskTrackers = 1;
    _return.maxMapTasks = 1;
    _return.maxReduceTasks = 1;
    _return.state = hs1::JobTrackerState::RUNNING;
}

void Hs1Connection::getQueryPlan(hs1::QueryPlan&) {}

void Hs1Connection::clean() {
    m_results.reset();
}

void Hs1Connection::get_database(hs1::Database& _return, const std::string& name) {
    if (!m_database.HasDatabase(name)) {
        hs1::NoSuchObjectException exception;
        exception.message = "There is no database named " + name;
        throw exception;
    }
    _return.name = Database::kDefaultDatabase;
    _return.description = "Default Hive database";
    _return.locationUri = "memory:";
}

void Hs1Connection::get_all_databases(std::vector<std::string>& _return) {
    _return = m_database.Databases();
}

std::vector<hs1::FieldSchema> Hs1Connection::Fields(const std::string& database, const std::string& table) {
    if (!m_database.HasDatabase(database)) {
        hs1::UnknownDBException exception;
        exception.message = "There is no database named " + database;
        throw exception;
    }
    std::vector<ResultColumn> columns;
    try {
        columns = m_database.Columns(database, table);
    } catch (const ServerError& error) {
        hs1::UnknownTableException exception;
        exception.message = error.what();
        throw exception;
    }
    std::vector<hs1::FieldSchema> fields;
    for (const ResultColumn& column : columns) {
        hs1::FieldSchema field;
        field.name = column.name;
        field.type = column.type.Name();
        fields.push_back(field);
    }
    return fields;
}

void Hs1Connection::get_fields(std::vector<hs1::FieldSchema>& _return, const std::string& db_name,
                               const std::string& table_name) {
    _return = Fields(db_name, table_name);
}

void Hs1Connection::get_schema(std::vector<hs1::FieldSchema>& _return, const std::string& db_name,
                               const std::string& table_name) {
    // A partitioned table holds its partition keys as its last columns, so the schema is the columns.
    _return = Fields(db_name, table_name);
}

void Hs1Connection::get_tables(std::vector<std::string>& _return, const std::string& db_name,
                               const std::string& pattern) {
    if (!m_database.HasDatabase(db_name)) {
        return;
    }
    std::string like = pattern;
    std::replace(like.begin(), like.end(), '*', '%');
    const LikePattern match(like);
    for (const Database::Table& table : m_database.Tables(db_name)) {
        if (match.Matches(table.name)) {
            _return.push_back(table.name);
        }
    }
}

void Hs1Connection::get_all_tables(std::vector<std::string>& _return, const std::string& db_name) {
    get_tables(_return, db_name, "*");
}

void Hs1Connection::get_table(hs1::Table&, const std::string& dbname, const std::string& tbl_name) {
    try {
        Fields(dbname, tbl_name);
    } catch (const apache::thrift::TException&) {
        hs1::NoSuchObjectException exception;
        exception.message = dbname + "." + tbl_name + " table not found";
        throw exception;
    }
}

void Hs1Connection::getName(std::string& _return) {
    _return = "orvex-test-server";
}

void Hs1Connection::getVersion(std::string& _return) {
    _return = m_options.dbmsVersion;
}

facebook::fb303::fb_status::type Hs1Connection::getStatus() {
    return facebook::fb303::fb_status::ALIVE;
}

void Hs1Connection::getStatusDetails(std::string& _return) {
    _return = "serving";
}

void Hs1Connection::getCounters(std::map<std::string, int64_t>&) {}

int64_t Hs1Connection::getCounter(const std::string&) {
    return 0;
}

void Hs1Connection::setOption(const std::string& key, const std::string& value) {
    m_options303[key] = value;
}

void Hs1Connection::getOption(std::string& _return, const std::string& key) {
    auto it = m_options303.find(key);
    _return = it != m_options303.end() ? it->second : std::string();
}

void Hs1Connection::getOptions(std::map<std::string, std::string>& _return) {
    _return = m_options303;
}

void Hs1Connection::getCpuProfile(std::string& _return, int32_t) {
    _return.clear();
}

int64_t Hs1Connection::aliveSince() {
    return m_startTime;
}

// A client may not stop or reconfigure shared test equipment: both requests are ignored.
void Hs1Connection::reinitialize() {}

void Hs1Connection::shutdown() {}

}  // namespace Orvex::TestServer
