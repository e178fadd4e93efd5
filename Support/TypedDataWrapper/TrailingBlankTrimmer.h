// TrailingBlankTrimmer: the bytes of a character cell without its trailing spaces and tabs, for one
// encoding.
#pragma once

#include <cstdint>
#include <utility>

#include "Support/AutoPtr.h"
#include "Support/EncodingType.h"

namespace Orvex::Support {

class SqlData;

class TrailingBlankTrimmer {
public:
    // (first byte, byte length) of the trimmed value; (null, 0) for a NULL cell.
    using Result = std::pair<const uint8_t*, uint32_t>;

    virtual ~TrailingBlankTrimmer() = default;

    // Single-byte encodings and the UTF-16/UTF-32 forms answer with a shorter length over the cell's
    // own bytes and never allocate; other encodings go through the string converter, and their result
    // points into the trimmer and lasts until its next Trim or its destruction (so such a trimmer
    // must not be shared between threads).
    virtual Result Trim(SqlData& in_value);

    // The same over bytes that are no cell, such as a stored index key, so that everything that drops
    // trailing blanks drops the same ones. Never given NULL; a length of 0 gives (in_bytes, 0).
    virtual Result TrimBytes(const void* in_bytes, uint32_t in_length) = 0;

    // The variant for in_encoding; unknown encodings take the converter-based one.
    static AutoPtr<TrailingBlankTrimmer> Create(EncodingType in_encoding);
};

}  // namespace Orvex::Support
