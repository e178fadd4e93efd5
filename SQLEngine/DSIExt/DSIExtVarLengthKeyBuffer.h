// DSIExtVarLengthKeyBuffer: a key buffer that copies a character or binary value into an array it
// keeps for the next value.
#pragma once

#include <cstdint>

#include "SQLEngine/DSIExt/DSIExtKeyBuffer.h"
#include "Support/AutoArrayPtr.h"

namespace Orvex::SQLEngine {

class DSIExtVarLengthKeyBuffer : public DSIExtKeyBuffer {
public:
    DSIExtVarLengthKeyBuffer() : DSIExtKeyBuffer(true) {}
    // A copy of length bytes; null bytes hold NULL without an array.
    DSIExtVarLengthKeyBuffer(const void* bytes, uint32_t length);

    // A copy of the current value only, not of the whole array.
    Support::AutoPtr<DSIExtKeyBuffer> Clone() const override;
    // The array grows only for a value longer than it; a negative length is refused ("InvalidArgument").
    void SetData(const DSIExtKeySegment& segment) override;

    uint32_t GetCapacity() const { return m_capacity; }

private:
    void Store(const void* bytes, uint32_t length);

    Support::AutoArrayPtr<unsigned char> m_array;
    uint32_t m_capacity = 0;
};

}  // namespace Orvex::SQLEngine
