// DSIRowCountResult: the result of a statement that reports a count of rows instead of rows.
#pragma once

#include <cstdint>

#include "DSI/IResult.h"

namespace Orvex::DSI {

// Every cursor and data operation throws DSIException
// "CannotPerformCursorOrDataRetrievalOperationOnRowCountResult"; MarkCell throws
// "CellmarkingNotSupported".
class DSIRowCountResult : public IResult {
public:
    // -1: the count is not known.
    explicit DSIRowCountResult(int64_t in_rowCount) : m_rowCount(in_rowCount) {}
    ~DSIRowCountResult() override;

    void CloseCursor() override;
    void SetDataNeeded(uint16_t in_column, bool in_isNeeded) override;
    bool GetDataNeeded(uint16_t in_column) override;
    bool RetrieveData(uint16_t in_column, Support::SqlData* io_data, int64_t in_offset,
                      int64_t in_maxSize) override;
    bool MarkCell(uint16_t in_column) override;
    int32_t GetResultType() override { return RESULT_TYPE_ROW_COUNT; }
    bool HasRowCount() override { return m_rowCount != -1; }
    int64_t GetRowCount() override { return m_rowCount; }
    IColumns* GetSelectColumns() override { return nullptr; }
    void SetCursorType(uint32_t in_cursorType) override;
    void SetFetchRowsetSize(uint64_t in_rowsetSize) override;
    bool Move(uint32_t in_direction, int64_t in_offset) override;

    virtual void SetRowCount(int64_t in_rowCount) { m_rowCount = in_rowCount; }

private:
    int64_t m_rowCount;
};

}  // namespace Orvex::DSI
