// TestResult: the rows of one test table under a cursor that moves in every direction.
#pragma once

#include <cstdint>

#include "DSI/DSIResultSetColumns.h"
#include "DSI/IResult.h"
#include "Support/AutoPtr.h"
#include "TestDataStore/RowCursor.h"

namespace Orvex::TestDataStore {

class TestTable;

class TestResult : public DSI::IResult {
public:
    // At most in_rowLimit rows of the table (-1: all).
    TestResult(TestTable& in_table, int64_t in_rowLimit);

    void CloseCursor() override { m_cursor.Reset(); }
    void SetDataNeeded(uint16_t, bool) override {}
    bool GetDataNeeded(uint16_t) override { return true; }
    bool RetrieveData(uint16_t in_column, Support::SqlData* io_data, int64_t in_offset,
                      int64_t in_maxSize) override;
    bool MarkCell(uint16_t) override { return false; }
    int32_t GetResultType() override { return DSI::RESULT_TYPE_ROW_SET; }
    bool HasRowCount() override { return true; }
    int64_t GetRowCount() override { return m_rowCount; }
    DSI::IColumns* GetSelectColumns() override { return m_columns.get(); }
    void SetCursorType(uint32_t) override {}
    void SetFetchRowsetSize(uint64_t) override {}
    bool Move(uint32_t in_direction, int64_t in_offset) override;

private:
    TestTable& m_table;
    Support::AutoPtr<DSI::DSIResultSetColumns> m_columns;
    int64_t m_rowCount;
    RowCursor m_cursor;
};

}  // namespace Orvex::TestDataStore
