// ETRelationalCache: its input read once into a temporary table and every later pass served from
// there (uncorrelated subqueries, the sources of data-modification statements).
#pragma once

#include <cstdint>
#include <vector>

#include "DSI/ColumnsView.h"
#include "SQLEngine/ETree/Relational/ETUnaryRelationalExpr.h"
#include "SQLEngine/SECancelFlag.h"
#include "SQLEngine/TemporaryTable/ETTemporaryTable.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class ETRelationalCache : public ETUnaryRelationalExpr {
public:
    // A copy is replayed for every row of an outer input: as many of its blocks stay resident as of a
    // sort's, since one written out is read back in whole on every pass.
    static constexpr uint64_t kBlockBytes = 65536;
    static constexpr uint64_t kBlockCount = 256;

    // view describes the input's columns as the table keeps them. The cancel flag must outlive the
    // node. Marks the input rescanned. A null view throws "InvalidArgument". With neededOnly the table
    // keeps only the columns the statement reads (the input's GetDataNeeded), and the others read NULL:
    // a copy of all of a wide join's columns would be many times larger than what is read of it.
    ETRelationalCache(Support::AutoPtr<ETRelationalExpr> input, Support::AutoPtr<DSI::ColumnsView> view,
                      const SECancelFlag* cancelFlag, bool neededOnly = false);
    ~ETRelationalCache() override;

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 41; }
    Support::orvex_wstring GetLogString() const override;
    // Reads the input at the first open after construction or a close; a second open reads nothing.
    void Open(int32_t cursorType) override;
    void Close() override;
    bool IsOpen() const override { return m_isFilled; }
    void Reset() override { m_isAtStart = true; }
    DSI::IColumn* GetColumn(uint16_t column) override { return m_view->GetColumn(column); }
    DSI::IColumns* GetColumns() override { return m_view.get(); }
    uint16_t GetColumnCount() override { return m_view->GetColumnCount(); }
    int64_t GetRowCount() override { return m_table->GetRowCount(); }
    bool IsOffsetSupported() override { return GetOperand()->IsOffsetSupported(); }
    bool RetrieveData(uint16_t column, ETDataRequest& request) override;
    // Its own rows' numbers, 8 bytes: the input stands past its end once copied, so its bookmarks
    // would name no row the cache gives.
    uint16_t GetBookmarkSize() override { return sizeof(uint64_t); }
    void GetBookmark(void* out_bookmark) override;
    bool GotoBookmark(const void* in_bookmark) override;

protected:
    // A raised cancel flag throws "OperationCanceled".
    bool DoMove(ETMoveRequest& request) override;

private:
    Support::AutoPtr<DSI::ColumnsView> m_view;
    // Table column t holds input column m_keptColumns[t]; per input column its table column, or
    // kNotKept.
    std::vector<uint16_t> m_keptColumns;
    std::vector<uint16_t> m_tableColumns;
    uint16_t m_inputColumnCount = 0;
    bool m_keepsAll = true;
    Support::AutoPtr<DSI::ColumnsView> m_keptView;
    Support::AutoPtr<ETTemporaryTable> m_table;
    const SECancelFlag* m_cancelFlag;
    bool m_isFilled = false;
    bool m_isAtStart = true;
};

}  // namespace Orvex::SQLEngine
