// EncodingInfo: the size and layout facts of an encoding that buffer code needs.
#pragma once

#include <cstdint>

#include "Support/EncodingType.h"

namespace Orvex::Support {

class EncodingInfo {
public:
    // 1, 2 or 4: the width of one code unit in bytes.
    static int32_t GetNumBytesInCodeUnit(EncodingType encoding);

    // The most code units one character (one UTF-16 code unit or surrogate pair) can take, so that
    // buffers sized with it never truncate: the larger of the fixed rule and what ICU reports.
    static int32_t GetMaxCodeUnitsPerChar(EncodingType encoding);

    // GetNumBytesInCodeUnit x GetMaxCodeUnitsPerChar.
    static int32_t GetMaxBytesPerChar(EncodingType encoding);

    // The characters (code points) of whole code units of text in the encoding, as a column size counts
    // them; a character split across two calls counts in the call that holds its first code unit. In a
    // multi-byte encoding other than the Unicode ones every code unit counts, never fewer than its
    // characters.
    static int64_t CountCharacters(const void* bytes, int64_t count, EncodingType encoding);

    // The bytes at the end of text in a Unicode encoding that begin a character they do not finish (a
    // lead byte short of its followers, a lead surrogate, part of a code unit); 0 in other encodings.
    static int64_t UnfinishedTailLength(const void* bytes, int64_t count, EncodingType encoding);

    // Whether plain ASCII results (digits, signs) may be written into the encoding byte for byte.
    static bool IsAsciiCompatible(EncodingType encoding);

    // Whether narrow text made of printable ASCII, tab and line ends reads as itself: every literal
    // of the system is such text, so this decides which encodings may be the ANSI encoding. Opens an
    // ICU converter: for start-up checks, not per value.
    static bool ReadsAsciiUnchanged(EncodingType encoding);

    // The code-unit width and the position of the low-order byte inside a code unit.
    static void GetCodeUnitLayout(EncodingType encoding, uint8_t& width, uint8_t& lowBytePosition);
};

}  // namespace Orvex::Support
