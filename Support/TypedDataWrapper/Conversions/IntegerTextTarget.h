// IntegerTextTarget: the text reader's target for the integer kind T, so that a filler that visits the
// integer kinds picks each kind's reader without spelling out the eight cases.
#pragma once

#include <cstddef>
#include <type_traits>

#include "Support/TypedDataWrapper/Conversions/CharToNumCvt.h"

namespace Orvex::Support {

template <class T>
constexpr CharToNumTarget IntegerTextTarget() {
    static_assert(std::is_integral_v<T> &&
                  (sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8));
    constexpr CharToNumTarget SIGNED[] = {CharToNumTarget::Int8, CharToNumTarget::Int16,
                                          CharToNumTarget::Int32, CharToNumTarget::Int64};
    constexpr CharToNumTarget UNSIGNED[] = {CharToNumTarget::UInt8, CharToNumTarget::UInt16,
                                            CharToNumTarget::UInt32, CharToNumTarget::UInt64};
    constexpr size_t WIDTH = sizeof(T) == 1 ? 0 : sizeof(T) == 2 ? 1 : sizeof(T) == 4 ? 2 : 3;
    return std::is_signed_v<T> ? SIGNED[WIDTH] : UNSIGNED[WIDTH];
}

}  // namespace Orvex::Support
