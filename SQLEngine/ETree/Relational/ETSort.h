// ETSort: its input read into a sorted temporary table (ORDER BY, and the grouping step under an
// aggregation), sorted again only when something it depends on has moved.
#pragma once

#include <cstdint>
#include <vector>

#include "DSI/ColumnsView.h"
#include "SQLEngine/ETree/Relational/ETCacheInvalidationListener.h"
#include "SQLEngine/ETree/Relational/ETUnaryRelationalExpr.h"
#include "SQLEngine/SECancelFlag.h"
#include "SQLEngine/TemporaryTable/ETSortedTemporaryTable.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class DSIExtDataEngineContext;

// Registered as a listener of the nodes its input depends on (an outer row), a sort re-reads at the
// next Reset only after one of them moved; otherwise a Reset rewinds the sorted rows.
class ETSort : public ETUnaryRelationalExpr, public ETCacheInvalidationListener {
public:
    static constexpr uint64_t kBlockBytes = 65536;
    // The most resident blocks asked for; a small memory budget gets fewer.
    static constexpr uint64_t kBlockCount = 256;

    // view describes the input's columns as the table keeps them. The cancel flag must outlive the
    // node. A null view throws "InvalidArgument".
    ETSort(Support::AutoPtr<ETRelationalExpr> input, Support::AutoPtr<DSI::ColumnsView> view,
           const std::vector<SortSpec>& sortSpecs, const SECancelFlag* cancelFlag,
           DSIExtDataEngineContext& context);
    ~ETSort() override;

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 60; }
    Support::orvex_wstring GetLogString() const override;
    // Reads the whole input and sorts it, or leaves that to the first move (SetReadOnFirstMove); a
    // cancel raises "OperationCanceled".
    void Open(int32_t cursorType) override;
    void Close() override;
    bool IsOpen() const override { return true; }
    void Reset() override;
    DSI::IColumn* GetColumn(uint16_t column) override { return m_view->GetColumn(column); }
    DSI::IColumns* GetColumns() override { return m_view.get(); }
    uint16_t GetColumnCount() override { return m_view->GetColumnCount(); }
    int64_t GetRowCount() override;
    bool IsOffsetSupported() override { return true; }
    bool RetrieveData(uint16_t column, ETDataRequest& request) override;
    // The sorted table's row number.
    uint16_t GetBookmarkSize() override { return sizeof(uint64_t); }
    void GetBookmark(void* out_bookmark) override;
    bool GotoBookmark(const void* in_bookmark) override;

    // For an input that reads an outer row: opening the sort then reads nothing, since the outer
    // relation may stand on no row yet (a join opens its second input before its first moves); the
    // first move reads the input.
    void SetReadOnFirstMove() { m_isReadOnFirstMove = true; }

protected:
    // Every direction of the table; the first move goes to the first row.
    bool DoMove(ETMoveRequest& request) override;

private:
    void FillAndSort();
    // Fills when the rows are not read yet, rewinding an input read before.
    void EnsureFilled();

    Support::AutoPtr<DSI::ColumnsView> m_view;
    Support::AutoPtr<ETSortedTemporaryTable> m_table;
    const SECancelFlag* m_cancelFlag;
    int32_t m_cursorType = 0;
    bool m_isPositioned = false;
    bool m_isReadOnFirstMove = false;
    // Whether the table holds the input's rows, and whether the input was read since it was opened.
    bool m_isFilled = false;
    bool m_isInputRead = false;
};

}  // namespace Orvex::SQLEngine
