#include "Differential/SqliteTarget.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace Orvex::Differential {

namespace {

// INSERT, UPDATE and DELETE count rows; SQLite's count of any other statement is the last one's.
bool SqliteCountsRows(const std::string& sql) {
    size_t at = 0;
    while (at < sql.size() && std::isspace(static_cast<unsigned char>(sql[at]))) {
        ++at;
    }
    std::string word;
    while (at < sql.size() && std::isalpha(static_cast<unsigned char>(sql[at]))) {
        word += static_cast<char>(std::toupper(static_cast<unsigned char>(sql[at++])));
    }
    return word == "INSERT" || word == "UPDATE" || word == "DELETE";
}

std::string SqliteDouble(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

Cell SqliteCell(sqlite3_stmt* statement, int column, ColumnKind kind) {
    if (sqlite3_column_type(statement, column) == SQLITE_NULL) {
        return std::nullopt;
    }
    switch (kind) {
    case ColumnKind::Integer:
        return std::to_string(sqlite3_column_int64(statement, column));
    case ColumnKind::Real:
        return SqliteDouble(sqlite3_column_double(statement, column));
    case ColumnKind::Decimal:
        // Kept as a double (REAL affinity of a NUMERIC column): its shortest exact text.
        return SqliteDouble(sqlite3_column_double(statement, column));
    case ColumnKind::Other:
        // An expression has no declared type: its value's own storage class says how it reads, so that
        // MAX over a DOUBLE column reads as the column would.
        if (sqlite3_column_type(statement, column) == SQLITE_FLOAT) {
            return SqliteDouble(sqlite3_column_double(statement, column));
        }
        break;
    default:
        break;
    }
    const unsigned char* text = sqlite3_column_text(statement, column);
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

void SqliteBind(sqlite3_stmt* statement, int index, const ColumnType& type, const Cell& value) {
    if (!value) {
        sqlite3_bind_null(statement, index);
        return;
    }
    switch (type.kind) {
    case ColumnKind::Integer:
        sqlite3_bind_int64(statement, index, std::strtoll(value->c_str(), nullptr, 10));
        return;
    case ColumnKind::Real:
        sqlite3_bind_double(statement, index, std::strtod(value->c_str(), nullptr));
        return;
    default:
        sqlite3_bind_text(statement, index, value->data(), static_cast<int>(value->size()), SQLITE_TRANSIENT);
        return;
    }
}

}  // namespace

SqliteTarget::SqliteTarget() {
    if (sqlite3_open(":memory:", &m_database) != SQLITE_OK) {
        sqlite3_close(m_database);
        throw std::runtime_error("cannot open an in-memory SQLite database");
    }
    // LIKE tells case apart, as the store's does. SQLite 3.40 loses trailing-blank matches of RTRIM
    // columns through the indexes it builds for a join by itself.
    sqlite3_exec(m_database, "PRAGMA case_sensitive_like = ON; PRAGMA automatic_index = OFF", nullptr,
                 nullptr, nullptr);
}

SqliteTarget::~SqliteTarget() {
    sqlite3_close(m_database);
}

Outcome SqliteTarget::Execute(const std::string& sql) {
    return Run(sql, nullptr, nullptr);
}

Outcome SqliteTarget::ExecuteWithParameters(const std::string& sql, const std::vector<ColumnType>& types,
                                            const Row& values) {
    return Run(sql, &types, &values);
}

Outcome SqliteTarget::Run(const std::string& sql, const std::vector<ColumnType>* types, const Row* values) {
    Outcome outcome;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_database, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr) !=
        SQLITE_OK) {
        outcome.error = sqlite3_errmsg(m_database);
        return outcome;
    }
    if (values != nullptr) {
        for (size_t i = 0; i < values->size(); ++i) {
            SqliteBind(statement, static_cast<int>(i + 1), (*types)[i], (*values)[i]);
        }
    }
    const int columns = sqlite3_column_count(statement);
    outcome.hasResult = columns > 0;
    for (int i = 0; i < columns; ++i) {
        const char* declared = sqlite3_column_decltype(statement, i);
        outcome.columns.push_back(ParseDeclaredType(declared != nullptr ? declared : ""));
    }
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        Row& row = outcome.rows.emplace_back();
        for (int i = 0; i < columns; ++i) {
            row.push_back(SqliteCell(statement, i, outcome.columns[static_cast<size_t>(i)].kind));
        }
    }
    if (step != SQLITE_DONE) {
        outcome.error = sqlite3_errmsg(m_database);
    } else if (!outcome.hasResult && SqliteCountsRows(sql)) {
        outcome.rowCount = sqlite3_changes(m_database);
    }
    sqlite3_finalize(statement);
    return outcome;
}

std::vector<ColumnType> SqliteTarget::GetTableColumns(const std::string& table) {
    std::vector<ColumnType> columns;
    sqlite3_stmt* statement = nullptr;
    const std::string sql = "SELECT type FROM pragma_table_info(?)";
    if (sqlite3_prepare_v2(m_database, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        return columns;
    }
    sqlite3_bind_text(statement, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        columns.push_back(
            ParseDeclaredType(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))));
    }
    sqlite3_finalize(statement);
    return columns;
}

}  // namespace Orvex::Differential
