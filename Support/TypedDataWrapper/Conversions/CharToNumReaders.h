// CharToNumReaders: the readers that turn 8-bit character text into BIT, exact and approximate values,
// each reporting what does not fit as a conversion result.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"

namespace Orvex::Support {

class TDWExactNumericType;

// Each reads exactly in_length characters (NULs included) and never past them. Only the space is a
// blank; the words "INFINITY" (from "inf" on), "-INFINITY" (from "-inf" on) and "NaN" are compared
// without regard to case with all the text that is left.
class CharToNumReaders {
public:
    // Blanks around the text are dropped; 0, 1, or a number: 0 < v < 1 stores 0 and 1 < v < 2
    // stores 1, each with FractionalTrunc; no text and the words have no side.
    static AutoPtr<ConversionResult> ParseCharToBit(const char* in_text, std::size_t in_length,
                                                    uint8_t& out_value);

    // Leading blanks, and trailing blanks and NULs, are dropped. out_digitCount counts the digit
    // characters before any exponent, leading zeros included (at most INT16_MAX).
    static AutoPtr<ConversionResult> ParseCharToExactNumeric(const char* in_text, std::size_t in_length,
                                                             TDWExactNumericType& out_value,
                                                             int16_t& out_digitCount);

    // Leading blanks are dropped and trailing ones allowed after a number; the words store the
    // special values. Magnitudes below the smallest normal value are 0; a float refuses magnitudes
    // from the largest float on, a double an infinite reading.
    static AutoPtr<ConversionResult> ParseCharToReal(const char* in_text, std::size_t in_length,
                                                     float& out_value);
    static AutoPtr<ConversionResult> ParseCharToDouble(const char* in_text, std::size_t in_length,
                                                       double& out_value);
};

}  // namespace Orvex::Support
