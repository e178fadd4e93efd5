#include "SQLEngine/ETree/Relational/ETCachedTable.h"

#include <cstring>
#include <utility>

#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "DSI/MemoryManager.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/Relational/ETTableFill.h"
#include "SQLEngine/TemporaryTable/ETMSSwapAssistant.h"
#include "SQLEngine/TemporaryTable/ETTemporaryTableInfo.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kETCachedTableUnit = "ETree\\Relational\\ETCachedTable";
// Wide cells of the engine's temporary tables hold UTF-16 code units.
constexpr uint8_t kCachedTableBytesPerCharacter = 2;

}  // namespace

ETCachedTable::ETCachedTable(Support::SharedPtr<DSIExtResultSet> result, bool isOuterJoinOperand)
    : ETTable(std::move(result), isOuterJoinOperand),
      m_tableHasBookmarks(GetResultSet()->GetBookmarkSize() != 0) {
    DSI::IColumns* columns = GetResultSet()->GetSelectColumns();
    std::vector<uint16_t> numbers;
    for (uint16_t column = 0; column < columns->GetColumnCount(); ++column) {
        if (GetResultSet()->GetDataNeeded(column)) {
            m_columnMap[column] = static_cast<uint16_t>(numbers.size());
            numbers.push_back(column);
        }
    }
    m_cachedColumns.reset(new DSI::ColumnsView(numbers, columns));
    if (!HasNoCachedColumns()) {
        CreateCache();
    }
}

ETCachedTable::~ETCachedTable() {
    // The copy reads its long values through the reader and is described by the view.
    m_cache.reset();
    m_reader.reset();
}

void ETCachedTable::CreateCache() {
    m_reader.reset(new ETTable(Support::SharedPtr<DSIExtResultSet>(GetResultSet()), IsOuterJoinOperand()));
    SetUpDataRequests(*m_cachedColumns, m_requests);
    Support::AutoPtr<ETTemporaryTableInfo> info(
        new ETTemporaryTableInfo(m_cachedColumns.get(), m_reader.get(), true));
    Support::AutoPtr<DSI::ISwapAssistant> swap(
        new ETMSSwapAssistant(DSI::MemoryManager::GetInstance()->GetResidentBlockLimit(kBlockCount)));
    m_cache.reset(new ETTemporaryTable(std::move(info), m_reader.get(), kCachedTableBytesPerCharacter,
                                       kBlockBytes, kReservedBlocks, std::move(swap)));
    for (const std::pair<const uint16_t, uint16_t>& entry : m_columnMap) {
        if (m_cachedColumns->GetColumn(entry.second)->GetMetadata()->IsLong()) {
            m_cache->SetLongDataSourceColumn(entry.second, entry.first);
        }
    }
    m_rowsRead = 0;
    m_isExhausted = false;
}

void ETCachedTable::DropCache() {
    m_cache.reset();
    m_reader.reset();
    m_requests.clear();
}

void ETCachedTable::Accept(ETNodeVisitor& visitor) {
    visitor.VisitCachedTable(this);
}

void ETCachedTable::Open(int32_t cursorType) {
    m_isOpen = true;
    if (!IsCorrelated() && !IsRescanned() && m_tableHasBookmarks) {
        m_isCaching = false;
    }
    if (!m_isCaching) {
        DropCache();
    } else if (!HasNoCachedColumns() && !m_cache) {
        // Closed before and not correlated: the copy went with the close, so reading starts again.
        CreateCache();
    }
    if (!m_isCaching || !m_isExhausted) {
        ETTable::Open(cursorType);
    }
}

void ETCachedTable::Close() {
    m_rowIndex = -1;
    m_isOpen = false;
    SetHasRow(false);
    if (!m_isCaching) {
        ETTable::Close();
        return;
    }
    if (IsCorrelated()) {
        // A later pass replays the copy, then goes on reading where the source stands.
        if (m_isExhausted) {
            ETTable::Close();
        }
        return;
    }
    // Nothing reads this table again without opening it: the copy and the source's position both go,
    // so that a reopening reads every row once more.
    ETTable::Close();
    DropCache();
    m_rowsRead = 0;
    m_isExhausted = false;
}

