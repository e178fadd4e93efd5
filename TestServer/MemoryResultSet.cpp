#include "TestServer/MemoryResultSet.h"

#include <cstdlib>
#include <utility>

namespace Orvex::TestServer {

MemoryResultSet::MemoryResultSet(std::vector<ResultColumn> columns) {
    m_columns = std::move(columns);
}

void MemoryResultSet::AddRow(std::vector<Cell> row) {
    row.resize(m_columns.size());
    m_rows.push_back(std::move(row));
}

void MemoryResultSet::KeepColumns(size_t count) {
    if (count < m_columns.size()) {
        m_columns.resize(count);
        for (std::vector<Cell>& row : m_rows) {
            row.resize(count);
        }
    }
}

bool MemoryResultSet::IsNull(size_t column) const {
    return !m_rows[m_position][column].has_value();
}

int64_t MemoryResultSet::GetInt(size_t column) const {
    const Cell& cell = m_rows[m_position][column];
    if (!cell) {
        return 0;
    }
    if (*cell == "true") {
        return 1;
    }
    return std::strtoll(cell->c_str(), nullptr, 10);
}

double MemoryResultSet::GetDouble(size_t column) const {
    const Cell& cell = m_rows[m_position][column];
    return cell ? std::strtod(cell->c_str(), nullptr) : 0.0;
}

std::string_view MemoryResultSet::GetText(size_t column) const {
    const Cell& cell = m_rows[m_position][column];
    return cell ? std::string_view(*cell) : std::string_view();
}

}  // namespace Orvex::TestServer
