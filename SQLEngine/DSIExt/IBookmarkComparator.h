// IBookmarkComparator: the comparator of one table's bookmarks, which also tells their length and
// whether the table wants the bookmarks of an index sorted before it reads by them.
#pragma once

#include <cstdint>

#include "SQLEngine/TemporaryTable/ICellComparator.h"

namespace Orvex::SQLEngine {

// Every bookmark of the table has the same length: callers pass 0 as both lengths of Compare.
class IBookmarkComparator : public ICellComparator {
public:
    virtual uint16_t GetBookmarkLength() = 0;
    virtual bool PrefersSortedBookmarks() = 0;
};

}  // namespace Orvex::SQLEngine
