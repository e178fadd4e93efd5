// LongDataCacheTable: keeps the whole of the long character and binary values of a temporary table,
// of which the table's rows hold only the first bytes. It is itself a temporary table, one row per
// owning row and one column per long-data column; each cell holds a locator of a value in the cache
// file.
#pragma once

#include <cstdint>

#include "DSI/TemporaryTable/IBookmarkable.h"
#include "DSI/TemporaryTable/LongDataCacheColumns.h"
#include "DSI/TemporaryTable/TemporaryTable.h"
#include "Support/AutoPtr.h"

namespace Orvex::Support {
class IBinaryFile;
class SqlData;
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::DSI {

class IColumns;

// The cache file is the plain concatenation of the cached values; a locator is the value's length and
// its first byte's position, two unsigned 64-bit little-endian numbers. The file stays positioned at
// the end of the cached data between calls, so each value is appended there. The execution tree
// derives the class and supplies the value pieces.
class LongDataCacheTable : public TemporaryTable, public IBookmarkable {
public:
    // A copy of every long-data column of the owning table, in its order, with the map from its
    // indexes. The execution tree makes the cache's own info from these columns.
    static Support::AutoPtr<LongDataCacheColumns> CreateCacheColumns(IColumns& in_owningColumns);

    // in_info describes the cache's own rows: the cache columns, no long-data flags, no bookmark.
    LongDataCacheTable(Support::AutoPtr<LongDataCacheColumns> in_cacheColumns,
                       Support::AutoPtr<TemporaryTableInfo> in_info, uint8_t in_codeUnitWidth,
                       uint64_t in_blockBytes, Support::AutoPtr<ISwapAssistant> in_swapAssistant);
    ~LongDataCacheTable() override;

    // In memory under strategy 1; otherwise a "swp" temporary file in the swap directory.
    static Support::AutoPtr<Support::IBinaryFile> CreateCacheFile();
    // The largest piece asked of the source at a time: driver property 9, or 1 MiB when it is not
    // above 0 or there is no driver.
    static int32_t GetChunkSize();

    // Stores the complete value of an owning column for the current cache row, reading it piece by
    // piece from the source column. Throws InvalidArgumentException for a column without long data and
    // for a failed seek or short write; the bytes written so far stay in the file, with no locator.
    bool CacheData(uint16_t in_column, uint16_t in_sourceColumn, Support::SqlData* io_value);

    // The cached value of an owning column for the current cache row, from the offset on; true when
    // bytes remain. A NULL locator (nothing cached for the row) gives NULL.
    bool RetrieveData(uint16_t in_column, Support::SqlData* io_value, int64_t in_offset,
                      int64_t in_maxSize) override;

    // Fills the value with the next piece of the long value, at most in_maxSize bytes, sets its length
    // and answers whether more pieces follow. Called with offset 0 and the chunk size.
    virtual bool RetrieveSourceData(uint16_t in_sourceColumn, Support::SqlData* io_value, int64_t in_offset,
                                    int64_t in_maxSize) = 0;

    // 8.
    uint16_t GetBookmarkSize() override;
    // The number of the row before the current row number: after AppendRow with makeCurrent, the new
    // row.
    void GetBookmark(void* out_bookmark) override;
    bool GotoBookmark(const void* in_bookmark) override;

private:
    uint16_t CacheColumnOf(uint16_t in_column) const;

    Support::AutoPtr<LongDataCacheColumns> m_cacheColumns;
    Support::AutoPtr<Support::SqlTypeMetadata> m_locatorType;
    // Borrows the locator type, so it is declared after it and goes first.
    Support::AutoPtr<Support::SqlData> m_locatorValue;
    Support::AutoPtr<Support::IBinaryFile> m_cacheFile;
    int32_t m_chunkSize;
};

}  // namespace Orvex::DSI
