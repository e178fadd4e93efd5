// ETFloatingOrder: the one order of REAL and DOUBLE values, and of a BIGINT against a DOUBLE, that
// comparisons, seeks, joins, sorts and groups share.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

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

// -1, 0 or 1 as a 64-bit integer lies below, at or above a double's exact value, NaN above every
// number: brought to DOUBLE the integer could round onto the double (2^63 - 1 onto 2^63). The double's
// whole part is compared as an integer wherever the integer type holds it, so no digit is lost.
template <class I>
int32_t ETCompareIntegerWithDouble(I integer, double value) {
    if (std::isnan(value)) {
        return -1;
    }
    const double lowest = static_cast<double>(std::numeric_limits<I>::min());
    const double pastHighest = std::ldexp(1.0, std::numeric_limits<I>::digits);
    if (value >= pastHighest) {
        return -1;
    }
    if (value < lowest) {
        return 1;
    }
    const double whole = std::trunc(value);
    const auto wholeInteger = static_cast<I>(whole);
    if (integer != wholeInteger) {
        return integer < wholeInteger ? -1 : 1;
    }
    return static_cast<int32_t>(whole > value) - static_cast<int32_t>(whole < value);
}

}  // namespace Orvex::SQLEngine
