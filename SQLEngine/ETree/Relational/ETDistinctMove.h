// ETDistinctMove: one row per run of consecutive input rows with equal keys; over an input sorted on
// the keys that is DISTINCT, and with a row listener, GROUP BY.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "DSI/ColumnsView.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Relational/ETUnaryRelationalExpr.h"
#include "SQLEngine/SECancelFlag.h"
#include "SQLEngine/TemporaryTable/ETKeySet.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class DSIExtDataEngineContext;
class ETRowListener;

// Keys are held and compared whole: a key past a table row's in-row limit is never cut, so values that
// agree only in their first bytes stay apart. The input must move back one row (a sort does).
class ETDistinctMove : public ETUnaryRelationalExpr {
public:
    // keyView describes the key columns in key order; keyColumns gives each key's column in the input.
    // A null or empty view, or column lists of different lengths, throw "InvalidArgument". The
    // statement's cancel flag (null: none) is polled before every input row: one move may read a whole
    // run, as long as the input.
    ETDistinctMove(Support::AutoPtr<ETRelationalExpr> input, Support::AutoPtr<DSI::ColumnsView> keyView,
                   const std::vector<uint16_t>& keyColumns, const SECancelFlag* cancelFlag,
                   DSIExtDataEngineContext& context);
    ~ETDistinctMove() override;

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 45; }
    Support::orvex_wstring GetLogString() const override;
    void Open(int32_t cursorType) override { GetOperand()->Open(cursorType); }
    void Close() override;
    bool IsOpen() const override { return GetOperand()->IsOpen(); }
    void Reset() override;
    DSI::IColumn* GetColumn(uint16_t column) override { return GetOperand()->GetColumn(column); }
    DSI::IColumns* GetColumns() override { return GetOperand()->GetColumns(); }
    uint16_t GetColumnCount() override { return GetOperand()->GetColumnCount(); }
    int64_t GetRowCount() override { return -1; }
    bool IsOffsetSupported() override { return false; }
    // Keys from the run's last row as read; other columns from the input, which stands on that row.
    bool RetrieveData(uint16_t column, ETDataRequest& request) override;
    // The row sought is read from the input until the next move, not from the run last moved through.
    bool GotoBookmark(const void* in_bookmark) override;

    // Not owned; null for none. Told of every row of each run.
    void SetRowListener(ETRowListener* listener) { m_listener = listener; }

protected:
    bool DoMove(ETMoveRequest& request) override;

private:
    struct KeyRow {
        std::vector<std::string> m_values;
        std::vector<bool> m_isNull;
    };

    bool ReadKeyRow(ETMoveRequest& request);
    bool IsSameRun() const;
    void ClearRuns();

    Support::AutoPtr<DSI::ColumnsView> m_keyView;
    std::vector<uint16_t> m_keyColumns;
    std::vector<ETDataRequest> m_requests;
    Support::AutoPtr<ETKeySet> m_keySet;
    KeyRow m_rows[2];
    const SECancelFlag* m_cancelFlag;
    ETRowListener* m_listener = nullptr;
    int64_t m_runLength = 0;
    int m_current = 0;
    bool m_hasMore = true;
    bool m_isAtBookmark = false;
};

}  // namespace Orvex::SQLEngine
