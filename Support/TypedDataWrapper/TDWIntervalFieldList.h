// TDWIntervalFieldList: Load and Store of an interval type's fields, from the list of its fields in order
// (whole fields, then Fraction), for the specialisations of TDWIntervalAccess.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Orvex::Support {

// Neither touches the sign. The member pointers are constants, so the copies compile to plain loads and
// stores.
template <class T, uint32_t T::*... kFields>
struct TDWIntervalFieldList {
    static constexpr size_t kCount = sizeof...(kFields);

    static void Load(const T& in_value, uint32_t* out_fields) {
        size_t i = 0;
        ((out_fields[i++] = in_value.*kFields), ...);
    }

    static void Store(T& out_value, const uint32_t* in_fields) {
        size_t i = 0;
        ((out_value.*kFields = in_fields[i++]), ...);
    }
};

}  // namespace Orvex::Support
