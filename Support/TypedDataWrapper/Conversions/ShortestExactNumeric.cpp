#include "Support/TypedDataWrapper/Conversions/ShortestExactNumeric.h"

#include <charconv>
#include <cstddef>

namespace Orvex::Support {

namespace {

template <class F>
TDWExactNumericType FromShortest(F in_value) {
    // The shortest round-trip form of a float or double is at most a few dozen characters.
    char text[64];
    const std::to_chars_result written = std::to_chars(text, text + sizeof(text), in_value);
    return TDWExactNumericType(text, static_cast<std::size_t>(written.ptr - text), true);
}

}  // namespace

TDWExactNumericType ShortestExactNumeric(float in_value) {
    return FromShortest(in_value);
}

TDWExactNumericType ShortestExactNumeric(double in_value) {
    return FromShortest(in_value);
}

}  // namespace Orvex::Support
