#include "TestServer/Database.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <stdexcept>

#include <sqlite3.h>

#include "TestServer/BenchTable.h"
#include "TestServer/ServerError.h"
#include "TestServer/SqliteConnection.h"
#include "TestServer/SqliteResultSet.h"

namespace Orvex::TestServer {

namespace {

thread_local const std::atomic<bool>* t_interrupt = nullptr;

void RemoveFiles(const std::string& folder, const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        ::unlink((path + suffix).c_str());
    }
    ::rmdir(folder.c_str());
}

// Every Hive type the driver maps, with boundary values, non-ASCII text and a row of NULLs. SQLite
// would turn decimal text into a binary float (its NUMERIC affinity), so decimal columns are declared
// "TEXT DECIMAL(p,s)": TEXT keeps the digits exact, the rest names the Hive type.
constexpr const char* kBuiltInTables = R"sql(
CREATE TABLE all_types (
    id INT, c_boolean BOOLEAN, c_tinyint TINYINT, c_smallint SMALLINT, c_int INT, c_bigint BIGINT,
    c_float FLOAT, c_double DOUBLE, c_decimal TEXT DECIMAL(18,4), c_decimal38 TEXT DECIMAL(38,10), c_string STRING,
    c_varchar VARCHAR(20), c_char CHAR(10), c_date DATE, c_timestamp TIMESTAMP, c_binary BINARY);
INSERT INTO all_types VALUES
    (1, 1, 1, 2, 3, 4, 1.5, 2.25, '1234.5678', '12345678901234567890.0123456789', 'hello', 'varchar',
     'char      ', '2024-02-29', '2024-02-29 12:34:56.123456', X'DEADBEEF'),
    (2, 0, -128, -32768, -2147483648, -9223372036854775808, -3.4028234663852886e38,
     -1.7976931348623157e308, '-99999999999999.9999', '-9999999999999999999999999999.9999999999', '', '',
     '          ', '0001-01-01', '0001-01-01 00:00:00.0', X''),
    (3, 1, 127, 32767, 2147483647, 9223372036854775807, 3.4028234663852886e38, 1.7976931348623157e308,
     '99999999999999.9999', '9999999999999999999999999999.9999999999', 'Grüße, 世界 🎉', 'ñandú Ω',
     'é         ', '9999-12-31', '9999-12-31 23:59:59.999999', X'00FF'),
    (4, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (5, 0, 0, 0, 0, 0, 1.1754943508222875e-38, 4.9e-324, '0.0001', '-0.0000000001', 'tab	and
newline', 'a''quote', 'x         ', '1970-01-01', '1969-12-31 23:59:59.999999', X'00');
CREATE TABLE interval_types (id INT, c_year_month INTERVAL_YEAR_MONTH, c_day_time INTERVAL_DAY_TIME);
INSERT INTO interval_types VALUES
    (1, '1-2', '3 04:05:06.789000000'),
    (2, '-178000000-0', '-106751991 04:00:54.775808000'),
    (3, NULL, NULL);
CREATE TABLE small (id INT, name STRING);
INSERT INTO small VALUES (1, 'one'), (2, 'two'), (3, 'three');
CREATE VIEW small_view AS SELECT id, name FROM small;
)sql";

std::string ToLower(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

std::string SchemaOf(const std::string& database) {
    if (ToLower(database) != Database::kDefaultDatabase) {
        throw ServerError("42000", 10072, "Database does not exist: " + database);
    }
    return "main";
}

bool OnlySpaceOrSemicolons(const char* text) {
    for (; text != nullptr && *text != '\0'; ++text) {
        if (!std::isspace(static_cast<unsigned char>(*text)) && *text != ';') {
            return false;
        }
    }
    return true;
}

}  // namespace

Database::InterruptScope::InterruptScope(const std::atomic<bool>& flag) : m_previous(t_interrupt) {
    t_interrupt = &flag;
}

Database::InterruptScope::~InterruptScope() {
    t_interrupt = m_previous;
}

Database::Database(bool qualifiedNames) : m_qualifiedNames(qualifiedNames) {
    const char* tmp = std::getenv("TMPDIR");
    std::string folder =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/orvex-test-server-XXXXXX";
    if (mkdtemp(folder.data()) == nullptr) {
        throw std::runtime_error("cannot make a folder for the SQLite database in " + folder);
    }
    m_folder = folder;
    m_path = folder + "/data.db";
    try {
        auto first = std::make_unique<SqliteConnection>(m_path, m_stopping, m_qualifiedNames);
        CreateBuiltInTables(*first);
        m_idle.push_back(std::move(first));
    } catch (...) {
        m_idle.clear();
        RemoveFiles(m_folder, m_path);
        throw;
    }
}

Database::~Database() {
    m_idle.clear();
    RemoveFiles(m_folder, m_path);
}

void Database::CreateBuiltInTables(SqliteConnection& connection) {
    sqlite3* db = connection.Handle();
    // Write-ahead logging lets a statement read while another writes; the mode stays with the file.
    for (const char* sql : {"PRAGMA journal_mode = WAL", kBuiltInTables}) {
        char* error = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            std::string message = error != nullptr ? error : "unknown error";
            sqlite3_free(error);
            throw std::runtime_error("cannot create the built-in tables: " + message);
        }
    }
    BenchTable::Create(db);
}

std::shared_ptr<SqliteConnection> Database::Acquire() {
    std::unique_ptr<SqliteConnection> connection;
    {
        std::lock_guard<std::mutex> lock(m_poolMutex);
        if (!m_idle.empty()) {
            connection = std::move(m_idle.back());
            m_idle.pop_back();
        }
    }
    if (connection == nullptr) {
        connection = std::make_unique<SqliteConnection>(m_path, m_stopping, m_qualifiedNames);
    }
    connection->SetInterrupt(t_interrupt);
    return std::shared_ptr<SqliteConnection>(connection.release(), [this](SqliteConnection* lent) {
        lent->SetInterrupt(nullptr);
        std::lock_guard<std::mutex> lock(m_poolMutex);
        m_idle.emplace_back(lent);
    });
}

std::unique_ptr<ResultSet> Database::Execute(const std::string& sql) {
    std::shared_ptr<SqliteConnection> connection = Acquire();
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    bool hasColumns = false;
    {
        std::lock_guard<std::mutex> lock(connection->Mutex());
        sqlite3* db = connection->Handle();
        // A connection that sat idle while another one made a table again still knows its old columns,
        // and SQLite finds out only when the statement first steps: "SELECT *" would be described with
        // those. Reading the schema table first brings them up to date.
        sqlite3_exec(db, "SELECT 1 FROM sqlite_master LIMIT 0", nullptr, nullptr, nullptr);
        const int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &statement, &tail);
        if (rc != SQLITE_OK) {
            throw ServerError("42000", 40000,
                              std::string("Error while compiling statement: ") + sqlite3_errmsg(db));
        }
        if (statement == nullptr) {
            throw ServerError("42000", 40000, "Error while compiling statement: empty statement");
        }
        if (!OnlySpaceOrSemicolons(tail)) {
            sqlite3_finalize(statement);
            throw ServerError("42000", 40000, "Error while compiling statement: one statement at a time");
        }
        // HiveQL has no parameter markers: SQLite would take each as NULL, where the server refuses the
        // text.
        if (sqlite3_bind_parameter_count(statement) > 0) {
            const std::string marker = sqlite3_bind_parameter_name(statement, 1) != nullptr
                                           ? sqlite3_bind_parameter_name(statement, 1)
                                           : "?";
            sqlite3_finalize(statement);
            throw ServerError(
                "42000", 40000,
                "Error while compiling statement: FAILED: ParseException cannot recognize input "
                "near '" +
                    marker + "'");
        }
        hasColumns = sqlite3_column_count(statement) > 0;
    }
    auto results = std::make_unique<SqliteResultSet>(std::move(connection), statement);
    if (hasColumns) {
        return results;
    }
    while (results->HasRow()) {
        results->Advance();
    }
    return nullptr;
}

