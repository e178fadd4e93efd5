// ETIndexKey: the key of one row of a temporary index, or a probe against it: one segment per key
// column, each holding bytes the key owns.
#pragma once

#include <cstdint>
#include <vector>

#include "SQLEngine/DSIExt/DSIExtKeySegment.h"

namespace Orvex::SQLEngine {

class ETIndexKey {
public:
    // Every segment NULL.
    explicit ETIndexKey(uint16_t segmentCount) : m_segments(segmentCount) {}
    ~ETIndexKey();

    ETIndexKey(const ETIndexKey&) = delete;
    ETIndexKey& operator=(const ETIndexKey&) = delete;

    // A copy of length bytes (an empty value is not NULL); null bytes make the segment NULL.
    void SetSegment(uint16_t segment, const void* bytes, uint32_t length);
    void SetNull(uint16_t segment) { SetSegment(segment, nullptr, 0); }

    uint16_t GetSegmentCount() const { return static_cast<uint16_t>(m_segments.size()); }
    const DSIExtKeySegment& GetSegment(uint16_t segment) const { return m_segments[segment]; }
    const std::vector<DSIExtKeySegment>& GetSegments() const { return m_segments; }

private:
    std::vector<DSIExtKeySegment> m_segments;
};

}  // namespace Orvex::SQLEngine
