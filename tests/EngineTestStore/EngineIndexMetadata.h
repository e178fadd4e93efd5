// EngineIndexMetadata: one index of an engine-backed test store table: its key columns, the planning
// answers it gives, and its entries, kept in key order and made again when the table changed.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "SQLEngine/DSIExt/DSIExtKeySegment.h"
#include "SQLEngine/DSIExt/IBookmarkComparator.h"
#include "SQLEngine/DSIExt/IIndexMetadata.h"
#include "SQLEngine/TemporaryTable/ICellComparator.h"
#include "SQLEngine/TemporaryTable/Indexes/ETIndexKey.h"
#include "Support/AutoPtr.h"

namespace Orvex::EngineTestStore {

class EngineStoredTable;

// The planning answers come from the words of CREATE INDEX's type name, joined by "_": PREFERRED,
// UNUSABLE, NOBOOKMARKS, NOPARTIAL, NORANGE, NONULL (no IS NULL seek), NONOTNULL, BOOKMARKORDER (a
// seek's entries come in row order) and UNSORTED (the table does not ask for sorted bookmarks).
// Without a type name the index answers yes to every seek, keeps bookmarks, and is neither preferred
// nor in row order. A unique index holds no key twice among the keys without NULL; the table checks.
class EngineIndexMetadata : public SQLEngine::IIndexMetadata, private SQLEngine::IBookmarkComparator {
public:
    // A seek's view of the entries: keys in order, rows (the bookmarks) beside them.
    struct Entries {
        std::vector<std::unique_ptr<SQLEngine::ETIndexKey>> keys;
        std::vector<uint64_t> rows;
    };

    // keyColumns are table column numbers. An unknown word of the type name throws HY000.
    EngineIndexMetadata(EngineStoredTable& table, const Support::orvex_wstring& name,
                        std::vector<uint16_t> keyColumns, const Support::orvex_wstring& typeName,
                        bool isUnique);
    ~EngineIndexMetadata() override;

    const SQLEngine::DSIExtIndexColumnList& GetIndexColumns() override { return m_indexColumns; }
    const Support::orvex_wstring& GetName() override { return m_name; }
    // SQL_INDEX_OTHER.
    int16_t GetType() override { return 3; }
    bool IsPrimaryKey() override { return false; }
    bool IsUnique() override { return m_isUnique; }
    bool IsColumnConditionSupported(SQLEngine::DSIExtColumnConditionType type, uint16_t keyPosition) override;
    bool SupportsPartialKeySeek() override { return m_allowsPartialKey; }
    bool IsOrderedByBookmark() override { return m_isInRowOrder; }
    const std::vector<std::pair<uint16_t, uint16_t>>& GetColumnMap() override { return m_columnMap; }
    bool IsUsable() override { return m_isUsable; }
    bool SupportsBookmarks() override { return m_hasBookmarks; }
    bool IsPreferred() override { return m_isPreferred; }
    bool CanSeekNull(uint16_t keyPosition) override;

    const std::vector<uint16_t>& GetKeyColumns() const { return m_keyColumns; }
    SQLEngine::IBookmarkComparator* GetBookmarkComparator() { return this; }

    // The entries as the table holds them now, in the order of CompareEntryValues.
    std::shared_ptr<const Entries> GetEntries(bool nullAsEmpty);
    // Whether two live rows hold one key in which no column is NULL: what a unique index refuses.
    bool HasRepeatedKey();

    // Key column column's order of two present values, as the engine compares them (trailing spaces
    // and tabs carry no weight).
    int32_t CompareKeyValues(uint16_t column, const SQLEngine::DSIExtKeySegment& left,
                             const SQLEngine::DSIExtKeySegment& right) const;
    // The entries' order: NULL first; under nullAsEmpty a character NULL is the empty value, and among
    // the values the engine then counts as empty NULL comes first, then the values of length 0, then
    // the blank ones, so that IS NULL and IS NOT NULL each find a run of entries.
    int32_t CompareEntryValues(uint16_t column, const SQLEngine::DSIExtKeySegment& left,
                               const SQLEngine::DSIExtKeySegment& right, bool nullAsEmpty) const;
    // Under nullAsEmpty, for a character value the engine counts as empty: 0 NULL, 1 of length 0,
    // 2 blank; 3 for any other value.
    int32_t EmptyRank(uint16_t column, const SQLEngine::DSIExtKeySegment& value) const;
    bool IsCharacterKey(uint16_t column) const { return m_isCharacter[column]; }

private:
    // The table's bookmarks are row numbers.
    int32_t Compare(const void* left, uint32_t leftLength, const void* right, uint32_t rightLength) override;
    uint16_t GetBookmarkLength() override { return sizeof(uint64_t); }
    bool PrefersSortedBookmarks() override { return m_prefersSortedBookmarks; }

    std::shared_ptr<const Entries> BuildEntries(bool nullAsEmpty);

    EngineStoredTable& m_table;
    Support::orvex_wstring m_name;
    std::vector<uint16_t> m_keyColumns;
    bool m_isUnique;
    SQLEngine::DSIExtIndexColumnList m_indexColumns;
    std::vector<std::pair<uint16_t, uint16_t>> m_columnMap;
    std::vector<Support::AutoPtr<SQLEngine::ICellComparator>> m_comparators;
    std::vector<bool> m_isCharacter;
    bool m_isUsable = true;
    bool m_hasBookmarks = true;
    bool m_isPreferred = false;
    bool m_allowsPartialKey = true;
    bool m_seeksRange = true;
    bool m_seeksNull = true;
    bool m_seeksNotNull = true;
    bool m_isInRowOrder = false;
    bool m_prefersSortedBookmarks = true;
    // Per NULL rule, the entries made at which version of the table.
    std::shared_ptr<const Entries> m_entries[2];
    uint64_t m_entriesVersion[2] = {UINT64_MAX, UINT64_MAX};
};

}  // namespace Orvex::EngineTestStore
