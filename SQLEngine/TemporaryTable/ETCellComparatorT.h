// ETCellComparatorT: orders two stored fixed-size values of type T by value.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "SQLEngine/ETree/ETFloatingOrder.h"
#include "SQLEngine/TemporaryTable/ICellComparator.h"

namespace Orvex::SQLEngine {

// Cells sit at any byte offset in a row, so the values are copied out rather than read in place.
template <class T>
class ETCellComparatorT : public ICellComparator {
public:
    int32_t Compare(const void* left, uint32_t /*leftLength*/, const void* right,
                    uint32_t /*rightLength*/) override {
        T l;
        T r;
        std::memcpy(&l, left, sizeof(T));
        std::memcpy(&r, right, sizeof(T));
        if constexpr (std::is_floating_point_v<T>) {
            return ETCompareFloating(l, r);
        }
        if (l < r) {
            return -1;
        }
        return r < l ? 1 : 0;
    }
};

}  // namespace Orvex::SQLEngine
