// ITemporaryIndex: an index over the rows of a temporary table, filled once and then sought and walked
// in key order.
#pragma once

#include <cstdint>

#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class ETIndexComparator;
class ETIndexKey;

// The position a seek looks for. Any other value finds nothing.
enum ETIndexSeekType : int32_t {
    // The first row of the smallest key.
    ET_SEEK_FIRST = 0,
    // The first row of the first key with a non-NULL column (NULL sorts first).
    ET_SEEK_FIRST_NOT_NULL = 1,
    // The last row of the largest key.
    ET_SEEK_LAST = 2,
    ET_SEEK_EQUAL = 3,
    ET_SEEK_GREATER = 4,
    ET_SEEK_GREATER_OR_EQUAL = 5,
};

// Calling order: SetComparator, Insert any number of times, FinishInsertion, then seeks and Next.
// Inserts do not keep a cursor set before them: callers seek after inserting.
class ITemporaryIndex {
public:
    virtual ~ITemporaryIndex() = default;

    // Takes the key over; rows of one key come back in the order they were inserted.
    virtual void Insert(Support::AutoPtr<ETIndexKey> key, uint64_t row) = 0;
    // The row after the cursor in key order, going on past the sought key to the end of the index;
    // false when none is left.
    virtual bool Next(uint64_t& out_row) = 0;
    virtual void FinishInsertion() = 0;
    // Places the cursor on the first row of the position sought and gives it; false when there is
    // none. The key is only read, and not at all by the first three seek types (it may then be null).
    virtual bool Seek(const ETIndexKey* key, ETIndexSeekType type, uint64_t& out_row) = 0;
    // Takes the comparator over, deleting any earlier one.
    virtual void SetComparator(Support::AutoPtr<ETIndexComparator> comparator) = 0;
};

}  // namespace Orvex::SQLEngine
