#include "TestServer/SqliteResultSet.h"

#include <charconv>
#include <cstdlib>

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

}  // namespace

SqliteResultSet::SqliteResultSet(sqlite3* db, std::mutex& mutex, sqlite3_stmt* statement)
    : m_db(db), m_mutex(mutex), m_statement(statement) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const int count = sqlite3_column_count(m_statement);
    m_row.resize(static_cast<size_t>(count));
    try {
        StepLocked();
    } catch (...) {
        sqlite3_finalize(m_statement);
        throw;
    }
    for (int i = 0; i < count; ++i) {
        const char* declared = sqlite3_column_decltype(m_statement, i);
        const char* name = sqlite3_column_name(m_statement, i);
        HiveType type = declared != nullptr
                            ? HiveType::Parse(declared)
                            : TypeOfValue(m_hasRow ? m_row[static_cast<size_t>(i)].storage : SQLITE_TEXT);
        m_columns.push_back(ResultColumn{name != nullptr ? name : "", type});
    }
}

SqliteResultSet::~SqliteResultSet() {
    std::lock_guard<std::mutex> lock(m_mutex);
    sqlite3_finalize(m_statement);
}

void SqliteResultSet::StepLocked() {
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_DONE) {
        m_hasRow = false;
        return;
    }
    if (rc != SQLITE_ROW) {
        m_hasRow = false;
        throw ServerError("42000", 40000,
                          std::string("Error while processing statement: ") + sqlite3_errmsg(m_db));
    }
    m_hasRow = true;
    for (size_t c = 0; c < m_row.size(); ++c) {
        Cell& cell = m_row[c];
        const int i = static_cast<int>(c);
        cell.storage = sqlite3_column_type(m_statement, i);
        cell.textReady = false;
        switch (cell.storage) {
        case SQLITE_INTEGER:
            cell.integer = sqlite3_column_int64(m_statement, i);
            break;
        case SQLITE_FLOAT:
            cell.real = sqlite3_column_double(m_statement, i);
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const void* bytes = cell.storage == SQLITE_TEXT
                                    ? static_cast<const void*>(sqlite3_column_text(m_statement, i))
                                    : sqlite3_column_blob(m_statement, i);
            cell.text.assign(static_cast<const char*>(bytes),
                             static_cast<size_t>(sqlite3_column_bytes(m_statement, i)));
            cell.textReady = true;
            break;
        }
        default:
            break;
        }
    }
}

void SqliteResultSet::Advance() {
    std::lock_guard<std::mutex> lock(m_mutex);
    StepLocked();
}

void SqliteResultSet::Rewind() {
    std::lock_guard<std::mutex> lock(m_mutex);
    sqlite3_reset(m_statement);
    StepLocked();
}

bool SqliteResultSet::IsNull(size_t column) const {
    return m_row[column].storage == SQLITE_NULL;
}

int64_t SqliteResultSet::GetInt(size_t column) const {
    const Cell& cell = m_row[column];
    switch (cell.storage) {
    case SQLITE_INTEGER:
        return cell.integer;
    case SQLITE_FLOAT:
        return static_cast<int64_t>(cell.real);
    case SQLITE_TEXT:
        return std::strtoll(cell.text.c_str(), nullptr, 10);
    default:
        return 0;
    }
}

double SqliteResultSet::GetDouble(size_t column) const {
    const Cell& cell = m_row[column];
    switch (cell.storage) {
    case SQLITE_INTEGER:
        return static_cast<double>(cell.integer);
    case SQLITE_FLOAT:
        return cell.real;
    case SQLITE_TEXT:
        return std::strtod(cell.text.c_str(), nullptr);
    default:
        return 0.0;
    }
}

std::string_view SqliteResultSet::GetText(size_t column) const {
    const Cell& cell = m_row[column];
    if (!cell.textReady) {
        char buffer[32];
        const auto end = cell.storage == SQLITE_INTEGER
                             ? std::to_chars(buffer, buffer + sizeof buffer, cell.integer).ptr
                             : std::to_chars(buffer, buffer + sizeof buffer, cell.real).ptr;
        cell.text.assign(buffer, end);
        cell.textReady = true;
    }
    return cell.text;
}

}  // namespace Orvex::TestServer
