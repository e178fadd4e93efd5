#include "DSI/TemporaryTable/LongDataCacheTable.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "DSI/DSIColumnMetadata.h"
#include "DSI/DSIDriverSingleton.h"
#include "DSI/DSIResultSetColumn.h"
#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "DSI/IDriver.h"
#include "DSI/MemoryFile.h"
#include "DSI/MemoryManager.h"
#include "DSI/TemporaryTable/ISwapAssistant.h"
#include "DSI/TemporaryTable/SwapDirectory.h"
#include "DSI/TemporaryTable/TemporaryTableInfo.h"
#include "DSI/ThrowInvalidArgument.h"
#include "Support/AttributeData.h"
#include "Support/TemporaryFile.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace Orvex::DSI {

namespace {

using Support::AutoPtr;
using Support::SqlData;
using Support::SqlTypeMetadata;

constexpr int16_t kSqlBinary = -2;
constexpr uint32_t kLocatorBytes = 16;
constexpr uint16_t kBookmarkBytes = 8;
constexpr uint64_t kMemoryFileBlockSize = 16384;
constexpr int32_t kChunkSizeProperty = 9;
constexpr int32_t kDefaultChunkSize = 1048576;

struct Locator {
    uint64_t length;
    uint64_t position;
};
static_assert(sizeof(Locator) == kLocatorBytes);

AutoPtr<IColumn> CopyColumn(IColumn& in_source) {
    const SqlTypeMetadata& sourceType = *in_source.GetMetadata();
    AutoPtr<SqlTypeMetadata> type = Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(
        sourceType.GetSqlType(), sourceType.IsUnsigned(), 0);
    type->SetPrecision(sourceType.GetPrecision());
    type->SetScale(sourceType.GetScale());
    type->SetLengthOrIntervalPrecision(sourceType.GetLength());

    AutoPtr<DSIColumnMetadata> record(new DSIColumnMetadata());
    in_source.GetLabel(record->m_label);
    in_source.GetName(record->m_name);
    in_source.GetTableName(record->m_tableName);
    in_source.GetSchemaName(record->m_schemaName);
    in_source.GetCatalogName(record->m_catalogName);
    record->m_collation = *in_source.GetCollatingSequence();
    record->m_nullable = in_source.IsNullable();
    record->m_searchable = in_source.GetSearchable();
    record->m_updatable = in_source.GetUpdatable();
    record->m_collatingCoercibility = in_source.GetCollatingCoercibility();
    // Long data is character or binary, whose size is the stored length.
    record->m_length = in_source.GetColumnSize();
    record->m_isAutoUnique = in_source.IsAutoUnique();
    record->m_isCaseSensitive = in_source.IsCaseSensitive();
    record->m_isUnnamed = in_source.IsUnnamed();
    record->m_isSortable = in_source.IsSortable();
    return AutoPtr<IColumn>(new DSIResultSetColumn(std::move(type), std::move(record)));
}

}  // namespace

AutoPtr<LongDataCacheColumns> LongDataCacheTable::CreateCacheColumns(IColumns& in_owningColumns) {
    AutoPtr<LongDataCacheColumns> cache(new LongDataCacheColumns());
    cache->m_columns.reset(new DSIResultSetColumns());
    const uint16_t count = in_owningColumns.GetColumnCount();
    cache->m_cacheIndexes.assign(count, LongDataCacheColumns::NOT_CACHED);
    uint16_t next = 0;
    for (uint16_t i = 0; i < count; ++i) {
        IColumn& column = *in_owningColumns.GetColumn(i);
        if (column.GetMetadata()->IsLong()) {
            cache->m_columns->AddColumn(CopyColumn(column));
            cache->m_cacheIndexes[i] = next++;
        }
    }
    return cache;
}

LongDataCacheTable::LongDataCacheTable(AutoPtr<LongDataCacheColumns> in_cacheColumns,
                                       AutoPtr<TemporaryTableInfo> in_info, uint8_t in_codeUnitWidth,
                                       uint64_t in_blockBytes, AutoPtr<ISwapAssistant> in_swapAssistant)
    : TemporaryTable(std::move(in_info), GetMaxInRowLength(), in_codeUnitWidth, in_blockBytes, 1,
                     std::move(in_swapAssistant)),
      m_cacheColumns(std::move(in_cacheColumns)),
      m_cacheFile(CreateCacheFile()),
      m_chunkSize(GetChunkSize()) {
    m_locatorType =
        Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(kSqlBinary, false, 0);
    m_locatorType->SetLengthOrIntervalPrecision(kLocatorBytes);
    m_locatorValue = Support::SqlDataFactory::GetInstance().CreateNewSqlData(m_locatorType.get());
    m_locatorValue->SetNull(false);
    m_locatorValue->SetLength(kLocatorBytes);
}

LongDataCacheTable::~LongDataCacheTable() = default;

