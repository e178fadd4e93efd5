// TestIndex: an index description with a name, primary-key and unique flags and key columns, as a data
// source would report it.
#pragma once

#include <cstdint>
#include <utility>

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

private:
    Support::orvex_wstring m_name;
    bool m_primary;
    bool m_unique;
    DSIExtIndexColumnList m_columns;
};

}  // namespace Orvex::SQLEngine::Testing
