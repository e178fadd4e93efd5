// ETRowCountResult: the row counts of one execution of a row-count statement, one per parameter set or
// one cumulative count; it is also the whole result list of that execution.
#pragma once

#include <cstdint>
#include <vector>

#include "DSI/IResults.h"
#include "SQLEngine/ETree/ETResult.h"

namespace Orvex::SQLEngine {

class ETRowCountResult : public ETResult, public DSI::IResults {
public:
    ETRowCountResult(uint64_t parameterSetCount, bool isCumulative);

    // Cumulative: the sum, or -1 for good once a count is unknown or the sum passes the largest count.
    void AddRowCount(int64_t count);

    void CloseCursor() override {}
    // Throw "InvalidOperation": a row count has no rows.
    bool RetrieveData(uint16_t column, Support::SqlData* data, int64_t offset, int64_t maxSize) override;
    bool MarkCell(uint16_t column) override;
    void SetCursorType(uint32_t cursorType) override;
    bool Move(uint32_t direction, int64_t offset) override;

    int32_t GetResultType() override { return DSI::RESULT_TYPE_ROW_COUNT; }
    bool HasRowCount() override { return GetRowCount() != -1; }
    // -1 when nothing is recorded at the current position.
    int64_t GetRowCount() override;
    DSI::IColumns* GetSelectColumns() override { return nullptr; }
    ETRowCountResult* GetAsRowCountResult() override { return this; }

    // The list view: one result per recorded set, or one cumulative result.
    DSI::IResult* GetCurrentResult() override;
    uint32_t GetResultCount() override;
    bool MoveToNextResult() override;
    void Reset() override { m_current = 0; }

private:
    uint64_t m_parameterSetCount;
    uint64_t m_recordedCount = 0;
    bool m_isCumulative;
    std::vector<int64_t> m_rowCounts;
    uint64_t m_current = 0;
    int64_t m_cumulativeCount = 0;
};

}  // namespace Orvex::SQLEngine
