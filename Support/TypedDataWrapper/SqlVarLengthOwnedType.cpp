#include "Support/TypedDataWrapper/SqlVarLengthOwnedType.h"

#include <algorithm>
#include <new>

#include "Support/TypedDataWrapper/SqlDataErrors.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::Support {

namespace {

constexpr uint64_t kInitialCapacityLimit = 256;
// From here on a value gets exactly its length: doubling a large buffer wastes too much.
constexpr uint64_t kExactGrowthThreshold = 65536;

uint64_t GrownCapacity(uint64_t in_capacity, uint64_t in_needed) {
    if (in_needed >= kExactGrowthThreshold) {
        return in_needed;
    }
    uint64_t capacity = in_capacity == 0 ? 1 : in_capacity;
    while (capacity < in_needed) {
        capacity *= 2;
    }
    return capacity;
}

}  // namespace

SqlVarLengthOwnedType::SqlVarLengthOwnedType(SqlTypeMetadata* in_metadata)
    : SqlData(in_metadata),
      m_capacity(std::min<uint64_t>(in_metadata->GetLength(), kInitialCapacityLimit)),
      m_buffer(new uint8_t[m_capacity]) {
    StoreBuffer(m_buffer.get());
}

SqlVarLengthOwnedType::~SqlVarLengthOwnedType() = default;

void SqlVarLengthOwnedType::SetLength(uint32_t in_length) {
    if (in_length > m_capacity) {
        const uint64_t capacity = GrownCapacity(m_capacity, in_length);
        // Allocate before touching any field so a failure leaves the cell as it was.
        m_buffer.reset(new uint8_t[capacity]);
        StoreBuffer(m_buffer.get());
        m_capacity = capacity;
    }
    StoreLength(in_length);
}

void SqlVarLengthOwnedType::AttachBuffer(void*, uint32_t) {
    ThrowInvalidOperation("AttachBuffer", "TypedDataWrapper\\SqlVarLengthOwnedType", __LINE__);
}

}  // namespace Orvex::Support
