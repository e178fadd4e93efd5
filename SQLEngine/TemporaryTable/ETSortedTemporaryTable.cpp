#include "SQLEngine/TemporaryTable/ETSortedTemporaryTable.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "DSI/DSICollation.h"
#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "DSI/MemoryManager.h"
#include "DSI/TemporaryTable/RowBlock.h"
#include "DSI/TemporaryTable/RowBlockStore.h"
#include "DSI/TemporaryTable/RowLayout.h"
#include "DSI/TemporaryTable/TemporaryTableInfo.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/TemporaryTable/ETMSSwapAssistant.h"
#include "SQLEngine/TemporaryTable/RowBlockSorter.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kETSortedTemporaryTableUnit = "TemporaryTable\\ETSortedTemporaryTable";
// Appending keeps one block, a read one and one spare.
constexpr uint64_t kBlocksReservedAtOnce = 3;

Support::AutoPtr<DSI::ISwapAssistant> MakeSwapAssistant(uint64_t blockCount) {
    // The count is also the merge fan-in, and a merge of fewer than two runs never ends.
    if (blockCount < 2) {
        ThrowSEInvalidArgument(kETSortedTemporaryTableUnit, __LINE__);
    }
    return Support::AutoPtr<DSI::ISwapAssistant>(
        new ETMSSwapAssistant(DSI::MemoryManager::GetInstance()->GetResidentBlockLimit(blockCount)));
}

std::vector<ETKeyColumnInfo> KeyColumns(const std::vector<SortSpec>& sortSpecs, DSI::IColumns& columns,
                                        DSI::RowBlockStore& store) {
    std::vector<ETKeyColumnInfo> keys;
    keys.reserve(sortSpecs.size());
    for (const SortSpec& spec : sortSpecs) {
        if (spec.m_column >= columns.GetColumnCount()) {
            ThrowSEInvalidArgument(kETSortedTemporaryTableUnit, __LINE__);
        }
        DSI::IColumn* column = columns.GetColumn(spec.m_column);
        ETKeyColumnInfo key;
        key.m_columnOffset = store.GetCellOffset(spec.m_column);
        key.m_type = column->GetMetadata();
        if (const DSI::DSICollation* collation = column->GetCollatingSequence()) {
            key.m_collation = *collation;
        }
        key.m_isAscending = spec.m_isAscending != 0;
        keys.push_back(key);
    }
    return keys;
}

}  // namespace

ETSortedTemporaryTable::ETSortedTemporaryTable(const std::vector<SortSpec>& sortSpecs,
                                               Support::AutoPtr<ETTemporaryTableInfo> info,
                                               ETRelationalExpr* source, uint8_t bytesPerCharacter,
                                               uint64_t blockBytes, uint64_t blockCount,
                                               const SECancelFlag* cancelFlag,
                                               DSIExtCustomBehaviorProvider* provider, uint32_t nullCollation)
    : ETTemporaryTable(std::move(info), source, bytesPerCharacter, blockBytes, kBlocksReservedAtOnce,
                       MakeSwapAssistant(blockCount)),
      m_blockCount(blockCount),
      m_keySet(KeyColumns(sortSpecs, *GetInfo().GetColumns(), GetStore()), provider, nullCollation),
      m_rowComparator(m_keySet),
      m_cancelFlag(cancelFlag) {
    if (m_cancelFlag == nullptr) {
        ThrowSEInvalidArgument(kETSortedTemporaryTableUnit, __LINE__);
    }
    DSI::TemporaryTableInfo& tableInfo = GetInfo();
    std::vector<uint8_t> isLongKey(sortSpecs.size(), 0);
    bool hasLongKey = false;
    m_longKeyRequests.resize(sortSpecs.size());
    for (size_t k = 0; k < sortSpecs.size(); ++k) {
        const uint16_t column = sortSpecs[k].m_column;
        m_keyColumns.push_back(column);
        if (tableInfo.IsLongDataColumn(column)) {
            isLongKey[k] = 1;
            hasLongKey = true;
            m_longKeyRequests[k].SetMetadata(tableInfo.GetColumns()->GetColumn(column)->GetMetadata(), false);
            m_longKeyRequests[k].SetMaxSize(-1);
        }
    }
    if (hasLongKey) {
        m_rowComparator.SetLongKeys(this, std::move(isLongKey), GetMaxInRowLength());
    }
}

