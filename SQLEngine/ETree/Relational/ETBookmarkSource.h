// ETBookmarkSource: the base of the execution tree's bookmark sources, which a table result set
// reads its rows by instead of its own order.
#pragma once

#include "SQLEngine/DSIExt/DSIExtBookmarkSource.h"
#include "SQLEngine/ETree/ETNode.h"

namespace Orvex::SQLEngine {

class ETIndex;

// Calling order: Open; MoveToNext and GetBookmark until MoveToNext is false; Reset for another pass;
// Close.
class ETBookmarkSource : public ETNode, public DSIExtBookmarkSource {
public:
    virtual void Open() = 0;
    virtual void Close() = 0;
    // IsSorted's answer, which a set operation asks of its children.
    virtual bool IsSortedSource() { return IsSorted(); }

    // The comparator of the source, or of the index's data-engine index; a null source or index
    // throws "InvalidArgument".
    static IBookmarkComparator* GetSourceComparator(const ETBookmarkSource* source);
    static IBookmarkComparator* GetIndexComparator(const ETIndex* index);

protected:
    explicit ETBookmarkSource(IBookmarkComparator* comparator) : DSIExtBookmarkSource(comparator) {}
};

}  // namespace Orvex::SQLEngine
