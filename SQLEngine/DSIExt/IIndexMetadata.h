// IIndexMetadata: the description of one index a data source offers on a table.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "SQLEngine/DSIExt/DSIExtColumnCondition.h"
#include "SQLEngine/DSIExt/DSIExtIndexColumn.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

class IIndexMetadata {
public:
    virtual ~IIndexMetadata() = default;

    // The key columns in key order; owned by the description.
    virtual const DSIExtIndexColumnList& GetIndexColumns() = 0;
    virtual const Support::orvex_wstring& GetName() = 0;
    // As the statistics catalog function reports it (SQL_INDEX_CLUSTERED, _HASHED or _OTHER).
    virtual int16_t GetType() = 0;
    virtual bool IsPrimaryKey() = 0;
    virtual bool IsUnique() = 0;
    // Whether a seek may take a condition of the type on the key column at the position (from 0).
    virtual bool IsColumnConditionSupported(DSIExtColumnConditionType type, uint16_t keyPosition) = 0;
    // Whether a seek may give equality values for fewer columns than the key has.
    virtual bool SupportsPartialKeySeek() = 0;
    // Whether the index gives the entries of a seek in bookmark order.
    virtual bool IsOrderedByBookmark() = 0;
    // One (table column, index column) pair per table column the index holds.
    virtual const std::vector<std::pair<uint16_t, uint16_t>>& GetColumnMap() = 0;
    // False: queries pass the index over.
    virtual bool IsUsable() = 0;
    // Whether an entry can give the table bookmark of its row.
    virtual bool SupportsBookmarks() = 0;
    // Tried before the indexes that are not preferred.
    virtual bool IsPreferred() = 0;
    // Whether IS NULL may seek on the key column at the position (from 0).
    virtual bool CanSeekNull(uint16_t keyPosition) = 0;
};

}  // namespace Orvex::SQLEngine
