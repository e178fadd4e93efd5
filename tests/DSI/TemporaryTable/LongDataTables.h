// LongDataTables: a temporary table that keeps its long values in a long-data cache, built the way the
// execution tree builds its own: the owning table caches each long value once, at offset 0, and
// writes the cache row's bookmark into its bookmark column.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "DSI/ColumnBuilder.h"
#include "DSI/TemporaryTable/CappedSwapAssistant.h"
#include "DSI/TemporaryTable/LongDataCacheTable.h"
#include "DSI/TemporaryTable/RowBlock.h"
#include "DSI/TemporaryTable/TemporaryTable.h"
#include "DSI/TemporaryTable/TemporaryTableInfo.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"

namespace Orvex::DSI::Testing {

// Hands out the value it was given in pieces of at most the requested size, and remembers the sizes.
class PieceCache : public LongDataCacheTable {
public:
    using LongDataCacheTable::LongDataCacheTable;

    void Offer(const std::string& in_bytes) {
        m_pending = in_bytes;
        m_consumed = 0;
        m_pieces.clear();
    }

    bool RetrieveSourceData(uint16_t, Support::SqlData* io_value, int64_t, int64_t in_maxSize) override {
        const size_t count = std::min<size_t>(m_pending.size() - m_consumed, static_cast<size_t>(in_maxSize));
        io_value->SetNull(false);
        io_value->SetLength(static_cast<uint32_t>(count));
        if (count != 0) {
            std::memcpy(io_value->GetBuffer(), m_pending.data() + m_consumed, count);
        }
        m_consumed += count;
        m_pieces.push_back(count);
        return m_consumed < m_pending.size();
    }

    const std::vector<size_t>& Pieces() const { return m_pieces; }

private:
    std::string m_pending;
    size_t m_consumed = 0;
    std::vector<size_t> m_pieces;
};

class CachingTable : public TemporaryTable {
public:
    using TemporaryTable::TemporaryTable;

    void WriteLongData(uint16_t in_column, uint16_t in_sourceColumn, Support::SqlData* in_value,
                       uint64_t in_offset) override {
        const int64_t row = static_cast<int64_t>(GetCurrentRow());
        TemporaryTableInfo& info = GetInfo();
        if (row == m_lastLongDataRow || in_offset != 0 || info.m_longDataCache == nullptr) {
            return;
        }
        PieceCache& cache = static_cast<PieceCache&>(*info.m_longDataCache);
        cache.Offer(std::string(static_cast<const char*>(in_value->GetBuffer()), in_value->GetLength()));
        cache.CacheData(in_column, in_sourceColumn, in_value);
        cache.GetBookmark(info.m_bookmarkValue->GetBuffer());
        GetCurrentBlock()->WriteCell(info.m_bookmarkColumnIndex, info.m_bookmarkValue.get(), 0);
        m_lastLongDataRow = row;
    }
};

// The owning info: flags for the long columns and, with in_withCache, the bookmark column and the cache.
inline Support::AutoPtr<TemporaryTableInfo> MakeLongDataInfo(IColumns& in_columns, bool in_withCache,
                                                             uint64_t in_cacheCap) {
    Support::AutoPtr<TemporaryTableInfo> info(new TemporaryTableInfo(&in_columns));
    for (uint16_t i = 0; i < in_columns.GetColumnCount(); ++i) {
        info->m_longDataFlags.push_back(in_columns.GetColumn(i)->GetMetadata()->IsLong() ? 1 : 0);
    }
    if (!in_withCache) {
        return info;
    }
    info->m_bookmarkLength = 8;
    info->m_bookmarkColumnIndex = in_columns.GetColumnCount();
    info->m_bookmarkColumn = MakeColumn(kBinary, u"bookmark", 8);
    info->m_bookmarkValue =
        Support::SqlDataFactory::GetInstance().CreateNewSqlData(info->m_bookmarkColumn->GetMetadata());
    info->m_bookmarkValue->SetLength(8);
    Support::AutoPtr<LongDataCacheColumns> cacheColumns = LongDataCacheTable::CreateCacheColumns(in_columns);
    Support::AutoPtr<TemporaryTableInfo> cacheInfo(new TemporaryTableInfo(cacheColumns->m_columns.get()));
    info->m_longDataCache.reset(
        new PieceCache(std::move(cacheColumns), std::move(cacheInfo), 2, 4096,
                       Support::AutoPtr<ISwapAssistant>(new CappedSwapAssistant(in_cacheCap))));
    return info;
}

}  // namespace Orvex::DSI::Testing
