// TemporaryTableInfo: what a temporary table is made of: its columns and, when some hold long data, the
// bookmark column that leads to the long-data cache.
#pragma once

#include <cstdint>
#include <vector>

#include "Support/AutoPtr.h"

namespace Orvex::Support {
class SqlData;
}  // namespace Orvex::Support

namespace Orvex::DSI {

class IColumn;
class IColumns;
class LongDataCacheTable;

// The execution tree fills it in before it makes the table. It owns the bookmark column, the bookmark
// value and the long-data cache, never the columns.
class TemporaryTableInfo {
public:
    static constexpr uint16_t NO_BOOKMARK_COLUMN = 0xFFFF;

    explicit TemporaryTableInfo(IColumns* in_columns);
    virtual ~TemporaryTableInfo();

    TemporaryTableInfo(const TemporaryTableInfo&) = delete;
    TemporaryTableInfo& operator=(const TemporaryTableInfo&) = delete;

    IColumns* GetColumns() const { return m_columns; }
    // False when no flags were given.
    bool IsLongDataColumn(uint16_t in_column) const;

    // Bytes of a long-data cache bookmark (8), 0 without one.
    uint16_t m_bookmarkLength = 0;
    // In the row layout, after the ordinary columns.
    uint16_t m_bookmarkColumnIndex = NO_BOOKMARK_COLUMN;
    // A BINARY column of the bookmark length; null without long data.
    Support::AutoPtr<IColumn> m_bookmarkColumn;
    // The cell through which the bookmark is read and written; null without long data. It borrows the
    // bookmark column's type, so it is declared after the column and goes first.
    Support::AutoPtr<Support::SqlData> m_bookmarkValue;
    // Empty, or one per column: nonzero for LONGVARCHAR, WLONGVARCHAR and LONGVARBINARY.
    std::vector<uint8_t> m_longDataFlags;
    Support::AutoPtr<LongDataCacheTable> m_longDataCache;

private:
    IColumns* m_columns;
};

}  // namespace Orvex::DSI
