#include "SQLEngine/ETree/ETSeekConditionGenerator.h"

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/IIndexMetadata.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/Value/ETValueExpr.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kSeekGeneratorUnit = "ETSeekConditionGenerator.cpp";

Support::AutoPtr<DSIExtColumnCondition> SeekGeneratorLastCondition(DSIExtColumnConditionType type) {
    if (type == DSIEXT_CONDITION_RANGE) {
        ThrowSEInvalidArgument(kSeekGeneratorUnit, __LINE__);
    }
    if (type == DSIEXT_CONDITION_NONE) {
        return nullptr;
    }
    return Support::AutoPtr<DSIExtColumnCondition>(new DSIExtSimpleColumnCondition(type));
}

Support::AutoPtr<DSIExtColumnCondition> SeekGeneratorRange(IIndexMetadata* index, size_t position,
                                                           DSIExtRangeBoundType lowerType,
                                                           DSIExtRangeBoundType upperType) {
    if (index == nullptr || position >= index->GetIndexColumns().size() ||
        !index->IsColumnConditionSupported(DSIEXT_CONDITION_RANGE, static_cast<uint16_t>(position))) {
        ThrowSEInvalidArgument(kSeekGeneratorUnit, __LINE__);
    }
    return Support::AutoPtr<DSIExtColumnCondition>(new DSIExtColumnRangeCondition(
        index->GetIndexColumns()[position]->GetMetadata(), lowerType, upperType));
}

}  // namespace

ETSeekConditionGenerator::ETSeekConditionGenerator(IIndexMetadata* index, ETSeekSourceList equalitySources,
                                                   DSIExtColumnConditionType lastConditionType)
    : m_seekCondition(index, static_cast<uint16_t>(equalitySources.size()),
                      SeekGeneratorLastCondition(lastConditionType)),
      m_equalitySources(std::move(equalitySources)),
      m_lastConditionType(lastConditionType) {
    CollectChildren();
}

ETSeekConditionGenerator::ETSeekConditionGenerator(IIndexMetadata* index, ETSeekSourceList equalitySources,
                                                   DSIExtRangeBoundType lowerType,
                                                   Support::AutoPtr<ETSeekConditionDataSource> lower,
                                                   DSIExtRangeBoundType upperType,
                                                   Support::AutoPtr<ETSeekConditionDataSource> upper)
    : m_seekCondition(index, static_cast<uint16_t>(equalitySources.size()),
                      SeekGeneratorRange(index, equalitySources.size(), lowerType, upperType)),
      m_lastConditionType(DSIEXT_CONDITION_RANGE),
      m_lowerType(lowerType),
      m_lower(std::move(lower)),
      m_upperType(upperType),
      m_upper(std::move(upper)) {
    if ((m_lowerType == DSIEXT_BOUND_UNBOUNDED) != !m_lower ||
        (m_upperType == DSIEXT_BOUND_UNBOUNDED) != !m_upper) {
        ThrowSEInvalidArgument(kSeekGeneratorUnit, __LINE__);
    }
    m_equalitySources = std::move(equalitySources);
    m_spareNotNull.reset(new DSIExtSimpleColumnCondition(DSIEXT_CONDITION_NOT_NULL));
    CollectChildren();
}

ETSeekConditionGenerator::~ETSeekConditionGenerator() = default;

void ETSeekConditionGenerator::Accept(ETNodeVisitor& visitor) {
    visitor.VisitSeekConditionGenerator(this);
}

ETNode* ETSeekConditionGenerator::GetChild(uint64_t index) {
    if (index >= m_children.size()) {
        ThrowSEInvalidArgument(kSeekGeneratorUnit, __LINE__);
    }
    return m_children[index];
}

Support::orvex_wstring ETSeekConditionGenerator::GetLogString() const {
    return Support::orvex_wstring(u"ETSeekConditionGenerator");
}

void ETSeekConditionGenerator::Open() {
    for (ETValueExpr* child : m_children) {
        child->Open();
    }
}

void ETSeekConditionGenerator::Close() {
    for (ETValueExpr* child : m_children) {
        child->Close();
    }
}

void ETSeekConditionGenerator::Reset() {
    for (ETValueExpr* child : m_children) {
        child->Reset();
    }
}

ETSeekConditionUpdateResult ETSeekConditionGenerator::GenerateSeekCondition() {
    m_isGenerated = false;
    bool isReevaluated = false;
    for (size_t i = 0; i < m_equalitySources.size(); ++i) {
        ETSeekConditionDataSource* source = m_equalitySources[i].get();
        if (source == nullptr) {
            continue;
        }
        ETSeekValueStatus status = ET_SEEK_VALUE_EXACT;
        isReevaluated = source->UpdateData(status) || isReevaluated;
        // A value the column cannot hold exactly, or NULL, equals no key.
        if (status != ET_SEEK_VALUE_EXACT || source->GetData().m_data == nullptr) {
            return ET_SEEK_CONDITION_NO_MATCH;
        }
        m_seekCondition.SetSegment(static_cast<uint16_t>(i), source->GetData(), false);
    }
    ETSeekConditionUpdateResult result = UpdateRangeData();
    if (result == ET_SEEK_CONDITION_NO_MATCH) {
        return result;
    }
    if (result == ET_SEEK_CONDITION_UNCHANGED && isReevaluated) {
        result = ET_SEEK_CONDITION_UPDATED;
    }
    m_isGenerated = true;
    return result;
}

