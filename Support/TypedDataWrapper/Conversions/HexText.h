// HexText: binary data as upper-case hexadecimal text, two characters per byte, and back.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Support/EncodingType.h"

namespace Orvex::Support {

class HexText {
public:
    // How one character sits in a code unit of the text's encoding.
    struct UnitLayout {
        uint8_t width;
        uint8_t lowBytePosition;
    };

    static constexpr UnitLayout NARROW{1, 0};
    static UnitLayout GetLayout(EncodingType in_encoding);

    // Characters of the text of byteCount bytes that a room of roomUnits code units keeps with one
    // terminating unit: all 2 x byteCount when they fit, otherwise as many as the room holds beside the
    // terminator, a byte's first digit alone where only it fits (0 when not even the terminator fits).
    static uint64_t GetKeptCharacters(uint64_t in_byteCount, uint64_t in_roomUnits);

    // Writes characters [firstDigit, firstDigit + digitCount) of the text of in_bytes, whose character
    // 2i is the high digit of byte i, and one zero code unit: (digitCount + 1) x width bytes at
    // out_text.
    static void Write(const uint8_t* in_bytes, size_t in_firstDigit, size_t in_digitCount,
                      UnitLayout in_layout, uint8_t* out_text);

    // Reads in_pairs pairs of 8-bit hexadecimal digits (either case) into out_bytes. Returns the bytes
    // formed before the first pair holding anything else, in_pairs when all were digits.
    static size_t Read(const char* in_text, size_t in_pairs, uint8_t* out_bytes);
};

}  // namespace Orvex::Support
