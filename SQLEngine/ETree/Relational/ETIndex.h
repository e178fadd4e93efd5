// ETIndex: the entries of a data engine's index that a seek finds, one row each, with the table's
// columns read from the index.
#pragma once

#include <cstdint>
#include <vector>

#include "SQLEngine/ETree/Relational/ETRelationalExpr.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class DSIExtIndex;
class DSIExtResultSet;
class ETSeekConditionGenerator;

// The seek values are read again only when the generator's sources were invalidated: unchanged values
// restart the index instead of seeking it, and values no row can match skip the index altogether.
class ETIndex : public ETRelationalExpr {
public:
    static constexpr int32_t kNodeType = 48;

    // Takes its own reference on the table and takes the index and the generator (null: every entry)
    // over. The index's column map must name table columns below the table's column count and index
    // columns other than 65535 ("InvalidArgument").
    ETIndex(Support::SharedPtr<DSIExtResultSet> table, Support::AutoPtr<DSIExtIndex> index,
            Support::AutoPtr<ETSeekConditionGenerator> generator, bool isNullRowWhenUnmatched);
    ~ETIndex() override;

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return kNodeType; }
    uint64_t GetNumChildren() const override;
    ETNode* GetChild(uint64_t index) override;
    Support::orvex_wstring GetLogString() const override;

    // Only cursor type 0 ("InvalidArgument" otherwise).
    void Open(int32_t cursorType) override;
    void Close() override;
    bool IsOpen() const override { return m_isOpen; }
    // Seeks again with fresh values, or restarts the index when they are unchanged.
    void Reset() override;
    DSI::IColumn* GetColumn(uint16_t column) override;
    DSI::IColumns* GetColumns() override;
    uint16_t GetColumnCount() override;
    bool GetDataNeeded(uint16_t column) override;
    int64_t GetRowCount() override { return -1; }
    bool IsOffsetSupported() override { return false; }
    // Off an entry with null rows wanted for unmatched probes, NULL. A column the index does not hold
    // throws "InvalidArgument".
    bool RetrieveData(uint16_t column, ETDataRequest& request) override;

    // No bookmarks: GetBookmark and GotoBookmark throw "InvalidOperation".
    uint16_t GetBookmarkSize() override { return 0; }
    void GetBookmark(void* out_bookmark) override;
    bool GotoBookmark(const void* in_bookmark) override;

    // True when the index was sought anew (the entries found may differ); false when it was only
    // restarted, or when nothing can match as before.
    bool Seek();
    // Reads the seek values again and seeks; the answer as Seek's.
    bool Reseek();
    // The next entry, seeking first on the first call after opening; false when none is left.
    bool MoveToNextEntry();
    // Not owned.
    DSIExtIndex* GetIndex() const { return m_index.get(); }

protected:
    // Only next ("InvalidArgument" otherwise).
    bool DoMove(ETMoveRequest& request) override;

private:
    bool m_isOpen = false;
    bool m_isSought = false;
    bool m_isNullRowWhenUnmatched;
    bool m_hasRow = false;
    bool m_isNoMatch = false;
    Support::SharedPtr<DSIExtResultSet> m_table;
    Support::AutoPtr<DSIExtIndex> m_index;
    Support::AutoPtr<ETSeekConditionGenerator> m_generator;
    // Per table column the index column that holds it, or 65535.
    std::vector<uint16_t> m_columnMap;
};

}  // namespace Orvex::SQLEngine
