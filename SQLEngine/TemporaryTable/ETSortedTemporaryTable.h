// ETSortedTemporaryTable: a temporary table that is filled, sorted on key columns, then read in order,
// optionally skipping or flagging rows equal to the row before.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/SECancelFlag.h"
#include "SQLEngine/TemporaryTable/ETKeySet.h"
#include "SQLEngine/TemporaryTable/ETRowComparator.h"
#include "SQLEngine/TemporaryTable/ETTemporaryTable.h"

namespace Orvex::SQLEngine {

class DSIExtCustomBehaviorProvider;

// One key column as the creator gives it.
struct SortSpec {
    uint16_t m_column;
    // 1 ascending, 0 descending.
    uint8_t m_isAscending;
};

enum ETSortedMoveMode : int32_t {
    // Each move skips rows equal on every key to the row before.
    SORTED_MOVE_DISTINCT = 0,
    // Every row; IsDuplicateRow tells whether it equals the row before.
    SORTED_MOVE_ALL = 1,
    // The plain temporary-table moves, in any direction.
    SORTED_MOVE_PLAIN = 2,
};

class ETSortedTemporaryTable : public ETTemporaryTable, private ETRowComparator::ILongKeyReader {
public:
    // blockCount (at least 2) is both the resident-block limit asked of the memory manager and the
    // merge fan-in. The cancel flag is the creator's and must outlive the table. Throws
    // SEInvalidArgumentException for no sort keys, a key past the columns, a block count below 2 or a
    // NULL collation other than 0, 1, 2 and 4.
    ETSortedTemporaryTable(const std::vector<SortSpec>& sortSpecs,
                           Support::AutoPtr<ETTemporaryTableInfo> info, ETRelationalExpr* source,
                           uint8_t bytesPerCharacter, uint64_t blockBytes, uint64_t blockCount,
                           const SECancelFlag* cancelFlag, DSIExtCustomBehaviorProvider* provider,
                           uint32_t nullCollation);
    ~ETSortedTemporaryTable() override;

    // Empties the table: a new fill must be sorted again.
    void CloseCursor() override;
    // In the distinct and all-rows modes only FETCH_NEXT of a sorted table (SEInvalidArgumentException,
    // SEInvalidOperationException otherwise).
    bool Move(uint32_t direction, int64_t offset) override;

    // Sorts the rows appended so far. A cancel throws "OperationCanceled" and leaves every row in the
    // table, unsorted.
    void Sort();
    // An ETSortedMoveMode value; the distinct and all-rows modes start again at the first row.
    void SetMoveMode(int32_t mode);
    int32_t GetMoveMode() const { return m_moveMode; }
    // Whether the current row equals the row before on every key; only in the all-rows mode after a
    // move (SEInvalidOperationException otherwise).
    bool IsDuplicateRow();

private:
    // Keeps the current row's bytes, then moves on; false when no row is left.
    bool Step();
    bool EqualsPreviousRow();
    // The in-row bytes, then the rest through the row's bookmark.
    void ReadWholeKey(const uint8_t* row, size_t key, std::string& out) override;

    int32_t m_moveMode = SORTED_MOVE_PLAIN;
    uint64_t m_blockCount;
    ETKeySet m_keySet;
    ETRowComparator m_rowComparator;
    const SECancelFlag* m_cancelFlag;
    bool m_isPositioned = false;
    bool m_isSorted = false;
    // A copy of the row before the current one: holding its bytes, rather than pinning its block,
    // keeps the cursor to one resident block.
    std::vector<uint8_t> m_previousRow;
    bool m_hasPreviousRow = false;
    // Each key's table column, and a piece buffer of its type for reading a long key whole.
    std::vector<uint16_t> m_keyColumns;
    std::vector<ETDataRequest> m_longKeyRequests;
};

}  // namespace Orvex::SQLEngine
