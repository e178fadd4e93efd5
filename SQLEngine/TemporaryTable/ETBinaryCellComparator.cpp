#include "SQLEngine/TemporaryTable/ETBinaryCellComparator.h"

#include <algorithm>
#include <cstring>

namespace Orvex::SQLEngine {

int32_t ETBinaryCellComparator::Compare(const void* left, uint32_t leftLength, const void* right,
                                        uint32_t rightLength) {
    const uint32_t common = std::min(leftLength, rightLength);
    if (common != 0) {
        const int result = std::memcmp(left, right, common);
        if (result != 0) {
            return result < 0 ? -1 : 1;
        }
    }
    if (leftLength == rightLength) {
        return 0;
    }
    return leftLength < rightLength ? -1 : 1;
}

}  // namespace Orvex::SQLEngine
