// DSIExtSeekCondition: the rows one seek of a data engine's index must deliver: an equality value for
// each of a leading run of key columns, then at most one condition on the next key column.
#pragma once

#include <cstdint>
#include <vector>

#include "SQLEngine/DSIExt/DSIExtColumnCondition.h"
#include "SQLEngine/DSIExt/DSIExtKeyBuffer.h"
#include "SQLEngine/DSIExt/DSIExtKeySegment.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class IIndexMetadata;

// Made once per generator and updated in place before each seek; the index reads it during the seek only.
class DSIExtSeekCondition {
public:
    // Takes the condition over, then refuses with "InvalidArgument": no segment and no condition, more
    // than the key has columns, fewer segments than key columns on an index without partial-key seeks,
    // and a condition the index does not accept on the key column after the segments.
    DSIExtSeekCondition(IIndexMetadata* index, uint16_t segmentCount,
                        Support::AutoPtr<DSIExtColumnCondition> lastColumnCondition);
    // Every value is copied into buffers of the copy's own; a segment never set stays NULL.
    DSIExtSeekCondition(const DSIExtSeekCondition& other);
    DSIExtSeekCondition& operator=(const DSIExtSeekCondition&) = delete;
    ~DSIExtSeekCondition();

    Support::AutoPtr<DSIExtSeekCondition> Clone() const;

    IIndexMetadata* GetIndexMetadata() const { return m_index; }
    // The equality values in key order; one never set is {null, 0}, the NULL key.
    const std::vector<DSIExtKeySegment>& GetSegments() const { return m_segments; }
    uint16_t GetSegmentCount() const { return static_cast<uint16_t>(m_segments.size()); }

    bool HasLastColumnCondition() const { return static_cast<bool>(m_lastColumnCondition); }
    // None present throws "InvalidOperation" naming the operation.
    DSIExtColumnCondition* GetLastColumnCondition() const;
    // A null condition throws "InvalidArgument", one already present "InvalidOperation". The index is
    // not asked again: the generator only swaps conditions it built for this position.
    void SetLastColumnCondition(Support::AutoPtr<DSIExtColumnCondition> condition);
    // None present throws "InvalidOperation".
    Support::AutoPtr<DSIExtColumnCondition> TakeLastColumnCondition();

    // Stores the equality value of key column index, copying its bytes when asked; a buffer once made is
    // reused unless a copy is asked of one that only points. An index past the segments throws
    // "InvalidOperation".
    void SetSegment(uint16_t index, const DSIExtKeySegment& value, bool copy);

private:
    IIndexMetadata* m_index;
    std::vector<DSIExtKeySegment> m_segments;
    Support::AutoPtr<DSIExtColumnCondition> m_lastColumnCondition;
    std::vector<Support::AutoPtr<DSIExtKeyBuffer>> m_keyBuffers;
};

}  // namespace Orvex::SQLEngine
