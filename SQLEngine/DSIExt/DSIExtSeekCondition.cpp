#include "SQLEngine/DSIExt/DSIExtSeekCondition.h"

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/DSIExtColumnRangeCondition.h"
#include "SQLEngine/DSIExt/IIndexMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kSeekConditionUnit = "DSIExtSeekCondition.cpp";
}  // namespace

DSIExtSeekCondition::DSIExtSeekCondition(IIndexMetadata* index, uint16_t segmentCount,
                                         Support::AutoPtr<DSIExtColumnCondition> lastColumnCondition)
    : m_index(index),
      m_segments(segmentCount),
      m_lastColumnCondition(std::move(lastColumnCondition)),
      m_keyBuffers(segmentCount) {
    if (index == nullptr) {
        ThrowSEInvalidArgument(kSeekConditionUnit, __LINE__);
    }
    const size_t keyColumns = index->GetIndexColumns().size();
    const size_t conditions = size_t{segmentCount} + (m_lastColumnCondition ? 1 : 0);
    if (conditions == 0 || conditions > keyColumns) {
        ThrowSEInvalidArgument(kSeekConditionUnit, __LINE__);
    }
    if (!index->SupportsPartialKeySeek() && segmentCount != keyColumns) {
        ThrowSEInvalidArgument(kSeekConditionUnit, __LINE__);
    }
    if (m_lastColumnCondition &&
        !index->IsColumnConditionSupported(m_lastColumnCondition->GetType(), segmentCount)) {
        ThrowSEInvalidArgument(kSeekConditionUnit, __LINE__);
    }
}

DSIExtSeekCondition::DSIExtSeekCondition(const DSIExtSeekCondition& other)
    : m_index(other.m_index), m_segments(other.m_segments.size()), m_keyBuffers(other.m_keyBuffers.size()) {
    if (other.m_lastColumnCondition) {
        m_lastColumnCondition = other.m_lastColumnCondition->Clone();
    }
    for (size_t i = 0; i < m_keyBuffers.size(); ++i) {
        if (other.m_keyBuffers[i]) {
            m_keyBuffers[i] = other.m_keyBuffers[i]->Clone();
            m_segments[i] = DSIExtSegmentOf(*m_keyBuffers[i]);
        }
    }
}

DSIExtSeekCondition::~DSIExtSeekCondition() = default;

Support::AutoPtr<DSIExtSeekCondition> DSIExtSeekCondition::Clone() const {
    return Support::AutoPtr<DSIExtSeekCondition>(new DSIExtSeekCondition(*this));
}

DSIExtColumnCondition* DSIExtSeekCondition::GetLastColumnCondition() const {
    if (!m_lastColumnCondition) {
        ThrowSEInvalidOperation("GetLastColumnCondition", kSeekConditionUnit, __LINE__);
    }
    return m_lastColumnCondition.get();
}

void DSIExtSeekCondition::SetLastColumnCondition(Support::AutoPtr<DSIExtColumnCondition> condition) {
    if (!condition) {
        ThrowSEInvalidArgument(kSeekConditionUnit, __LINE__);
    }
    if (m_lastColumnCondition) {
        ThrowSEInvalidOperation("SetLastColumnCondition", kSeekConditionUnit, __LINE__);
    }
    m_lastColumnCondition = std::move(condition);
}

Support::AutoPtr<DSIExtColumnCondition> DSIExtSeekCondition::TakeLastColumnCondition() {
    if (!m_lastColumnCondition) {
        ThrowSEInvalidOperation("TakeLastColumnCondition", kSeekConditionUnit, __LINE__);
    }
    return std::move(m_lastColumnCondition);
}

void DSIExtSeekCondition::SetSegment(uint16_t index, const DSIExtKeySegment& value, bool copy) {
    if (index >= m_keyBuffers.size()) {
        ThrowSEInvalidOperation("SetSegment", kSeekConditionUnit, __LINE__);
    }
    Support::AutoPtr<DSIExtKeyBuffer>& buffer = m_keyBuffers[index];
    if (!buffer || (copy && !buffer->IsCopying())) {
        buffer = CreateKeyBuffer(*m_index->GetIndexColumns().at(index)->GetMetadata(), copy);
    }
    buffer->SetData(value);
    m_segments[index] = DSIExtSegmentOf(*buffer);
}

}  // namespace Orvex::SQLEngine
