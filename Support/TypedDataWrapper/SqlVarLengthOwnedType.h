// SqlVarLengthOwnedType: a character or binary cell that owns its buffer and grows it on demand.
#pragma once

#include <cstdint>

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::Support {

class SqlVarLengthOwnedType : public SqlData {
public:
    // Starts with at most 256 bytes whatever the declared length, so a column declared with a huge
    // length costs nothing until long values arrive.
    explicit SqlVarLengthOwnedType(SqlTypeMetadata* in_metadata);
    ~SqlVarLengthOwnedType() override;

    // Grows the buffer when in_length exceeds the capacity: doubling below 64 KiB, exactly to the
    // length from there on. The old bytes are not kept. On memory exhaustion nothing changes.
    void SetLength(uint32_t in_length) override;

    // Throws InvalidOperationException: this kind keeps its own buffer.
    void AttachBuffer(void* in_buffer, uint32_t in_length) override;

    uint64_t GetCapacity() const { return m_capacity; }

private:
    uint64_t m_capacity;
    AutoPtr<uint8_t[]> m_buffer;
};

}  // namespace Orvex::Support
