// DSIExtIndex: an index a data source opened on one of its tables, for the execution engine to seek in.
#pragma once

#include <cstdint>

namespace Orvex::Support {
class SqlData;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class DSIExtSeekCondition;
class IBookmarkComparator;
class IIndexMetadata;

// Calling order: Open; Seek, then MoveNext while entries come (Reset restarts the last seek); Close.
class DSIExtIndex {
public:
    virtual ~DSIExtIndex() = default;

    virtual void Open() = 0;
    virtual void Close() = 0;
    // The comparator of the indexed table's bookmarks; not owned by the caller.
    virtual IBookmarkComparator* GetBookmarkComparator() = 0;
    // The description the index was opened from; not owned by the caller.
    virtual IIndexMetadata* GetIndexMetadata() = 0;
    // Whether an entry can give the table bookmark of its row.
    virtual bool HasTableBookmarks() = 0;
    // Whether the entries of a seek come in bookmark order.
    virtual bool IsOrderedByBookmark() = 0;
    // The condition is only read during the call; null seeks every entry. The cursor stands before the
    // first entry found.
    virtual void Seek(DSIExtSeekCondition* condition) = 0;
    // Back before the first entry of the last seek.
    virtual void Reset() = 0;
    // False past the last entry of the seek.
    virtual bool MoveNext() = 0;
    // Index column indexColumn of the current entry into the cell, from the byte offset and at most
    // maxSize bytes (-1 for all); true when more of the value remains.
    virtual bool RetrieveData(uint16_t indexColumn, Support::SqlData* value, int64_t offset,
                              int64_t maxSize) = 0;

    // The table bookmark of the current entry, as long as the comparator says, owned by the index
    // until it moves; none throws SEInvalidOperationException ("GetTableBookmark").
    const uint8_t* GetTableBookmark();

protected:
    // Null when the current entry has none.
    virtual const uint8_t* FindTableBookmark() = 0;
};

}  // namespace Orvex::SQLEngine
