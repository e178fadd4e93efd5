#include "TestDataStore/TestResult.h"

#include <algorithm>

#include "DSI/BadColumnException.h"
#include "TestDataStore/TestTable.h"

namespace Orvex::TestDataStore {

TestResult::TestResult(TestTable& in_table, int64_t in_rowLimit)
    : m_table(in_table),
      m_columns(in_table.MakeColumns()),
      m_rowCount(in_rowLimit < 0 ? in_table.GetRowCount() : std::min(in_rowLimit, in_table.GetRowCount())) {}

bool TestResult::RetrieveData(uint16_t in_column, Support::SqlData* io_data, int64_t in_offset,
                              int64_t in_maxSize) {
    if (m_cursor.GetPosition() < 0 || m_cursor.GetPosition() >= m_rowCount ||
        in_column >= m_columns->GetColumnCount()) {
        throw DSI::BadColumnException(Support::orvex_wstring(u"InvalidColumnNum"));
    }
    return m_table.ReadCell(m_cursor.GetPosition(), in_column, io_data, in_offset, in_maxSize);
}

bool TestResult::Move(uint32_t in_direction, int64_t in_offset) {
    return m_cursor.Move(m_rowCount, in_direction, in_offset);
}

}  // namespace Orvex::TestDataStore
