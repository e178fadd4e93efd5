// MemoryIndex: a data engine's index over entries held in memory, for the index-node and bookmark-source
// tests: an equality seek on the first key segment, table bookmarks as 4-byte integers, and counts of
// what the engine asked.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "SQLEngine/DSIExt/DSIExtIndex.h"
#include "SQLEngine/DSIExt/DSIExtSeekCondition.h"
#include "SQLEngine/DSIExt/IBookmarkComparator.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "tests/SQLEngine/DSIExt/TestIndex.h"

namespace Orvex::SQLEngine::Testing {

// Orders 4-byte integer bookmarks, or bookmarks of another length byte by byte.
class IntBookmarkComparator : public IBookmarkComparator {
public:
    explicit IntBookmarkComparator(uint16_t length = sizeof(int32_t)) : m_length(length) {}

    int32_t Compare(const void* left, uint32_t, const void* right, uint32_t) override {
        if (m_length != sizeof(int32_t)) {
            return std::memcmp(left, right, m_length);
        }
        int32_t a = 0;
        int32_t b = 0;
        std::memcpy(&a, left, sizeof a);
        std::memcpy(&b, right, sizeof b);
        return static_cast<int32_t>(b < a) - static_cast<int32_t>(a < b);
    }
    uint16_t GetBookmarkLength() override { return m_length; }
    bool PrefersSortedBookmarks() override { return true; }

private:
    uint16_t m_length;
};

struct MemoryIndexEntry {
    std::optional<int32_t> key;
    int32_t payload;
    int32_t bookmark;
};

// Index column 0 is the key, 1 the payload; the description maps them to table columns 0 and 2.
class MemoryIndex : public DSIExtIndex {
public:
    MemoryIndex(std::vector<MemoryIndexEntry> entries, IBookmarkComparator* comparator,
                DSIExtIndexColumnList keys = {})
        : m_metadata(u"ix", false, false, std::move(keys)),
          m_entries(std::move(entries)),
          m_comparator(comparator) {
        m_metadata.m_columnMap = {{0, 0}, {2, 1}};
    }

    void Open() override { m_isOpen = true; }
    void Close() override { m_isOpen = false; }
    IBookmarkComparator* GetBookmarkComparator() override { return m_comparator; }
    IIndexMetadata* GetIndexMetadata() override { return &m_metadata; }
    bool HasTableBookmarks() override { return m_hasBookmarks; }
    bool IsOrderedByBookmark() override { return m_isOrdered; }
    void Seek(DSIExtSeekCondition* condition) override {
        ++m_seeks;
        m_found.clear();
        std::optional<int32_t> sought;
        if (condition != nullptr && condition->GetSegmentCount() != 0) {
            int32_t value = 0;
            std::memcpy(&value, condition->GetSegments()[0].m_data, sizeof value);
            sought = value;
        }
        for (const MemoryIndexEntry& entry : m_entries) {
            if (!sought || entry.key == sought) {
                m_found.push_back(entry);
            }
        }
        m_position = -1;
    }
    void Reset() override {
        ++m_resets;
        m_position = -1;
    }
    bool MoveNext() override {
        ++m_moves;
        if (m_position + 1 >= static_cast<int64_t>(m_found.size())) {
            m_position = static_cast<int64_t>(m_found.size());
            return false;
        }
        ++m_position;
        return true;
    }
    bool RetrieveData(uint16_t indexColumn, Support::SqlData* value, int64_t, int64_t) override {
        ++m_reads;
        const MemoryIndexEntry& entry = m_found.at(static_cast<size_t>(m_position));
        const std::optional<int32_t> cell =
            indexColumn == 0 ? entry.key : std::optional<int32_t>(entry.payload);
        value->SetNull(!cell);
        if (cell) {
            std::memcpy(value->GetBuffer(), &*cell, sizeof(int32_t));
        }
        return false;
    }

    TestIndex m_metadata;
    bool m_hasBookmarks = true;
    bool m_isOrdered = true;
    bool m_isOpen = false;
    int m_seeks = 0;
    int m_resets = 0;
    int m_moves = 0;
    int m_reads = 0;

protected:
    const uint8_t* FindTableBookmark() override {
        if (m_position < 0 || m_position >= static_cast<int64_t>(m_found.size())) {
            return nullptr;
        }
        return reinterpret_cast<const uint8_t*>(&m_found[static_cast<size_t>(m_position)].bookmark);
    }

private:
    std::vector<MemoryIndexEntry> m_entries;
    std::vector<MemoryIndexEntry> m_found;
    IBookmarkComparator* m_comparator;
    int64_t m_position = -1;
};

}  // namespace Orvex::SQLEngine::Testing
