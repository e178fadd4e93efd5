// SOConversionFailureThrower: the report of a cell value that does not fit its column's target type.
#pragma once

#include <cstdint>
#include <string>

#include "Driver/Core/SOValueKind.h"

namespace Orvex::SparkODBC {

// The report's value texts, kept out of line so that the per-cell paths stay small. Integers and
// doubles read as a character target would show them, text is decoded in the application's narrow
// encoding, and bytes appear as "0x" and upper-case hexadecimal.
[[noreturn]] void SOThrowIntegerConversionFailure(int64_t in_value, SOValueKind in_source,
                                                  SOValueKind in_target);
[[noreturn]] void SOThrowDoubleConversionFailure(double in_value, SOValueKind in_source,
                                                 SOValueKind in_target);
[[noreturn]] void SOThrowTextConversionFailure(const std::string& in_value, SOValueKind in_source,
                                               SOValueKind in_target);

// Throws ErrorException (HY000, component 100) "DataConversionError" with the value as it was read from
// the block, the name of its kind and the name of the target's kind; the target cell is not touched.
template <SOValueKind Source, SOValueKind Target, class V>
[[noreturn]] void SOConversionFailureThrower(const V& in_value) {
    if constexpr (Source == SO_VK_STRING || Source == SO_VK_BINARY) {
        SOThrowTextConversionFailure(in_value, Source, Target);
    } else if constexpr (Source == SO_VK_DOUBLE64) {
        SOThrowDoubleConversionFailure(in_value, Source, Target);
    } else {
        SOThrowIntegerConversionFailure(static_cast<int64_t>(in_value), Source, Target);
    }
}

}  // namespace Orvex::SparkODBC
