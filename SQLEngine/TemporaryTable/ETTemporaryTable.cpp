#include "SQLEngine/TemporaryTable/ETTemporaryTable.h"

#include <utility>

#include "DSI/TemporaryTable/ISwapAssistant.h"
#include "DSI/TemporaryTable/LongDataCacheTable.h"
#include "DSI/TemporaryTable/RowBlock.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Relational/ETRelationalExpr.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::SQLEngine {

ETTemporaryTable::ETTemporaryTable(Support::AutoPtr<ETTemporaryTableInfo> info, ETRelationalExpr* source,
                                   uint8_t bytesPerCharacter, uint64_t blockBytes, uint64_t initialBlockCount,
                                   Support::AutoPtr<DSI::ISwapAssistant> swapAssistant)
    : DSI::TemporaryTable(std::move(info), DSI::TemporaryTable::GetMaxInRowLength(), bytesPerCharacter,
                          blockBytes, initialBlockCount, std::move(swapAssistant)),
      m_source(source) {}

ETTemporaryTable::~ETTemporaryTable() = default;

uint16_t ETTemporaryTable::SourceColumnOf(uint16_t column) const {
    auto found = m_longDataColumnMap.find(column);
    return found != m_longDataColumnMap.end() ? found->second : column;
}

void ETTemporaryTable::SetLongDataSourceColumn(uint16_t column, uint16_t sourceColumn) {
    m_longDataColumnMap.emplace(column, sourceColumn);
}

void ETTemporaryTable::WriteLongData(uint16_t column, uint16_t /*sourceColumn*/, Support::SqlData* value,
                                     uint64_t offset) {
    if (m_source == nullptr) {
        return;
    }
    DSI::TemporaryTableInfo& info = GetInfo();
    DSI::LongDataCacheTable* cache = info.m_longDataCache.get();
    if (cache != nullptr && offset == 0) {
        cache->CacheData(column, SourceColumnOf(column), value);
    }
    const int64_t row = static_cast<int64_t>(GetCurrentRow());
    if (row == m_lastLongDataRow) {
        return;
    }
    Support::SqlData* bookmark = info.m_bookmarkValue.get();
    if (cache != nullptr) {
        cache->GetBookmark(bookmark->GetBuffer());
    } else {
        m_source->GetBookmark(bookmark->GetBuffer());
    }
    bookmark->SetNull(false);
    bookmark->SetLength(info.m_bookmarkLength);
    GetCurrentBlock()->WriteCell(info.m_bookmarkColumnIndex, bookmark, 0);
    m_lastLongDataRow = row;
}

bool ETTemporaryTable::RetrieveLongData(uint16_t column, Support::SqlData* io_value, int64_t offset,
                                        int64_t maxSize) {
    if (m_source == nullptr) {
        return false;
    }
    // A subquery's operand tree is closed between outer rows; its rows must be reachable again.
    if (m_source->IsCorrelated() && !m_source->IsOpen()) {
        m_source->Open(0);
    }
    m_source->GotoBookmark(GetInfo().m_bookmarkValue->GetBuffer());
    ETDataRequest request(io_value);
    request.SetOffset(offset);
    request.SetMaxSize(maxSize);
    return m_source->RetrieveData(SourceColumnOf(column), request);
}

}  // namespace Orvex::SQLEngine
