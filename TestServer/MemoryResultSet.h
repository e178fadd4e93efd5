// MemoryResultSet: a small result built by the server itself (catalog calls, SHOW, SET, DESCRIBE).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "TestServer/ResultSet.h"

namespace Orvex::TestServer {

class MemoryResultSet : public ResultSet {
public:
    // A cell: NULL when empty. Numbers are kept as text too, so every reader has its form ready.
    using Cell = std::optional<std::string>;

    explicit MemoryResultSet(std::vector<ResultColumn> columns);

    void AddRow(std::vector<Cell> row);
    // Drops every column from `count` on.
    void KeepColumns(size_t count);
    size_t RowCount() const { return m_rows.size(); }

    bool HasRow() const override { return m_position < m_rows.size(); }
    void Advance() override { ++m_position; }
    void Rewind() override { m_position = 0; }

    bool IsNull(size_t column) const override;
    int64_t GetInt(size_t column) const override;
    double GetDouble(size_t column) const override;
    std::string_view GetText(size_t column) const override;

private:
    std::vector<std::vector<Cell>> m_rows;
    size_t m_position = 0;
};

}  // namespace Orvex::TestServer
