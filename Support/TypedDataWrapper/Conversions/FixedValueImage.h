// FixedValueImage: the binary image of a fixed-size SQL value, the form in which such a value leaves
// the system as binary data and in which an application's SQL_C_BINARY parameter must hold it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Support/TypedDataWrapper/TDWType.h"

namespace Orvex::Support {

// An image is the value's bytes as a cell holds it (little-endian fields in order, natural alignment),
// except that a TIME packs its fraction right after the seconds (10 bytes, not 12). The padding after a
// GUID's or an interval's flag byte is always zero in an image, so no stray memory leaves the system.
class FixedValueImage {
public:
    static constexpr size_t MAX_SIZE = 38;

    // Bytes of the type's image; 0 for a type without one (character, binary and C types).
    static size_t GetSize(TDWType in_type);

    // Bytes of the value a cell of the type holds: the image size, except 12 for TIME.
    static size_t GetValueSize(TDWType in_type);

    // Writes the image of in_value (the buffer of a cell of the type) to out_image, which takes
    // GetSize bytes. Returns that size; 0 and nothing written for a type without an image.
    static size_t Write(TDWType in_type, const void* in_value, uint8_t* out_image);

    // Reads an image of GetSize bytes into io_value (the buffer of a cell of the type). Fields are
    // taken as they stand, invalid dates and times included, but an exact numeric image must be one
    // the arithmetic can work on (status 0, 2 to 16 words, a pure sign word on top, an exponent the
    // parser could have made): false and io_value untouched otherwise. A flag byte other than 0
    // counts as set.
    static bool Read(TDWType in_type, const uint8_t* in_image, void* io_value);
};

}  // namespace Orvex::Support
