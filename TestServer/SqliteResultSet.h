// SqliteResultSet: the rows of one prepared SQLite statement, stepped as the client fetches.
#pragma once

#include <memory>
#include <string>

#include "TestServer/ResultSet.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Orvex::TestServer {

class SqliteResultSet : public ResultSet {
public:
    // Takes ownership of a prepared statement that returns columns, and steps to its first row, so
    // that an error of the statement surfaces at execution. Column types come from the declared
    // types, or for expressions from the first row's values.
    SqliteResultSet(sqlite3* db, sqlite3_stmt* statement);
    ~SqliteResultSet() override;

    bool HasRow() const override { return m_hasRow; }
    void Advance() override;
    void Rewind() override;

    bool IsNull(size_t column) const override;
    int64_t GetInt(size_t column) const override;
    double GetDouble(size_t column) const override;
    std::string_view GetText(size_t column) const override;

private:
    void Step();

    sqlite3* m_db;
    sqlite3_stmt* m_statement;
    bool m_hasRow = false;
};

}  // namespace Orvex::TestServer
