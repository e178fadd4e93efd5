// DSIExtBookmarkSource: a sequence of row bookmarks that a table result set visits instead of its own
// row order.
#pragma once

#include <cstdint>

namespace Orvex::SQLEngine {

class ICellComparator;

class DSIExtBookmarkSource {
public:
    // The comparator orders two bookmarks; required and not owned.
    explicit DSIExtBookmarkSource(ICellComparator* bookmarkComparator);
    virtual ~DSIExtBookmarkSource();

    DSIExtBookmarkSource(const DSIExtBookmarkSource&) = delete;
    DSIExtBookmarkSource& operator=(const DSIExtBookmarkSource&) = delete;

    // False, with no current bookmark, at the end.
    virtual bool MoveToNextBookmark() = 0;
    // Starts over before the first bookmark; the answer goes to the caller of the table's Reset.
    virtual bool ResetBookmarks() = 0;

    // Throws SEInvalidOperationException when the source is not on a bookmark.
    const uint8_t* GetBookmark() const;
    ICellComparator* GetBookmarkComparator() const { return m_bookmarkComparator; }

protected:
    // Implementations point it at the current bookmark's bytes as they move, null when on none.
    const uint8_t* m_currentBookmark = nullptr;

private:
    ICellComparator* m_bookmarkComparator;
};

}  // namespace Orvex::SQLEngine
