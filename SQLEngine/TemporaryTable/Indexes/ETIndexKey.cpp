#include "SQLEngine/TemporaryTable/Indexes/ETIndexKey.h"

#include <cstring>
#include <limits>

#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

ETIndexKey::ETIndexKey(uint16_t segmentCount)
    : m_segments(segmentCount <= kInlineSegments ? m_inlineSegments : new DSIExtKeySegment[segmentCount]),
      m_inlineSegments(),
      m_count(segmentCount) {}

ETIndexKey::~ETIndexKey() {
    for (uint16_t i = 0; i < m_count; ++i) {
        Free(i);
    }
    if (m_segments != m_inlineSegments) {
        delete[] m_segments;
    }
}

bool ETIndexKey::IsInline(uint16_t segment) const {
    return segment < kInlineSegments && m_segments[segment].m_data == m_inlineBytes[segment];
}

void ETIndexKey::Free(uint16_t segment) {
    if (!IsInline(segment)) {
        delete[] static_cast<const unsigned char*>(m_segments[segment].m_data);
    }
    m_segments[segment] = DSIExtKeySegment{};
}

void ETIndexKey::SetSegment(uint16_t segment, const void* bytes, uint32_t length) {
    if (segment >= m_count || length > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) {
        ThrowSEInvalidArgument("TemporaryTable\\Indexes\\ETIndexKey", __LINE__);
    }
    DSIExtKeySegment& target = m_segments[segment];
    if (bytes == nullptr) {
        Free(segment);
        return;
    }
    unsigned char* place = nullptr;
    if (segment < kInlineSegments && length <= kInlineBytes) {
        place = m_inlineBytes[segment];
    } else if (target.m_data != nullptr && !IsInline(segment) &&
               target.m_length == static_cast<int32_t>(length) && length != 0) {
        // A probe key set again for every outer row mostly keeps its length: reuse its bytes.
        place = static_cast<unsigned char*>(const_cast<void*>(target.m_data));
    }
    if (place != nullptr) {
        std::memmove(place, bytes, length);
        if (place != target.m_data) {
            Free(segment);
        }
    } else {
        // At least one byte, so that an empty value keeps an address and is not taken for NULL.
        place = new unsigned char[length == 0 ? 1 : length];
        std::memcpy(place, bytes, length);
        Free(segment);
    }
    target.m_data = place;
    target.m_length = static_cast<int32_t>(length);
}

}  // namespace Orvex::SQLEngine
