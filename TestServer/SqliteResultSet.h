// SqliteResultSet: the rows of one prepared SQLite statement, stepped as the client fetches on the
// connection it keeps till then. Each step copies the row out under the connection's lock, so that
// readers never touch the connection.
// Rows may be read ahead into a ring of such copies while the client is busy with the last block.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "TestServer/ResultSet.h"
#include "TestServer/ServerError.h"

struct sqlite3_stmt;

namespace Orvex::TestServer {

class SqliteConnection;

class SqliteResultSet : public ResultSet {
public:
    // Takes ownership of a prepared statement and steps to its first row, so that an error of the
    // statement surfaces at execution. Column types come from the declared types, or for expressions
    // from the first row's values.
    SqliteResultSet(std::shared_ptr<SqliteConnection> connection, sqlite3_stmt* statement);
    ~SqliteResultSet() override;

    bool HasRow() const override { return m_count > 0; }
    void Advance() override;
    void Rewind() override;
    void ReadAhead(size_t rows) override;

    bool IsNull(size_t column) const override;
    int64_t GetInt(size_t column) const override;
    double GetDouble(size_t column) const override;
    std::string_view GetText(size_t column) const override;
    bool IsStoredAsText(size_t column) const override;

private:
    struct Cell {
        int storage = 0;  // SQLite's storage class
        int64_t integer = 0;
        double real = 0.0;
        // Text and blob bytes; numbers get theirs only when read as text. The buffer keeps its
        // capacity from row to row.
        mutable std::string text;
        mutable bool textReady = false;
    };

    using Row = std::vector<Cell>;

    // Steps into the slot after the last buffered row, with the lock held by the caller; false at the
    // end. A failure is kept and thrown when the reader reaches it.
    bool StepLocked();
    const Row& Current() const { return m_ring[m_head]; }
    // The storage class of each column's first value that is not NULL, reading ahead as far as
    // kTypingRows for a column without a declared type (an expression), with the lock held: an
    // aggregate over an outer join's inner side or over an empty group is NULL in its first rows only,
    // and the type of its first value would be the STRING of NULL. NULL where no value says more.
    std::vector<int> ValueStorageLocked(int count);

    static constexpr size_t kTypingRows = 1024;

    std::shared_ptr<SqliteConnection> m_connection;
    std::mutex& m_mutex;
    sqlite3_stmt* m_statement;
    std::vector<Row> m_ring;
    size_t m_head = 0;
    size_t m_count = 0;  // buffered rows, the current one included
    bool m_done = false;
    std::unique_ptr<ServerError> m_error;
};

}  // namespace Orvex::TestServer