void ETSortedTemporaryTable::ReadWholeKey(const uint8_t* row, size_t key, std::string& out) {
    const DSI::RowLayout& layout = GetStore().GetLayout();
    const uint16_t column = m_keyColumns[key];
    const uint8_t* cell = row + layout.m_cells[column].m_offset;
    uint32_t length = 0;
    std::memcpy(&length, cell + DSI::CellLayout::FIXED_HEADER, sizeof(length));
    out.assign(reinterpret_cast<const char*>(cell + DSI::CellLayout::VARIABLE_HEADER), length);
    DSI::TemporaryTableInfo& tableInfo = GetInfo();
    Support::SqlData* bookmark = tableInfo.m_bookmarkValue.get();
    if (length < GetMaxInRowLength() || bookmark == nullptr) {
        return;
    }
    const DSI::CellLayout& markLayout = layout.m_cells[tableInfo.m_bookmarkColumnIndex];
    const uint8_t* mark = row + markLayout.m_offset;
    if (mark[0] == 0) {
        // No bookmark was stored for the row: nothing of the value lies beyond it.
        return;
    }
    uint32_t markLength = tableInfo.m_bookmarkLength;
    const uint8_t* markBytes = mark + DSI::CellLayout::FIXED_HEADER;
    if (markLayout.m_isVariable) {
        std::memcpy(&markLength, mark + DSI::CellLayout::FIXED_HEADER, sizeof(markLength));
        markBytes = mark + DSI::CellLayout::VARIABLE_HEADER;
    }
    markLength = std::min<uint32_t>(markLength, tableInfo.m_bookmarkLength);
    std::memcpy(bookmark->GetBuffer(), markBytes, markLength);
    bookmark->SetNull(false);
    bookmark->SetLength(markLength);
    ETDataRequest& request = m_longKeyRequests[key];
    bool more = true;
    while (more) {
        request.ResetCell();
        Support::SqlData* piece = request.GetSqlData();
        bool isKept = false;
        more = RetrieveByBookmark(column, piece, static_cast<int64_t>(out.size()), -1, isKept);
        if (!isKept || piece->IsNull() || piece->GetLength() == 0) {
            break;
        }
        out.append(static_cast<const char*>(piece->GetBuffer()), piece->GetLength());
    }
}

ETSortedTemporaryTable::~ETSortedTemporaryTable() = default;

void ETSortedTemporaryTable::CloseCursor() {
    m_hasPreviousRow = false;
    m_isPositioned = false;
    m_isSorted = false;
    ETTemporaryTable::CloseCursor();
}

void ETSortedTemporaryTable::Sort() {
    m_isSorted = false;
    m_isPositioned = false;
    m_hasPreviousRow = false;
    DSI::RowBlockStore& store = GetStore();
    store.ReleaseAppendBlock();
    store.ReleaseReadBlock();
    // The cursor's block belongs to the store the sort may replace.
    ResetCursor();
    RowBlockSorter sorter(m_blockCount, m_rowComparator);
    sorter.Sort(GetStoreHolder(), *m_cancelFlag);
    ResetCursor();
    m_isSorted = true;
}

void ETSortedTemporaryTable::SetMoveMode(int32_t mode) {
    m_moveMode = mode;
    if (mode == SORTED_MOVE_DISTINCT || mode == SORTED_MOVE_ALL) {
        m_isPositioned = false;
        m_hasPreviousRow = false;
    }
}

bool ETSortedTemporaryTable::Step() {
    const uint64_t rows = static_cast<uint64_t>(GetRowCount());
    if (GetCurrentBlock() == nullptr || GetCurrentRow() + 1 >= rows) {
        return false;
    }
    const uint64_t rowSize = GetStore().GetRowSize();
    m_previousRow.resize(rowSize);
    std::memcpy(m_previousRow.data(), GetCurrentBlock()->GetCurrentRow(), rowSize);
    m_hasPreviousRow = true;
    return ETTemporaryTable::Move(DSI::FETCH_NEXT, 1);
}

bool ETSortedTemporaryTable::EqualsPreviousRow() {
    DSI::RowBlock* block = GetCurrentBlock();
    m_rowComparator.SetLeftBase(m_previousRow.data());
    m_rowComparator.SetRightBase(block->GetBuffer());
    return m_rowComparator.Equals(0, block->m_currentRowOffset);
}

bool ETSortedTemporaryTable::Move(uint32_t direction, int64_t offset) {
    switch (m_moveMode) {
    case SORTED_MOVE_PLAIN:
        return ETTemporaryTable::Move(direction, offset);
    case SORTED_MOVE_DISTINCT:
    case SORTED_MOVE_ALL:
        if (direction != DSI::FETCH_NEXT) {
            ThrowSEInvalidArgument(kETSortedTemporaryTableUnit, __LINE__);
        }
        if (!m_isSorted) {
            ThrowSEInvalidOperation("Move", kETSortedTemporaryTableUnit, __LINE__);
        }
        if (!m_isPositioned) {
            m_hasPreviousRow = false;
            m_isPositioned = ETTemporaryTable::Move(DSI::FETCH_FIRST, 0);
            return m_isPositioned;
        }
        if (m_moveMode == SORTED_MOVE_ALL) {
            return Step();
        }
        while (Step()) {
            if (!EqualsPreviousRow()) {
                return true;
            }
        }
        return false;
    default:
        ThrowSELogicError(kETSortedTemporaryTableUnit, __LINE__);
    }
}

bool ETSortedTemporaryTable::IsDuplicateRow() {
    if (m_moveMode != SORTED_MOVE_ALL || !m_isPositioned) {
        ThrowSEInvalidOperation("IsDuplicateRow", kETSortedTemporaryTableUnit, __LINE__);
    }
    return m_hasPreviousRow && EqualsPreviousRow();
}

}  // namespace Orvex::SQLEngine
