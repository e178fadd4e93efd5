// ICollator: the comparison behind every ordering of character data the engine does itself.
#pragma once

#include <cstdint>

namespace Orvex::SQLEngine {

// Held through Support::SharedPtr; the count is not atomic, so one collator serves one thread.
class ICollator {
public:
    virtual ~ICollator() = default;

    // Negative when left sorts before right, 0 when they are equal, positive when after. The bytes
    // are in the encoding the collator was made for; nothing outside the given lengths is read.
    virtual int32_t Compare(const void* left, uint32_t leftLength, const void* right,
                            uint32_t rightLength) = 0;

    virtual void Retain() = 0;
    virtual void Release() = 0;
};

}  // namespace Orvex::SQLEngine