DSIExtSeekCondition* ETSeekConditionGenerator::GetGeneratedSeekCondition() {
    if (!m_isGenerated) {
        ThrowSEInvalidOperation("GetGeneratedSeekCondition", kSeekGeneratorUnit, __LINE__);
    }
    return &m_seekCondition;
}

ETSeekConditionUpdateResult ETSeekConditionGenerator::UpdateRangeData() {
    if (m_lastConditionType != DSIEXT_CONDITION_RANGE) {
        return ET_SEEK_CONDITION_UNCHANGED;
    }
    if (m_seekCondition.HasLastColumnCondition()) {
        Support::AutoPtr<DSIExtColumnCondition> installed = m_seekCondition.TakeLastColumnCondition();
        if (installed->GetType() == DSIEXT_CONDITION_RANGE) {
            m_spareRange = std::move(installed);
        } else if (installed->GetType() == DSIEXT_CONDITION_NOT_NULL) {
            m_spareNotNull = std::move(installed);
        } else {
            ThrowSEInvalidOperation("UpdateRangeData", kSeekGeneratorUnit, __LINE__);
        }
    }

    // Lower bound: column > v, or >= v when inclusive. A fraction cut downwards (smaller) leaves the
    // column's values strictly above the converted value; cut upwards (larger), at or above it.
    bool hasLower = m_lowerType != DSIEXT_BOUND_UNBOUNDED;
    DSIExtRangeBoundType lowerType = m_lowerType;
    bool isReevaluated = false;
    if (hasLower) {
        ETSeekValueStatus status = ET_SEEK_VALUE_EXACT;
        isReevaluated = m_lower->UpdateData(status);
        switch (status) {
        case ET_SEEK_VALUE_EXACT:
            if (m_lower->GetData().m_data == nullptr) {
                return ET_SEEK_CONDITION_NO_MATCH;
            }
            break;
        case ET_SEEK_VALUE_BELOW:
            hasLower = false;
            break;
        case ET_SEEK_VALUE_ABOVE:
            return ET_SEEK_CONDITION_NO_MATCH;
        case ET_SEEK_VALUE_SMALLER:
            lowerType = DSIEXT_BOUND_EXCLUSIVE;
            break;
        case ET_SEEK_VALUE_LARGER:
            lowerType = DSIEXT_BOUND_INCLUSIVE;
            break;
        default:
            ThrowSEInvalidOperation("UpdateRangeData", kSeekGeneratorUnit, __LINE__);
        }
    }

    // Upper bound, mirrored: column < v, or <= v when inclusive.
    bool hasUpper = m_upperType != DSIEXT_BOUND_UNBOUNDED;
    DSIExtRangeBoundType upperType = m_upperType;
    if (hasUpper) {
        ETSeekValueStatus status = ET_SEEK_VALUE_EXACT;
        isReevaluated = m_upper->UpdateData(status) || isReevaluated;
        switch (status) {
        case ET_SEEK_VALUE_EXACT:
            if (m_upper->GetData().m_data == nullptr) {
                return ET_SEEK_CONDITION_NO_MATCH;
            }
            break;
        case ET_SEEK_VALUE_BELOW:
            return ET_SEEK_CONDITION_NO_MATCH;
        case ET_SEEK_VALUE_ABOVE:
            hasUpper = false;
            break;
        case ET_SEEK_VALUE_SMALLER:
            upperType = DSIEXT_BOUND_INCLUSIVE;
            break;
        case ET_SEEK_VALUE_LARGER:
            upperType = DSIEXT_BOUND_EXCLUSIVE;
            break;
        default:
            ThrowSEInvalidOperation("UpdateRangeData", kSeekGeneratorUnit, __LINE__);
        }
    }

    const ETSeekConditionUpdateResult result =
        isReevaluated ? ET_SEEK_CONDITION_UPDATED : ET_SEEK_CONDITION_UNCHANGED;
    if (!hasLower && !hasUpper) {
        // Every non-NULL value qualifies, and NULL still does not.
        m_seekCondition.SetLastColumnCondition(std::move(m_spareNotNull));
        return result;
    }
    // Bounded sides are set first, so that the range never has both sides unbounded on the way.
    DSIExtColumnRangeCondition* range = m_spareRange->GetAsColumnRange();
    if (hasLower) {
        range->SetMinimumBoundType(lowerType);
        range->SetMinimumSegment(m_lower->GetData(), false);
    }
    if (hasUpper) {
        range->SetMaximumBoundType(upperType);
        range->SetMaximumSegment(m_upper->GetData(), false);
    } else {
        range->SetMaximumBoundType(DSIEXT_BOUND_UNBOUNDED);
    }
    if (!hasLower) {
        range->SetMinimumBoundType(DSIEXT_BOUND_UNBOUNDED);
    }
    m_seekCondition.SetLastColumnCondition(std::move(m_spareRange));
    return result;
}

void ETSeekConditionGenerator::CollectChildren() {
    for (const auto& source : m_equalitySources) {
        if (source) {
            m_children.push_back(source->GetOperand());
        }
    }
    if (m_lower) {
        m_children.push_back(m_lower->GetOperand());
    }
    if (m_upper) {
        m_children.push_back(m_upper->GetOperand());
    }
}

}  // namespace Orvex::SQLEngine
