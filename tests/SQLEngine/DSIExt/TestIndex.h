// TestIndex: an index description with a name, primary-key and unique flags, key columns and planning
// answers, as a data source would report it.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "SQLEngine/DSIExt/IIndexMetadata.h"

namespace Orvex::SQLEngine::Testing {

class TestIndex : public IIndexMetadata {
public:
    explicit TestIndex(const char16_t* name, bool primary = false, bool unique = false,
                       DSIExtIndexColumnList columns = {})
        : m_name(name), m_primary(primary), m_unique(unique), m_columns(std::move(columns)) {}

    const DSIExtIndexColumnList& GetIndexColumns() override { return m_columns; }
    const Support::orvex_wstring& GetName() override { return m_name; }
    // SQL_INDEX_OTHER.
    int16_t GetType() override { return 3; }
    bool IsPrimaryKey() override { return m_primary; }
    bool IsUnique() override { return m_unique; }
    bool IsColumnConditionSupported(DSIExtColumnConditionType type, uint16_t keyPosition) override {
        return m_acceptsCondition(type, keyPosition);
    }
    bool SupportsPartialKeySeek() override { return m_partialKey; }
    bool IsOrderedByBookmark() override { return m_orderedByBookmark; }
    const std::vector<std::pair<uint16_t, uint16_t>>& GetColumnMap() override { return m_columnMap; }
    bool IsUsable() override { return m_usable; }
    bool SupportsBookmarks() override { return m_bookmarks; }
    bool IsPreferred() override { return m_preferred; }
    bool CanSeekNull(uint16_t keyPosition) override { return m_seeksNull(keyPosition); }

    // The planning answers a test sets: by default every condition anywhere, and partial keys.
    std::function<bool(DSIExtColumnConditionType, uint16_t)> m_acceptsCondition =
        [](DSIExtColumnConditionType, uint16_t) { return true; };
    bool m_partialKey = true;
    bool m_orderedByBookmark = false;
    std::vector<std::pair<uint16_t, uint16_t>> m_columnMap;
    bool m_usable = true;
    bool m_bookmarks = true;
    bool m_preferred = false;
    std::function<bool(uint16_t)> m_seeksNull = [](uint16_t) { return true; };

private:
    Support::orvex_wstring m_name;
    bool m_primary;
    bool m_unique;
    DSIExtIndexColumnList m_columns;
};

}  // namespace Orvex::SQLEngine::Testing