void ETCachedTable::Reset() {
    if (!m_isCaching) {
        ETTable::Reset();
        return;
    }
    SetHasRow(false);
    m_rowIndex = -1;
}

bool ETCachedTable::IsOffsetSupported() {
    return m_isCaching || ETTable::IsOffsetSupported();
}

bool ETCachedTable::RetrieveData(uint16_t column, ETDataRequest& request) {
    if (RetrieveNullRow(column, request, kETCachedTableUnit, __LINE__)) {
        return false;
    }
    if (!m_isCaching) {
        return ETTable::RetrieveData(column, request);
    }
    auto found = m_columnMap.find(column);
    if (found == m_columnMap.end() || !m_cache) {
        // The statement marked the columns it reads before the table was built.
        ThrowSELogicError(kETCachedTableUnit, __LINE__);
    }
    return m_cache->RetrieveData(found->second, request.GetSqlData(), request.GetOffset(),
                                 request.GetMaxSize());
}

uint16_t ETCachedTable::GetBookmarkSize() {
    return UsesSourceBookmarks() ? ETTable::GetBookmarkSize() : static_cast<uint16_t>(sizeof(int64_t));
}

void ETCachedTable::GetBookmark(void* out_bookmark) {
    if (UsesSourceBookmarks()) {
        ETTable::GetBookmark(out_bookmark);
        return;
    }
    std::memcpy(out_bookmark, &m_rowIndex, sizeof m_rowIndex);
}

bool ETCachedTable::GotoBookmark(const void* bookmark) {
    if (UsesSourceBookmarks()) {
        return ETTable::GotoBookmark(bookmark);
    }
    if (HasNoCachedColumns()) {
        return true;
    }
    if (!m_cache) {
        ThrowSELogicError(kETCachedTableUnit, __LINE__);
    }
    std::memcpy(&m_rowIndex, bookmark, sizeof m_rowIndex);
    const bool hasRow = m_cache->Move(DSI::FETCH_ABSOLUTE, m_rowIndex);
    SetHasRow(hasRow);
    return hasRow;
}

bool ETCachedTable::DoMove(ETMoveRequest& request) {
    ++m_rowIndex;
    if (!m_isCaching) {
        return ETTable::DoMove(request);
    }
    if (HasNoCachedColumns()) {
        if (m_rowIndex < m_rowsRead) {
            SetHasRow(true);
            return true;
        }
        if (m_isExhausted) {
            SetHasRow(false);
            return false;
        }
    } else {
        const bool hasRow =
            m_rowIndex == 0 ? m_cache->Move(DSI::FETCH_FIRST, 0) : m_cache->Move(DSI::FETCH_NEXT, 1);
        if (hasRow || m_isExhausted) {
            SetHasRow(hasRow);
            return hasRow;
        }
    }
    return ReadSourceRow(request);
}

bool ETCachedTable::ReadSourceRow(ETMoveRequest& request) {
    if (!ETTable::DoMove(request)) {
        m_isExhausted = true;
        return false;
    }
    ++m_rowsRead;
    if (HasNoCachedColumns()) {
        return true;
    }
    m_cache->AppendRow(true);
    for (const std::pair<const uint16_t, uint16_t>& entry : m_columnMap) {
        ETDataRequest& cell = m_requests[entry.second];
        cell.GetSqlData()->SetNull(false);
        cell.SetOffset(0);
        ETTable::RetrieveData(entry.first, cell);
        m_cache->WriteData(entry.second, cell.GetSqlData(), static_cast<uint64_t>(cell.GetOffset()));
    }
    return true;
}

}  // namespace Orvex::SQLEngine