std::vector<std::optional<HiveType>> Database::DeclaredTypes(const std::string& sql) {
    std::shared_ptr<SqliteConnection> connection = Acquire();
    std::lock_guard<std::mutex> lock(connection->Mutex());
    sqlite3* db = connection->Handle();
    // As in Execute: a connection that sat idle may not know a table made since.
    sqlite3_exec(db, "SELECT 1 FROM sqlite_master LIMIT 0", nullptr, nullptr, nullptr);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK ||
        statement == nullptr) {
        throw ServerError("42000", 40000,
                          std::string("Error while compiling statement: ") + sqlite3_errmsg(db));
    }
    std::vector<std::optional<HiveType>> types;
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
        const char* declared = sqlite3_column_decltype(statement, i);
        types.push_back(declared != nullptr ? std::optional<HiveType>(HiveType::Parse(declared))
                                            : std::nullopt);
    }
    sqlite3_finalize(statement);
    return types;
}

std::vector<std::string> Database::Databases() const {
    return {kDefaultDatabase};
}

bool Database::HasDatabase(const std::string& name) const {
    return ToLower(name) == kDefaultDatabase;
}

std::vector<Database::Table> Database::Tables(const std::string& database) {
    const std::string schema = SchemaOf(database);
    auto rows =
        Execute("SELECT name, type FROM " + schema +
                ".sqlite_schema WHERE type IN ('table', 'view') AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                "ORDER BY name");
    std::vector<Table> tables;
    for (; rows->HasRow(); rows->Advance()) {
        tables.push_back(Table{std::string(rows->GetText(0)), rows->GetText(1) == "view" ? "VIEW" : "TABLE"});
    }
    return tables;
}

std::string Database::TableDetails::Comment(const std::string& column) const {
    const auto found = comments.find(ToLower(column));
    return found != comments.end() ? found->second : std::string();
}

void Database::SetTableDetails(const std::string& database, const std::string& table, TableDetails details) {
    const std::string key = ToLower(database + "." + table);
    std::lock_guard<std::mutex> lock(m_detailsMutex);
    if (details.partitionColumns.empty() && details.comments.empty()) {
        m_details.erase(key);
    } else {
        m_details[key] = std::move(details);
    }
}

Database::TableDetails Database::Details(const std::string& database, const std::string& table) {
    std::lock_guard<std::mutex> lock(m_detailsMutex);
    const auto found = m_details.find(ToLower(database + "." + table));
    return found != m_details.end() ? found->second : TableDetails();
}

std::vector<ResultColumn> Database::Columns(const std::string& database, const std::string& table) {
    const std::string schema = SchemaOf(database);
    std::string quoted;
    for (char c : table) {
        quoted += c;
        if (c == '\'') {
            quoted += '\'';
        }
    }
    auto rows = Execute("SELECT name, type FROM pragma_table_info('" + quoted + "', '" + schema + "')");
    std::vector<ResultColumn> columns;
    for (; rows->HasRow(); rows->Advance()) {
        columns.push_back(
            ResultColumn{std::string(rows->GetText(0)), HiveType::Parse(std::string(rows->GetText(1)))});
    }
    if (columns.empty()) {
        throw ServerError("42S02", 10001, "Table not found " + table);
    }
    return columns;
}

}  // namespace Orvex::TestServer
