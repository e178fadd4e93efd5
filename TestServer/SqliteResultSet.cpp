#include "TestServer/SqliteResultSet.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include <sqlite3.h>

#include "TestServer/ServerError.h"
#include "TestServer/SqliteConnection.h"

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

SqliteResultSet::SqliteResultSet(std::shared_ptr<SqliteConnection> connection, sqlite3_stmt* statement)
    : m_connection(std::move(connection)), m_mutex(m_connection->Mutex()), m_statement(statement) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const int count = sqlite3_column_count(m_statement);
    m_ring.resize(1, Row(static_cast<size_t>(count)));
    if (StepLocked()) {
        m_count = 1;
    }
    if (m_error != nullptr) {
        sqlite3_finalize(m_statement);
        throw *m_error;
    }
    const std::vector<int> storage = ValueStorageLocked(count);
    for (int i = 0; i < count; ++i) {
        const char* declared = sqlite3_column_decltype(m_statement, i);
        const char* name = sqlite3_column_name(m_statement, i);
        HiveType type =
            declared != nullptr ? HiveType::Parse(declared) : TypeOfValue(storage[static_cast<size_t>(i)]);
        m_columns.push_back(ResultColumn{name != nullptr ? name : "", type});
    }
}

std::vector<int> SqliteResultSet::ValueStorageLocked(int count) {
    std::vector<int> storage(static_cast<size_t>(count), SQLITE_NULL);
    auto untyped = [this, &storage] {
        for (size_t i = 0; i < storage.size(); ++i) {
            if (storage[i] == SQLITE_NULL &&
                sqlite3_column_decltype(m_statement, static_cast<int>(i)) == nullptr) {
                return true;
            }
        }
        return false;
    };
    for (size_t row = 0;; ++row) {
        if (row == m_count) {
            if (row >= kTypingRows || !untyped() || !StepLocked()) {
                break;
            }
            ++m_count;
        }
        const Row& values = m_ring[(m_head + row) % m_ring.size()];
        for (size_t i = 0; i < storage.size(); ++i) {
            storage[i] = storage[i] == SQLITE_NULL ? values[i].storage : storage[i];
        }
    }
    return storage;
}

SqliteResultSet::~SqliteResultSet() {
    std::lock_guard<std::mutex> lock(m_mutex);
    sqlite3_finalize(m_statement);
}

bool SqliteResultSet::StepLocked() {
    if (m_done) {
        return false;
    }
    if (m_count == m_ring.size()) {
        // Full: straighten the ring and give it one more slot.
        std::rotate(m_ring.begin(), m_ring.begin() + static_cast<std::ptrdiff_t>(m_head), m_ring.end());
        m_head = 0;
        m_ring.emplace_back(m_ring.front().size());
    }
    const int rc = sqlite3_step(m_statement);
    if (rc != SQLITE_ROW) {
        m_done = true;
        if (rc == SQLITE_INTERRUPT) {
            m_error = std::make_unique<ServerError>("HY008", 0, "The operation was cancelled");
        } else if (rc != SQLITE_DONE) {
            m_error = std::make_unique<ServerError>(
                "42000", 40000,
                std::string("Error while processing statement: ") + sqlite3_errmsg(m_connection->Handle()));
        }
        return false;
    }
    Row& row = m_ring[(m_head + m_count) % m_ring.size()];
    for (size_t c = 0; c < row.size(); ++c) {
        Cell& cell = row[c];
        // The value itself rather than the column calls: those take the connection's mutex and check
        // for an allocation failure on every call, and the caller's lock already guards the connection.
        sqlite3_value* value = sqlite3_column_value(m_statement, static_cast<int>(c));
        cell.storage = sqlite3_value_type(value);
        cell.textReady = false;
        switch (cell.storage) {
        case SQLITE_INTEGER:
            cell.integer = sqlite3_value_int64(value);
            break;
        case SQLITE_FLOAT:
            cell.real = sqlite3_value_double(value);
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const void* bytes = cell.storage == SQLITE_TEXT
                                    ? static_cast<const void*>(sqlite3_value_text(value))
                                    : sqlite3_value_blob(value);
            const auto length = static_cast<size_t>(sqlite3_value_bytes(value));
            if (bytes == nullptr && length > 0) {
                // SQLite could not make the text: the row is lost, so the rows end here with an error.
                m_done = true;
                m_error = std::make_unique<ServerError>("HY001", 0, "Out of memory while reading a row");
                return false;
            }
            // Copied into the buffer the slot keeps from row to row (an empty blob has no bytes at all).
            cell.text.resize(length);
            if (length > 0) {
                std::memcpy(cell.text.data(), bytes, length);
            }
            cell.textReady = true;
            break;
        }
        default:
            break;
        }
    }
    return true;
}

void SqliteResultSet::Advance() {
    if (m_count > 0) {
        m_head = (m_head + 1) % m_ring.size();
        --m_count;
    }
    if (m_count > 0) {
        return;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    if (StepLocked()) {
        m_count = 1;
    } else if (m_error != nullptr) {
        std::unique_ptr<ServerError> error = std::move(m_error);
        throw *error;
    }
}

void SqliteResultSet::ReadAhead(size_t rows) {
    std::lock_guard<std::mutex> lock(m_mutex);
    while (m_count > 0 && m_count <= rows && StepLocked()) {
        ++m_count;
    }
}

void SqliteResultSet::Rewind() {
    std::lock_guard<std::mutex> lock(m_mutex);
    sqlite3_reset(m_statement);
    m_head = 0;
    m_count = 0;
    m_done = false;
    m_error.reset();
    if (StepLocked()) {
        m_count = 1;
    } else if (m_error != nullptr) {
        std::unique_ptr<ServerError> error = std::move(m_error);
        throw *error;
    }
}

bool SqliteResultSet::IsNull(size_t column) const {
    return Current()[column].storage == SQLITE_NULL;
}

bool SqliteResultSet::IsStoredAsText(size_t column) const {
    return Current()[column].storage == SQLITE_TEXT;
}

int64_t SqliteResultSet::GetInt(size_t column) const {
    const Cell& cell = Current()[column];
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
    const Cell& cell = Current()[column];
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
    const Cell& cell = Current()[column];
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
