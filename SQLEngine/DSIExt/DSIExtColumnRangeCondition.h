// DSIExtColumnRangeCondition: a lower and/or an upper bound on one key column, each inclusive or
// exclusive, held in key buffers of the column's type.
#pragma once

#include "SQLEngine/DSIExt/DSIExtColumnCondition.h"
#include "SQLEngine/DSIExt/DSIExtKeyBuffer.h"
#include "SQLEngine/DSIExt/DSIExtKeySegment.h"

namespace Orvex::SQLEngine {

class DSIExtColumnRangeCondition : public DSIExtColumnCondition {
public:
    // The column's description is borrowed. Both sides unbounded throws "InvalidArgument"; each bounded
    // side gets a non-copying buffer holding NULL.
    DSIExtColumnRangeCondition(const Support::SqlTypeMetadata* column, DSIExtRangeBoundType minimumType,
                               DSIExtRangeBoundType maximumType);
    // The bounded sides' values are copied into buffers of the copy's own.
    DSIExtColumnRangeCondition(const DSIExtColumnRangeCondition& other);

    const DSIExtColumnRangeCondition* GetAsColumnRange() const override { return this; }
    DSIExtColumnRangeCondition* GetAsColumnRange() override { return this; }
    Support::AutoPtr<DSIExtColumnCondition> Clone() const override;

    // An unbounded side throws "InvalidOperation" naming the operation.
    DSIExtKeySegment GetMinimumSegment() const;
    DSIExtKeySegment GetMaximumSegment() const;
    // Stores the value, copying its bytes when asked (a buffer that only points is then replaced once).
    // An unbounded side throws "InvalidOperation" naming the operation.
    void SetMinimumSegment(const DSIExtKeySegment& value, bool copy);
    void SetMaximumSegment(const DSIExtKeySegment& value, bool copy);

    DSIExtRangeBoundType GetMinimumBoundType() const { return m_minimumType; }
    DSIExtRangeBoundType GetMaximumBoundType() const { return m_maximumType; }
    // Leaving both sides unbounded throws "InvalidArgument" and changes nothing. A side bounded here for
    // the first time gets its buffer, holding NULL; a side made unbounded keeps its buffer for later.
    void SetMinimumBoundType(DSIExtRangeBoundType type);
    void SetMaximumBoundType(DSIExtRangeBoundType type);

private:
    void SetBoundType(DSIExtRangeBoundType type, DSIExtRangeBoundType otherType, DSIExtRangeBoundType& side,
                      Support::AutoPtr<DSIExtKeyBuffer>& buffer);
    void SetBoundSegment(const DSIExtKeySegment& value, bool copy, Support::AutoPtr<DSIExtKeyBuffer>& buffer);

    const Support::SqlTypeMetadata* m_column;
    DSIExtRangeBoundType m_minimumType;
    DSIExtRangeBoundType m_maximumType;
    Support::AutoPtr<DSIExtKeyBuffer> m_minimumBuffer;
    Support::AutoPtr<DSIExtKeyBuffer> m_maximumBuffer;
};

// The buffer's value as an index reads it: {null, 0} for NULL.
inline DSIExtKeySegment DSIExtSegmentOf(const DSIExtKeyBuffer& buffer) {
    DSIExtKeySegment segment;
    segment.m_data = buffer.GetData();
    segment.m_length = buffer.GetData() != nullptr ? static_cast<int32_t>(buffer.GetLength()) : 0;
    return segment;
}

}  // namespace Orvex::SQLEngine
