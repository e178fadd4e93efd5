// IEncodingConverter: converts one source buffer into a series of target buffers.
#pragma once

#include <cstdint>

#include "Support/EncodingType.h"

namespace Orvex::Support {

// Calling order: SetSource once per text, then SetTarget and Convert while HasPendingInput holds;
// Reset before the object takes new text. No target ever ends inside a character.
class IEncodingConverter {
public:
    virtual ~IEncodingConverter() = default;

    // -3 measures NUL-terminated text in the source encoding. Returns the byte length taken.
    virtual int32_t SetSource(const void* source, int32_t byteLength) = 0;

    // The length must be the buffer's real size: an output buffer holds no text to measure, so -3
    // and other negative lengths throw "InvalidBuffPos".
    virtual int32_t SetTarget(void* target, int32_t byteLength) = 0;

    virtual bool Matches(EncodingType source, EncodingType target) const = 0;

    // Bytes written into the current target, terminator not counted; -1 when returnCount is false
    // and the target did not fill.
    virtual int32_t Convert(bool returnCount) = 0;

    virtual bool HasPendingInput() const = 0;

    virtual void Reset() = 0;
};

}  // namespace Orvex::Support
