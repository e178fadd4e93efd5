// ETFloatingOrder: the one order of REAL and DOUBLE values that comparisons, seeks, joins, sorts and
// groups share.
#pragma once

#include <cmath>
#include <cstdint>

namespace Orvex::SQLEngine {

// -1, 0 or 1 as IEEE orders the two values, -0.0 equal to 0.0, with NaN equal to NaN and above every
// number: a sort needs a strict weak order, and a comparison that answered otherwise than the index
// and the sort would make a row's selection depend on the plan.
template <class T>
int32_t ETCompareFloating(T left, T right) {
    const bool leftNaN = std::isnan(left);
    const bool rightNaN = std::isnan(right);
    if (leftNaN || rightNaN) {
        return static_cast<int32_t>(leftNaN) - static_cast<int32_t>(rightNaN);
    }
    return static_cast<int32_t>(right < left) - static_cast<int32_t>(left < right);
}

}  // namespace Orvex::SQLEngine
