// ICellComparator: orders two stored values of one key column.
#pragma once

#include <cstdint>

namespace Orvex::SQLEngine {

class ICellComparator {
public:
    virtual ~ICellComparator() = default;

    // Only the sign carries meaning: negative when left sorts first, 0 when equal, positive after.
    // Never given a NULL cell.
    virtual int32_t Compare(const void* left, uint32_t leftLength, const void* right,
                            uint32_t rightLength) = 0;
};

}  // namespace Orvex::SQLEngine
