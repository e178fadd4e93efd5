// ETCachedTable: a base table that copies the columns its statement reads into a temporary table while
// it reads the data source for the first time; later passes, bookmarks and positioning are served from
// the copy, so the data source is read once.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "DSI/ColumnsView.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Relational/ETTable.h"
#include "SQLEngine/TemporaryTable/ETTemporaryTable.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

// Only the columns the result marks as needed are copied; reading another throws "LogicError". Writes
// reach the data source directly, so a statement never writes through a cached table.
class ETCachedTable : public ETTable {
public:
    static constexpr uint64_t kBlockBytes = 8192;
    static constexpr uint64_t kBlockCount = 16;
    static constexpr uint64_t kReservedBlocks = 3;

    ETCachedTable(Support::SharedPtr<DSIExtResultSet> result, bool isOuterJoinOperand);
    ~ETCachedTable() override;

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 42; }
    // A table read only once whose source has bookmarks of its own stops caching here: it then behaves
    // as a plain table. A table closed before, not correlated, starts a new copy.
    void Open(int32_t cursorType) override;
    // Correlated, the copy and the source's position stay for the next pass; otherwise both go.
    void Close() override;
    bool IsOpen() const override { return m_isOpen; }
    // While caching the next pass replays the copy and the source is not touched.
    void Reset() override;
    bool IsOffsetSupported() override;
    bool RetrieveData(uint16_t column, ETDataRequest& request) override;
    // While caching, a bookmark is the row's index among the rows read, 8 bytes.
    uint16_t GetBookmarkSize() override;
    void GetBookmark(void* out_bookmark) override;
    bool GotoBookmark(const void* bookmark) override;

    bool IsCaching() const { return m_isCaching; }

protected:
    bool DoMove(ETMoveRequest& request) override;

private:
    bool UsesSourceBookmarks() const { return !m_isCaching && m_tableHasBookmarks; }
    bool HasNoCachedColumns() const { return m_columnMap.empty(); }
    void CreateCache();
    void DropCache();
    bool ReadSourceRow(ETMoveRequest& request);

    Support::AutoPtr<ETTemporaryTable> m_cache;
    Support::AutoPtr<ETTable> m_reader;
    Support::AutoPtr<DSI::ColumnsView> m_cachedColumns;
    std::vector<ETDataRequest> m_requests;
    // Table column number to its position among the cached columns.
    std::map<uint16_t, uint16_t> m_columnMap;
    int64_t m_rowIndex = -1;
    int64_t m_rowsRead = 0;
    bool m_isCaching = true;
    bool m_isExhausted = false;
    bool m_tableHasBookmarks;
    bool m_isOpen = false;
};

}  // namespace Orvex::SQLEngine
