// SOEmptyRowCountResult: the outcome of a statement that returns no rows: a row count nobody knows.
#pragma once

#include "DSI/IResult.h"

namespace Orvex::SparkODBC {

// The server never says how many rows a statement touched, so the count is -1 and the cursor and data
// operations find nothing.
class SOEmptyRowCountResult : public DSI::IResult {
public:
    void CloseCursor() override {}
    void SetDataNeeded(uint16_t, bool) override {}
    bool GetDataNeeded(uint16_t) override { return false; }
    bool RetrieveData(uint16_t, Support::SqlData*, int64_t, int64_t) override { return false; }
    bool MarkCell(uint16_t) override { return false; }
    int32_t GetResultType() override { return DSI::RESULT_TYPE_ROW_COUNT; }
    bool HasRowCount() override { return false; }
    int64_t GetRowCount() override { return -1; }
    DSI::IColumns* GetSelectColumns() override { return nullptr; }
    void SetCursorType(uint32_t) override {}
    void SetFetchRowsetSize(uint64_t) override {}
    bool Move(uint32_t, int64_t) override { return false; }
};

}  // namespace Orvex::SparkODBC
