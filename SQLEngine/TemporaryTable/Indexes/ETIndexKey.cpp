#include "SQLEngine/TemporaryTable/Indexes/ETIndexKey.h"

#include <cstring>
#include <limits>

#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

namespace {

void FreeKeySegment(DSIExtKeySegment& segment) {
    delete[] static_cast<const unsigned char*>(segment.m_data);
    segment = DSIExtKeySegment{};
}

}  // namespace

ETIndexKey::~ETIndexKey() {
    for (DSIExtKeySegment& segment : m_segments) {
        FreeKeySegment(segment);
    }
}

void ETIndexKey::SetSegment(uint16_t segment, const void* bytes, uint32_t length) {
    if (segment >= m_segments.size() || length > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) {
        ThrowSEInvalidArgument("TemporaryTable\\Indexes\\ETIndexKey", __LINE__);
    }
    DSIExtKeySegment& target = m_segments[segment];
    if (bytes == nullptr) {
        FreeKeySegment(target);
        return;
    }
    // At least one byte, so that an empty value keeps an address and is not taken for NULL.
    unsigned char* copy = new unsigned char[length == 0 ? 1 : length];
    if (length != 0) {
        std::memcpy(copy, bytes, length);
    }
    FreeKeySegment(target);
    target.m_data = copy;
    target.m_length = static_cast<int32_t>(length);
}

}  // namespace Orvex::SQLEngine
