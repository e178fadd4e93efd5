#include "DSI/DSIResultSetColumns.h"

#include <string>
#include <utility>

#include "DSI/BadColumnException.h"
#include "DSI/IColumn.h"
#include "Support/ILogger.h"
#include "Support/orvex_wstring.h"

namespace Orvex::DSI {

using Support::AutoPtr;
using Support::orvex_wstring;

namespace {

BadColumnException InvalidColumnNum(uint16_t in_index) {
    return BadColumnException(u"InvalidColumnNum", {orvex_wstring(std::to_string(in_index))}, -1, -1);
}

}  // namespace

DSIResultSetColumns::DSIResultSetColumns() {
    m_columns.reserve(10);
}

DSIResultSetColumns::~DSIResultSetColumns() = default;

IColumn* DSIResultSetColumns::GetColumn(uint16_t in_index) {
    if (in_index >= m_columns.size()) {
        throw InvalidColumnNum(in_index);
    }
    return m_columns[in_index].get();
}

uint16_t DSIResultSetColumns::GetColumnCount() {
    return static_cast<uint16_t>(m_columns.size());
}

void DSIResultSetColumns::LogColumns(Support::ILogger* in_logger) {
    if (in_logger == nullptr || in_logger->GetLogLevel() < Support::LOG_TRACE) {
        return;
    }
    in_logger->LogFunctionEntrance("Orvex::DSI", "DSIResultSetColumns", "LogColumns");
    for (const AutoPtr<IColumn>& column : m_columns) {
        column->LogColumn(in_logger);
    }
}

IColumn* DSIResultSetColumns::FindColumn(const orvex_wstring& in_name) {
    return m_columns[FindPosition(in_name)].get();
}

IColumn* DSIResultSetColumns::FindColumn(const std::string& in_name) {
    return FindColumn(orvex_wstring(in_name));
}

void DSIResultSetColumns::AddColumn(AutoPtr<IColumn> in_column) {
    m_columns.push_back(std::move(in_column));
}

void DSIResultSetColumns::InsertColumn(AutoPtr<IColumn> in_column, uint16_t in_index) {
    const size_t position = in_index < m_columns.size() ? in_index : m_columns.size();
    m_columns.insert(m_columns.begin() + static_cast<std::ptrdiff_t>(position), std::move(in_column));
}

AutoPtr<IColumn> DSIResultSetColumns::DetachColumn(uint16_t in_index) {
    if (in_index >= m_columns.size()) {
        throw InvalidColumnNum(in_index);
    }
    return DetachAt(in_index);
}

AutoPtr<IColumn> DSIResultSetColumns::DetachColumn(const orvex_wstring& in_name) {
    return DetachAt(FindPosition(in_name));
}

AutoPtr<IColumn> DSIResultSetColumns::DetachColumn(const std::string& in_name) {
    return DetachColumn(orvex_wstring(in_name));
}

size_t DSIResultSetColumns::FindPosition(const orvex_wstring& in_name) {
    orvex_wstring name;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        m_columns[i]->GetName(name);
        if (name == in_name) {
            return i;
        }
    }
    throw BadColumnException(u"InvalidColumnName", {in_name}, -1, -1);
}

AutoPtr<IColumn> DSIResultSetColumns::DetachAt(size_t in_position) {
    AutoPtr<IColumn> column = std::move(m_columns[in_position]);
    m_columns.erase(m_columns.begin() + static_cast<std::ptrdiff_t>(in_position));
    return column;
}

}  // namespace Orvex::DSI
