// SqlVarLengthAttachedType: a character or binary cell over a buffer that its caller attaches.
#pragma once

#include <cstdint>

#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::Support {

class SqlVarLengthAttachedType : public SqlData {
public:
    explicit SqlVarLengthAttachedType(SqlTypeMetadata* in_metadata);
    ~SqlVarLengthAttachedType() override;

    // Throws InvalidOperationException: the cell cannot resize memory it does not own; attach a
    // buffer with its length instead.
    void SetLength(uint32_t in_length) override;

    // The buffer is null until one is attached. in_length becomes the cell's length; the memory stays
    // the caller's.
    void AttachBuffer(void* in_buffer, uint32_t in_length) override;
};

}  // namespace Orvex::Support
