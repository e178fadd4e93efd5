// EngineIndex: an open index of an engine-backed test store table: seeks by equality on a leading part
// of the key, then a range or not-null on the next key column, over the entries as they stood at the
// seek.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "EngineTestStore/EngineIndexMetadata.h"
#include "SQLEngine/DSIExt/DSIExtIndex.h"

namespace Orvex::EngineTestStore {

class EngineStoredTable;

// A seek keeps the entries it found even when the table changes after it; rows deleted since are
// passed over. Columns are read from the entry's table row.
class EngineIndex : public SQLEngine::DSIExtIndex {
public:
    EngineIndex(std::shared_ptr<EngineStoredTable> table, EngineIndexMetadata& metadata, bool nullAsEmpty);
    ~EngineIndex() override;

    void Open() override;
    void Close() override;
    SQLEngine::IBookmarkComparator* GetBookmarkComparator() override;
    SQLEngine::IIndexMetadata* GetIndexMetadata() override { return &m_metadata; }
    bool HasTableBookmarks() override { return m_metadata.SupportsBookmarks(); }
    bool IsOrderedByBookmark() override { return m_metadata.IsOrderedByBookmark(); }
    // A condition made for another index, or with more values than the key has columns, throws HY000.
    void Seek(SQLEngine::DSIExtSeekCondition* condition) override;
    void Reset() override;
    bool MoveNext() override;
    bool RetrieveData(uint16_t indexColumn, Support::SqlData* value, int64_t offset,
                      int64_t maxSize) override;

protected:
    const uint8_t* FindTableBookmark() override;

private:
    // Where an entry lies against the condition: before the entries it selects (-1), among them (0)
    // or after them (1).
    int32_t Place(const SQLEngine::ETIndexKey& key, const SQLEngine::DSIExtSeekCondition& condition) const;

    std::shared_ptr<EngineStoredTable> m_table;
    EngineIndexMetadata& m_metadata;
    bool m_nullAsEmpty;
    std::shared_ptr<const EngineIndexMetadata::Entries> m_entries;
    // Positions into the entries, in the order the seek gives them.
    std::vector<size_t> m_found;
    // The next position of m_found to give; the current one is the one before.
    size_t m_next = 0;
    bool m_hasEntry = false;
    uint64_t m_bookmark = 0;
};

}  // namespace Orvex::EngineTestStore
