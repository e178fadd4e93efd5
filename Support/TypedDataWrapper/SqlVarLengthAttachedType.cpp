#include "Support/TypedDataWrapper/SqlVarLengthAttachedType.h"

#include "Support/TypedDataWrapper/SqlDataErrors.h"

namespace Orvex::Support {

SqlVarLengthAttachedType::SqlVarLengthAttachedType(SqlTypeMetadata* in_metadata) : SqlData(in_metadata) {}

SqlVarLengthAttachedType::~SqlVarLengthAttachedType() = default;

void SqlVarLengthAttachedType::SetLength(uint32_t) {
    ThrowInvalidOperation("SetLength", "TypedDataWrapper\\SqlVarLengthAttachedType", __LINE__);
}

void SqlVarLengthAttachedType::AttachBuffer(void* in_buffer, uint32_t in_length) {
    StoreBuffer(in_buffer);
    StoreLength(in_length);
}

}  // namespace Orvex::Support