AutoPtr<Support::IBinaryFile> LongDataCacheTable::CreateCacheFile() {
    if (MemoryManager::GetInstance()->GetStrategy() == MEMORY_STRATEGY_IN_MEMORY) {
        return AutoPtr<Support::IBinaryFile>(new MemoryFile(kMemoryFileBlockSize));
    }
    return AutoPtr<Support::IBinaryFile>(new Support::TemporaryFile(GetSwapDirectory()));
}

int32_t LongDataCacheTable::GetChunkSize() {
    IDriver* driver = GetDSIDriver();
    const Support::AttributeData* value =
        driver != nullptr ? driver->GetProperty(kChunkSizeProperty) : nullptr;
    const int32_t size = value != nullptr ? value->GetInt32Value() : 0;
    return size > 0 ? size : kDefaultChunkSize;
}

uint16_t LongDataCacheTable::CacheColumnOf(uint16_t in_column) const {
    const uint16_t cacheColumn = m_cacheColumns->GetCacheColumn(in_column);
    if (cacheColumn == LongDataCacheColumns::NOT_CACHED) {
        ThrowInvalidArgument(__FILE__, __LINE__);
    }
    return cacheColumn;
}

bool LongDataCacheTable::CacheData(uint16_t in_column, uint16_t in_sourceColumn, SqlData* io_value) {
    const uint16_t cacheColumn = CacheColumnOf(in_column);
    const int64_t start = m_cacheFile->GetPosition();
    if (start < 0 || m_cacheFile->Seek(start, Support::FILE_SEEK_START) != start) {
        ThrowInvalidArgument(__FILE__, __LINE__);
    }
    uint64_t total = 0;
    bool more;
    do {
        more = RetrieveSourceData(in_sourceColumn, io_value, 0, m_chunkSize);
        const uint32_t count = io_value->IsNull() ? 0 : io_value->GetLength();
        // An empty piece has nothing to write, and may have no buffer to write from.
        if (count != 0 && m_cacheFile->Write(io_value->GetBuffer(), count) != count) {
            ThrowInvalidArgument(__FILE__, __LINE__);
        }
        total += count;
    } while (more);
    const Locator locator{total, static_cast<uint64_t>(start)};
    m_locatorValue->SetNull(false);
    m_locatorValue->SetLength(kLocatorBytes);
    std::memcpy(m_locatorValue->GetBuffer(), &locator, sizeof(locator));
    return WriteData(cacheColumn, m_locatorValue.get(), 0);
}

bool LongDataCacheTable::RetrieveData(uint16_t in_column, SqlData* io_value, int64_t in_offset,
                                      int64_t in_maxSize) {
    const uint16_t cacheColumn = CacheColumnOf(in_column);
    m_locatorValue->SetNull(false);
    TemporaryTable::RetrieveData(cacheColumn, m_locatorValue.get(), 0, -1);
    if (m_locatorValue->IsNull() || m_locatorValue->GetLength() != kLocatorBytes) {
        io_value->SetNull(true);
        return false;
    }
    Locator locator;
    std::memcpy(&locator, m_locatorValue->GetBuffer(), sizeof(locator));

    // An offset past the end delivers nothing rather than reading outside the value.
    const uint64_t offset = std::min(static_cast<uint64_t>(std::max<int64_t>(in_offset, 0)), locator.length);
    const uint64_t remaining = locator.length - offset;
    uint64_t count = remaining;
    bool more = false;
    if (in_maxSize != -1 && remaining > static_cast<uint64_t>(std::max<int64_t>(in_maxSize, 0))) {
        count = static_cast<uint64_t>(std::max<int64_t>(in_maxSize, 0));
        more = true;
    }
    if (count > UINT32_MAX) {
        count = UINT32_MAX;
        more = true;
    }

    const int64_t saved = m_cacheFile->GetPosition();
    const int64_t target = static_cast<int64_t>(locator.position + offset);
    if (saved < 0 || m_cacheFile->Seek(target, Support::FILE_SEEK_START) != target) {
        ThrowInvalidArgument(__FILE__, __LINE__);
    }
    io_value->SetLength(static_cast<uint32_t>(count));
    // A zero-length value, or a read at its very end, has nothing to read.
    if (count != 0 && m_cacheFile->Read(io_value->GetBuffer(), static_cast<uint32_t>(count)) != count) {
        ThrowInvalidArgument(__FILE__, __LINE__);
    }
    if (m_cacheFile->Seek(saved, Support::FILE_SEEK_START) != saved) {
        ThrowInvalidArgument(__FILE__, __LINE__);
    }
    return more;
}

uint16_t LongDataCacheTable::GetBookmarkSize() {
    return kBookmarkBytes;
}

void LongDataCacheTable::GetBookmark(void* out_bookmark) {
    const uint64_t row = GetCurrentRow() - 1;
    std::memcpy(out_bookmark, &row, sizeof(row));
}

bool LongDataCacheTable::GotoBookmark(const void* in_bookmark) {
    uint64_t row;
    std::memcpy(&row, in_bookmark, sizeof(row));
    return Move(FETCH_ABSOLUTE, static_cast<int64_t>(row));
}

}  // namespace Orvex::DSI
