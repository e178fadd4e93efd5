#include "TestServer/SqliteResultSet.h"

#include <mutex>

#include <sqlite3.h>

#include "TestServer/ServerError.h"

namespace Orvex::TestServer {

namespace {

HiveType TypeOfValue(int storageClass) {
    switch (storageClass) {
    case SQLITE_INTEGER:
        return HiveType(hs2::TTypeId::BIGINT_TYPE);
    case SQLITE_FLOAT:
        return HiveType(hs2::TTypeId::DOUBLE_TYPE);
    case SQLITE_BLOB:
        return HiveType(hs2::TTypeId::BINARY_TYPE);
    default:
        return HiveType(hs2::TTypeId::STRING_TYPE);
    }
}

// The connection is shared by every session; its error text belongs to whoever holds its mutex.
class DbLock {
public:
    explicit DbLock(sqlite3* db) : m_mutex(sqlite3_db_mutex(db)) { sqlite3_mutex_enter(m_mutex); }
    ~DbLock() { sqlite3_mutex_leave(m_mutex); }
    DbLock(const DbLock&) = delete;
    DbLock& operator=(const DbLock&) = delete;

private:
    sqlite3_mutex* m_mutex;
};

}  // namespace

SqliteResultSet::SqliteResultSet(sqlite3* db, sqlite3_stmt* statement) : m_db(db), m_statement(statement) {
    try {
        Step();
    } catch (...) {
        sqlite3_finalize(m_statement);
        throw;
    }
    const int count = sqlite3_column_count(m_statement);
    for (int i = 0; i < count; ++i) {
        const char* declared = sqlite3_column_decltype(m_statement, i);
        const char* name = sqlite3_column_name(m_statement, i);
        HiveType type = declared != nullptr
                            ? HiveType::Parse(declared)
                            : TypeOfValue(m_hasRow ? sqlite3_column_type(m_statement, i) : SQLITE_TEXT);
        m_columns.push_back(ResultColumn{name != nullptr ? name : "", type});
    }
}

SqliteResultSet::~SqliteResultSet() {
    sqlite3_finalize(m_statement);
}

void SqliteResultSet::Step() {
    DbLock lock(m_db);
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW) {
        m_hasRow = true;
    } else if (rc == SQLITE_DONE) {
        m_hasRow = false;
    } else {
        m_hasRow = false;
        throw ServerError("42000", 40000,
                          std::string("Error while processing statement: ") + sqlite3_errmsg(m_db));
    }
}

void SqliteResultSet::Advance() {
    Step();
}

void SqliteResultSet::Rewind() {
    sqlite3_reset(m_statement);
    Step();
}

bool SqliteResultSet::IsNull(size_t column) const {
    return sqlite3_column_type(m_statement, static_cast<int>(column)) == SQLITE_NULL;
}

int64_t SqliteResultSet::GetInt(size_t column) const {
    return sqlite3_column_int64(m_statement, static_cast<int>(column));
}

double SqliteResultSet::GetDouble(size_t column) const {
    return sqlite3_column_double(m_statement, static_cast<int>(column));
}

std::string_view SqliteResultSet::GetText(size_t column) const {
    const int i = static_cast<int>(column);
    if (sqlite3_column_type(m_statement, i) == SQLITE_BLOB) {
        const void* bytes = sqlite3_column_blob(m_statement, i);
        return std::string_view(static_cast<const char*>(bytes), sqlite3_column_bytes(m_statement, i));
    }
    const unsigned char* text = sqlite3_column_text(m_statement, i);
    if (text == nullptr) {
        return std::string_view();
    }
    return std::string_view(reinterpret_cast<const char*>(text), sqlite3_column_bytes(m_statement, i));
}

}  // namespace Orvex::TestServer
