#include "SQLEngine/DSIExt/DSIExtColumnRangeCondition.h"

#include "SQLEngine/AETree/SEThrow.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kRangeConditionUnit = "DSIExtColumnRangeCondition.cpp";

Support::AutoPtr<DSIExtKeyBuffer> RangeConditionBuffer(const Support::SqlTypeMetadata* column,
                                                       DSIExtRangeBoundType type) {
    if (type == DSIEXT_BOUND_UNBOUNDED) {
        return nullptr;
    }
    return CreateKeyBuffer(*column, false);
}

}  // namespace

DSIExtColumnRangeCondition::DSIExtColumnRangeCondition(const Support::SqlTypeMetadata* column,
                                                       DSIExtRangeBoundType minimumType,
                                                       DSIExtRangeBoundType maximumType)
    : DSIExtColumnCondition(DSIEXT_CONDITION_RANGE),
      m_column(column),
      m_minimumType(minimumType),
      m_maximumType(maximumType) {
    if (column == nullptr ||
        (minimumType == DSIEXT_BOUND_UNBOUNDED && maximumType == DSIEXT_BOUND_UNBOUNDED)) {
        ThrowSEInvalidArgument(kRangeConditionUnit, __LINE__);
    }
    m_minimumBuffer = RangeConditionBuffer(column, minimumType);
    m_maximumBuffer = RangeConditionBuffer(column, maximumType);
}

DSIExtColumnRangeCondition::DSIExtColumnRangeCondition(const DSIExtColumnRangeCondition& other)
    : DSIExtColumnCondition(other),
      m_column(other.m_column),
      m_minimumType(other.m_minimumType),
      m_maximumType(other.m_maximumType) {
    if (m_minimumType != DSIEXT_BOUND_UNBOUNDED) {
        m_minimumBuffer = other.m_minimumBuffer->Clone();
    }
    if (m_maximumType != DSIEXT_BOUND_UNBOUNDED) {
        m_maximumBuffer = other.m_maximumBuffer->Clone();
    }
}

Support::AutoPtr<DSIExtColumnCondition> DSIExtColumnRangeCondition::Clone() const {
    return Support::AutoPtr<DSIExtColumnCondition>(new DSIExtColumnRangeCondition(*this));
}

DSIExtKeySegment DSIExtColumnRangeCondition::GetMinimumSegment() const {
    if (m_minimumType == DSIEXT_BOUND_UNBOUNDED) {
        ThrowSEInvalidOperation("GetMinimumSegment", kRangeConditionUnit, __LINE__);
    }
    return DSIExtSegmentOf(*m_minimumBuffer);
}

DSIExtKeySegment DSIExtColumnRangeCondition::GetMaximumSegment() const {
    if (m_maximumType == DSIEXT_BOUND_UNBOUNDED) {
        ThrowSEInvalidOperation("GetMaximumSegment", kRangeConditionUnit, __LINE__);
    }
    return DSIExtSegmentOf(*m_maximumBuffer);
}

void DSIExtColumnRangeCondition::SetMinimumSegment(const DSIExtKeySegment& value, bool copy) {
    if (m_minimumType == DSIEXT_BOUND_UNBOUNDED) {
        ThrowSEInvalidOperation("SetMinimumSegment", kRangeConditionUnit, __LINE__);
    }
    SetBoundSegment(value, copy, m_minimumBuffer);
}

void DSIExtColumnRangeCondition::SetMaximumSegment(const DSIExtKeySegment& value, bool copy) {
    if (m_maximumType == DSIEXT_BOUND_UNBOUNDED) {
        ThrowSEInvalidOperation("SetMaximumSegment", kRangeConditionUnit, __LINE__);
    }
    SetBoundSegment(value, copy, m_maximumBuffer);
}

void DSIExtColumnRangeCondition::SetMinimumBoundType(DSIExtRangeBoundType type) {
    SetBoundType(type, m_maximumType, m_minimumType, m_minimumBuffer);
}

void DSIExtColumnRangeCondition::SetMaximumBoundType(DSIExtRangeBoundType type) {
    SetBoundType(type, m_minimumType, m_maximumType, m_maximumBuffer);
}

void DSIExtColumnRangeCondition::SetBoundType(DSIExtRangeBoundType type, DSIExtRangeBoundType otherType,
                                              DSIExtRangeBoundType& side,
                                              Support::AutoPtr<DSIExtKeyBuffer>& buffer) {
    if (type == DSIEXT_BOUND_UNBOUNDED && otherType == DSIEXT_BOUND_UNBOUNDED) {
        ThrowSEInvalidArgument(kRangeConditionUnit, __LINE__);
    }
    if (type != DSIEXT_BOUND_UNBOUNDED && !buffer) {
        buffer = CreateKeyBuffer(*m_column, false);
    }
    side = type;
}

void DSIExtColumnRangeCondition::SetBoundSegment(const DSIExtKeySegment& value, bool copy,
                                                 Support::AutoPtr<DSIExtKeyBuffer>& buffer) {
    if (copy && !buffer->IsCopying()) {
        buffer = CreateKeyBuffer(*m_column, true);
    }
    buffer->SetData(value);
}

}  // namespace Orvex::SQLEngine
