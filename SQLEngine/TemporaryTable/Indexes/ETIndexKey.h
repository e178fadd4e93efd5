// ETIndexKey: the key of one row of a temporary index, or a probe against it: one segment per key
// column, each holding bytes the key owns.
#pragma once

#include <cstdint>

#include "SQLEngine/DSIExt/DSIExtKeySegment.h"

namespace Orvex::SQLEngine {

// A key is made for every row an index holds, so the common keys (one or two columns of at most
// eight bytes each) keep their segments and bytes inside the key: one allocation per key.
class ETIndexKey {
public:
    // Every segment NULL.
    explicit ETIndexKey(uint16_t segmentCount);
    ~ETIndexKey();

    ETIndexKey(const ETIndexKey&) = delete;
    ETIndexKey& operator=(const ETIndexKey&) = delete;

    // A copy of length bytes (an empty value is not NULL); null bytes make the segment NULL.
    void SetSegment(uint16_t segment, const void* bytes, uint32_t length);
    void SetNull(uint16_t segment) { SetSegment(segment, nullptr, 0); }

    uint16_t GetSegmentCount() const { return m_count; }
    const DSIExtKeySegment& GetSegment(uint16_t segment) const { return m_segments[segment]; }
    // GetSegmentCount entries.
    const DSIExtKeySegment* GetSegments() const { return m_segments; }

private:
    static constexpr uint16_t kInlineSegments = 2;
    static constexpr uint32_t kInlineBytes = 8;

    bool IsInline(uint16_t segment) const;
    void Free(uint16_t segment);

    DSIExtKeySegment* m_segments;
    DSIExtKeySegment m_inlineSegments[kInlineSegments];
    alignas(8) unsigned char m_inlineBytes[kInlineSegments][kInlineBytes];
    uint16_t m_count;
};

}  // namespace Orvex::SQLEngine
