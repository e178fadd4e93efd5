// DSIExtBookmarkSource: a sequence of row bookmarks that a table result set visits instead of its own
// row order.
#pragma once

#include <cstdint>

namespace Orvex::SQLEngine {

class IBookmarkComparator;

class DSIExtBookmarkSource {
public:
    // The comparator orders two bookmarks and tells their length; required and not owned.
    explicit DSIExtBookmarkSource(IBookmarkComparator* comparator);
    virtual ~DSIExtBookmarkSource();

    DSIExtBookmarkSource(const DSIExtBookmarkSource&) = delete;
    DSIExtBookmarkSource& operator=(const DSIExtBookmarkSource&) = delete;

    // Whether the bookmarks come in ascending comparator order.
    virtual bool IsSorted() = 0;
    // False, with no current bookmark, at the end.
    virtual bool MoveToNext() = 0;
    // A flag of the source's own for the data engine; the engine's sources answer false.
    virtual bool GetSourceFlag() = 0;
    // Starts over before the first bookmark; true when the bookmarks may differ from the last pass.
    // The answer goes to the caller of the table's Reset.
    virtual bool Reset() = 0;

    // Throws SEInvalidOperationException when the source is not on a bookmark.
    const uint8_t* GetBookmark() const;
    IBookmarkComparator* GetComparator() const { return m_comparator; }

protected:
    // Implementations point it at the current bookmark's bytes as they move, null when on none.
    const uint8_t* m_currentBookmark = nullptr;

private:
    IBookmarkComparator* m_comparator;
};

}  // namespace Orvex::SQLEngine
