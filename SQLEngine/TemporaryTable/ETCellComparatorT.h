// ETCellComparatorT: orders two stored fixed-size values of type T by value.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "SQLEngine/TemporaryTable/ICellComparator.h"

namespace Orvex::SQLEngine {

// Cells sit at any byte offset in a row, so the values are copied out rather than read in place.
// Floating-point values take a total order (NaN above every number and equal to NaN, -0.0 equal to
// 0.0): a sort needs a strict weak order, and a NaN equal to everything would make 1.0, NaN and 2.0
// one duplicate run.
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
            const bool leftNaN = std::isnan(l);
            const bool rightNaN = std::isnan(r);
            if (leftNaN || rightNaN) {
                return static_cast<int32_t>(leftNaN) - static_cast<int32_t>(rightNaN);
            }
        }
        if (l < r) {
            return -1;
        }
        return r < l ? 1 : 0;
    }
};

}  // namespace Orvex::SQLEngine
