#include "TestServer/Database.h"

#include <cctype>
#include <stdexcept>

#include <sqlite3.h>

#include "TestServer/BenchTable.h"
#include "TestServer/HiveFunctions.h"
#include "TestServer/ServerError.h"
#include "TestServer/SqliteResultSet.h"

namespace Orvex::TestServer {

namespace {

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

Database::Database() {
    if (sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        sqlite3_close(m_db);
        throw std::runtime_error("cannot open the SQLite database");
    }
    // Clients send statements: they must not reach files or load code through SQLite.
    sqlite3_limit(m_db, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    try {
        HiveFunctions::Register(m_db);
        CreateBuiltInTables();
    } catch (...) {
        sqlite3_close(m_db);
        throw;
    }
}

Database::~Database() {
    sqlite3_close_v2(m_db);
}

void Database::Run(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error != nullptr ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("cannot create the built-in tables: " + message);
    }
}

void Database::CreateBuiltInTables() {
    Run(kBuiltInTables);
    BenchTable::Create(m_db);
}

std::unique_ptr<ResultSet> Database::Execute(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    bool hasColumns = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const int rc = sqlite3_prepare_v2(m_db, sql.c_str(), static_cast<int>(sql.size()), &statement, &tail);
        if (rc != SQLITE_OK) {
            throw ServerError("42000", 40000,
                              std::string("Error while compiling statement: ") + sqlite3_errmsg(m_db));
        }
        if (statement == nullptr) {
            throw ServerError("42000", 40000, "Error while compiling statement: empty statement");
        }
        if (!OnlySpaceOrSemicolons(tail)) {
            sqlite3_finalize(statement);
            throw ServerError("42000", 40000, "Error while compiling statement: one statement at a time");
        }
        hasColumns = sqlite3_column_count(statement) > 0;
    }
    auto results = std::make_unique<SqliteResultSet>(m_db, m_mutex, statement);
    if (hasColumns) {
        return results;
    }
    while (results->HasRow()) {
        results->Advance();
    }
    return nullptr;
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
